/*
 * Wires the client to the test: the constructor creates the services and a toast handler that
 * checks each toast as it arrives, and PendingAmount decrypts the saved slot with the client's own
 * cipher.
 */
#include "tests/api/api_fixture.h"

#include "api/calculate_hash_code.h"
#include "api/coin_form.h"
#include "api/toast_sink.h"
#include "engine/core/game_object.h"

namespace test {

ApiTest::ApiTest() {
  data::SaveSystem::Instance();
  api_ = &engine::CreateGameObject("ApiManager").AddComponent<api::ApiManager>();
  api::SetToastHandler([this](const std::string& note, float seconds, bool isError) {
    EXPECT_FLOAT_EQ(seconds, 2.0f);
    EXPECT_TRUE(isError);
    toasts_.push_back(note);
  });
}

// The handler captures this fixture, so it is unbound before the fixture goes away.
ApiTest::~ApiTest() { api::SetToastHandler({}); }

std::string ApiTest::Register() {
  api::InsertProfileState result = Await(api().InsertProfile());
  EXPECT_EQ(result, api::InsertProfileState::NoError);
  return api().gameToken();
}

std::optional<int> ApiTest::PendingAmount() {
  const data::Text& slot = gameDatabase().increaseHash;
  if (slot.empty()) return std::nullopt;
  std::string form = api::CalculateHashCode::DecryptStringAES(slot.str(), api::CalculateHashCode::Key());
  return api::ReadCoinForm(form);
}

}  // namespace test
