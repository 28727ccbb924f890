#include "content/init_loading_screen.h"

#include "content/content_kit.h"
#include "content/shell_ui.h"
#include "engine/core/objects.h"
#include "engine/ui/layout_group.h"
#include "shell/force_update_panel.h"
#include "shell/loading_splash.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;

const Color kBackground = Color::FromHex(0x0b1222);
const Color kCard = Color::FromHex(0x18233d, 0.97f);
const Color kDim = Color::FromHex(0x050914, 0.7f);
const Color kText = Color::FromHex(0xf4f7ff);
const Color kGreen = Color::FromHex(0x35c76f);
const Color kGrey = Color::FromHex(0x55627d);

// A dimmed full-screen panel with a card in its middle; the card is returned.
GameObject& PanelWithCard(GameObject& parent, const std::string& name, engine::Vector2 cardSize, GameObject*& panel) {
  // The caller needs both objects: content goes on the card, while hiding has to switch off the
  // whole panel so that the dimming goes with it.
  panel = &UiElement(parent, name, FullScreen());
  AddImage(*panel, "", kDim);
  GameObject& card = UiElement(*panel, "Card", {.size = cardSize});
  AddImage(card, "sprites/ui/panel.png", kCard, true);
  return card;
}

}  // namespace

void BuildLoadingScreen() {
  GameObject& root = OverlayCanvas("LoadingCanvas", 10);
  AddImage(UiElement(root, "Background", FullScreen()), "", kBackground);
  GameObject& head = UiElement(root, "Head", {.position = {0, 110}, .size = {150, 150}});
  AddImage(head, "sprites/skins/skin_0_head.png").SetPreserveAspect(true);
  AddLabel(UiElement(root, "Title", {.position = {0, -5}, .size = {800, 80}}), "تولوارین", 56, kText);

  GameObject& loading = UiElement(root, "LoadingPanel", FullScreen());
  GameObject& barBack = UiElement(loading, "Bar", {.position = {0, -150}, .size = {560, 34}});
  AddImage(barBack, "sprites/ui/bar.png", Color::FromHex(0x26324f), true);
  GameObject& fill = UiElement(barBack, "Fill", FullScreen());
  engine::Image& bar = AddImage(fill, "sprites/ui/bar_fill.png", kGreen);
  bar.SetType(engine::ImageType::Filled);
  bar.SetFillMethod(engine::FillMethod::Horizontal);
  bar.SetFillAmount(0.0f);
  engine::Text& percent =
      AddLabel(UiElement(loading, "Percent", {.position = {0, -200}, .size = {300, 50}}), "0%", 30, kText);

  GameObject* retry = nullptr;
  GameObject& retryCard = PanelWithCard(root, "RetryPanel", {680, 300}, retry);
  engine::Text& message = LocalizedText(
      UiElement(retryCard, "Message", {.position = {0, 50}, .size = {600, 140}}), "loading-retry-message", 30, kText);
  message.SetWrap(true);

  GameObject* update = nullptr;
  GameObject& updateCard = PanelWithCard(root, "ForceUpdatePanel", {700, 380}, update);
  LocalizedText(UiElement(updateCard, "Title", {.position = {0, 140}, .size = {640, 60}}), "update-title", 36, kText);
  engine::Text& description =
      AddLabel(UiElement(updateCard, "Description", {.position = {0, 20}, .size = {620, 160}}), "", 28, kText);
  description.SetWrap(true);
  auto& panel = update->AddComponent<shell::ForceUpdatePanel>();
  auto& splash = root.AddComponent<shell::LoadingSplash>();

  engine::Ref<shell::LoadingSplash> screen = &splash;
  engine::Ref<shell::ForceUpdatePanel> updater = &panel;
  CaptionButton(retryCard, "RetryButton", "loading-retry", {0, -90}, {260, 76}, kGreen, [screen] {
    if (screen) screen->OnRetryButton();
  });
  // The update panel's buttons share a centred row, so that the update button stands
  // alone in the middle when the later button is hidden (a mandatory update).
  GameObject& row = UiElement(updateCard, "Buttons", {.position = {0, -125}, .size = {640, 76}});
  auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = 20;
  layout.childAlignment = engine::TextAnchor::MiddleCenter;
  engine::Button& back = CaptionButton(row, "BackButton", "update-later", {0, 0}, {240, 76}, kGrey, [updater] {
    if (updater) updater->BackButton();
  });
  CaptionButton(row, "UpdateButton", "update-button", {0, 0}, {240, 76}, kGreen, [updater] {
    if (updater) updater->OnUpdateButton();
  });

  panel.descriptionText = &description;
  panel.backButton = &back.gameObject();
  panel.loadingSplash = &splash;
  splash.loadingBar = &bar;
  splash.loadingText = &percent;
  splash.forceUpdatePanel = &panel;
  splash.retryPanel = retry;
  splash.loadingPanel = &loading;
  retry->SetActive(false);
  update->SetActive(false);
}

}  // namespace content
