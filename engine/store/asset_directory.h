#pragma once
// Where the designer data files live: the "assetsDirectory" setting, else
// "assets" under the working directory when it exists, else the source tree's
// assets folder (a build run from its build directory).

#include <string>

namespace engine::AssetDirectory {

const std::string& Path();
// A file under the assets folder, `relative` as the catalogs name it ("sprites/...").
std::string PathOf(const std::string& relative);
// Forgets the resolved path (tests switch folders).
void SetOverride(const std::string& path);

}  // namespace engine::AssetDirectory
