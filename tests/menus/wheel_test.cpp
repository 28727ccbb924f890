/*
 * These tests assemble a prize wheel of sixteen slots with its real animation clips and check the
 * spin, the stop, the prizes and the cooldown. A spin draws its slot and saves the cooldown at
 * once, turns for a while, then stops on that slot and opens the result panel, where the prize can
 * be taken plain or doubled by an ad. The drawn slot, the prize and the permission to spin are
 * static members of the controller, shared by whichever wheel is open. Tests of the later steps
 * use this to put a result in place without spinning, once the wheel is open.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/game_data.h"
#include "data/save_system.h"
#include "engine/core/objects.h"
#include "engine/store/asset_directory.h"
#include "menus/shop_sound_ids.h"
#include "menus/wof_controller.h"
#include "menus/wof_item_controller.h"
#include "tests/menus/panel_fixture.h"

namespace {

using data::WheelItemTypes;
using menus::WofController;
using menus::WofItemController;
namespace Sound = menus::ShopSounds;

// A clip file that fails to load is reported with the loader's message, so a missing asset is not
// mistaken for a fault in the wheel.
std::shared_ptr<const engine::AnimatorController> Clips(const std::string& file) {
  std::string error;
  auto clips = engine::AnimatorController::Load(engine::AssetDirectory::PathOf("anim/" + file), error);
  EXPECT_TRUE(clips) << error;
  return clips;
}

// Slot k is named "Item<k+1>" and holds prize type k % 8; record t is worth (t + 1) × 10.
engine::ObjectTemplate WheelPanel() {
  // The returned template builds a complete wheel on instantiation, wiring by hand the references
  // the controller works with.
  return {"Wheel", [](engine::GameObject& root) {
            auto& wheel = root.AddComponent<WofController>();
            for (int t = 0; t < 8; ++t)
              wheel.wheelItemDatas.push_back({"sprites/ui/coin.png", (t + 1) * 10, "prize_" + std::to_string(t)});
            engine::GameObject& body = engine::CreateGameObject("Body", &root.transform());
            wheel.wheelBody = &body;
            auto& spinning = body.AddComponent<engine::Animator>();
            spinning.SetController(Clips("wheel.json"));
            wheel.wheelAnimator = &spinning;
            // Made out of order: the wheel sorts its slots by name.
            for (int k = 15; k >= 0; --k) {
              engine::GameObject& slot = engine::CreateGameObject("Item" + std::to_string(k + 1), &body.transform());
              // The tag marks the object as a slot, so the controller can tell it from other parts
              // of the wheel.
              slot.SetTag(WofController::kSlotTag);
              auto& item = slot.AddComponent<WofItemController>();
              // Sixteen slots share eight prize types, so slots k and k + 8 hold the same prize.
              item.itemType = static_cast<WheelItemTypes>(k % 8);
              item.itemIconUI = &test::PanelTest::Picture(slot, "Icon");
              item.itemValueUI = &test::PanelTest::Label(slot, "Value");
            }
            auto& indicator = engine::CreateGameObject("Indicator", &root.transform()).AddComponent<engine::Animator>();
            indicator.SetController(Clips("wheel_indicator.json"));
            wheel.wheelIndicatorAnimator = &indicator;
            engine::Button& spin = test::PanelTest::PlainButton(root, "Spin");
            wheel.spinButtonUI = &spin;
            wheel.spinButtonReadyLabel = &engine::CreateGameObject("Ready", &spin.transform());
            wheel.spinButtonNotreadyLabel = &test::PanelTest::Label(spin.gameObject(), "Countdown");
            engine::GameObject& result = engine::CreateGameObject("Result", &root.transform());
            result.AddComponent<engine::Animator>().SetController(Clips("pop_panel.json"));
            wheel.ResultPanel = &result;
            wheel.resultIconUI = &test::PanelTest::Picture(result, "Icon");
            wheel.resultValueUI = &test::PanelTest::Label(result, "Value");
            wheel.resultDescriptionUI = &test::PanelTest::Label(result, "Description");
          }};
}

class WheelTest : public test::PanelTest {
 protected:
  WofController& Open() {
    // The template is built once and shared by the tests, while each call makes a fresh wheel from
    // it.
    static const engine::ObjectTemplate panel = WheelPanel();
    auto& wheel = *engine::Instantiate(panel).GetComponent<WofController>();
    Step();
    return wheel;
  }
  // The flag, the button and both labels must agree. A wheel that shows the ready label while the
  // countdown is still up does not count as ready.
  bool Ready(WofController& wheel) {
    return WofController::canSpinTheWheel && wheel.spinButtonUI->enabled() &&
           wheel.spinButtonReadyLabel->activeSelf() && !wheel.spinButtonNotreadyLabel->gameObject().activeSelf();
  }
  static float Angle(WofController& wheel) {
    // Turns the engine's angle into a clockwise one, so 337.5 becomes -22.5. The margin of 0.5
    // keeps a tiny positive rounding error at slot 0 from turning into nearly -360.
    float z = wheel.wheelBody->transform().localEulerAngles().z;
    return z > 0.5f ? z - 360.0f : z;
  }
  // Puts the result of a finished spin in place without spinning.
  void Won(WofController& wheel, int slot) {
    WofController::spinResult = slot;
    WofController::selectedItemData = wheel.GetItemDataByType(static_cast<WheelItemTypes>(slot % 8));
  }
};

TEST(WheelSlotOrder, DigitRunsSortAsNumbers) {
  // As plain text "Item10" would come before "Item2". Runs of digits are padded to four places, so
  // "Item0002" sorts before "Item0010", and longer runs stay as they are.
  EXPECT_LT(WofController::SlotSortKey("Item2"), WofController::SlotSortKey("Item10"));
  EXPECT_EQ(WofController::SlotSortKey("Slot 7-b12"), "Slot 0007-b0012");
  EXPECT_EQ(WofController::SlotSortKey("x123456"), "x123456");
}

TEST_F(WheelTest, SlotsTakeTheirOrderAndPrizesBeforeTheFirstFrame) {
  WofController& wheel = Open();
  ASSERT_EQ(wheel.wheelItems.size(), 16u);
  for (int k = 0; k < 16; ++k)
    EXPECT_EQ(wheel.wheelItems[static_cast<size_t>(k)]->name(), "Item" + std::to_string(k + 1));
  // Index 6 is "Item7" with prize type 6, whose record is worth (6 + 1) × 10 = 70.
  auto* slot = wheel.wheelItems[6]->GetComponent<WofItemController>();
  EXPECT_EQ(slot->itemValueUI->text(), "x70");
  EXPECT_EQ(slot->itemData.wheelItemDescription, "prize_6");
  EXPECT_FALSE(wheel.ResultPanel->activeSelf());
  EXPECT_EQ(WofController::spinResult, -1);
}

TEST_F(WheelTest, NeverSpunIsReadyOnTheFirstFrame) {
  WofController& wheel = Open();
  EXPECT_TRUE(Ready(wheel));
}

TEST_F(WheelTest, SpinSavesTheCooldownFirstThenStopsOnTheDrawnSlot) {
  WofController& wheel = Open();
  wheel.SpinTheWheel();
  const int slot = WofController::spinResult;
  // These stop the test at once on a bad draw, as the expected prize, angle and texts below are
  // all worked out from the slot.
  ASSERT_GE(slot, 0);
  ASSERT_LT(slot, 16);
  EXPECT_EQ(WofController::selectedItemData->wheelItemValue, (slot % 8 + 1) * 10);
  // Reloading while the wheel still turns shows that the cooldown is on file before the prize is
  // known.
  data::SaveSystem::Instance().ResetData();
  data::SaveSystem::Instance().Load();
  // The field holds the time at which the next spin is allowed, twelve hours ahead, despite its
  // name.
  EXPECT_EQ(game().lastSpinTime, now.AddSeconds(12 * 3600));
  EXPECT_FALSE(Ready(wheel));
  AdvanceClock(0.5);
  Step();
  EXPECT_EQ(wheel.spinButtonNotreadyLabel->text(), "11:59:59");
  wheel.SpinTheWheel();  // cooling down: ignored
  EXPECT_EQ(CountSound(Sound::kClick), 1);

  RunFor(2.0);
  // Twenty ticks in two seconds, one about every tenth of a second, while the result panel stays
  // closed.
  EXPECT_EQ(CountSound(Sound::kWheelTick), 20);
  EXPECT_FALSE(wheel.ResultPanel->activeSelf());
  RunFor(1.1);
  EXPECT_TRUE(wheel.ResultPanel->activeSelf());
  // A slot covers 360 / 16 = 22.5 degrees, so slot 5, for example, stops at -112.5.
  EXPECT_NEAR(Angle(wheel), -22.5f * static_cast<float>(slot), 0.01f);
  EXPECT_EQ(wheel.resultValueUI->text(), "x" + std::to_string((slot % 8 + 1) * 10));
  EXPECT_EQ(wheel.resultDescriptionUI->text(), "[prize_" + std::to_string(slot % 8) + "]");
  EXPECT_EQ(CountSound(Sound::kPrizeShown), 1);
  EXPECT_EQ(wheel.wheelIndicatorAnimator->currentState(), "Idle");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "SpinResult: " + std::to_string(slot)));
}

TEST_F(WheelTest, StopTimingFollowsTheWonSlot) {
  struct Case {
    int slot;
    float indicatorSpeed;
    int ticks;
    double arrival;  // seconds from the stop to the result panel
    double tickGap;  // before the first final tick and between ticks
  };
  // Slot 0 needs no further turn and is reached after 0.1 seconds without a tick. The others take
  // a full second, with a quicker indicator and more ticks the farther the slot: for slot 15, 9
  // ticks 0.106 apart fill 0.954 seconds.
  for (Case c : {Case{0, 0.0f, 0, 0.1, 0}, Case{1, 0.15f, 1, 1.0, 0.662}, Case{15, 0.9403f, 9, 1.0, 0.106}}) {
    SCOPED_TRACE(c.slot);
    WofController& wheel = Open();
    Won(wheel, c.slot);
    sounds.clear();
    soundTimes.clear();
    const double start = engine::Time::time();
    wheel.StopTheWheel();
    EXPECT_NEAR(wheel.wheelIndicatorAnimator->speed(), c.indicatorSpeed, 0.001f);
    EXPECT_FALSE(wheel.wheelAnimator->enabled());
    double shown = -1;
    // The limit of 120 frames ends the loop if the panel does not open. The time then stays at -1
    // and fails the check below.
    for (int frame = 0; frame < 120 && shown < 0; ++frame) {
      Step();
      if (wheel.ResultPanel->activeSelf()) shown = engine::Time::time() - start;
    }
    // One frame after the wheel arrives.
    EXPECT_NEAR(shown, c.arrival + 1.0 / 60, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(Angle(wheel), -22.5f * static_cast<float>(c.slot), 0.01f);
    // Runs on a little after the panel has opened, so a tick that comes too late would be counted
    // too.
    RunFor(0.2);
    std::vector<double> ticks;
    for (size_t i = 0; i < sounds.size(); ++i)
      if (sounds[i] == Sound::kWheelTick) ticks.push_back(soundTimes[i]);
    ASSERT_EQ(static_cast<int>(ticks.size()), c.ticks);
    // The first gap is measured from the stop, the later ones from the tick before. Sounds fall on
    // frames, so each may be off by one frame.
    for (size_t i = 0; i < ticks.size(); ++i)
      EXPECT_NEAR(ticks[i] - (i == 0 ? start : ticks[i - 1]), c.tickGap, 1.0 / 60 + 1e-6);
    EXPECT_EQ(CountSound(Sound::kPrizeShown), 1);
    // Removes this wheel before the next row opens another, so the sounds of two wheels cannot
    // mix.
    engine::Destroy(wheel.gameObject());
    Step();
  }
}

TEST_F(WheelTest, PrizesGoToTheStockOrTheWallet) {
  WofController& wheel = Open();
  // Slot 1 holds magnets worth 20; slot 6 coins worth 70.
  Won(wheel, 1);
  wheel.DisplaySpinResult();
  // Asking for the double reward shows an ad first. Dismissing it leaves the stock at 3 and the
  // panel open, so the prize can still be claimed.
  wheel.OnDubbleRewardClick();
  ads.DismissLast();
  Step(2);
  EXPECT_EQ(data::GameData::GetBoosterByType(data::BoosterTypes::Magnet).amount, 3);
  EXPECT_TRUE(wheel.ResultPanel->activeSelf());

  wheel.OnDubbleRewardClick();
  ads.GrantLast();
  Step(2);
  // 3 + 2 × 20 = 43. The label keeps the plain value of 20, as the factor is applied when the
  // prize is paid out.
  EXPECT_EQ(data::GameData::GetBoosterByType(data::BoosterTypes::Magnet).amount, 43);
  EXPECT_EQ(wheel.resultValueUI->text(), "x20");
  EXPECT_FALSE(wheel.ResultPanel->activeSelf());
  EXPECT_TRUE(wallet.calls.empty());
  // One prize per spin, whichever button takes it.
  wheel.OnReciveReward();
  Step(2);
  EXPECT_EQ(data::GameData::GetBoosterByType(data::BoosterTypes::Magnet).amount, 43);

  Won(wheel, 6);
  wheel.DisplaySpinResult();
  wheel.OnReciveReward();
  // Coins go to the wallet during the click itself, while the panel waits for the wallet to report
  // back.
  ASSERT_EQ(wallet.calls.size(), 1u);
  EXPECT_EQ(wallet.calls[0].changeValue, 70);
  EXPECT_TRUE(wallet.calls[0].useEffect);
  // Open until the wallet's report has come back.
  EXPECT_TRUE(wheel.ResultPanel->activeSelf());
  Step(2);
  EXPECT_FALSE(wheel.ResultPanel->activeSelf());
  EXPECT_EQ(profile().coin, 70);
  EXPECT_EQ(
      gameLogs,
      (std::vector<test::GameLogLine>{
          {"wheel-of-fortune_reward", "Recive Reward From Wheel Of Fortune Reward=MagnetBooster_1x Value=20 Factor=2"},
          {"wheel-of-fortune_reward", "Recive Reward From Wheel Of Fortune Reward=CoinPrize_50x Value=70 Factor=1"}}));
  // The boosters must be on file as well, not just in the live stock.
  data::SaveSystem::Instance().ResetData();
  data::SaveSystem::Instance().Load();
  EXPECT_EQ(data::GameData::GetBoosterByType(data::BoosterTypes::Magnet).amount, 43);
}

TEST_F(WheelTest, CooldownCountsDownFromTheClockAndEnds) {
  game().lastSpinTime = now.AddSeconds(90061);  // a day, an hour, a minute, a second
  WofController& wheel = Open();
  Step();
  EXPECT_FALSE(Ready(wheel));
  // 90061 = 86400 + 3600 + 60 + 1. The label shows the hours, minutes and seconds, and the full
  // day does not appear in it.
  EXPECT_EQ(wheel.spinButtonNotreadyLabel->text(), "01:01:01");
  // Half a second past the end, and the frames after it let the wheel notice and switch its
  // labels.
  AdvanceClock(90061.5);
  Step(2);
  EXPECT_TRUE(Ready(wheel));
}

}  // namespace
