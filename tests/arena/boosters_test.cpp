// The player's boosters: durations by stage, the buttons and their stock, the
// pickups, each booster's effect and the unzoom's closing window.

#include "arena/booster_button_controller.h"
#include "arena/boosters_controller.h"
#include "arena/camera_controller.h"
#include "arena/ingame_booster_controller.h"
#include "data/game_data.h"
#include "data/save_system.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "shell/init_manager.h"
#include "tests/arena/arena_fixture.h"

namespace {

using arena::BoosterButtonController;
using arena::BoostersController;
using data::BoosterTypes;
using engine::Vector3;

// Runs the boosters through whole frames of a loaded arena and checks the flags, timers, saved
// stock and scene objects they change. A booster starts here in one of three ways: a button press,
// which spends saved stock, a direct call to the controller, or the player's contact with a
// pickup, which leaves the stock alone. Saved slots have to be edited before the scene loads,
// because the durations and the buttons' amounts are taken from them at its start. Durations set
// on the controller itself have to come after the load for the same reason.
class BoostersTest : public test::ArenaTest {
 protected:
  // The saved state outlives the scene loads, as the app's does.
  BoostersTest() { engine::DontDestroyOnLoad(data::SaveSystem::Instance().gameObject()); }
  BoostersController& boosters() { return *BoostersController::Instance; }
  BoosterButtonController& Button(BoosterTypes type) { return *boosters().GetBoosterButtonByType(type); }
  data::BoosterSaveData& Slot(BoosterTypes type) { return data::GameData::GetBoosterByType(type); }
  // The stock as the save file holds it.
  int SavedStock(BoosterTypes type) {
    // Resetting before loading makes the returned amount come from the save file and not from the
    // value still in memory. It also drops slot edits that were not yet saved, so call it only
    // after the checks that need them.
    data::SaveSystem& save = data::SaveSystem::Instance();
    save.ResetData();
    save.Load();
    return Slot(type).amount;
  }
  void Load(int mode = 8) {
    LoadArena({.mode = mode});
    player()->transform().SetPosition(Vector3(0, 0, 0));
  }
  std::vector<arena::IngameBoosterController*> Pickups() {
    std::vector<arena::IngameBoosterController*> found;
    // The raw pointers belong to the current scene, so take the list again after each load.
    for (engine::GameObject* o : engine::FindGameObjectsWithTag("IngameBooster"))
      found.push_back(o->GetComponent<arena::IngameBoosterController>());
    return found;
  }
};

TEST_F(BoostersTest, DurationsFollowTheSavedUpgradeStage) {
  // The second pass loads a new arena over the same save, so going from 2 s to 4 s shows that
  // durations are read again at each scene start.
  for (int stage : {0, 1}) {
    SCOPED_TRACE(stage);
    for (int i = 0; i < 5; ++i) Slot(static_cast<BoosterTypes>(i)).upgradeStage = stage;
    Load();
    const float want = stage == 0 ? 2.0f : 4.0f;
    EXPECT_EQ(boosters().unzoomBoosterMaxTime, want);
    EXPECT_EQ(boosters().magnetBoosterMaxTime, want);
    EXPECT_EQ(boosters().scoreMultiplierBoosterMaxTime, want);
    EXPECT_EQ(boosters().extraSpeedBoosterMaxTime, want);
    EXPECT_EQ(boosters().shieldBoosterMaxTime, want);
    EXPECT_EQ(boosters().availableIngameBoosterButtons.size(), 5u);
    EXPECT_EQ(Pickups().size(), 5u);
  }
}

TEST_F(BoostersTest, TheBootManagersCatalogComesFirst) {
  // The manager has to exist before the arena loads, since the controller picks its catalog while
  // the scene starts.
  auto& app = engine::CreateGameObject("InitManager").AddComponent<shell::InitManager>();
  app.boosterDatabase = test::TestBoosters();
  app.boosterDatabase.boosterData.resize(1);  // the unzoom alone, 7 s at stage 0
  // Seven seconds matches neither of the fixture's durations, 2 and 4, so the value checked below
  // can only come from this catalog.
  app.boosterDatabase.boosterData[0].stats.statInfo[0].statAmounts[0].amount = 7.0f;
  Load();
  EXPECT_EQ(boosters().unzoomBoosterMaxTime, 7.0f);
  EXPECT_EQ(boosters().availableIngameBoosterButtons.size(), 1u);
  EXPECT_EQ(Pickups().size(), 1u);
}

TEST_F(BoostersTest, AButtonSpendsOneSavedUnitAndItsFillRunsDown) {
  Load();
  BoosterButtonController& button = Button(BoosterTypes::ScoreMultiplier);
  // The counts of 2 and 1 further down rest on a starting stock of 3, so the test stops here if
  // that differs.
  ASSERT_EQ(button.availableAmount, 3);
  EXPECT_EQ(button.amountUI->text(), "3");
  button.UseThisBooster();
  EXPECT_EQ(button.availableAmount, 2);
  EXPECT_EQ(button.amountUI->text(), "2");
  EXPECT_EQ(SavedStock(BoosterTypes::ScoreMultiplier), 2);
  EXPECT_TRUE(boosters().isScoreMultiplierBoosterEnabled);
  EXPECT_EQ(BoostersController::GetScoreMultiplier(), 2);
  EXPECT_GT(button.boosterFillUI->fillAmount(), 0.95f);
  RunFor(1);
  // One second of a 2 s booster leaves half the fill. The tolerance of 0.03 is 0.06 s of that
  // time, a few frames of rounding.
  EXPECT_NEAR(button.boosterFillUI->fillAmount(), 0.5f, 0.03f);

  // Pressed again while running: another unit, the full time again, no double effect.
  button.UseThisBooster();
  EXPECT_EQ(button.availableAmount, 1);
  // A press sets the remaining time back to the full 2 s and does not add to it: with about 1 s
  // left, the result is 2 and not 3.
  EXPECT_EQ(boosters().scoreMultiplierBoosterRemainingTime, 2.0f);
  EXPECT_EQ(BoostersController::GetScoreMultiplier(), 2);
  // The first press would have ended 1 s after the second one. Being active at 1.5 s proves the
  // restart, and 2.1 s is just past the new end.
  RunFor(1.5);
  EXPECT_TRUE(boosters().isScoreMultiplierBoosterEnabled);
  RunFor(0.6);
  EXPECT_FALSE(boosters().isScoreMultiplierBoosterEnabled);
  EXPECT_EQ(BoostersController::GetScoreMultiplier(), 1);
}

TEST_F(BoostersTest, TheLastUnitLeavesTheButtonDimmedAndOff) {
  Slot(BoosterTypes::Magnet).amount = 1;
  Load();
  BoosterButtonController& button = Button(BoosterTypes::Magnet);
  EXPECT_TRUE(button.buttonReference->interactable());
  button.UseThisBooster();
  EXPECT_FALSE(button.buttonReference->interactable());
  EXPECT_FLOAT_EQ(button.boosterIconCanvasGroup->alpha(), 0.3f);
  EXPECT_EQ(button.amountUI->text(), "0");
  EXPECT_EQ(SavedStock(BoosterTypes::Magnet), 0);
}

TEST_F(BoostersTest, EachBoosterActsOnThePlayerWhileItRuns) {
  struct Case {
    BoosterTypes type;
    // A probe looks its objects up through statics when it is called, so it sees the arena loaded
    // for its own case and holds nothing from an earlier one.
    std::function<bool(test::ArenaTest&)> active;
  };
  const Case cases[] = {
      {BoosterTypes::Magnet, [](test::ArenaTest&) {
         return arena::GameController::mainPlayerController->magnetCircle->activeSelf();
       }},
      {BoosterTypes::Shield, [](test::ArenaTest&) {
         auto* p = arena::GameController::mainPlayerController.get();
         return p->isShieldActive && p->shieldEffect->activeSelf();
       }},
      {BoosterTypes::ExtraSpeed, [](test::ArenaTest&) { return BoostersController::GetExtraSpeed() == 1.5f; }},
      {BoosterTypes::ScoreMultiplier, [](test::ArenaTest&) { return BoostersController::GetScoreMultiplier() == 2; }},
      {BoosterTypes::Unzoom, [](test::ArenaTest&) { return arena::CameraController::currentUnzoomValue > 2.0f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(data::EnumName(c.type));
    Load();
    EXPECT_FALSE(c.active(*this));
    boosters().ActivateBoosterIngame(c.type);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "Booster [#" + data::EnumName(c.type) + "] is activated"));
    RunFor(1.5);
    EXPECT_TRUE(c.active(*this));
    // The total of 4.5 s has to outlast the slowest case: the unzoom runs 2 s and then needs a
    // closing window of 2 s more.
    RunFor(3);
    EXPECT_FALSE(c.active(*this));
  }
}

TEST_F(BoostersTest, AfterAnUnzoomEveryButtonRefusesClicksForTwoSeconds) {
  Load();
  boosters().ActivateBoosterIngame(BoosterTypes::Unzoom);
  // At 2.1 s the unzoom's 2 s are over but its closing window has begun, so the booster still
  // counts as enabled while clicks are refused.
  RunFor(2.1);
  EXPECT_FALSE(BoostersController::canUseBoosters);
  EXPECT_TRUE(boosters().isUnzoomBoosterEnabled);
  Button(BoosterTypes::Shield).UseThisBooster();
  // A refused press must not cost stock, so the amount is checked along with the shield's flag.
  EXPECT_EQ(Button(BoosterTypes::Shield).availableAmount, 3);
  EXPECT_FALSE(boosters().isShieldBoosterEnabled);
  // An unzoom pickup in the window only restores the time and starts nothing.
  boosters().ActivateBoosterIngame(BoosterTypes::Unzoom);
  // This brings the total to 4.1 s, just past the window's end at about 4 s. Had the pickup
  // started a new run, the unzoom would still be enabled.
  RunFor(2);
  EXPECT_TRUE(BoostersController::canUseBoosters);
  EXPECT_FALSE(boosters().isUnzoomBoosterEnabled);
  EXPECT_NEAR(arena::CameraController::currentUnzoomValue, 0.0f, 0.01f);
  Button(BoosterTypes::Shield).UseThisBooster();
  EXPECT_TRUE(boosters().isShieldBoosterEnabled);
}

TEST_F(BoostersTest, TheNightLightDoublesDuringAnUnzoom) {
  Load(6);  // Night
  player()->isShieldActive = true;  // whatever the bots do
  engine::Transform& light = player()->playerLight->transform();
  const Vector3 normal = light.localScale();
  boosters().ActivateBoosterIngame(BoosterTypes::Unzoom);
  // No frame has run yet, so the light has to be doubled inside the activation call itself.
  EXPECT_EQ(light.localScale(), normal * 2.0f);
  RunFor(2.1);
  // The reference to the light belongs to the player's objects, so it may be read only if the
  // player is still there after 2.1 s. The light is back to normal at that point although the
  // closing window is still running.
  ASSERT_NE(player(), nullptr);
  EXPECT_EQ(light.localScale(), normal);
}

TEST_F(BoostersTest, WithoutDurationABoosterStartsAndEndsAtOnce) {
  Load();
  // Set after the load, which would otherwise overwrite it from the catalog. Both checks below run
  // without a frame, so start and end have to happen within the one call.
  boosters().shieldBoosterMaxTime = 0.0f;
  boosters().ActivateBoosterIngame(BoosterTypes::Shield);
  EXPECT_FALSE(boosters().isShieldBoosterEnabled);
  EXPECT_FALSE(player()->isShieldActive);
}

TEST_F(BoostersTest, BoostersRunOutAfterThePlayersDeath) {
  Load();
  boosters().ActivateBoosterIngame(BoosterTypes::Magnet);
  boosters().ActivateBoosterIngame(BoosterTypes::Shield);
  player()->Die();
  // Both boosters last 2 s, so 2.5 s covers their ends, which have to work with the player dead.
  RunFor(2.5);
  EXPECT_FALSE(boosters().isMagnetBoosterEnabled);
  EXPECT_FALSE(boosters().isShieldBoosterEnabled);
}

TEST_F(BoostersTest, AMissingButtonIsReportedByType) {
  Load();
  // Buttons stand in type order, so the last one removed is the shield's. The lookup is then
  // called directly, because the Button helper dereferences its result.
  boosters().availableIngameBoosterButtons.pop_back();
  EXPECT_EQ(boosters().GetBoosterButtonByType(BoosterTypes::Shield), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "booster type=Shield is not Avilable!!"));
}

