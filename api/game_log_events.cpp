/*
 * Builds the title and description pairs for the game log: each function returns a fixed title and
 * a description, most with the caller's values set into it. Nothing is sent or stored here; the
 * result goes to ApiManager::InsertGameLog.
 */
#include "api/game_log_events.h"

#include <charconv>

namespace api::GameLogEvents {
namespace {

// The argument's type picks the overload, so an int never passes through the float formatting.
std::string Decimal(int value) { return std::to_string(value); }

// The shortest text that reads back as the same float ("0.3", "120").
std::string Decimal(float value) {
  // The shortest form of a float fits easily in 32 characters. to_chars writes no terminating
  // null, so the end of the text comes from written.ptr.
  char buffer[32];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, written.ptr);
}

}  // namespace

GameLogEvent SplashEnterGame() { return {"splash_enter_game", "Eneter To Game"}; }

GameLogEvent EnterGameMode(data::GameMode mode) {
  return {"enter_gamemode", "Eneter To GameMode=" + data::EnumName(mode)};
}

GameLogEvent OpenShopCoinPack() { return {"open_shop_coinPack", "Enter To Buy Coin Panel"}; }

// The key follows the fixed text directly: "Eat", 120 and 50 give "Complete This TaskEat target
// =120 reward=50".
GameLogEvent TaskComplete(std::string_view descriptionKey, float targetAmount, int reward) {
  return {"task_complete", "Complete This Task" + std::string(descriptionKey) + " target =" + Decimal(targetAmount) +
                               " reward=" + Decimal(reward)};
}

GameLogEvent AdRewardVideo(int coins) { return {"ad_reward_video", "Wach Reward Ad, Reward=" + Decimal(coins)}; }

GameLogEvent SkinSnakeChoose(int skinIndex) {
  return {"skin_snake_choose", "Choose Snake Skin Index=" + Decimal(skinIndex)};
}

// Value and factor are logged side by side, not multiplied: 50 and 2 end the text with "Value=50
// Factor=2".
GameLogEvent WheelOfFortuneReward(std::string_view itemTypeName, int value, int factor) {
  return {"wheel-of-fortune_reward", "Recive Reward From Wheel Of Fortune Reward=" + std::string(itemTypeName) +
                                         " Value=" + Decimal(value) + " Factor=" + Decimal(factor)};
}

GameLogEvent SkinCustomizeChoose(std::string_view skinTypeName, int buttonIndex) {
  return {"skin_customize_choose",
          "Choose Customize Skin=" + std::string(skinTypeName) + " Index=" + Decimal(buttonIndex)};
}

GameLogEvent BoosterBuy(data::BoosterTypes type, int newStock) {
  return {"booster_buy", "Buy Booster=" + data::EnumName(type) + " Amount=" + Decimal(newStock)};
}

GameLogEvent BoosterUpgrade(data::BoosterTypes type, int newStage) {
  return {"booster_upgrade", "Upgrade Booster=" + data::EnumName(type) + " Stage=" + Decimal(newStage)};
}

}  // namespace api::GameLogEvents
