#pragma once
// The boot manager of the "Init" scene: it resets the time scale, picks the frame
// rate on a phone by its memory, holds the designer catalogs and the build's store
// that the rest of the game reads through `Instance`, and makes the first-run set-up
// once the loading screen has synchronised with the backend. It persists across
// scene loads; a later copy persists too but does not become `Instance`.

#include "data/catalogs/booster_database.h"
#include "data/catalogs/game_mode_database.h"
#include "data/catalogs/task_database.h"
#include "data/game_enums.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "shell/app_store.h"

namespace shell {

class InitManager : public engine::Component {
 public:
  static engine::Ref<InitManager> Instance;
  // Survives every scene load and is never reset; 0 (no mode) until one is chosen.
  static data::GameMode gameMode;

  // Phones with at least this much memory run at 60 frames per second.
  static constexpr int kHighMemoryMegabytes = 3000;

  // Scene data; no code writes them.
  AppStore currentAppStore = AppStore::bazar;
  data::BoosterDatabase boosterDatabase;
  data::TaskDatabase taskDatabase;
  data::GameModeDatabase gameModeDatabase;

  // The first run's tasks and language; does nothing once made.
  void FirstTimeInit();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace shell
