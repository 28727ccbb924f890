// The animator: states played once or looped, speeds, missing states, disabling,
// property setters by name, and the designer files it reads.

#include <filesystem>
#include <string>

#include "engine/anim/animated_property.h"
#include "engine/anim/animator.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;

// Seconds per step, chosen so that expected positions come out as round numbers.
constexpr double kFrame = 0.1;

// Slide is a 2 s clip at speed 2, so it takes 1 s, or ten frames, and moves x by 1 per frame. Its
// second track switches the star off halfway through the clip. Spin turns once backwards per 1 s
// loop.
constexpr const char* kPanel = R"({
  "defaultState": "Idle",
  "states": [
    { "name": "Idle", "tracks": [ { "property": "position", "keys": [ { "time": 0, "value": [0, 0, 0] } ] } ] },
    { "name": "Slide", "speed": 2,
      "tracks": [ { "property": "position", "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 2, "value": [10, 0, 0] } ] },
                  { "path": "Badge/Star", "property": "active", "keys": [ { "time": 0, "value": 1 }, { "time": 1, "value": 0 } ] } ] },
    { "name": "Spin", "loop": true,
      "tracks": [ { "property": "rotation", "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [0, 0, -360] } ] } ] }
  ]
})";

// The panel is created by its member initializer, after EngineTest is built and before the
// constructor body runs, so the body can already attach children and the Animator to it. The child
// names must match the path "Badge/Star" in kPanel, which is looked up from the panel.
class AnimatorTest : public test::EngineTest {
 protected:
  AnimatorTest() {
    engine::Animations::Install(engine());
    std::string error;
    controller = AnimatorController::FromJson(kPanel, "panel.json", error);
    EXPECT_TRUE(controller) << error;
    GameObject& badge = engine::CreateGameObject("Badge", &panel.transform());
    star = &engine::CreateGameObject("Star", &badge.transform());
    animator = &panel.AddComponent<Animator>();
    animator->SetController(controller);
  }

  std::shared_ptr<const AnimatorController> controller;
  GameObject& panel = engine::CreateGameObject("Panel");
  GameObject* star = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StatePlayedOnceRunsAtItsSpeedThenLetsGo) {
  EXPECT_EQ(animator->currentState(), "Idle");
  animator->Play("Slide");
  Step(1, kFrame);  // played between frames: the first frame already counts
  EXPECT_NEAR(panel.transform().localPosition().x, 1.0f, 1e-4f);  // 0.1 s at speed 2 of a 2 s slide
  EXPECT_TRUE(star->activeSelf());
  // Six frames make 0.6 s, or 1.2 s of the clip: x is 6 and the star's key at 1 s has passed.
  Step(5, kFrame);
  EXPECT_NEAR(panel.transform().localPosition().x, 6.0f, 1e-4f);
  EXPECT_FALSE(star->activeSelf());  // held values: off from 1 s of the clip on
  // The tenth frame reaches the clip's end at 2 s. The last key's value is applied exactly and
  // playback stops.
  Step(4, kFrame);
  EXPECT_EQ(panel.transform().localPosition(), Vector3(10, 0, 0));
  EXPECT_FALSE(animator->isPlaying());
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
  panel.transform().SetLocalPosition({3, 3, 0});  // no longer overwritten
  Step(2, kFrame);
  EXPECT_EQ(panel.transform().localPosition(), Vector3(3, 3, 0));
}

TEST_F(AnimatorTest, LoopedStateWrapsAndFollowsTheAnimatorSpeed) {
  // Starts halfway through the loop. At animator speed 0.5 a frame adds 0.05, so the first one
  // reaches 0.55 of -360, which is -198 and reads back as 162 degrees.
  animator->Play("Spin", 0.5f);
  animator->SetSpeed(0.5f);
  Step(1, kFrame);
  EXPECT_NEAR(panel.transform().localEulerAngles().z, 360.0f - 198.0f, 1e-2f);  // 0.55 of -360
  Step(10, kFrame);
  // Normalized time keeps counting across loops: 0.55 + 10 * 0.05 = 1.05. The pose uses the part
  // after the whole loop, 0.05 of -360, or -18, read back as 342.
  EXPECT_NEAR(animator->normalizedTime(), 1.05f, 1e-4f);
  EXPECT_NEAR(panel.transform().localEulerAngles().z, 360.0f - 18.0f, 1e-2f);
  EXPECT_TRUE(animator->isPlaying());
}

TEST_F(AnimatorTest, MissingStateLogsAWarningAndChangesNothing) {
  animator->Play("Slide");
  Step(2, kFrame);
  // Taken in mid-slide so that the refused Play can be shown neither to move the panel nor to stop
  // the slide.
  float before = panel.transform().localPosition().x;
  animator->Play("HideLoadingPanel");
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "has no state \"HideLoadingPanel\""));
  EXPECT_EQ(animator->currentState(), "Slide");
  EXPECT_EQ(panel.transform().localPosition().x, before);
  Step(1, kFrame);
  EXPECT_GT(panel.transform().localPosition().x, before);  // the slide goes on
}

