// The customize panel: a tab of food skins and a tab of arena floors, one button
// per skin with a frame on the chosen one.

#include "content/menu_kit.h"
#include "content/menu_panels.h"
#include "content/menu_panels_kit.h"
#include "engine/anim/animated_property.h"
#include "engine/anim/animator.h"
#include "engine/core/objects.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "menus/customize_panel.h"
#include "menus/menu_sounds.h"
#include "menus/skin_button_controller.h"

namespace content::menu {
namespace {

using engine::GameObject;

// Lets the tab animations take a hidden tab's buttons out of reach: "raycasts" 1
// lets the pointer reach a canvas group, 0 lets it pass through.
void RegisterRaycastsProperty() {
  // The registry outlives a single panel, so a second build of the menu finds the name taken and
  // leaves it alone.
  if (engine::AnimationProperties::Find("raycasts")) return;
  // The value is cut at one half, so a blend between states switches once: 0.4 is off and 0.6 is
  // on. An object without a canvas group is left untouched.
  engine::AnimationProperties::Register("raycasts", {1, true, [](GameObject& o, const engine::Vector4& v) {
                                                       if (auto* group = o.GetComponent<engine::CanvasGroup>()) {
                                                         group->SetBlocksRaycasts(v.x > 0.5f);
                                                         group->SetInteractable(v.x > 0.5f);
                                                       }
                                                     }});
}

// The frame fills the whole 150 square and the face on top of it is 14 smaller, so a rim of 7
// shows gold on each side. The frame must be built before the face, or it would cover the face and
// its icon.
void BuildSkinButton(GameObject& o, const engine::Color& tint) {
  o.AddComponent<engine::RectTransform>().SetSizeDelta({150, 150});
  auto& skin = o.AddComponent<menus::SkinButtonController>();
  GameObject& frame = UiElement(o, "SelectFrame", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
  Plate(frame, Colors::kGold).SetRaycastTarget(false);
  skin.buttonSelectFrame = &frame;
  GameObject& face = UiElement(o, "Face", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-14, -14}});
  engine::Image& plate = Plate(face, tint);
  auto& button = face.AddComponent<engine::Button>();
  button.SetTargetGraphic(&plate);
  GameObject& icon = UiElement(face, "Icon", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-30, -30}});
  skin.icon = &AddImage(icon, "");
  skin.icon->SetPreserveAspect(true);
  skin.icon->SetRaycastTarget(false);
  // The button sits on the face while the controller sits on the root, so the click goes through a
  // Ref to the controller. The controller passes that same Ref on to say which button was chosen.
  engine::Ref<menus::SkinButtonController> self(&skin);
  button.onClick.Add([self] {
    if (self) self->SelectButton(self);
  });
}

// A template's builder receives just the object, so a small lambda supplies the tint. The food and
// floor templates differ in name and share the rest.
const engine::ObjectTemplate& FoodButtonTemplate() {
  static const engine::ObjectTemplate button{"UIFoodSkin",
                                             [](GameObject& o) { BuildSkinButton(o, Colors::kCardLight); }};
  return button;
}

const engine::ObjectTemplate& PitButtonTemplate() {
  static const engine::ObjectTemplate button{"UIPitSkin",
                                             [](GameObject& o) { BuildSkinButton(o, Colors::kCardLight); }};
  return button;
}

// A tab's page: a grid of skin buttons that fades in and out with its tab.
GameObject& SubPanel(GameObject& card, const std::string& name) {
  // On the 900 by 560 card the page measures 852 by 380 and starts 164 below the top edge, 18
  // under the tabs, which end at 146.
  GameObject& page =
      UiElement(card, name, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, -74}, .size = {-48, -180}});
  // The group carries the page's opacity and its reach for the pointer, the two things the tab
  // animation can change for the page as a whole.
  page.AddComponent<engine::CanvasGroup>();
  Plate(page, Colors::kPlate).SetRaycastTarget(false);
  // Both pages use the same loaded controller, but each has its own Animator, so one can fade in
  // while the other fades out.
  page.AddComponent<engine::Animator>().SetController(PanelAnimation("customize_tab.json"));
  return page;
}

