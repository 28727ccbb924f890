#include "data/save_system.h"

#include <algorithm>

#include "data/backup_text.h"
#include "data/save_file/save_file_reader.h"
#include "data/save_file/save_file_schema.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "engine/store/asset_directory.h"
#include "engine/store/atomic_file.h"
#include "engine/store/checked_file.h"
#include "engine/store/data_directory.h"
#include "engine/store/set_aside.h"
#include "engine/store/settings.h"

namespace data {
namespace {

// A handle, so that a service destroyed with its engine is never reached again.
engine::Ref<engine::Component> g_instance;

// Null when the handle is empty or its component is gone, since dynamic_cast passes null through.
SaveSystem* Live() { return dynamic_cast<SaveSystem*>(g_instance.get()); }

}  // namespace

// The library name is read from the settings once, here; a later change of the setting does not
// reach this writer.
SaveSystem::SaveSystem()
    : writer_(engine::AppSettings().GetString(kLibraryNameSetting, save_file::kDefaultLibraryName)) {}

void SaveSystem::Awake() {
  // The first live service keeps the handle; a second one leaves it alone, and for the same reason
  // does not clear it in OnDestroy.
  if (!Live()) g_instance = this;
}

void SaveSystem::OnDestroy() {
  WaitForSaves();
  if (Live() == this) g_instance.Reset();
}

SaveSystem& SaveSystem::Instance() {
  if (SaveSystem* live = Live()) return *live;
  SaveSystem& created = engine::CreateGameObject("SaveSystem").AddComponent<SaveSystem>();
  // Set here as well, so the result does not depend on Awake having run inside AddComponent.
  g_instance = &created;
  return created;
}

void SaveSystem::CreateInstance() { Instance().Initialize(); }

std::string SaveSystem::FilePath() {
  const std::string& directory = engine::DataDirectory::Path();
  if (directory.empty()) return {};
  return directory + "/" + kFileName;
}

void SaveSystem::Initialize() {
  engine::DontDestroyOnLoad(gameObject());
  const std::string assetPath = engine::AssetDirectory::PathOf("gamedata.json");
  std::string text;
  std::string error;
  DataKeeper shipped;
  if (!engine::ReadWholeFile(assetPath, text, &error, engine::FileCap::kDesignerData) ||
      !FromBackupText(text, shipped, error)) {
    engine::Log::Error("The default player state '" + assetPath + "' is damaged: " + error);
    engine::Engine::Current().RequestQuit(kDamagedInstallExitStatus);
    return;
  }
  gameData_.SetDataKeeper(std::move(shipped));
  Load();
}

bool SaveSystem::Save() {
  const std::string path = FilePath();
  if (path.empty()) {
    engine::Log::Error("The player data cannot be saved: there is no data directory");
    return false;
  }
  const std::vector<uint8_t>& bytes = writer_.Write(gameData_.GetDataKeeper().Clone());
  if (keepUnreadableFile_) {
    // The unreadable file may still be worth rescuing by hand: keep it aside. When
    // it cannot be moved, saving goes on all the same, so the run's progress is kept.
    keepUnreadableFile_ = false;
    engine::SetAsideResult kept = engine::SetFileAside(path);
    if (!kept.ok) engine::Log::Error("The unreadable save file is replaced without a copy: " + kept.error);
    else if (!kept.keptAs.empty()) engine::Log::Warning("The unreadable save file is kept as '" + kept.keptAs + "'");
  }
  ReportFailedWrites();
  fileWriter_.Write(path, std::as_bytes(std::span<const uint8_t>(bytes.data(), bytes.size())));
  return true;
}

bool SaveSystem::WaitForSaves() {
  bool ok = fileWriter_.Wait();
  ReportFailedWrites();
  return ok;
}

void SaveSystem::ReportFailedWrites() {
  if (!fileWriter_.hasFailures()) return;
  std::string failures = fileWriter_.TakeFailures();
  for (size_t from = 0; from <= failures.size();) {
    size_t end = std::min(failures.find('\n', from), failures.size());
    engine::Log::Error("The player data cannot be saved: " + failures.substr(from, end - from));
    from = end + 1;
  }
}

void SaveSystem::Update() { ReportFailedWrites(); }

void SaveSystem::Load() {
  WaitForSaves();  // the file holds the last save
  const std::string path = FilePath();
  if (path.empty()) return;
  std::string content;
  std::string error;
  const engine::FileReadStatus status = engine::ReadCheckedFile(path, engine::FileCap::kSaveFile, content, &error);
  if (status == engine::FileReadStatus::Missing) return;
  if (status != engine::FileReadStatus::Ok) {
    engine::Log::Error("The save file cannot be read; keeping the current state: " + error);
    keepUnreadableFile_ = true;
    return;
  }
  save_file::ReadResult read = save_file::ReadSaveFile(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(content.data()), content.size()));
  if (!read.ok) {
    engine::Log::Error("The save file '" + path + "' cannot be read; keeping the current state: " + read.error);
    keepUnreadableFile_ = true;
    return;
  }
  keepUnreadableFile_ = false;
  gameData_.SetDataKeeper(std::move(read.state));
}

}  // namespace data
