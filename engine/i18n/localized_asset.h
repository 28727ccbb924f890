#pragma once
// Assets that differ by locale (a font, a material, a sprite), and the component
// that hands the selected locale's asset to whatever the scene binds to its event,
// when it is enabled and whenever the locale changes.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/i18n/localization.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/ui/text/font.h"

namespace engine {

template <class T>
class LocalizedAsset {
 public:
  using Value = T;

  void Set(std::string_view localeCode, T asset) {
    for (auto& [code, value] : assets_)
      if (code == localeCode) {
        value = std::move(asset);
        return;
      }
    assets_.emplace_back(std::string(localeCode), std::move(asset));
  }
  // The asset of `localeCode`, else the first one set, else an empty value.
  T Get(std::string_view localeCode) const {
    for (const auto& [code, value] : assets_)
      if (code == localeCode) return value;
    return assets_.empty() ? T{} : assets_.front().second;
  }
  // The asset of the selected locale.
  T Get() const {
    const Locale* locale = Localization::selectedLocale();
    return Get(locale ? std::string_view(locale->code) : std::string_view());
  }
  bool empty() const { return assets_.empty(); }

 private:
  std::vector<std::pair<std::string, T>> assets_;
};

using LocalizedFont = LocalizedAsset<FontPtr>;
using LocalizedMaterialAsset = LocalizedAsset<MaterialPtr>;
using LocalizedSpriteAsset = LocalizedAsset<SpritePtr>;

template <class Asset>
class LocalizedAssetEvent : public Component {
 public:
  using Value = typename Asset::Value;

  const Asset& assetReference() const { return asset_; }
  void SetAssetReference(Asset asset) {
    asset_ = std::move(asset);
    if (isActiveAndEnabled()) Announce();
  }
  // Receives the selected locale's asset.
  Event<const Value&> onUpdateAsset;

 protected:
  void OnEnable() override {
    token_ = Localization::localeChanged().Add([this](const Locale&) { Announce(); }, this);
    Announce();
  }
  void OnDisable() override { Localization::localeChanged().Remove(token_); }

 private:
  void Announce() {
    Value value = asset_.Get();
    onUpdateAsset.Raise(value);
  }
  Asset asset_;
  uint64_t token_ = 0;
};

}  // namespace engine