GameObject& ButtonGrid(GameObject& page) {
  GameObject& grid = UiElement(page, "Content", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-24, -24}});
  // The cells match the 150 square the buttons are built with. The grid is 828 by 356: four
  // columns need 666 and a fifth would need 838, while two rows need 322. There is no scroll view
  // around it, so eight buttons fit at this size.
  auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
  layout.cellSize = {150, 150};
  layout.spacing = {22, 22};
  layout.childAlignment = engine::TextAnchor::MiddleCenter;
  return grid;
}

}  // namespace

void BuildCustomizePanel(GameObject& canvas, menus::MenuManager& manager) {
  // Must come before SubPanel, which loads the tab animation. The loaded file is cached, so a
  // property registered later would come too late for it.
  RegisterRaycastsProperty();
  Modal modal = ModalPanel(canvas, "CustomizePanel", "menu_customize", {900, 560},
                           OnMenu(&menus::MenuManager::CloseCustomizePanel));
  auto& panel = modal.panel->AddComponent<menus::CustomizePanel>();
  // The order counts: the selected look comes first, the plain one second.
  panel.availableTabSprites = {SpriteAt("sprites/ui/tab_selected.png"), SpriteAt("sprites/ui/tab.png")};
  panel.UIFoodSkinPrefab = &FoodButtonTemplate();
  panel.UIPitSkinPrefab = &PitButtonTemplate();

  GameObject& food = SubPanel(*modal.card, "FoodSkins");
  GameObject& pit = SubPanel(*modal.card, "PitSkins");
  // Food is 0 and floor is 1. The captions in tabKeys, the tab buttons and the number sent by a
  // click follow the same order, so a new tab has to be added to all of them at the same position.
  panel.availableSubPanels = {&food, &pit};
  panel.foodSkinContent = &ButtonGrid(food);
  panel.pitSkinContent = &ButtonGrid(pit);

  const char* tabKeys[] = {"customize_food", "customize_floor"};
  engine::Ref<menus::CustomizePanel> owner(&panel);
  // The tabs are 240 wide and centred at -125 and 125, which leaves a gap of 10 between them.
  for (int tab = 0; tab < 2; ++tab) {
    GameObject& tabObject = UiElement(*modal.card, std::string("Tab") + std::to_string(tab),
                                      {.anchorMin = {0.5f, 1},
                                       .anchorMax = {0.5f, 1},
                                       .pivot = {0.5f, 1},
                                       .position = {tab == 0 ? -125.0f : 125.0f, -86},
                                       .size = {240, 60}});
    engine::Image& plate = AddImage(tabObject, "sprites/ui/tab.png", engine::Color::White(), true);
    auto& button = tabObject.AddComponent<engine::Button>();
    button.SetTargetGraphic(&plate);
    LocalizedChild(tabObject, tabKeys[tab], 24, Colors::kBackdrop, engine::TextAnchor::MiddleCenter, {8, 4});
    // The tab number is captured by value, since the loop variable is gone by the time of a click.
    // The sound plays even if the panel no longer exists.
    button.onClick.Add([owner, tab] {
      menus::PlayClick();
      if (owner) owner->SelectCustomizePanelByTabID(tab);
    });
    panel.settingTabButtons.push_back(&button);
  }
  // Until the menu first opens the panel, the food tab shows.
  pit.GetComponent<engine::CanvasGroup>()->SetAlpha(0);
  // Being transparent is not enough: the floor page covers the same rectangle as the food page and
  // was built after it, so it would still take the clicks meant for the food buttons.
  pit.GetComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);

  manager.customizePanel = &panel;
}

}  // namespace content::menu
