#pragma once
// The save service: owns the holder of the saved state for the whole run, loads
// the state from "data.fun" in the data directory once at start-up, and writes the
// whole state back whenever a subsystem asks.
//
// Saving turns the state into a complete stream at once, on the main loop, and a
// worker thread writes it off the frame: to a temporary file renamed over the old
// one, so a crash leaves the old or the new file, never a mix. Saves are written in
// order; one still waiting is replaced by a newer one. Loading and the service's
// end wait for the last save. A file that could not be read at start-up is kept as
// "data.fun.bad" (or "data.fun.bad.2" and on, never over an older one) before the
// first save replaces it.

#include <string>

#include "data/game_data.h"
#include "data/save_file/save_file_writer.h"
#include "engine/core/component.h"
#include "engine/store/background_file_writer.h"

namespace data {

class SaveSystem : public engine::Component {
 public:
  static constexpr const char* kFileName = "data.fun";
  static constexpr const char* kLibraryNameSetting = "saveFileLibraryName";
  // The program's exit status when the shipped default state is damaged, as for a
  // damaged catalog.
  static constexpr int kDamagedInstallExitStatus = 2;

  SaveSystem();

  // The live service; when none is alive, one is made on a new object named
  // "SaveSystem" (nothing is loaded).
  static SaveSystem& Instance();
  // The start-up hook: Instance, then Initialize.
  static void CreateInstance();

  // Persists across scene loads, takes the shipped default state from
  // assets/gamedata.json, then Load. A broken asset is logged with the file and
  // the field and ends the program (the install is damaged).
  void Initialize();
  // Takes a snapshot of the live state and hands it to the writer; false (logged)
  // when it cannot be saved at all (no data directory, the unreadable file cannot
  // be kept aside). A write that fails later is logged at the next frame.
  bool Save();
  // Blocks until every save handed over is on disk; false (logged) when the last
  // write failed.
  bool WaitForSaves();
  // Reads the file into the holder (after the last save is written). No file: the state stays. An unreadable file
  // is logged and the state stays as it was.
  void Load();
  // A fresh default state, not saved.
  void ResetData() { gameData_.SetDataKeeper(DataKeeper()); }

  GameData& gameData() { return gameData_; }
  // The data directory followed by "/data.fun"; empty when there is no data directory.
  static std::string FilePath();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ReportFailedWrites();

  GameData gameData_;
  save_file::SaveFileWriter writer_;
  engine::BackgroundFileWriter fileWriter_;
  bool keepUnreadableFile_ = false;
};

}  // namespace data
