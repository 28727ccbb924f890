#include "api/api_manager.h"

#include "api/pending_slot.h"
#include "api/session_token.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "engine/store/settings.h"

namespace api {
namespace {

engine::SlotId g_instance;

// Strips every trailing slash because the endpoint paths begin with one: "host//" becomes "host",
// which joins "/Profile/Update" with a single slash.
std::string BaseUrlSetting() {
  std::string url = engine::AppSettings().GetString("backendBaseUrl");
  if (url.empty()) engine::Log::Error("The backendBaseUrl setting is missing: no backend request can succeed");
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

int TimeOutSetting() {
  int seconds = engine::AppSettings().GetInt("backendTimeOut", 15);
  if (seconds >= 1) return seconds;
  engine::Log::Warning("The backendTimeOut setting must be at least 1 second; using 15");
  return 15;
}

}  // namespace

ApiManager::ApiManager()
    : baseUrl(BaseUrlSetting()), timeOut(TimeOutSetting()), coins_(std::make_shared<CoinLine>()) {}

ApiManager::~ApiManager() = default;

ApiManager* ApiManager::Instance() {
  return dynamic_cast<ApiManager*>(engine::detail::ResolveComponent(g_instance));
}

void ApiManager::Awake() {
  // A duplicate returns before it claims the slot, so the first manager stays registered and the
  // duplicate's redaction_ stays null.
  if (ApiManager* existing = Instance(); existing && existing != this) {
    engine::Destroy(gameObject());
    return;
  }
  g_instance = id();
  engine::DontDestroyOnLoad(gameObject());
  redaction_ = std::make_unique<SessionToken::Redaction>();
}

void ApiManager::OnDestroy() {
  // A duplicate also passes through here when it is destroyed; the comparison keeps it from
  // clearing the live manager's slot.
  if (Instance() == this) g_instance = {};
  redaction_.reset();
}

engine::Task<Reply> ApiManager::GetRequest(std::string endpoint, HeaderList headerName, HeaderList header) const {
  return SendBackendRequest(requestSettings(), "GET", std::move(endpoint), {}, std::move(headerName),
                            std::move(header));
}

engine::Task<Reply> ApiManager::PostRequest(std::string endpoint, std::string jsonData, HeaderList headerName,
                                            HeaderList header) const {
  return SendBackendRequest(requestSettings(), "POST", std::move(endpoint), std::move(jsonData),
                            std::move(headerName), std::move(header));
}

engine::Task<Reply> ApiManager::PutRequest(std::string endpoint, std::string jsonData, HeaderList headerName,
                                           HeaderList header) const {
  return SendBackendRequest(requestSettings(), "PUT", std::move(endpoint), std::move(jsonData),
                            std::move(headerName), std::move(header));
}

std::string ApiManager::gameToken() const { return SessionToken::Read(); }

}  // namespace api
