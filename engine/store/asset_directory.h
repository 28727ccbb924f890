#pragma once
// Where the designer data lives (sprites, sounds, string tables, catalogs): the
// "assetDirectory" setting, else ./assets when the program runs from the checkout
// (it holds assets/settings.json), else the assets folder of the source tree the
// program was built from.

#include <string>

namespace engine::AssetDirectory {

void SetOverride(const std::string& path);
const std::string& Path();
// `relative` below the asset directory ("sprites/ui/panel.png").
std::string PathOf(const std::string& relative);
// Forgets the resolved path (tests switch directories).
void Reset();

}  // namespace engine::AssetDirectory
