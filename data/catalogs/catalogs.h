#pragma once
// Every designer catalog, read once at start-up from the files under assets/:
//   catalogs/game_modes.json, catalogs/boosters.json, catalogs/tasks.json,
//   catalogs/skins.json, catalogs/wheel.json.
// The app's start-up manager holds the result; each scene that shows skins gives
// its SkinManager a copy of `skins`.

#include <span>
#include <string>

#include "data/catalogs/booster_database.h"
#include "data/catalogs/game_mode_database.h"
#include "data/catalogs/skin_catalog.h"
#include "data/catalogs/task_database.h"
#include "data/catalogs/wheel_catalog.h"

namespace data {

struct Catalogs {
  GameModeDatabase gameModeDatabase;
  BoosterDatabase boosterDatabase;
  TaskDatabase taskDatabase;
  SkinCatalog skins;
  WheelCatalog wheel;
};

// False with one line naming the file and the field of the first fault; `out` is
// only changed on success.
bool LoadCatalogs(const std::string& assetsDirectory, Catalogs& out, std::string& error);

// Each catalog file by its path below assets/, and how it is read into the catalogs.
struct CatalogFile {
  const char* relativePath;
  void (*read)(const JsonObjectReader& root, Catalogs& into);
};
std::span<const CatalogFile> CatalogFiles();

}  // namespace data
