// The match loading overlay hides itself and starts the match once per load.

#include "engine/anim/animator.h"
#include "shell/intro_loading_controller.h"
#include "tests/support/engine_fixture.h"

namespace {

// Runs the match loading overlay with a one-state hide animation, a fixed delay and a callback
// that notes when the match starts. Every load of the scene builds a new overlay, and all of them
// append to the same list, so its length counts the starts.
class IntroLoadingTest : public test::EngineTest {
 protected:
  IntroLoadingTest() {
    engine::Animations::Install(engine());
    std::string error;
    controller_ = engine::AnimatorController::FromJson(
        R"({"states":[{"name":"HideLoadingPanel","tracks":[{"path":"","property":"scale",
            "keys":[{"time":0,"value":[1,1,1]},{"time":0.4,"value":[0,0,1]}]}]}]})",
        "overlay", error);
    engine().scenes().Register("Game", 3, [this] {
      auto& panel = engine::CreateGameObject("LoadingPanel");
      panel.AddComponent<engine::Animator>().SetController(controller_);
      auto& overlay = engine::CreateGameObject("IntroLoading").AddComponent<shell::IntroLoadingController>();
      overlay.loadingPanel = &panel;
      // Fixed at 0.5 s so that the moments below can be worked out.
      overlay.loadingDelay = [] { return 0.5f; };
      // Measured from the scene load, so a reload counts from zero again.
      overlay.startTheGame = [this] { startedAt.push_back(engine::Time::timeSinceLevelLoad()); };
    });
  }

  std::shared_ptr<const engine::AnimatorController> controller_;
  std::vector<double> startedAt;
};

TEST_F(IntroLoadingTest, HidesAfterTheDelayAndStartsTheGameOnceASecondIn) {
  ASSERT_TRUE(engine().Boot("Game"));
  engine::GameObject* panel = engine::FindObject("LoadingPanel");
  ASSERT_NE(panel, nullptr);
  auto* animator = panel->GetComponent<engine::Animator>();
  // 0.49 s is just short of the delay; the next 0.05 s cross it.
  RunFor(0.49);
  EXPECT_TRUE(animator->currentState().empty());
  RunFor(0.05);
  EXPECT_EQ(animator->currentState(), "HideLoadingPanel");
  // Now 1.04 s in, past the start at 1 s.
  RunFor(0.5);
  EXPECT_FALSE(panel->activeSelf());
  ASSERT_EQ(startedAt.size(), 1u);
  // One frame of tolerance, as the start falls on a frame.
  EXPECT_NEAR(startedAt[0], 1.0, 1.0 / 60.0 + 1e-6);
  RunFor(3.0);
  EXPECT_EQ(startedAt.size(), 1u);

  // Reloading the scene shows the overlay again and repeats the sequence.
  engine().scenes().LoadScene("Game");
  Step();
  EXPECT_TRUE(engine::FindObject("LoadingPanel")->activeSelf());
  RunFor(1.1);
  EXPECT_EQ(startedAt.size(), 2u);
}

}  // namespace
