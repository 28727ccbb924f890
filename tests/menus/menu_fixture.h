#pragma once
// A backend test with every engine facility installed headless, sounds recorded,
// the save service and the backend client in place (this device registered), and
// the toasts the menu asks for collected.

#include <optional>
#include <string>
#include <vector>

#include "api/api_manager.h"
#include "data/save_system.h"
#include "engine/audio/recording_audio.h"
#include "tests/support/backend_fixture.h"

namespace test {

// The state as it is on file now (a default one when there is no file).
data::DataKeeper SavedOnFile();

class MenuTest : public BackendTest {
 protected:
  MenuTest();
  ~MenuTest() override;

  api::ApiManager& api() { return *api_; }
  data::GameData& state() { return data::SaveSystem::Instance().gameData(); }
  data::Profile& profile() { return state().GetProfile(); }
  const std::vector<std::string>& toasts() const { return toasts_; }
  void ClearToasts() { toasts_.clear(); }
  data::DataKeeper Saved() { return SavedOnFile(); }

  // The backend's coin balance of this device.
  int64_t BackendBalance();
  // The pending coin increase, decrypted, or none.
  std::optional<int> PendingAmount();
  // One-shot sounds played so far with the clip of effect `id`.
  int EffectsPlayed(int id) const;

  engine::RecordingAudio& audio;
  std::string token;

 private:
  api::ApiManager* api_ = nullptr;
  std::vector<std::string> toasts_;
};

}  // namespace test
