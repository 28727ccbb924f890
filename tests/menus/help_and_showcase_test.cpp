// The help slides and the showcase snake.

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "menus/demo_bodypart.h"
#include "menus/help_panel.h"
#include "tests/menus/menu_scene_fixture.h"

namespace {

using menus::HelpPanel;

// Tests the help slides inside a full menu scene, with the slide parts added to the menu's help
// panel. Moves take time, so the tests run the clock between presses.
class HelpTest : public test::MenuSceneTest {
 protected:
  // Hides the base Boot and passes it a tweak. The tweak runs at the end of the scene build, when
  // m.helpPanel already exists, so the slide parts are wired as part of that build.
  void Boot() {
    MenuSceneTest::Boot([](menus::MenuManager& m) {
      auto& help = m.helpPanel->AddComponent<HelpPanel>();
      engine::GameObject& holder = engine::CreateGameObject("Holder", &m.helpPanel->transform());
      holder.AddComponent<engine::RectTransform>();
      help.masterSlideHolder = &holder;
      help.pageNumberUI = &engine::CreateGameObject("Page", &m.helpPanel->transform()).AddComponent<engine::Text>();
      // Page 1 relies on this text: a refused step back must leave it as it is.
      help.pageNumberUI->SetText("1/4");
      help.closeButton = &engine::CreateGameObject("Close", &m.helpPanel->transform());
    });
  }
  HelpPanel& help() { return *menu().helpPanel->GetComponent<HelpPanel>(); }
  // The holder moves left by 2000 for each page, so page p rests at -2000 * (p - 1): 0 on page 1
  // and -6000 on page 4.
  float HolderX() { return help().masterSlideHolder->GetComponent<engine::RectTransform>()->anchoredPosition().x; }
  bool CloseShown() { return help().closeButton->activeSelf(); }
  // Counts from the start of the test, so callers compare differences.
  int Clicks() const { return EffectsPlayed(10); }
};

TEST_F(HelpTest, TheCloseButtonWaitsOnTheFirstShowingFromTheHelpButton) {
  Boot();
  menu().DisplayHelpPanel();
  EXPECT_FALSE(CloseShown());
  // Reaching the last page shows it.
  for (int page = 2; page <= 4; ++page) {
    help().NextSlide();
    // Long enough for one slide to finish; a press during a move would be ignored and the count of
    // pages would fall short.
    RunFor(0.3);
  }
  EXPECT_EQ(help().currentSlideNumber(), 4);
  EXPECT_TRUE(CloseShown());
  menu().HideHelpPanel();
  Settle();
  // From now on the flag is set.
  menu().DisplayHelpPanel();
  EXPECT_TRUE(CloseShown());
}

TEST_F(HelpTest, TheFirstPlayShowsTheSlidesWithTheCloseButton) {
  Boot();
  menu().LoadGame(data::GameMode::QuickPlay);
  EXPECT_TRUE(menu().helpPanel->activeSelf());
  // Unlike the first opening through the help button, this one does not hold the close button
  // back.
  EXPECT_TRUE(CloseShown());
}

TEST_F(HelpTest, PagesMoveOneAtATimeAndStopAtBothEnds) {
  Boot();
  menu().DisplayHelpPanel();
  Settle();
  // Taken after the panel has settled, so sounds of the opening are not counted.
  int clicks = Clicks();
  help().PreviousSlide();  // page 1: only the sound
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_EQ(help().currentSlideNumber(), 1);
  EXPECT_EQ(help().pageNumberUI->text(), "1/4");

  help().NextSlide();
  help().NextSlide();  // still moving: ignored, though it clicks
  // One press back and two forward make three clicks, although only one page was turned.
  EXPECT_EQ(Clicks(), clicks + 3);
  EXPECT_EQ(help().currentSlideNumber(), 2);
  EXPECT_EQ(help().pageNumberUI->text(), "2/4");
  RunFor(0.1);
  // After 0.1 seconds the holder is strictly between the two pages, which shows that it glides
  // instead of jumping.
  EXPECT_LT(HolderX(), 0.0f);
  EXPECT_GT(HolderX(), -2000.0f);
  RunFor(0.2);
  EXPECT_FLOAT_EQ(HolderX(), -2000.0f);
  EXPECT_TRUE(help().canSlide());

  // From page 2, the first two presses reach pages 3 and 4, and the third is refused at the end.
  for (int i = 0; i < 3; ++i) {
    help().NextSlide();
    RunFor(0.3);
  }
  EXPECT_EQ(help().currentSlideNumber(), 4);
  EXPECT_FLOAT_EQ(HolderX(), -6000.0f);
  help().PreviousSlide();
  RunFor(0.3);
  EXPECT_EQ(help().currentSlideNumber(), 3);
  EXPECT_FLOAT_EQ(HolderX(), -4000.0f);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "dir: 1"));
}

