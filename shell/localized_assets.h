#pragma once
// The per-locale font, material and sprite components that the scene data places on
// the objects whose look differs between the languages. Each hands the selected
// locale's asset to whatever the scene binds to its event.

#include "engine/i18n/localized_asset.h"

namespace shell {

using FontEvent = engine::Event<const engine::FontPtr&>;
using MaterialEvent = engine::Event<const engine::MaterialPtr&>;
using SpriteEvent = engine::Event<const engine::SpritePtr&>;

class LocalizedFontEvent : public engine::LocalizedAssetEvent<engine::LocalizedFont> {};
class LocalizedMaterial : public engine::LocalizedAssetEvent<engine::LocalizedMaterialAsset> {};
class LocalizedSprite : public engine::LocalizedAssetEvent<engine::LocalizedSpriteAsset> {};

}  // namespace shell
