#include "arena/gameover_panel.h"

#include <charconv>
#include <string>

#include "api/api_manager.h"
#include "arena/bot_spawner.h"
#include "arena/game_controller.h"
#include "arena/ingame_leaderboard_manager.h"
#include "arena/match_reward.h"
#include "arena/player_controller.h"
#include "arena/shown.h"
#include "data/save_system.h"
#include "data/xp_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/saturating.h"
#include "shell/ad_manager.h"
#include "shell/init_manager.h"

namespace arena {

engine::Ref<GameoverPanel> GameoverPanel::instance;

namespace {

// The shortest text that reads back as the same float ("0.5", "0.2", "-0.016666668").
std::string FloatText(float value) {
  char text[32];
  // to_chars writes no terminating zero, so the string is built from the start and end pointers.
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

void Show(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* shown = label.get()) shown->SetText(text);
}

}  // namespace

void GameoverPanel::Awake() {
  instance = this;
  SetShown(newBestUI, false);
  SetShown(normalScoreGroup, true);
  SetShown(battleRoyaleGroup, false);
}

void GameoverPanel::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

void GameoverPanel::Start() { UpdatePanelData(); }

void GameoverPanel::UpdatePanelData() {
  if (settled_) return;  // a match pays once
  settled_ = true;
  if (shell::AdManager* ads = shell::AdManager::Instance.get()) ads->LoadForceAd();

  const data::GameMode mode = shell::InitManager::gameMode;
  if (mode == data::GameMode::BattleRoyale) {
    SetShown(normalScoreGroup, false);
    SetShown(battleRoyaleGroup, true);
    BotSpawner* spawner = BotSpawner::instance.get();
    Show(battleRoyaleRankUI, std::to_string((spawner ? spawner->GetAvailableBotsCount() : 0) + 1));
  }

  const int rank = IngameLeaderboardManager::PlayerRankOrNone();
  const int score = GameController::playerScore;
  Show(rankUI, std::to_string(rank));
  Show(scoreUI, std::to_string(score));

  data::SaveSystem& save = data::SaveSystem::Instance();
  data::GameData& state = save.gameData();
  std::shared_ptr<data::ModeActivity> activity = state.GetModeActivity(mode);
  const int best = activity->score;
  engine::Log::Info("CurrentScore/SavedBestScore: " + std::to_string(score) + "/" + std::to_string(best));
  if (best < score) {
    activity->score = score;
    save.Save();
    StartCoroutine(DisplayMewBestDelayedCo());
  }

  // Untimed modes leave the clock as the last timed match left it: there the end
  // counts as reached when the player outlived the match.
  const bool readsClock = RewardReadsTheClock(mode);
  const bool playedToTheEnd =
      readsClock ? GameController::remainingGameTime <= 0.0f : GameController::mainPlayerController.get() != nullptr;
  const MatchReward reward = RewardFor(mode, score, rank, playedToTheEnd);
  if (readsClock)
    engine::Log::Info("reward=" + FloatText(GameController::remainingGameTime) + "/" +
                      std::to_string(reward.rankDivisor) + "/" + FloatText(reward.multiplier) + "/" +
                      std::to_string(rank));

  Show(prizeCoinUI, std::to_string(reward.coins));
  data::Profile& profile = state.GetProfile();
  const int balance = profile.coin;
  if (api::ApiManager* api = api::ApiManager::Instance())
    api->IncreaseCoin(reward.coins).Forget();
  else
    engine::Log::Info("No backend client in this scene: the prize of " + std::to_string(reward.coins) +
                      " coins is not reported");
  profile.coin = engine::SaturatingAdd(balance, reward.coins);
  save.Save();
  engine::Log::Info("Prize coin saved! ===> " + std::to_string(balance) + " + " + std::to_string(reward.coins));

  data::GameDatabase& game = state.GetGameDatabase();
  engine::AddTo(game.xp, reward.experience);
  save.Save();

  const int xp = game.xp;
  const int next = data::XpManager::GetNextLevelXP(xp);
  Show(currentLevelUI, std::to_string(data::XpManager::GetLevelByXP(xp)));
  Show(xpUI, std::to_string(xp) + "/" + std::to_string(next));
  if (engine::Image* bar = xpBarUI.get())
    bar->SetFillAmount(next != 0 ? static_cast<float>(xp) / static_cast<float>(next) : 0.0f);
}

engine::Routine GameoverPanel::DisplayMewBestDelayedCo() {
  // Awake hid the new-best mark, so it stays out of sight until this wait is over.
  co_await engine::WaitForSeconds(kNewBestDelay);
  SetShown(newBestUI, true);
}

}  // namespace arena
