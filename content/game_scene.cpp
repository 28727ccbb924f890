/*
 * Builds a whole match from code: it creates the root objects, adds the arena's components to them
 * and fills in the references those components work with. The catalogs are read on first use and
 * feed the skins and the boosters, while templates supply what is spawned later. BuildGameHud
 * returns handles to the screen's parts, which are then shared out among the joystick helper, the
 * game controller, the loading overlay and the boosters. The match is not started here; the
 * overlay holds a callback that tells the game controller to start it.
 */
#include "content/game_scene.h"

#include <string>

#include "arena/boosters_controller.h"
#include "arena/bot_spawner.h"
#include "arena/camera_controller.h"
#include "arena/fb_particle_manager.h"
#include "arena/food_spawner.h"
#include "arena/game_controller.h"
#include "arena/joystick_position_controller.h"
#include "arena/nickname_generator.h"
#include "arena/object_pool.h"
#include "arena/sound_ids.h"
#include "content/arena_visuals.h"
#include "content/audio_players.h"
#include "content/effect_templates.h"
#include "content/food_templates.h"
#include "content/game_boosters.h"
#include "content/game_hud.h"
#include "content/game_nicknames.h"
#include "content/snake_templates.h"
#include "data/catalogs/catalogs.h"
#include "data/skin_manager.h"
#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/store/asset_directory.h"
#include "shell/intro_loading_controller.h"
#include "shell/sfx_player.h"

