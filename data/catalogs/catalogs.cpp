#include "data/catalogs/catalogs.h"

#include "data/catalogs/catalog_file.h"

namespace data {

std::span<const CatalogFile> CatalogFiles() {
  static constexpr CatalogFile kFiles[] = {
      {"catalogs/game_modes.json",
       [](const JsonObjectReader& root, Catalogs& into) { into.gameModeDatabase = GameModeDatabase::FromJson(root); }},
      {"catalogs/boosters.json",
       [](const JsonObjectReader& root, Catalogs& into) { into.boosterDatabase = BoosterDatabase::FromJson(root); }},
      {"catalogs/tasks.json",
       [](const JsonObjectReader& root, Catalogs& into) { into.taskDatabase = TaskDatabase::FromJson(root); }},
      {"catalogs/skins.json", [](const JsonObjectReader& root, Catalogs& into) { into.skins = SkinCatalog::FromJson(root); }},
      {"catalogs/wheel.json", [](const JsonObjectReader& root, Catalogs& into) { into.wheel = WheelCatalog::FromJson(root); }},
  };
  return kFiles;
}

bool LoadCatalogs(const std::string& assetsDirectory, Catalogs& out, std::string& error) {
  Catalogs loaded;
  for (const CatalogFile& file : CatalogFiles())
    if (!ReadCatalogFile(
            assetsDirectory, file.relativePath, [&](const JsonObjectReader& root) { file.read(root, loaded); }, error))
      return false;
  out = std::move(loaded);
  return true;
}

}  // namespace data
