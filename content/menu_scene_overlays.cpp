// The close-app question, the flying coins and the loading overlay.

#include "content/menu_kit.h"
#include "content/menu_scene_parts.h"
#include "engine/core/objects.h"
#include "engine/tween/tween.h"
#include "menus/menu_sounds.h"

namespace content::menu {
namespace {

using engine::GameObject;

void BuildCloseApp(GameObject& canvas, menus::MenuManager& manager) {
  Modal modal = ModalPanel(canvas, "ApplicationClosePanel", "menu_close_app", {600, 320}, {});
  engine::ObjectRef panel(modal.panel);
  auto hide = [panel] {
    menus::PlayClick();
    if (panel) panel->SetActive(false);
  };
  modal.close->onClick.Add(hide);
  TextButton(*modal.card, "YesButton",
             {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {-130, 50},
              .size = {200, 80}},
             "menu_yes", Colors::kRed, 32)
      .onClick.Add(OnMenu(&menus::MenuManager::OnExitApp));
  TextButton(*modal.card, "NoButton",
             {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {130, 50},
              .size = {200, 80}},
             "menu_no", Colors::kGreen, 32)
      .onClick.Add(hide);
  modal.panel->SetActive(false);
  manager.applicationClosePanel = modal.panel;
}

}  // namespace

// Shared by all flying coins and kept for the whole run, so the manager can hold its address. The
// coin's image ignores taps, which lets a coin pass over a button without blocking it.
const engine::ObjectTemplate& FlyingCoinTemplate() {
  static const engine::ObjectTemplate coin{"Coin", [](GameObject& o) {
                                             o.AddComponent<engine::RectTransform>().SetSizeDelta({58, 58});
                                             AddImage(o, "sprites/ui/coin.png").SetRaycastTarget(false);
                                           }};
  return coin;
}

// Covers the whole screen and takes every tap while the backend decides.
GameObject& BuildLoadingOverlay(GameObject& canvas) {
  GameObject& loading = UiElement(canvas, "LoadingPanel", FullScreen());
  AddImage(loading, "", Colors::kDim);
  GameObject& ring = UiElement(loading, "Ring", {.position = {0, 30}, .size = {120, 120}});
  AddImage(ring, "sprites/ui/progress_ring.png", Colors::kGold).SetRaycastTarget(false);
  engine::ObjectRef spinning(&ring);
  engine::Tweens::Value(0.0f, -360.0f, 1.0f,
                        [spinning](float angle) {
                          if (spinning) spinning->transform().SetLocalRotation(engine::RotationZ(angle));
                        },
                        ring)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1)
      .SetIgnoreTimeScale();
  GameObject& text = UiElement(loading, "Text", {.position = {0, -70}, .size = {500, 60}});
  LocalizedLabel(text, "menu_loading", 28, Colors::kText);
  loading.SetActive(false);
  return loading;
}

void BuildOverlays(GameObject& canvas, menus::MenuManager& manager) {
  BuildCloseApp(canvas, manager);
  GameObject& overlay = UiElement(canvas, "OverlayPanel", FullScreen());
  manager.overlayPanel = &overlay;
  manager.coinPrefab = &FlyingCoinTemplate();
  manager.loadingPanel = &BuildLoadingOverlay(canvas);
}

}  // namespace content::menu
