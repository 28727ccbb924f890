#pragma once
// A backend test with the save service and the ApiManager in place, and the toasts
// the client asks for collected.

#include <string>
#include <vector>

#include "api/api_manager.h"
#include "data/save_system.h"
#include "tests/support/backend_fixture.h"

namespace test {

class ApiTest : public BackendTest {
 protected:
  ApiTest();
  ~ApiTest() override;

  api::ApiManager& api() { return *api_; }
  data::GameData& state() { return data::SaveSystem::Instance().gameData(); }
  data::GameDatabase& gameDatabase() { return state().GetGameDatabase(); }
  const std::vector<std::string>& toasts() const { return toasts_; }

  // Registers this device with the test backend and answers the stored token.
  std::string Register();
  // The pending coin increase, decrypted: its amount, or none when the slot is empty.
  std::optional<int> PendingAmount();

 private:
  api::ApiManager* api_ = nullptr;
  std::vector<std::string> toasts_;
};

}  // namespace test