TEST_F(BoostersTest, PickupsShowAfterTheirCooldownAndTakingOneCostsNoStock) {
  Load();
  std::vector<arena::IngameBoosterController*> pickups = Pickups();
  for (auto* p : pickups) {
    EXPECT_FALSE(p->isAvailable());
    EXPECT_GE(p->repositionCooldown, 5.0f);
    EXPECT_LE(p->repositionCooldown, 9.0f);
  }
  // The longest possible cooldown is 9 s, so after 9.1 s all the pickups show, whatever was drawn.
  RunFor(9.1);
  for (auto* p : pickups) EXPECT_TRUE(p->isAvailable());

  arena::IngameBoosterController& shield = *pickups[4];
  ASSERT_EQ(shield.boosterID, BoosterTypes::Shield);
  const Vector3 was = shield.transform().position();
  player()->HandleContact(shield.gameObject());
  EXPECT_TRUE(boosters().isShieldBoosterEnabled);
  EXPECT_EQ(Slot(BoosterTypes::Shield).amount, 3);
  EXPECT_FALSE(shield.isAvailable());
  EXPECT_FALSE(shield.bodyParent->activeSelf());
  EXPECT_NE(shield.transform().position(), was);
  // Taking a pickup plays effect 4 and the booster's own effect, which is 8 plus its index: 8 + 4
  // = 12 for the shield.
  EXPECT_EQ(CountTagged("Effect-4"), 1);
  EXPECT_EQ(CountTagged("Effect-12"), 1);
  // A second contact in the same pass takes nothing.
  player()->HandleContact(shield.gameObject());
  EXPECT_EQ(CountTagged("Effect-4"), 1);
  // Taking the pickup starts a new cooldown, so the wait is read from the pickup and not assumed.
  RunFor(shield.repositionCooldown + 0.1);
  EXPECT_TRUE(shield.isAvailable());
}

TEST_F(BoostersTest, UnderTheMultiplierEveryThirdFoodGivesTwoSegments) {
  Load();
  SetLength(*player(), 5);
  boosters().ActivateBoosterIngame(BoosterTypes::ScoreMultiplier);
  for (int i = 0; i < 3; ++i) player()->HandleContact(MakeFood(player()->transform().position()).gameObject());
  Step(3);
  // The three foods together bring two segments, 5 + 2 = 7, and the frames before this check let
  // the growth finish.
  EXPECT_EQ(player()->GetBodypartsCount(), 7);
}

TEST_F(BoostersTest, ExtraSpeedMovesThePlayerHalfAgainAsFar) {
  Load();
  auto stride = [this] {
    Vector3 before = player()->transform().position();
    Step();
    return engine::Distance(before, player()->transform().position());
  };
  Step();
  float normal = stride();
  boosters().ActivateBoosterIngame(BoosterTypes::ExtraSpeed);
  float fast = stride();
  // Comparing two strides of one frame each keeps the check independent of the player's base speed
  // and the frame length.
  EXPECT_NEAR(fast / normal, 1.5f, 0.02f);
}

}  // namespace
