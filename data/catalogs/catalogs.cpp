/*
 * Loads the five catalogs one after another into a local set and hands it over only when every one
 * was accepted. Each lambda stores its catalog after FromJson has returned, so a throwing reader
 * leaves that member at its default.
 */
#include "data/catalogs/catalogs.h"

#include "data/catalogs/catalog_file.h"

namespace data {

bool LoadCatalogs(const std::string& assetsDirectory, Catalogs& out, std::string& error) {
  Catalogs loaded;
  // The && chain stops at the first failure, so later files are not opened and cannot overwrite
  // `error`.
  bool ok =
      ReadCatalogFile(
          assetsDirectory, "catalogs/game_modes.json",
          [&](const JsonObjectReader& root) { loaded.gameModeDatabase = GameModeDatabase::FromJson(root); }, error) &&
      ReadCatalogFile(
          assetsDirectory, "catalogs/boosters.json",
          [&](const JsonObjectReader& root) { loaded.boosterDatabase = BoosterDatabase::FromJson(root); }, error) &&
      ReadCatalogFile(
          assetsDirectory, "catalogs/tasks.json",
          [&](const JsonObjectReader& root) { loaded.taskDatabase = TaskDatabase::FromJson(root); }, error) &&
      ReadCatalogFile(
          assetsDirectory, "catalogs/skins.json",
          [&](const JsonObjectReader& root) { loaded.skins = SkinCatalog::FromJson(root); }, error) &&
      ReadCatalogFile(
          assetsDirectory, "catalogs/wheel.json",
          [&](const JsonObjectReader& root) { loaded.wheel = WheelCatalog::FromJson(root); }, error);
  if (ok) out = std::move(loaded);
  return ok;
}

}  // namespace data
