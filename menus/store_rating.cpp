/*
 * Builds the page address from app settings and hands it to the URL opener; an unknown store gives
 * an empty string, which ends the attempt before the opener is called.
 */
#include "menus/store_rating.h"

#include "engine/platform/url_opener.h"
#include "engine/store/settings.h"

namespace menus {

std::string StoreWebPage(const std::string& store) {
  std::string base;
  if (store == "bazar")
    base = engine::AppSettings().GetString("bazarWebUrl");
  else if (store == "myket")
    base = engine::AppSettings().GetString("myketWebUrl");
  else
    return {};
  return base + "/app/" + engine::AppSettings().GetString("applicationId");
}

bool RateTheApp(const std::string& store) {
  std::string page = StoreWebPage(store);
  return !page.empty() && engine::Application::OpenURL(page);
}

}  // namespace menus
