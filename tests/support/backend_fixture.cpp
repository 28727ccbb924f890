/*
 * Runs the test backend for the life of one test and points the program-wide settings at it, then
 * reloads the shipped settings when the test ends.
 */
#include "tests/support/backend_fixture.h"

#include "engine/device/device_identifier.h"
#include "engine/store/settings.h"
#include "tests/support/test_certificates.h"

namespace test {

void LoadShippedSettings() {
  std::string error;
  if (!engine::AppSettings().Load(std::string(SNAKE_SOURCE_DIR) + "/assets/settings.json", error))
    ADD_FAILURE() << error;
}

// The settings are loaded first because the backend takes its secrets from them while it is built.
// The cached device identifier is dropped last so that the next reader sees kDeviceId.
BackendTest::BackendTest() {
  LoadShippedSettings();
  backend_ = std::make_unique<TestBackend>();
  engine::Settings& settings = engine::AppSettings();
  settings.Set("backendBaseUrl", backend_->baseUrl());
  settings.Set("trustedCaFile", Certificates().caFile);
  settings.Set("backendTimeOut", 2);
  settings.Set("deviceId", kDeviceId);
  engine::Device::ResetIdentifierCache();
}

BackendTest::~BackendTest() {
  LoadShippedSettings();
  engine::Device::ResetIdentifierCache();
}

void BackendTest::RunUntilDone(const std::function<bool()>& done, double realSeconds) {
  if (!RunUntil(engine(), done, realSeconds)) ADD_FAILURE() << "timed out waiting";
}

}  // namespace test
