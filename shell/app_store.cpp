/*
 * Converts stores to names and back; a value outside the enum becomes its number, and an unknown
 * name returns false with `store` left unchanged.
 */
#include "shell/app_store.h"

namespace shell {

std::string EnumName(AppStore store) {
  switch (store) {
    case AppStore::myket: return "myket";
    case AppStore::bazar: return "bazar";
  }
  return std::to_string(static_cast<int32_t>(store));
}

bool AppStoreFromName(const std::string& name, AppStore& store) {
  for (AppStore s : {AppStore::myket, AppStore::bazar})
    if (EnumName(s) == name) {
      store = s;
      return true;
    }
  return false;
}

}  // namespace shell
