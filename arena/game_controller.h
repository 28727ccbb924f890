#pragma once
// The match controller of the "Game" scene: applies the chosen game mode, runs the
// clock, ends the match by time-out, last enemy or the player's death, records the
// play time, and runs the game-over sequence.
//
// The match state that every arena component reads lives in statics. They outlive
// scene loads; the per-match ones are reset when the scene is created.

#include <string>

#include "arena/match_clock.h"
#include "arena/mode_rules.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text/text.h"

namespace arena {

class PlayerController;

class GameController : public engine::Component {
 public:
  static engine::Ref<GameController> Instance;
  static int controlType;  // 0 on-screen joystick, 1 mouse
  static bool isGameStarted;
  static bool isGameFinished;
  static float loadingDelay;
  static float minimumFieldX;
  static float minimumFieldY;
  static float maximumFieldX;
  static float maximumFieldY;
  static float moveSpeedBoostMax;
  static float rotationSpeedBoostPenalty;
  static int defaultSnakeCount;
  static int initialSnakeCount;
  static int foodIntoBodypart;
  static int ghostfoodIntoBodypart;
  static int defaultBodyParts;
  static int initialBodyParts;
  static int minimumSnakeBodyparts;
  static int maxSnakeSizeForScale;
  static int normalFoodScore;
  static int ghostFoodScore;
  static int playerScore;
  static float totalGameTime;
  static float remainingGameTime;
  static float timeSpentInGame;
  static float maxDistanceToTriggerShake;
  static engine::Ref<PlayerController> mainPlayerController;
  static bool speedBoostButtonIsPressed;
  static bool canTurnDeadSnakesIntoGhostfood;
  static bool canSpawnNewFoodFromPickedupFoods;
  static bool canRespawnDeadBots;
  static int remainingEnemiesCount;

  // Scene data.
  engine::ObjectRef mainCanvas;
  engine::ObjectRef gameoverPanel;
  engine::ObjectRef scoreGroup;
  engine::ObjectRef eliminationGroup;
  engine::ObjectRef joystickController;
  engine::ObjectRef darkMask;
  engine::Ref<engine::SpriteRenderer> backgroud;  // the arena floor
  float floorTilesPerSide = 40.0f;                // how often the floor's texture repeats
  engine::Ref<engine::Text> ingameScoreUI;
  engine::Ref<engine::Text> ingameTimerUI;
  engine::Ref<engine::Text> remainingEnemiesUI;
  float moveSpeedMax = 8.0f;
  float bodypartsFollowDelayNormal = 0.12f;
  float bodypartsFollowDelayBoost = 0.08f;
  WarningFlags timerWarningFlags{};
  bool canPlayerUseLight = false;

  // The loading overlay has gone: the player gets the joystick.
  void StartTheGame();
  // Ends the match once; later calls do nothing.
  void Gameover(float delay);
  void Restart();
  void LoadMenu();

  static engine::Vector3 GetRandomPositionInMap();
  static int GetInitialBodyparts();
  static int GetRandomInitialBodyparts();
  static void SetMainPlayer(PlayerController* player);
  static PlayerController* GetMainPlayer();
  static void EnableSpeedBoostViaUI();
  static void DisableSpeedBoostViaUI();
  // The match runs: started and not finished.
  static bool IsRunning() { return isGameStarted && !isGameFinished; }

  ClockKind clockKind() const { return clock_; }
  bool gameoverHasRun() const { return gameoverRan_; }

  // Texts of the head-up display, as last written.
  const std::string& scoreText() const { return scoreText_; }
  const std::string& timerText() const { return timerText_; }
  const std::string& remainingEnemiesText() const { return enemiesText_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OverrideGameSettings();
  // The floor shows the texture of the saved floor skin.
  void ApplyFloor();
  void HandleGameTimer();
  void RunNormalGameTimer();
  void RunInfinityGameTimer();
  void ShowClock(float seconds);
  void EndByClockOrLastEnemy();
  void UpdateMinimumBodyparts();
  void UpdateIngameScore();
  void UpdateRemainingEnemiesCount();
  void SetText(std::string& stored, const engine::Ref<engine::Text>& label, const char* text);
  engine::Routine GameoverCo(float delay);

  ClockKind clock_ = ClockKind::None;
  bool countsEnemies_ = false;
  bool gameoverRan_ = false;
  ClockReading shown_{-1, -1};
  std::string scoreText_;
  std::string timerText_;
  std::string enemiesText_;
};

}  // namespace arena
