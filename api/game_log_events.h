#pragma once
// The game-log events the loading screen and the menus send, each a title and a
// description made of fixed pieces joined without added blanks (the texts are the
// backend's, misspellings included). Numbers are decimal, names the enum names.

#include <string>
#include <string_view>

#include "data/game_enums.h"

namespace api {

struct GameLogEvent {
  std::string title;
  std::string description;
};

namespace GameLogEvents {
GameLogEvent SplashEnterGame();
GameLogEvent EnterGameMode(data::GameMode mode);
GameLogEvent OpenShopCoinPack();
GameLogEvent TaskComplete(std::string_view descriptionKey, float targetAmount, int reward);
GameLogEvent AdRewardVideo(int coins);
GameLogEvent SkinSnakeChoose(int skinIndex);
GameLogEvent WheelOfFortuneReward(std::string_view itemTypeName, int value, int factor);
GameLogEvent SkinCustomizeChoose(std::string_view skinTypeName, int buttonIndex);
GameLogEvent BoosterBuy(data::BoosterTypes type, int newStock);
GameLogEvent BoosterUpgrade(data::BoosterTypes type, int newStage);
}  // namespace GameLogEvents

}  // namespace api