TEST_F(HelpTest, ReopeningKeepsThePageAndItsText) {
  Boot();
  menu().DisplayHelpPanel();
  for (int i = 0; i < 2; ++i) {
    help().NextSlide();
    RunFor(0.3);
  }
  menu().HideHelpPanel();
  Settle();
  // Makes sure the panel really closed, since otherwise the next call would not test a reopening.
  ASSERT_FALSE(menu().helpPanel->activeSelf());
  menu().DisplayHelpPanel();
  EXPECT_EQ(help().currentSlideNumber(), 3);
  EXPECT_EQ(help().pageNumberUI->text(), "3/4");
  EXPECT_FLOAT_EQ(HolderX(), -4000.0f);
}

// Tests the showcase snake, whose body parts are added over several frames and form a chain behind
// the head.
class ShowcaseTest : public test::MenuSceneTest {
 protected:
  menus::DemoSnake& snake() { return *menu().demoSnake; }
  engine::GameObject& Part(int i) { return *snake().bodyParts[static_cast<size_t>(i)]; }
  std::string BodySprite(int i) {
    return Part(i).GetComponent<menus::DemoBodypart>()->bodyShape->sprite()->name();
  }
};

TEST_F(ShowcaseTest, FifteenPartsAppearOnePerFrameInARow) {
  // Set before Boot, because the snake takes the saved skin while it builds itself.
  state().GetGameDatabase().skinId = 4;
  Boot();
  // The parts must not all appear at once, so hardly any exist this early.
  EXPECT_LE(snake().totalBodyParts, 2);
  Step(15);
  ASSERT_EQ(snake().totalBodyParts, 15);
  ASSERT_EQ(snake().bodyParts.size(), 15u);
  const engine::Vector3 origin = snake().transform().position();
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    engine::GameObject& part = Part(i);
    EXPECT_EQ(part.name(), "Body-" + std::to_string(i));
    EXPECT_EQ(part.transform().parent(), &snake().bodyPartsHolder->transform());
    // Part 0 sits 0.75 left of the snake and part 14 sits 11.25 left. The depth grows by 0.0001
    // per part, up to 0.0015.
    EXPECT_NEAR(part.transform().position().x, origin.x - 0.75f * static_cast<float>(i + 1), 1e-4f);
    EXPECT_NEAR(part.transform().localPosition().z, 0.0001f * static_cast<float>(i + 1), 1e-7f);
    auto* follower = part.GetComponent<menus::DemoBodypart>();
    EXPECT_EQ(follower->partIndex, i);
    // Each part follows the one before it, and the first follows the head.
    EXPECT_EQ(follower->target, i == 0 ? snake().headPart : engine::ObjectRef(&Part(i - 1)));
    EXPECT_EQ(BodySprite(i), "sprites/skins/skin_4_body.png");
  }
  EXPECT_EQ(snake().headShape->sprite()->name(), "sprites/skins/skin_4_head.png");
  EXPECT_EQ(snake().skinID, 4);
}

TEST_F(ShowcaseTest, APreviewWhilePartsAreAddedLeavesTheLaterOnesInTheSavedSkin) {
  state().GetGameDatabase().skinId = 1;
  Boot();
  Step(3);
  // Parts are numbered from 0, so this count is also the index of the first part created after the
  // preview.
  const int before = snake().totalBodyParts;
  snake().PreviewSkin(6);
  Step(15);
  EXPECT_EQ(snake().headShape->sprite()->name(), "sprites/skins/skin_6_head.png");
  EXPECT_EQ(BodySprite(0), "sprites/skins/skin_6_body.png");
  EXPECT_EQ(BodySprite(before), "sprites/skins/skin_1_body.png");
  EXPECT_EQ(BodySprite(14), "sprites/skins/skin_1_body.png");
  // A preview changes sprites only, so the reset below still knows the saved skin.
  EXPECT_EQ(snake().skinID, 1);
  snake().ResetDemoSnakeSkin();
  EXPECT_EQ(BodySprite(0), "sprites/skins/skin_1_body.png");
}

TEST_F(ShowcaseTest, WhenTheHeadRisesEachPartFollowsALittleLater) {
  Boot();
  // Enough frames for all fifteen parts to exist before the head moves.
  Step(16);
  const float start = Part(0).transform().position().y;
  snake().headPart->transform().SetPosition(snake().headPart->transform().position() + engine::Vector3(0, 2, 0));
  Step(6);
  // The comparison starts at the head and works down the chain: each part must have left its start
  // height but still be below the one it follows.
  float previous = snake().headPart->transform().position().y;
  for (int i = 0; i < 6; ++i) {
    float y = Part(i).transform().position().y;
    EXPECT_GT(y, start) << i;
    EXPECT_LT(y, previous) << i;  // each lags behind the one it follows
    previous = y;
  }
  // Gives the delay time to die out all the way to the last part.
  RunFor(5.0);
  EXPECT_NEAR(Part(14).transform().position().y, start + 2.0f, 1e-3f);
  // Only the height follows.
  EXPECT_NEAR(Part(14).transform().position().x, snake().transform().position().x - 0.75f * 15, 1e-4f);
}

}  // namespace