TEST_F(AnimatorTest, DisabledAnimatorWritesNothingAndRestartsItsDefaultState) {
  animator->Play("Slide");
  Step(1, kFrame);
  animator->SetEnabled(false);
  // Differs from anything Slide or Idle would write, so a write by the disabled animator would
  // show.
  panel.transform().SetLocalPosition({5, 5, 5});
  Step(3, kFrame);
  EXPECT_EQ(panel.transform().localPosition(), Vector3(5, 5, 5));
  // Enabling does not resume Slide. It starts the default state Idle, whose single key puts the
  // panel back at the origin on the next frame.
  animator->SetEnabled(true);
  EXPECT_EQ(animator->currentState(), "Idle");
  Step(1, kFrame);
  EXPECT_EQ(panel.transform().localPosition(), Vector3(0, 0, 0));
}

TEST_F(AnimatorTest, PropertiesRegisteredLaterAreFoundByName) {
  struct Fader : engine::Component {
    float alpha = 1;
  };
  auto& fader = panel.AddComponent<Fader>();
  // One good track and three broken ones, each with its own fault: an unknown property, two values
  // where position needs three, and a path with no object. Each must give a warning without
  // stopping the good track.
  constexpr const char* kFade = R"({ "states": [ { "name": "Fade",
      "tracks": [ { "property": "testAlpha", "keys": [ { "time": 0, "value": 1 }, { "time": 1, "value": 0 } ] },
                  { "property": "noSuchProperty", "keys": [ { "time": 0, "value": 1 } ] },
                  { "property": "position", "keys": [ { "time": 0, "value": [1, 2] } ] },
                  { "path": "Nobody", "property": "scale", "keys": [ { "time": 0, "value": [1, 1, 1] } ] } ] } ] })";
  std::string error;
  auto fade = AnimatorController::FromJson(kFade, "fade.json", error);
  ASSERT_TRUE(fade) << error;
  // Registered after the fixture installed the animations but before the controller naming it is
  // set. The setter receives a Vector4 whatever the property's size, so a property of one value
  // reads x. It skips objects without a Fader.
  ASSERT_TRUE(engine::AnimationProperties::Register(
      "testAlpha", {1, false, [](GameObject& o, const engine::Vector4& v) {
                      if (auto* f = o.GetComponent<Fader>()) f->alpha = v.x;
                    }}));
  // Refused: it asks for five values, more than a Vector4 holds, and has no setter.
  EXPECT_FALSE(engine::AnimationProperties::Register("broken", {5, false, nullptr}));
  animator->SetController(fade);
  animator->Play("Fade");
  // The warnings are expected straight after Play, before any frame has run.
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "no property \"noSuchProperty\""));
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "\"position\" takes 3 values, the keys have 2"));
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "no object at \"Nobody\""));
  Step(4, kFrame);
  // Four frames are 0.4 s of a 1 s fade from 1 to 0, which leaves 0.6.
  EXPECT_NEAR(fader.alpha, 0.6f, 1e-5f);
}

