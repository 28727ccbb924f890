/*
 * Sets the app-wide time and quality settings and prepares a fresh save. Awake does the former and
 * claims `Instance`; FirstTimeInit runs later, called by the loading splash, and is guarded by the
 * saved isFirstTime flag.
 */
#include "shell/init_manager.h"

#include "data/save_system.h"
#include "engine/core/objects.h"
#include "engine/core/time.h"
#include "engine/device/platform_info.h"
#include "engine/render/quality_settings.h"

namespace shell {

engine::Ref<InitManager> InitManager::Instance;
data::GameMode InitManager::gameMode = static_cast<data::GameMode>(0);

void InitManager::Awake() {
  engine::Time::SetTimeScale(1.0f);
  if (!Instance) Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  if (!engine::Device::IsMobilePlatform()) return;
  // 3000 gives 60 frames per second; 2999 gives quality level 0 and 30.
  if (engine::Device::SystemMemorySize() >= kHighMemoryMegabytes) {
    engine::Time::SetTargetFrameRate(60);
  } else {
    engine::QualitySettings::SetQualityLevel(0);
    engine::Time::SetTargetFrameRate(30);
  }
}

void InitManager::OnDestroy() {
  // Only the holder clears the slot, so destroying a later copy leaves `Instance` valid.
  if (Instance.get() == this) Instance = {};
}

void InitManager::FirstTimeInit() {
  data::SaveSystem& save = data::SaveSystem::Instance();
  data::GameDatabase& game = save.gameData().GetGameDatabase();
  if (!game.isFirstTime) return;
  // Three are appended whenever two or fewer are held, not filled up to three.
  if (save.gameData().GetPlayerActivityDatabase().taskSaveData.count() <= 2) {
    // Two held tasks can become five; a CreateTask that yields nothing adds none.
    for (int i = 0; i < 3; ++i)
      if (std::optional<data::TaskData> task = taskDatabase.CreateTask())
        save.gameData().GetPlayerActivityDatabase().taskSaveData.Add(std::move(*task));
  }
  game.isFirstTime = false;
  const bool knownStore = currentAppStore == AppStore::myket || currentAppStore == AppStore::bazar;
  game.currentLanguage = knownStore ? data::Language::Farsi : data::Language::English;
  // Saving last writes the tasks, the language and the cleared flag together.
  save.Save();
}

}  // namespace shell
