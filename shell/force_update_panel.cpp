/*
 * Asks the backend for the newest version and steers the start-up by the answer. No reply leads to
 * the splash's retry panel, a newer version opens this panel, and otherwise the splash goes on
 * with FetchData. Pressing back on the opened panel rejoins that same FetchData path.
 */
#include "shell/force_update_panel.h"

#include "api/api_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/device/platform_info.h"
#include "engine/json/json_reading.h"
#include "engine/platform/url_opener.h"
#include "shell/init_manager.h"
#include "shell/loading_splash.h"

namespace shell {
namespace {

// Each '-' becomes a line break, so "Faster-Smoother" shows as two lines; a hyphen inside a word
// breaks it as well.
std::string WithLineBreaks(std::string text) {
  for (char& c : text)
    if (c == '-') c = '\n';
  return text;
}

}  // namespace

void ForceUpdatePanel::CheckUpdate() { Check().Forget(); }

engine::Task<> ForceUpdatePanel::Check() {
  // The panel may be destroyed while the request is awaited; this handle is tested before any
  // member is touched again.
  engine::Ref<ForceUpdatePanel> self = this;
  const api::ApiManager* backend = api::ApiManager::Instance();
  InitManager* init = InitManager::Instance.get();
  api::Reply reply;
  if (backend) {
    AppStore store = init ? init->currentAppStore : AppStore::bazar;
    std::string endpoint = backend->appVersionGet + "GameID=" + std::to_string(backend->snakeGameId) +
                           "&&platform=" + EnumName(store);
    reply = co_await backend->GetRequest(std::move(endpoint));
  } else {
    engine::Log::Error("No ApiManager: the version cannot be checked");
  }
  if (!self) co_return;
  LoadingSplash* splash = loadingSplash.get();
  if (!reply) {
    if (splash) splash->ApiFail();
    co_return;
  }
  // With build 12 installed, versionCode 15 and forceUpdate 10 open the panel with its back
  // button, while forceUpdate 13 hides the button. Equal codes count as up to date. An unreadable
  // build gives -1, which is below any code from 0 up.
  if (GetVersionCode() < engine::ReadJsonInteger(*reply, "versionCode")) {
    gameObject().SetActive(true);
    if (engine::Text* text = descriptionText.get()) text->SetText(WithLineBreaks(engine::ReadJsonText(*reply, "updateDescription")));
    updateUrl = engine::ReadJsonText(*reply, "downloadUrl");
    if (GetVersionCode() < engine::ReadJsonInteger(*reply, "forceUpdate"))
      if (engine::GameObject* back = backButton.get()) back->SetActive(false);
    co_return;
  }
  if (splash) splash->FetchData();
}

int ForceUpdatePanel::GetVersionCode() const {
  std::optional<int> installed = engine::Device::InstalledVersionCode();
  if (!installed) {
    engine::Log::Info("This platform " + std::to_string(-1));
    return -1;
  }
  return *installed;
}

void ForceUpdatePanel::OnUpdateButton() {
  // The address is unset until a reply has announced an update.
  if (!updateUrl || updateUrl->empty()) {
    engine::Log::Warning("The update has no download address");
    return;
  }
  engine::Application::OpenURL(*updateUrl);
}

void ForceUpdatePanel::BackButton() {
  gameObject().SetActive(false);
  if (LoadingSplash* splash = loadingSplash.get()) splash->FetchData();
}

}  // namespace shell
