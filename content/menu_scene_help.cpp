// The help slides and the about panel.

#include <string>

#include "arena/control_platform.h"
#include "content/menu_kit.h"
#include "content/menu_scene_parts.h"
#include "engine/core/objects.h"
#include "engine/ui/rect_mask.h"
#include "menus/about_us_panel.h"
#include "menus/help_panel.h"
#include "menus/menu_sounds.h"

namespace content::menu {

using engine::GameObject;
using engine::TextAnchor;

namespace {

// Slide i's text; the slide on boosting names the keys where the mouse steers.
std::string SlideKey(int i) {
  std::string key = "menu_help_" + std::to_string(i + 1);
  if (i == menus::HelpPanel::kTotalSlides - 1 && !arena::IsMobilePlatform()) key += "_desktop";
  return key;
}

}  // namespace

void BuildHelpPanel(GameObject& canvas, menus::MenuManager& manager) {
  Modal modal = ModalPanel(canvas, "HelpPanel", "menu_help", {1000, 580}, OnMenu(&menus::MenuManager::HideHelpPanel));
  auto& help = modal.panel->AddComponent<menus::HelpPanel>();
  help.closeButton = &modal.close->gameObject();

  GameObject& view = UiElement(*modal.card, "Slides", {.position = {0, -10}, .size = {900, 360}});
  view.AddComponent<engine::RectMask>();
  GameObject& holder = UiElement(view, "MasterSlideHolder", {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f},
                                                             .pivot = {0, 0.5f}, .size = {900, 360}});
  const char* pictures[menus::HelpPanel::kTotalSlides] = {"sprites/skins/skin_0_head.png", "sprites/food/food_2.png",
                                                          "sprites/arena/crown.png", "sprites/boosters/booster_3.png"};
  for (int i = 0; i < menus::HelpPanel::kTotalSlides; ++i) {
    GameObject& page = UiElement(holder, "Page" + std::to_string(i + 1),
                                 {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {0, 0.5f},
                                  .position = {static_cast<float>(i) * menus::HelpPanel::kPageWidth, 0},
                                  .size = {900, 0}});
    Plate(page, Colors::kPlate);
    GameObject& picture = UiElement(page, "Picture", {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f},
                                                      .pivot = {0, 0.5f}, .position = {60, 0}, .size = {220, 220}});
    AddImage(picture, pictures[i]).SetPreserveAspect(true);
    GameObject& text = UiElement(page, "Text", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {1, 0.5f},
                                                .position = {-40, 0}, .size = {-380, -60}});
    LocalizedLabel(text, SlideKey(i), 32, Colors::kText).SetWrap(true);
  }
  help.masterSlideHolder = &holder;

  engine::Ref<menus::HelpPanel> slides(&help);
  engine::Button& previous = RoundButton(*modal.card, "PreviousButton", "sprites/ui/icon_back.png",
                                         {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                          .position = {-150, 22}, .size = {72, 72}},
                                         Colors::kBlue);
  previous.onClick.Add([slides] {
    if (slides) slides->PreviousSlide();
  });
  engine::Button& next = RoundButton(*modal.card, "NextButton", "sprites/ui/icon_play.png",
                                     {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                      .position = {150, 22}, .size = {72, 72}},
                                     Colors::kBlue);
  next.onClick.Add([slides] {
    if (slides) slides->NextSlide();
  });
  GameObject& indicator = UiElement(*modal.card, "PageNumber", {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0},
                                                                .pivot = {0.5f, 0}, .position = {0, 30},
                                                                .size = {160, 56}});
  help.pageNumberUI = &AddLabel(indicator, "1/4", 30, Colors::kText);
  manager.helpPanel = modal.panel;
}

void BuildAboutPanel(GameObject& canvas, menus::MenuManager& manager) {
  Modal modal = ModalPanel(canvas, "AboutUsPanel", "menu_about_title", {720, 440}, {});
  engine::ObjectRef panel(modal.panel);
  // Closing the about panel is a plain pop close, like the other panels.
  modal.close->onClick.Add([panel] {
    menus::PlayClick();
    menus::MenuManager* menu = menus::MenuManager::Instance.get();
    if (!menu || !panel) return;
    menu->InsideOutPupUpAnimation(panel->transform(), false, [panel] {
      if (panel) panel->SetActive(false);
    });
  });
  auto& about = modal.panel->AddComponent<menus::AboutUsPanell>();
  GameObject& text = UiElement(*modal.card, "Text", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                                     .position = {0, -96}, .size = {-80, 110}});
  LocalizedLabel(text, "menu_about_text", 26, Colors::kText).SetWrap(true);

  engine::Ref<menus::AboutUsPanell> links(&about);
  struct Link {
    const char* name;
    const char* key;
    engine::Color tint;
    void (menus::AboutUsPanell::*open)();
    float x;
  };
  for (const Link& link : {Link{"WebsiteButton", "menu_website", Colors::kBlue, &menus::AboutUsPanell::OnOpenWebsite, -220},
                           Link{"InstagramButton", "menu_instagram", Colors::kPurple,
                                &menus::AboutUsPanell::OnOpenInstagram, 0},
                           Link{"TelegramButton", "menu_telegram", Colors::kTeal, &menus::AboutUsPanell::OnOpenTelegram,
                                220}}) {
    engine::Button& button = TextButton(*modal.card, link.name,
                                        {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                         .position = {link.x, 50}, .size = {200, 72}},
                                        link.key, link.tint, 26);
    button.onClick.Add([links, open = link.open] {
      if (links) (links.get()->*open)();
    });
  }
  // The about panel starts hidden; the menu only shows it.
  modal.panel->SetActive(false);
  manager.aboutUs = modal.panel;
}

}  // namespace content::menu