namespace content {
namespace {

using engine::GameObject;

// The catalogs, read once per run; unreadable ones leave the arena in its template
// looks and without boosters.
const data::Catalogs& Catalogs() {
  // A function-local static, so the files are read at the first call and a failure is logged once.
  // The result is kept even then, and later matches in the same run do not try again.
  static const data::Catalogs catalogs = [] {
    data::Catalogs read;
    std::string error;
    if (!data::LoadCatalogs(engine::AssetDirectory::Path(), read, error))
      engine::Log::Error("The arena's catalogs cannot be read: " + error);
    return read;
  }();
  return catalogs;
}

void BuildCamera() {
  GameObject& rig = engine::CreateGameObject("CameraRig");
  // The controller sits on the rig and the shaker on the eye beneath it, so each has a transform
  // of its own to work on. A local offset on the eye adds to the rig's position instead of
  // replacing it.
  GameObject& eye = engine::CreateGameObject("Main Camera", &rig.transform());
  eye.SetTag("MainCamera");
  eye.transform().SetLocalPosition({0, 0, -10});
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.SetOrthographicSize(11.0f);
  camera.SetBackgroundColor(engine::Color::FromHex(0x0d1424));
  eye.AddComponent<arena::CameraShaker>();
  rig.AddComponent<arena::CameraController>();
}

}  // namespace

// The floor, the dark mask and the HUD are built early because the controller further down takes
// references to them, so its block cannot move above theirs.
void BuildGameScene() {
  // Food does not meet food: resting items would only make pairs nobody reads.
  engine::Physics::IgnoreLayerCollision(engine::Layers::kFood, engine::Layers::kFood);

  // Started straight into a match (a development run), the app's sound players do
  // not exist yet.
  if (!shell::SfxPlayer::instance) CreateAudioPlayers();

  // Enough spare segments for the bots' growth, and the player's eating effects.
  auto& pool = engine::CreateGameObject("ObjectPool").AddComponent<arena::ObjectPool>();
  pool.prewarm = {{&BotSegmentTemplate(), 1600}, {&PlayerSegmentTemplate(), 150}};
  // An effect's id is also its index in EffectTemplates(), so that list must keep the order of the
  // ids. Six of each are requested on top of the two segment kinds.
  for (int id : {arena::ParticleId::kGrowFirst, arena::ParticleId::kPlayerAte, arena::ParticleId::kGrowSecond})
    pool.prewarm.push_back({EffectTemplates()[static_cast<size_t>(id)], 6});
  engine::CreateGameObject("SkinManager").AddComponent<data::SkinManager>(Catalogs().skins);
  engine::SpriteRenderer& floor = BuildFloor();
  BuildOutside();
  BuildBorder();
  GameObject& darkness = BuildDarkMask();
  GameHud hud = BuildGameHud();

  GameObject& helper = engine::CreateGameObject("JoystickPosition");
  helper.SetTag("JoystickPositionController");
  helper.AddComponent<arena::JoystickPositionController>().ingameJoystick = hud.ingameJoystick;

  auto& controller = engine::CreateGameObject("GameController").AddComponent<arena::GameController>();
  controller.mainCanvas = hud.canvas;
  controller.gameoverPanel = hud.gameoverPanel;
  controller.scoreGroup = hud.scoreGroup;
  controller.eliminationGroup = hud.eliminationGroup;
  controller.ingameScoreUI = hud.score;
  controller.ingameTimerUI = hud.timer;
  controller.remainingEnemiesUI = hud.enemies;
  controller.joystickController = hud.joystick;
  controller.darkMask = &darkness;
  controller.backgroud = &floor;

  // Both buttons leave the scene; the handlers look the controller up when pressed.
  hud.restart->onClick.Add([] {
    arena::PlaySound(arena::SoundId::kClick, 1.0f);
    if (arena::GameController* c = arena::GameController::Instance.get()) c->Restart();
  });
  hud.menu->onClick.Add([] {
    arena::PlaySound(arena::SoundId::kClick, 1.0f);
    if (arena::GameController* c = arena::GameController::Instance.get()) c->LoadMenu();
  });

  auto& overlay = engine::CreateGameObject("IntroLoading").AddComponent<shell::IntroLoadingController>();
  overlay.loadingPanel = hud.loadingPanel;
  // Passed as a function, so the delay is read when the overlay asks for it, and a change made
  // after the scene is built still counts.
  overlay.loadingDelay = [] { return arena::GameController::loadingDelay; };
  overlay.startTheGame = [] {
    if (arena::GameController* c = arena::GameController::Instance.get()) c->StartTheGame();
  };

  auto& boosters = engine::CreateGameObject("Boosters").AddComponent<arena::BoostersController>();
  // Points into the catalogs' static storage, which outlives the scene; a pointer to a local copy
  // would dangle once this function returns.
  boosters.boosterDatabase = &Catalogs().boosterDatabase;
  boosters.boostersContent = hud.boosterBar;
  boosters.boosterButtonPrefab = &BoosterButtonTemplate();
  boosters.inGameBoosterPrefab = &BoosterPickupTemplate();
  boosters.inGameBoosterParrent = &engine::CreateGameObject("IngameBoosters");
  auto& names = engine::CreateGameObject("NicknameGenerator").AddComponent<arena::NicknameGenerator>();
  names.stickyNamePrefab = &NicknameLabelTemplate();
  names.nicknameParent = &engine::CreateGameObject("Nicknames");
  // A list whose file could not be read arrives as an empty string, and the scene is built all the
  // same.
  names.nicknameList = Nicknames().main;
  names.persianNicknameList = Nicknames().persian;
  auto& effects = engine::CreateGameObject("Particles").AddComponent<arena::FBParticleManager>();
  // The same templates from which the pool above warms up three.
  effects.availableParticles = EffectTemplates();

  auto& foods = engine::CreateGameObject("FoodSpawner").AddComponent<arena::FoodSpawner>();
  foods.availableFoods = {&FoodTemplate()};
  foods.foodsParent = &engine::CreateGameObject("Foods");

  auto& bots = engine::CreateGameObject("BotSpawner").AddComponent<arena::BotSpawner>();
  bots.collisionChecker = &SpawnLocationTemplate();
  bots.availableBotsPrefab = BotTemplates();
  bots.spawnLocationsParent = &engine::CreateGameObject("SpawnLocations");

  BuildPlayer();
  // After the player, so that the camera follows where the head went this frame.
  BuildCamera();
}

}  // namespace content
