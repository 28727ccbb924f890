/*
 * Drives a match from scene load to game over through statics that the rest of the arena reads.
 * Awake resets score, state flags and counts, then lets the mode's rules replace the defaults;
 * Start begins the repeating polls and opens play. Update advances the clock the mode chose. A
 * time-out or the last enemy's end goes through EndByClockOrLastEnemy into Gameover, which passes
 * once, saves the records and leaves showing the panel to a coroutine. The clocks and the score
 * and enemy polls stop as soon as IsRunning() turns false.
 */
#include "arena/game_controller.h"

#include <cstdio>

#include "arena/bot_spawner.h"
#include "arena/camera_controller.h"
#include "arena/control_platform.h"
#include "arena/fb_particle_manager.h"
#include "arena/food_spawner.h"
#include "arena/ingame_leaderboard_manager.h"
#include "arena/player_controller.h"
#include "arena/player_records.h"
#include "arena/shown.h"
#include "arena/sound_ids.h"
#include "data/skin_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/store/asset_directory.h"
#include "shell/init_manager.h"

namespace arena {

engine::Ref<GameController> GameController::Instance;
int GameController::controlType = 0;
bool GameController::isGameStarted = false;
bool GameController::isGameFinished = false;
float GameController::loadingDelay = 0.5f;
// The four bounds form a square 186 units wide centred on the origin; GetRandomPositionInMap draws
// from it.
float GameController::minimumFieldX = -93.0f;
float GameController::minimumFieldY = -93.0f;
float GameController::maximumFieldX = 93.0f;
float GameController::maximumFieldY = 93.0f;
float GameController::moveSpeedBoostMax = 2.0f;
float GameController::rotationSpeedBoostPenalty = 0.6f;
// The default counts stay untouched here, while the initial ones are copied from them in Awake and
// may then be replaced by the mode, so one mode's numbers do not leak into the next match.
int GameController::defaultSnakeCount = 25;
int GameController::initialSnakeCount = 0;
int GameController::foodIntoBodypart = 3;
int GameController::ghostfoodIntoBodypart = 1;
int GameController::defaultBodyParts = 5;
int GameController::initialBodyParts = 0;
int GameController::minimumSnakeBodyparts = 0;
int GameController::maxSnakeSizeForScale = 500;
int GameController::normalFoodScore = 1;
int GameController::ghostFoodScore = 1;
int GameController::playerScore = 0;
// Length of a timed match in seconds. Only a count-down mode copies it into remainingGameTime; in
// other modes that field keeps its earlier value.
float GameController::totalGameTime = 120.0f;
float GameController::remainingGameTime = 0.0f;
float GameController::timeSpentInGame = 0.0f;
float GameController::maxDistanceToTriggerShake = 20.0f;
engine::Ref<PlayerController> GameController::mainPlayerController;
bool GameController::speedBoostButtonIsPressed = false;
bool GameController::canTurnDeadSnakesIntoGhostfood = true;
bool GameController::canSpawnNewFoodFromPickedupFoods = true;
bool GameController::canRespawnDeadBots = true;
int GameController::remainingEnemiesCount = 0;

void GameController::Awake() {
  Instance = this;
  SetShown(gameoverPanel, false);
  SetShown(joystickController, false);

  minimumSnakeBodyparts = 0;
  mainPlayerController.Reset();
  speedBoostButtonIsPressed = false;
  playerScore = 0;  // an early death after a restart must not score the previous match
  engine::Time::SetTimeScale(1.0f);

  // Defaults must be in place before OverrideGameSettings runs: a rule the mode leaves empty keeps
  // the value set here, and a later copy would wipe out the mode's own numbers.
  initialSnakeCount = defaultSnakeCount;
  initialBodyParts = defaultBodyParts;
  FoodSpawner::maximumFoods = FoodSpawner::defaultAmountOfFoods;

  SetShown(eliminationGroup, false);
  SetShown(scoreGroup, true);
  isGameStarted = false;
  isGameFinished = false;

  controlType = IsMobilePlatform() ? 0 : 1;
  OverrideGameSettings();
}

void GameController::OverrideGameSettings() {
  // The rules carry optional values, and each count is replaced only when the mode supplies one.
  ModeRules rules = RulesForMode(static_cast<int>(shell::InitManager::gameMode));
  clock_ = rules.clock;
  if (clock_ == ClockKind::CountDown) remainingGameTime = totalGameTime;
  if (clock_ == ClockKind::CountUp) timeSpentInGame = 0.0f;
  if (rules.maximumFoods) FoodSpawner::maximumFoods = *rules.maximumFoods;
  if (rules.initialSnakeCount) initialSnakeCount = *rules.initialSnakeCount;
  if (rules.initialBodyParts) initialBodyParts = *rules.initialBodyParts;
  if (rules.canTurnDeadSnakesIntoGhostfood) canTurnDeadSnakesIntoGhostfood = *rules.canTurnDeadSnakesIntoGhostfood;
  if (rules.canSpawnNewFoodFromPickedupFoods)
    canSpawnNewFoodFromPickedupFoods = *rules.canSpawnNewFoodFromPickedupFoods;
  if (rules.canRespawnDeadBots) canRespawnDeadBots = *rules.canRespawnDeadBots;
  countsEnemies_ = rules.countsEnemies;
  if (rules.countsEnemies) {
    SetShown(eliminationGroup, true);
    SetShown(scoreGroup, false);
    // Needs initialSnakeCount already overridden above, so that the counter starts from the mode's
    // number and not from the default 25.
    remainingEnemiesCount = initialSnakeCount;
  }
  if (rules.playerUsesLight) {
    canPlayerUseLight = true;
    SetShown(darkMask, true);
  }
  if (rules.fastSnakes) {
    // These are instance fields, so the faster values last only as long as this controller; the
    // next scene's controller starts again from its scene data.
    moveSpeedMax = 16.0f;
    bodypartsFollowDelayNormal = 0.08f;
    bodypartsFollowDelayBoost = 0.04f;
  }
}

void GameController::Start() {
  PlayerRecords::CountMatchStarted();
  // The three polls first run after one second. Length is refreshed once a second; score and enemy
  // count ten times a second, so both can lag the arena by about a tenth of a second.
  InvokeRepeating("UpdateMinimumBodyparts", 1.0f, 1.0f, [this] { UpdateMinimumBodyparts(); });
  InvokeRepeating("UpdateIngameScore", 1.0f, 0.1f, [this] { UpdateIngameScore(); });
  InvokeRepeating("UpdateRemainingEnemiesCount", 1.0f, 0.1f, [this] { UpdateRemainingEnemiesCount(); });
  // From here IsRunning() holds and the clock moves, whether or not StartTheGame has been called
  // yet.
  isGameStarted = true;
  ApplyFloor();
}

void GameController::ApplyFloor() {
  engine::SpriteRenderer* floor = backgroud.get();
  data::SkinManager* skins = data::SkinManager::Instance();
  // Without a floor renderer or a skin manager the floor keeps the look it has from the scene.
  if (!floor || !skins) return;
  const std::string& path = skins->GetBackground();
  // Each floor's texture is read once per run.
  static std::vector<std::pair<std::string, std::shared_ptr<engine::Texture>>> loaded;
  std::shared_ptr<engine::Texture> texture;
  for (const auto& [known, t] : loaded)
    if (known == path) texture = t;
  if (!texture) {
    std::string error;
    texture = engine::Texture::Load(engine::AssetDirectory::PathOf(path), &error);
    // A failed load is logged but not remembered, so the next match tries the file again. The
    // material is left alone in that case.
    if (!texture) {
      engine::Log::Error("The floor '" + path + "' cannot be shown: " + error);
      return;
    }
    loaded.emplace_back(path, texture);
  }
  engine::Material& material = floor->material();
  material.SetMainTexture(texture);
  // The texture repeats equally along both sides, 40 × 40 times with the default setting.
  material.SetTextureScale(engine::kMainTextureProperty, {floorTilesPerSide, floorTilesPerSide});
}

void GameController::OnDestroy() {
  // Clears the static only if it still points here: a newer controller may already have registered
  // itself in Awake, and its entry must survive this one's destruction.
  if (Instance.get() == this) Instance.Reset();
}

void GameController::Update() {
  HandleGameTimer();
  if (engine::Input::GetKeyDown(engine::KeyCode::Alpha9))
    if (engine::GameObject* canvas = mainCanvas.get()) canvas->SetActive(!canvas->activeSelf());
}

void GameController::HandleGameTimer() {
  // With ClockKind::None neither branch runs, so such a mode has no time limit and its clock text
  // is never written.
  if (clock_ == ClockKind::CountDown) RunNormalGameTimer();
  if (clock_ == ClockKind::CountUp) RunInfinityGameTimer();
}

void GameController::RunNormalGameTimer() {
  if (!IsRunning()) return;
  remainingGameTime -= engine::Time::deltaTime();
  // A non-negative result is the index of the warning that is due. Its flag is set at once and
  // passed back in on later frames, so that each warning sounds a single time.
  if (int due = DueCountDownWarning(remainingGameTime, timerWarningFlags); due >= 0) {
    timerWarningFlags[static_cast<size_t>(due)] = true;
    PlaySound(SoundId::kTimerWarning, 1.0f);
  }
  // Checked before ShowClock, so a zero or negative time is never written to the display; the last
  // positive reading stays.
  if (remainingGameTime <= 0.0f) {
    EndByClockOrLastEnemy();
    return;
  }
  ShowClock(remainingGameTime);
}

void GameController::RunInfinityGameTimer() {
  if (!IsRunning()) return;
  timeSpentInGame += engine::Time::deltaTime();
  if (int due = DueCountUpWarning(timeSpentInGame, timerWarningFlags); due >= 0) {
    timerWarningFlags[static_cast<size_t>(due)] = true;
    PlaySound(SoundId::kTimerWarning, 1.0f);
  }
  ShowClock(timeSpentInGame);
}

void GameController::ShowClock(float secondsOnClock) {
  ClockReading reading = ReadClock(secondsOnClock);
  // Runs each frame, but the text is formatted and handed to the label only when the reading
  // changes. shown_ starts at {-1, -1} so that the first real reading differs from it.
  if (reading == shown_) return;
  shown_ = reading;
  char text[24];
  FormatClock(reading, text, sizeof text);
  SetText(timerText_, ingameTimerUI, text);
}

void GameController::SetText(std::string& stored, const engine::Ref<engine::Text>& label, const char* text) {
  // The copy is kept even when no label is attached, so the text getters work without a display.
  stored.assign(text);
  if (engine::Text* shown = label.get()) shown->SetText(stored);
}

void GameController::EndByClockOrLastEnemy() {
  PlaySound(SoundId::kMatchEnd, 1.0f);
  // The effect needs a position, so it is skipped when the player is already gone.
  if (PlayerController* player = mainPlayerController.get())
    FBParticleManager::Create(ParticleId::kMatchEnd, player->transform().position());
  // Set before Gameover so that IsRunning() is false at once, and neither the clock nor the enemy
  // poll can end the match a second time.
  isGameFinished = true;
  engine::Time::SetTimeScale(0.1f);
  Gameover(0.3f);
}

void GameController::UpdateRemainingEnemiesCount() {
  if (!countsEnemies_ || !IsRunning()) return;
  BotSpawner* spawner = BotSpawner::instance.get();
  // A missing spawner counts as zero enemies, which ends the match once the five-second threshold
  // below has passed.
  remainingEnemiesCount = spawner ? spawner->GetAvailableBotsCount() : 0;
  char text[16];
  std::snprintf(text, sizeof text, "%d", remainingEnemiesCount);
  SetText(enemiesText_, remainingEnemiesUI, text);
  // Zero enemies during the first five seconds does not end the match, which leaves time for bots
  // to appear after the scene loads.
  if (remainingEnemiesCount <= 0 && engine::Time::timeSinceLevelLoad() > 5.0) EndByClockOrLastEnemy();
}

void GameController::UpdateIngameScore() {
  if (!IsRunning()) return;
  // When the player is gone the last polled length stays in playerScore, which is what the
  // game-over panel later shows and rewards.
  if (PlayerController* player = mainPlayerController.get()) playerScore = player->GetBodypartsCount();
  char text[16];
  std::snprintf(text, sizeof text, "%d", playerScore);
  SetText(scoreText_, ingameScoreUI, text);
}

void GameController::UpdateMinimumBodyparts() {
  IngameLeaderboardManager* board = IngameLeaderboardManager::instance.get();
  if (!board || board->leaderboardItemData.empty()) return;
  // Ties the length of new snakes to the leader, the first entry of the sorted list. A leader with
  // 150 segments gives 150 / 15 = 10; below 15 the integer division gives 0.
  minimumSnakeBodyparts = std::max(0, board->leaderboardItemData.front().score / 15);
}

void GameController::StartTheGame() {
  isGameStarted = true;
  SetShown(joystickController, true);
}

void GameController::Gameover(float delay) {
  // Needs its own flag because EndByClockOrLastEnemy sets isGameFinished before calling here;
  // testing that one would skip the whole sequence.
  if (gameoverRan_) return;
  gameoverRan_ = true;
  isGameFinished = true;
  SetShown(joystickController, false);

  // Whole seconds only: 95.9 seconds in the scene are recorded as 95.
  int played = static_cast<int>(engine::Time::timeSinceLevelLoad());
  PlayerRecords::AddPlayTime(played);
  if (PlayerController* player = mainPlayerController.get()) player->RecordCollectedFood();
  // Comes after the play time and the collected food are recorded, so that one save holds both.
  PlayerRecords::Save();
  StartCoroutine(GameoverCo(delay));
}

engine::Routine GameController::GameoverCo(float delay) {
  if (CameraController* camera = CameraController::instance.get()) camera->Fadeout(delay);
  co_await engine::WaitForSeconds(delay);
  // Undoes the slow motion of EndByClockOrLastEnemy before the panel appears. Time scale is
  // global, so it would otherwise stay at 0.1 while the panel is open.
  engine::Time::SetTimeScale(1.0f);
  SetShown(gameoverPanel, true);
}

void GameController::Restart() {
  auto& scenes = engine::Engine::Current().scenes();
  // Reloading the active scene by name creates a new controller, whose Awake prepares the next
  // match.
  scenes.LoadScene(scenes.activeScene().name);
}

void GameController::LoadMenu() { engine::Engine::Current().scenes().LoadScene("Menu"); }

engine::Vector3 GameController::GetRandomPositionInMap() {
  float x = engine::Random::Range(minimumFieldX, maximumFieldX);
  float y = engine::Random::Range(minimumFieldY, maximumFieldY);
  return {x, y, 0.0f};
}

// With the default 5 and a leader of 150 segments this gives 5 + 10 = 15, so late arrivals are not
// hopelessly short.
int GameController::GetInitialBodyparts() { return initialBodyParts + minimumSnakeBodyparts; }

int GameController::GetRandomInitialBodyparts() {
  // Only a draw above 0.98 takes the long range that starts at 30; every other draw takes the
  // short one that starts at 1.
  float v = engine::Random::Value();
  return v > 0.98f ? engine::Random::Range(30, 80) : engine::Random::Range(1, 12);
}

void GameController::SetMainPlayer(PlayerController* player) { mainPlayerController = player; }
PlayerController* GameController::GetMainPlayer() { return mainPlayerController.get(); }
void GameController::EnableSpeedBoostViaUI() { speedBoostButtonIsPressed = true; }
void GameController::DisableSpeedBoostViaUI() { speedBoostButtonIsPressed = false; }

}  // namespace arena
