/*
 * Builds a menu scene in code, with the panels, labels, templates and showcase snake that the menu
 * manager refers to, and registers it with the scene manager. Boot stores an optional tweak and
 * starts the scene; the builder wires everything and then hands the manager to the tweak, so a
 * test can add its own parts. The builder runs again whenever the menu scene is loaded, with the
 * same tweak. The templates and the skin catalog are static and shared by all these builds.
 */
#include "tests/menus/menu_scene_fixture.h"

#include "data/catalogs/catalogs.h"
#include "data/skin_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/sprite_library.h"
#include "engine/store/asset_directory.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "menus/demo_bodypart.h"
#include "menus/game_mode_item.h"
#include "menus/profile_picture_item.h"

namespace test {
namespace {

using engine::GameObject;

// Reads the catalogs that ship with the app instead of made-up ones, and reports a failed load as
// a test failure. Only the skins are kept.
data::SkinCatalog ShippedSkins() {
  data::Catalogs catalogs;
  std::string error;
  EXPECT_TRUE(data::LoadCatalogs(engine::AssetDirectory::Path(), catalogs, error)) << error;
  return catalogs.skins;
}

// Adds a RectTransform and a CanvasGroup to each panel, so code that moves or fades a panel finds
// both.
GameObject& Panel(const char* name) {
  GameObject& panel = engine::CreateGameObject(name);
  panel.AddComponent<engine::RectTransform>();
  panel.AddComponent<engine::CanvasGroup>();
  return panel;
}

engine::Ref<engine::Text> Label(GameObject& parent, const char* name) {
  return &engine::CreateGameObject(name, &parent.transform()).AddComponent<engine::Text>();
}

// Creates the manager first and fills its fields afterwards, all within one call, so no frame can
// run on a half-wired menu.
void BuildScene(const std::function<void(menus::MenuManager&)>& tweak) {
  GameObject& root = engine::CreateGameObject("MenuManager");
  auto& m = root.AddComponent<menus::MenuManager>();
  // The catalogs are read from disk once; later scene builds reuse the result.
  static const data::SkinCatalog skins = ShippedSkins();
  engine::CreateGameObject("SkinManager").AddComponent<data::SkinManager>(skins);

  m.mainMenuPanel = &Panel("MainMenuPanel");
  m.coinPlus = &engine::CreateGameObject("CoinPlus");
  m.moneyPanel = &engine::CreateGameObject("MoneyPanel");
  m.overlayPanel = &engine::CreateGameObject("OverlayPanel");
  m.loadingPanel = &engine::CreateGameObject("LoadingPanel");
  // Starts hidden, so a test that finds it active knows that the menu has shown it.
  m.loadingPanel->SetActive(false);
  m.playerNameMenu = Label(root, "Name");
  m.playerMoneyUI = Label(root, "Money");
  m.playerXPUI = Label(root, "Xp");
  m.playerLevelUI = Label(root, "Level");
  m.xpBarUI = &engine::CreateGameObject("XpBar", &root.transform()).AddComponent<engine::Image>();
  m.menuProfilePicture = &engine::CreateGameObject("Avatar", &root.transform()).AddComponent<engine::Image>();
  // Each pair holds the address of a manager field, so the loop writes straight into the manager.
  // To add a plain panel, add a pair here.
  for (auto [field, name] : {std::pair{&m.helpPanel, "HelpPanel"}, {&m.aboutUs, "AboutUs"},
                             {&m.wheelPanel, "WheelPanel"}, {&m.shopPanel, "ShopPanel"},
                             {&m.modeSelectionPanel, "ModeSelectionPanel"}, {&m.taskPupup, "TaskPanel"},
                             {&m.skinShopPanel, "SkinShopPanel"}, {&m.applicationClosePanel, "ClosePanel"}})
    *field = &Panel(name);
  // These three start closed. The other panels from the loop are left active, and their first
  // state is up to the menu.
  m.aboutUs->SetActive(false);
  m.applicationClosePanel->SetActive(false);
  m.skinShopPanel->SetActive(false);

  GameObject& audio = engine::CreateGameObject("AudioButtons");
  // The audio buttons get an Animator but no controller, so the component can be found although it
  // has no clips to play.
  audio.AddComponent<engine::Animator>();
  m.audioButtons = &audio;

  // The profile panel is a component with its own fields, so it is wired by hand instead of in the
  // loop above.
  GameObject& profile = Panel("ProfilePanel");
  auto& panel = profile.AddComponent<menus::PlayerProfilePanel>();
  panel.profilePictureSelected = engine::Sprites::Load("sprites/ui/tab_selected.png");
  panel.profilePictureUnselect = engine::Sprites::Load("sprites/ui/tab.png");
  panel.profileContent = &engine::CreateGameObject("ProfileContent", &profile.transform());
  // The address of a static template, which stays valid across scene loads.
  panel.profileItemPrefab = &MenuSceneTest::TileTemplate();
  panel.profilePanelProfilePicture = &engine::CreateGameObject("Picture", &profile.transform()).AddComponent<engine::Image>();
  GameObject& field = engine::CreateGameObject("NameField", &profile.transform());
  field.AddComponent<engine::RectTransform>();
  panel.playerNameInputfieldUI = &field.AddComponent<engine::InputField>();
  // The input field needs a separate Text to write into, so one is created as its child.
  panel.playerNameInputfieldUI->SetTextComponent(Label(field, "Text").get());
  panel.profilePanelLevel = Label(profile, "Level");
  panel.gamesPlayedText = Label(profile, "Games");
  panel.totalPlayTimeText = Label(profile, "Time");
  panel.totalKillsText = Label(profile, "Kills");
  panel.collectedFoodText = Label(profile, "Food");
  m.profilePanel = &panel;

  m.modeItem = &MenuSceneTest::CardTemplate();
  // Cards and tasks get content objects below their own panels, so they are hidden along with
  // them.
  m.modeContent = &engine::CreateGameObject("ModeContent", &m.modeSelectionPanel->transform());
  m.taskContent = &engine::CreateGameObject("TaskContent", &m.taskPupup->transform());

  GameObject& places = engine::CreateGameObject("Places");
  // The two places differ in both x and y, (2, 1) and (4, -3), so a test can tell from the snake's
  // position which one it was sent to.
  m.menuDemoSnakePosition = &engine::CreateGameObject("OnPage", &places.transform());
  m.menuDemoSnakePosition->transform().SetPosition({2, 1, 0});
  m.skinPanelDemoSnakePosition = &engine::CreateGameObject("BesideSkins", &places.transform());
  m.skinPanelDemoSnakePosition->transform().SetPosition({4, -3, 0});
  GameObject& snakeObject = engine::CreateGameObject("DemoSnake");
  auto& snake = snakeObject.AddComponent<menus::DemoSnake>();
  GameObject& head = engine::CreateGameObject("Head", &snakeObject.transform());
  snake.headShape = &head.AddComponent<engine::SpriteRenderer>();
  // The head is referred to twice: headShape is the renderer whose sprite changes with the skin,
  // and headPart is the object that the first body part follows.
  snake.headPart = &head;
  snake.bodyPart = &MenuSceneTest::PartTemplate();
  // An empty parent for the body parts, which the snake adds one by one while it runs.
  snake.bodyPartsHolder = &engine::CreateGameObject("BodyParts", &snakeObject.transform());
  m.demoSnake = &snake;

  // Runs last, so a tweak finds each field above already set and may extend or replace it. An
  // empty function is skipped, because calling one would throw.
  if (tweak) tweak(m);
}

}  // namespace

// The template is static because the manager keeps its address. The lambda runs for each object
// made from it, so every card gets its own children and not shared ones.
const engine::ObjectTemplate& MenuSceneTest::CardTemplate() {
  static const engine::ObjectTemplate card{"ModeItem", [](GameObject& o) {
                                             o.AddComponent<engine::RectTransform>();
                                             auto& item = o.AddComponent<menus::GameModeItem>();
                                             item.background = &o.AddComponent<engine::Image>();
                                             item.icon = &engine::CreateGameObject("Icon", &o.transform()).AddComponent<engine::Image>();
                                             item.overviewPanel = &engine::CreateGameObject("Overview", &o.transform());
                                             item.detailPanel = &engine::CreateGameObject("Detail", &o.transform());
                                             // A new card shows its overview; the details stay
                                             // hidden until something opens them.
                                             item.detailPanel->SetActive(false);
                                             GameObject& banner = engine::CreateGameObject("Banner", &o.transform());
                                             banner.AddComponent<engine::RectTransform>();
                                             // The event banner starts hidden, so a visible one
                                             // means that the card was given an event.
                                             banner.SetActive(false);
                                             item.eventHeader = &banner;
                                             item.nameText = Label(o, "Name");
                                             item.descriptionText = Label(o, "Description");
                                             item.scoreText = Label(o, "Score");
                                             item.killText = Label(o, "Kill");
                                             item.timeText = Label(o, "Time");
                                             item.foodText = Label(o, "Food");
                                           }};
  return card;
}

// The picture tile of the profile panel. The background image and the button sit on the tile
// itself, while the picture is a child and can change without touching the background.
const engine::ObjectTemplate& MenuSceneTest::TileTemplate() {
  static const engine::ObjectTemplate tile{"Tile", [](GameObject& o) {
                                             auto& item = o.AddComponent<menus::ProfilePictureItem>();
                                             item.backImage = &o.AddComponent<engine::Image>();
                                             item.button = &o.AddComponent<engine::Button>();
                                             item.picture = &engine::CreateGameObject("Picture", &o.transform()).AddComponent<engine::Image>();
                                             item.pricePanel = &engine::CreateGameObject("Price", &o.transform());
                                             // Placed under the price panel, so hiding that panel
                                             // also hides the value.
                                             item.priceText = Label(*item.pricePanel, "Value");
                                           }};
  return tile;
}

// One body part of the showcase snake. The sprite sits on a child object, and bodyShape points to
// its renderer, which the skin tests read.
const engine::ObjectTemplate& MenuSceneTest::PartTemplate() {
  static const engine::ObjectTemplate part{"Part", [](GameObject& o) {
                                             o.AddComponent<menus::DemoBodypart>().bodyShape =
                                                 &engine::CreateGameObject("Shape", &o.transform())
                                                      .AddComponent<engine::SpriteRenderer>();
                                           }};
  return part;
}

MenuSceneTest::MenuSceneTest() {
  // The tests read the English texts.
  state().GetGameDatabase().currentLanguage = data::Language::English;
  engine::SceneManager& scenes = engine().scenes();
  // The lambda reads tweak_ when the scene is built, not when it is registered, so a tweak stored
  // later by Boot still applies.
  scenes.Register("Menu", 2, [this] { BuildScene(tweak_); });
  // The other two scenes are empty. They exist so that a load can succeed and activeScene can
  // report where the menu went.
  scenes.Register("Game", 3, [] {});
  scenes.Register("Skins", 4, [] {});
}

// Must be called before a test uses the menu, because the constructor only registers the scenes. A
// failed start ends this function but not the calling test.
void MenuSceneTest::Boot(std::function<void(menus::MenuManager&)> tweak) {
  // Stored before the engine boots, since the scene builder reads it from there.
  tweak_ = std::move(tweak);
  ASSERT_TRUE(engine().Boot("Menu"));
  Step();
}

void MenuSceneTest::Reload() {
  Step();  // the load happens at the end of the frame that asked for it
  // The second frame is the first one that the newly loaded scene gets to run.
  Step();
}

// Lets a test check by name which scene the menu has moved to, such as "Game" after starting a
// round.
const std::string& MenuSceneTest::activeScene() { return engine().scenes().activeScene().name; }

}  // namespace test
