#include "content/init_services.h"

#include "api/api_manager.h"
#include "content/audio_players.h"
#include "content/content_kit.h"
#include "content/shell_ui.h"
#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "engine/store/settings.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "shell/ad_manager.h"
#include "shell/init_manager.h"
#include "shell/localization_manager.h"
#include "shell/notification_manager.h"
#include "shell/platform_detector.h"
#include "shell/toast_canvas.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;

// A missing setting counts as bazar. An unknown name is logged and boot goes on, so a typing
// mistake in the settings does not stop the app.
shell::AppStore StoreOfThisBuild() {
  std::string name = engine::AppSettings().GetString("appStore", "bazar");
  shell::AppStore store = shell::AppStore::bazar;
  if (!shell::AppStoreFromName(name, store))
    engine::Log::Error("settings: appStore: unknown store '" + name + "'; bazar is used");
  return store;
}

}  // namespace

void CreatePersistentServices(const data::Catalogs& catalogs) {
  auto& init = engine::CreateGameObject("InitManager").AddComponent<shell::InitManager>();
  init.currentAppStore = StoreOfThisBuild();
  init.boosterDatabase = catalogs.boosterDatabase;
  init.taskDatabase = catalogs.taskDatabase;
  init.gameModeDatabase = catalogs.gameModeDatabase;

  engine::CreateGameObject("ApiManager").AddComponent<api::ApiManager>();
  engine::CreateGameObject("AdManager").AddComponent<shell::AdManager>();
  engine::CreateGameObject("LocalizationManager").AddComponent<shell::LocalizationManager>();
  CreateAudioPlayers();

  // The platform report's text is kept for debugging, out of sight.
  GameObject& detector = engine::CreateGameObject("PlatformDetector");
  GameObject& debug = engine::CreateGameObject("DebugText", &detector.transform());
  // Only the child is switched off; the detector itself must stay active for its own component to
  // run.
  debug.SetActive(false);
  auto& text = debug.AddComponent<engine::Text>();
  detector.AddComponent<shell::PlatformDetector>().debugText = &text;

  CreateToastCanvas();
}

void CreateToastCanvas() {
  GameObject& root = OverlayCanvas("ToastCanvas", 100);
  // The toast starts near the bottom of the screen, below the cards that panels show
  // in the middle, and rises from there.
  GameObject& holder = UiElement(root, "ToastHolder", {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0},
                                                       .position = {0, 56}, .size = {1000, 80}});
  // A plate that hugs the message: the row sizes itself to the label and its padding.
  GameObject& toastRect = UiElement(holder, "ToastText", {.size = {1000, 80}});
  AddImage(toastRect, "sprites/ui/panel.png", Color::FromHex(0x0b1222, 0.9f), true).SetRaycastTarget(false);
  auto& row = toastRect.AddComponent<engine::HorizontalLayoutGroup>();
  row.padding = {30, 30, 12, 12};
  row.controlChildWidth = row.controlChildHeight = true;
  row.fitWidth = row.fitHeight = true;
  GameObject& label = UiElement(toastRect, "Label", {.size = {0, 0}});
  engine::Text& text = AddLabel(label, "", 32, Color::White());
  auto& group = toastRect.AddComponent<engine::CanvasGroup>();
  group.SetBlocksRaycasts(false);

  auto& toast = root.AddComponent<shell::ToastCanvas>();
  toast.toastText = &text;
  toast.toastTextTransform = toastRect.GetComponent<engine::RectTransform>();
  toast.toastTextAlpha = &group;
  toast.errorColor = Color::FromHex(0xff6b6b);
  toast.noramalColor = Color::FromHex(0xf4f7ff);
  toast.defaultShowTime = 2.0f;
}

// Supplies the texts only; no notification is scheduled in this function.
void CreateReminderNotification() {
  auto& reminder = engine::CreateGameObject("NotificationManager").AddComponent<shell::NotificationManager>();
  reminder.notifDescription = {
      "مارت منتظرته! بیا یه دست بازی کن",
      "مارهای دیگه دارن بزرگ میشن، تو کجایی؟",
      "یه جایزه توی چرخ شانس منتظرته",
      "بیا و رکورد خودت رو بشکن",
  };
}

}  // namespace content
