/*
 * Builds a small playable arena for tests out of bare objects, with no art or scene files.
 * Templates describe how each kind of object is put together, and one shared set of them, with a
 * booster table, lives for the whole run, so components may hold pointers into it. LoadArena
 * writes the wanted counts into the game's static settings, registers the scene once, loads it and
 * runs one frame. The helpers then add bots and food at known places. Static settings are shared
 * by all tests, so the fixture sets them before each test.
 */
#include "tests/arena/arena_fixture.h"

#include "arena/bodypart_controller.h"
#include "arena/booster_button_controller.h"
#include "arena/boosters_controller.h"
#include "arena/ingame_booster_controller.h"
#include "arena/bot_sensor_controller.h"
#include "arena/bot_spawner.h"
#include "arena/camera_controller.h"
#include "arena/collision_checker.h"
#include "arena/crown_controller.h"
#include "arena/fast_destroy.h"
#include "arena/fb_particle_manager.h"
#include "arena/food_spawner.h"
#include "arena/ingame_leaderboard_manager.h"
#include "arena/list_item.h"
#include "arena/object_pool.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "shell/init_manager.h"

namespace test {
namespace {

using engine::GameObject;

// A trigger reports overlaps without pushing objects apart. The layer is set on the object, not on
// the collider.
void AddTrigger(GameObject& o, float radius, int layer) {
  o.SetLayer(layer);
  auto& collider = o.AddComponent<engine::SphereCollider>();
  collider.SetRadius(radius);
  collider.SetTrigger(true);
}

// Parts shared by player and bot heads: a trigger plus child objects for the head and its glow.
// The snake keeps only the address of the segment template, so the template must outlive it.
void AddSnakeParts(GameObject& head, arena::Snake& snake, const engine::ObjectTemplate& segment) {
  AddTrigger(head, 0.5f, engine::Layers::kSnake);
  GameObject& visual = engine::CreateGameObject("Head", &head.transform());
  snake.headPart = &visual;
  snake.bodyPart = &segment;
  GameObject& glow = engine::CreateGameObject("Glow", &head.transform());
  snake.headGlow = &glow;
}

// Fills in the recipes; the build functions inside run later, each time an object is instantiated.
ArenaTemplates MakeTemplates() {
  ArenaTemplates t;
  // Player and bot segments differ only in their tag. The inner function copies the pointer to it,
  // which stays valid because both callers pass string literals.
  auto segment = [](const char* tag) {
    return engine::ObjectTemplate{"Body", [tag](GameObject& o) {
                                    o.SetTag(tag);
                                    o.AddComponent<arena::BodypartController>();
                                    AddTrigger(o, 0.5f, engine::Layers::kSnake);
                                  }};
  };
  t.playerSegment = segment("PlayerBody");
  t.botSegment = segment("BotBody");
  t.food = {"Food", [](GameObject& o) {
              o.SetTag("Food");
              AddTrigger(o, 0.2f, engine::Layers::kFood);
              auto& food = o.AddComponent<arena::FoodController>();
              GameObject& holder = engine::CreateGameObject("Body", &o.transform());
              food.bodyParent = &holder;
              // The shape hangs under the holder, while the trail is a child of the food itself,
              // so changes to the holder's children do not touch the trail.
              food.shape = &engine::CreateGameObject("Shape", &holder.transform());
              food.trail = &engine::CreateGameObject("Trail", &o.transform());
            }};
  // A null build function leaves a bare object; a marker only needs a position.
  t.marker = {"Target", nullptr};
  t.bot = {"Bot", [](GameObject& o) {
             o.SetTag("BotHead");
             auto& bot = o.AddComponent<arena::BotController>();
             // Asks for the shared set instead of using the local one, which is gone by the time a
             // bot is built. It must stay inside this function: calling Templates() directly while
             // the set is still being made would enter its initialisation a second time.
             AddSnakeParts(o, bot, Templates().botSegment);
             bot.botTargetPrefab = &Templates().marker;
             engine::CreateGameObject("Sensor", &o.transform()).AddComponent<arena::BotSensorController>();
           }};
  t.location = {"SpawnLocation", [](GameObject& o) { o.AddComponent<arena::CollisionChecker>(); }};
  t.row = {"Row", [](GameObject& o) {
             auto& item = o.AddComponent<arena::ListItem>();
             item.rankUI = &engine::CreateGameObject("Rank", &o.transform()).AddComponent<engine::Text>();
             item.playerNameUI = &engine::CreateGameObject("Name", &o.transform()).AddComponent<engine::Text>();
             item.scoreUI = &engine::CreateGameObject("Score", &o.transform()).AddComponent<engine::Text>();
           }};
  t.boosterButton = {"BoosterButton", [](GameObject& o) {
                       auto& button = o.AddComponent<arena::BoosterButtonController>();
                       button.buttonReference = &o.AddComponent<engine::Button>();
                       button.boosterIcon = &engine::CreateGameObject("Icon", &o.transform()).AddComponent<engine::Image>();
                       // Placed on the icon's own object, so the icon has to be created on the
                       // line before.
                       button.boosterIconCanvasGroup = &button.boosterIcon->gameObject().AddComponent<engine::CanvasGroup>();
                       button.amountUI = &engine::CreateGameObject("Amount", &o.transform()).AddComponent<engine::Text>();
                       button.boosterFillUI = &engine::CreateGameObject("Fill", &o.transform()).AddComponent<engine::Image>();
                     }};
  t.boosterPickup = {"IngameBooster", [](GameObject& o) {
                       o.SetTag("IngameBooster");
                       AddTrigger(o, 0.5f, engine::Layers::kDefault);
                       auto& pickup = o.AddComponent<arena::IngameBoosterController>();
                       pickup.bodyParent = &engine::CreateGameObject("Body", &o.transform());
                     }};
  // Each effect carries its id in its tag, so tests can count effects by id.
  for (int id = 0; id < 13; ++id)
    t.particles.push_back({"Particle", [id](GameObject& o) {
                             // The id is copied into each function, so effect 9 carries the tag
                             // "Effect-9" no matter when it is built.
                             o.SetTag("Effect-" + std::to_string(id));
                             o.AddComponent<arena::FastDestroy>();
                           }});
  return t;
}

// Makes one entry for each booster type from 0 to 4, with a Time stat of two amounts, 2 and 4.
data::BoosterDatabase MakeBoosters() {
  data::BoosterDatabase db;
  for (int i = 0; i < 5; ++i) {
    data::BoosterData entry;
    entry.boosterTypes = static_cast<data::BoosterTypes>(i);
    // Gives effect ids 8 to 12, the last five of the thirteen effect templates, so each booster
    // has an effect with a distinct tag.
    entry.vfxId = 8 + i;
    data::StatInfo time;
    time.statType = data::StatType::Time;
    time.statAmounts = {{.amount = 2.0f}, {.amount = 4.0f}};
    entry.stats.statInfo.push_back(time);
    db.boosterData.push_back(entry);
  }
  return db;
}

}  // namespace

// Built on first use and kept until the program ends, so scenes can store its address.
const data::BoosterDatabase& TestBoosters() {
  static const data::BoosterDatabase db = MakeBoosters();
  return db;
}

// Made once and constant afterwards. Scenes keep pointers to its members and to elements of its
// particle list, which would dangle if the set were copied per test or changed later.
const ArenaTemplates& Templates() {
  static const ArenaTemplates templates = MakeTemplates();
  return templates;
}

// Puts input and physics into the engine and gives the static game settings known values, since a
// test before this one may have changed them.
ArenaTest::ArenaTest() {
  engine::Input::Install(engine(), nullptr);
  engine::Physics::Install(engine());
  using arena::GameController;
  GameController::canTurnDeadSnakesIntoGhostfood = true;
  GameController::canSpawnNewFoodFromPickedupFoods = true;
  GameController::canRespawnDeadBots = true;
  GameController::remainingGameTime = 0.0f;
  GameController::defaultSnakeCount = 25;
  GameController::defaultBodyParts = 5;
  arena::FoodSpawner::defaultAmountOfFoods = 600;
}

// Puts back the three counts that LoadArena overwrites, so a later test outside this fixture does
// not inherit them.
ArenaTest::~ArenaTest() {
  arena::GameController::defaultSnakeCount = 25;
  arena::GameController::defaultBodyParts = 5;
  arena::FoodSpawner::defaultAmountOfFoods = 600;
}

// May be called again within a test to load the arena with other options. The assertion inside
// leaves only this function, so a failed load does not stop the test that called it.
void ArenaTest::LoadArena(const ArenaOptions& options) {
  // Mode and counts are written before the load, so that they are in place when the scene's
  // objects are built and run their first frame.
  shell::InitManager::gameMode = static_cast<data::GameMode>(options.mode);
  arena::GameController::defaultSnakeCount = options.bots;
  arena::GameController::defaultBodyParts = options.startLength;
  arena::FoodSpawner::defaultAmountOfFoods = options.foods;
  withPlayer_ = options.withPlayer;
  // The scene belongs to the engine and is registered once; later calls only load it again.
  if (!engine().scenes().Has("Game")) RegisterScene();
  ASSERT_TRUE(engine().scenes().LoadScene("Game"));
  Step();
}

// The build function holds a pointer to the fixture and reads the player option at each load, not
// at registration, so a second LoadArena can change it.
void ArenaTest::RegisterScene() {
  engine().scenes().Register("Game", 3, [this] {
    bool withPlayer = withPlayer_;
    const ArenaTemplates& t = Templates();
    // The references below point into objects of the scene being built, while the template
    // addresses come from the shared set and stay valid over a reload.
    engine::CreateGameObject("Pools").AddComponent<arena::ObjectPool>();
    GameObject& gameoverPanel = engine::CreateGameObject("GameoverPanel");
    GameObject& joystick = engine::CreateGameObject("Joystick");
    auto& controller = engine::CreateGameObject("GameController").AddComponent<arena::GameController>();
    controller.gameoverPanel = &gameoverPanel;
    controller.joystickController = &joystick;
    auto& board = engine::CreateGameObject("Leaderboard").AddComponent<arena::IngameLeaderboardManager>();
    board.listItemsParent = &engine::CreateGameObject("Rows");
    board.listItemPrefab = &t.row;
    board.tierColors = {engine::Color::FromHex(0xffd700), engine::Color::FromHex(0xc0c0c0),
                        engine::Color::FromHex(0xcd7f32)};
    board.defaultColor = engine::Color::White();
    engine::CreateGameObject("Crown").AddComponent<arena::CrownController>();
    auto& boosters = engine::CreateGameObject("Boosters").AddComponent<arena::BoostersController>();
    boosters.boosterDatabase = &TestBoosters();
    boosters.boosterButtonPrefab = &t.boosterButton;
    boosters.inGameBoosterPrefab = &t.boosterPickup;
    boosters.boostersContent = &engine::CreateGameObject("BoosterBar");
    boosters.inGameBoosterParrent = &engine::CreateGameObject("Pickups");
    auto& particles = engine::CreateGameObject("Particles").AddComponent<arena::FBParticleManager>();
    // Added in id order, so the index in this list equals the effect id: a booster with vfxId 8
    // finds the template tagged "Effect-8".
    for (const auto& p : t.particles) particles.availableParticles.push_back(&p);
    auto& foods = engine::CreateGameObject("FoodSpawner").AddComponent<arena::FoodSpawner>();
    foods.availableFoods.push_back(&t.food);
    foods.foodsParent = &engine::CreateGameObject("Foods");
    auto& bots = engine::CreateGameObject("BotSpawner").AddComponent<arena::BotSpawner>();
    bots.collisionChecker = &t.location;
    bots.availableBotsPrefab.push_back(&t.bot);
    GameObject& rig = engine::CreateGameObject("CameraRig");
    rig.AddComponent<arena::CameraController>();
    GameObject& camera = engine::CreateGameObject("Main Camera", &rig.transform());
    camera.SetTag("MainCamera");
    // The offset is relative to the rig, so the camera keeps its distance of 10 in z while the rig
    // moves.
    camera.transform().SetLocalPosition(engine::Vector3(0, 0, -10));
    camera.AddComponent<engine::Camera>().SetOrthographicSize(12);
    camera.AddComponent<arena::CameraShaker>();
    engine::CreateGameObject("JoystickHelper").SetTag("JoystickPositionController");
    if (withPlayer) {
      GameObject& head = engine::CreateGameObject("Player");
      head.SetTag("PlayerHead");
      auto& player = head.AddComponent<arena::PlayerController>();
      AddSnakeParts(head, player, t.playerSegment);
      player.magnetCircle = &engine::CreateGameObject("Magnet", &head.transform());
      player.shieldEffect = &engine::CreateGameObject("Shield", &head.transform());
      // The shield starts switched off, so a test that finds it active knows that something in the
      // game turned it on.
      player.shieldEffect->SetActive(false);
      player.playerLight = &engine::CreateGameObject("Light", &head.transform());
    }
  });
}

// Creates a bot of exact length that rests at a known place. The step inside advances the whole
// scene by one frame, so other objects may move too; place those that need an exact position
// afterwards.
arena::BotController& ArenaTest::MakeBot(const engine::Vector3& position, int length) {
  GameObject& made = engine::Instantiate(Templates().bot, position, engine::kIdentityRotation);
  auto& bot = *made.GetComponent<arena::BotController>();
  Step();  // its first frame starts the body
  SetLength(bot, length);
  bot.isCrazy = true;  // holds still: no re-targets until a test lets it go
  bot.botTargetPoint = engine::Vector3(0.0f);
  // The first frame may have moved or turned the bot, so its pose is set again after the step.
  bot.transform().SetPosition(position);
  bot.transform().SetRotation(engine::kIdentityRotation);
  // Gathers all segments at the head, so the body starts from one point and not from wherever
  // growth left it.
  for (const auto& part : bot.bodyParts) part->transform().SetPosition(position);
  return bot;
}

arena::FoodController& ArenaTest::MakeFood(const engine::Vector3& position, bool ghost) {
  GameObject& made = engine::Instantiate(Templates().food, position, engine::kIdentityRotation);
  // The template tags each food "Food", so the ghost tag has to be in place before
  // InitObjectBasedOnType runs.
  made.SetTag(ghost ? "GhostFood" : "Food");
  auto& food = *made.GetComponent<arena::FoodController>();
  food.InitObjectBasedOnType();
  return food;
}

// Shrinks or grows the snake one part at a time through its own methods, so its list and its count
// change as in play. The loops end only when totalBodyParts equals the length, so pass one that
// those methods can reach.
void ArenaTest::SetLength(arena::Snake& snake, int length) {
  // Ends running routines first, so that none of them goes on to change the body after the length
  // is set.
  snake.StopAllCoroutines();
  while (snake.totalBodyParts > length) snake.RemoveBodypart();
  while (snake.totalBodyParts < length) snake.AddBodypartMain();
}

// Also counts effects by id: the tag "Effect-9" gives the number of effects made from template 9.
int ArenaTest::CountTagged(const std::string& tag) const {
  return static_cast<int>(engine::FindGameObjectsWithTag(tag).size());
}

}  // namespace test