TEST(AnimatorControllerTest, MalformedFilesNameTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* fault;
  };
  const Case cases[] = {
      {"[1, 2]", "x.json: the file is not a JSON object"},
      {"{ \"states\": 3 }", "x.json: states must be a list"},
      {"{ \"states\": [ { \"loop\": true } ] }", "x.json: states[0].name must be a state name"},
      {"{ \"states\": [ { \"name\": \"A\", \"speed\": \"fast\" } ] }", "x.json: states[0].speed must be a finite number"},
      {"{ \"states\": [ { \"name\": \"A\" }, { \"name\": \"A\" } ] }", "x.json: states[1].name repeats the state \"A\""},
      {"{ \"states\": [ { \"name\": \"A\", \"tracks\": [ { \"property\": \"scale\", \"keys\": [] } ] } ] }",
       "x.json: states[0].tracks[0].keys must be a list of at least one key"},
      {"{ \"states\": [ { \"name\": \"A\", \"tracks\": [ { \"property\": \"scale\", \"keys\": [ { \"time\": 1, \"value\": 1 }, "
       "{ \"time\": 0.5, \"value\": 2 } ] } ] } ] }",
       "x.json: states[0].tracks[0].keys[1].time must not be negative nor before the key ahead of it"},
      {"{ \"states\": [ { \"name\": \"A\", \"tracks\": [ { \"property\": \"scale\", \"keys\": [ { \"time\": 0, \"value\": [1, 2] }, "
       "{ \"time\": 1, \"value\": 2 } ] } ] } ] }",
       "x.json: states[0].tracks[0].keys[1].value must have as many numbers as the first key"},
      {"{ \"states\": [ { \"name\": \"A\", \"tracks\": [ { \"property\": \"scale\", \"keys\": [ { \"time\": 0, \"value\": [1, 2, 3, 4, 5] } ] } ] } ] }",
       "x.json: states[0].tracks[0].keys[0].value must be a number or a list of 1 to 4 numbers"},
      {"{ \"defaultState\": \"B\", \"states\": [ { \"name\": \"A\" } ] }", "x.json: defaultState must name one of the states"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AnimatorController::FromJson(c.text, "x.json", error)) << c.text;
    EXPECT_EQ(error, c.fault);
  }
  std::string error;
  EXPECT_FALSE(AnimatorController::Load("/nonexistent/anim.json", error));
  EXPECT_TRUE(error.starts_with("/nonexistent/anim.json: cannot be read (")) << error;
}

TEST(AnimatorControllerTest, DesignerFilesInAssetsLoad) {
  int files = 0;
  // Every entry directly in the folder has to load as a controller, so a subfolder or an unrelated
  // file placed there fails the test.
  for (const auto& entry : std::filesystem::directory_iterator(std::string(SNAKE_SOURCE_DIR) + "/assets/anim")) {
    std::string error;
    EXPECT_TRUE(AnimatorController::Load(entry.path().string(), error)) << error;
    ++files;
  }
  // Without this, an empty folder would pass because the loop had nothing to check.
  EXPECT_GT(files, 0);
  std::string error;
  auto loading = AnimatorController::Load(std::string(SNAKE_SOURCE_DIR) + "/assets/anim/loading_panel.json", error);
  ASSERT_TRUE(loading);
  // Playing a state that does not exist gives only a warning at run time, so a renamed state is
  // caught here.
  ASSERT_TRUE(loading->Find("HideLoadingPanel"));
  EXPECT_LE(loading->Find("HideLoadingPanel")->length, 0.5f);  // gone within the overlay's 0.5 s
}

}  // namespace
