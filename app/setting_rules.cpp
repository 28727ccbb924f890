#include "app/setting_rules.h"

#include <climits>

namespace app {

std::span<const engine::SettingRule> SettingRules() {
  using engine::SettingKind;
  static constexpr engine::SettingRule kRules[] = {
      {"versionCode", SettingKind::WholeNumber, 0, INT_MAX},
      {"saveFileLibraryName", SettingKind::Text},
      {"backendBaseUrl", SettingKind::Text},
      {"backendTimeOut", SettingKind::WholeNumber, 1, 3600},
      {"coinPassPhrase", SettingKind::Text},
      {"coinSalt", SettingKind::Text},
      {"trustedCaFile", SettingKind::Text},
      {"deviceId", SettingKind::Text},
      {"fontDirectory", SettingKind::Text},
      {"assetDirectory", SettingKind::Text},
      {"dataDirectory", SettingKind::Text},
      {"touchControls", SettingKind::Flag},
      {"applicationId", SettingKind::Text},
      {"bazarWebUrl", SettingKind::Text},
      {"myketWebUrl", SettingKind::Text},
      {"adApplicationId", SettingKind::Text},
      {"adInterstitialId", SettingKind::Text},
      {"adRewardedId", SettingKind::Text},
      {"aboutWebsiteUrl", SettingKind::Text},
      {"aboutInstagramUrl", SettingKind::Text},
      {"aboutTelegramUrl", SettingKind::Text},
      {"appStore", SettingKind::Text},
  };
  return kRules;
}

}  // namespace app
