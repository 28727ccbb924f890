// The device identifier: stable, overridable, never the raw machine id.

#include "engine/device/device_identifier.h"
#include "engine/store/atomic_file.h"
#include "engine/store/settings.h"
#include "engine/text/utf8.h"
#include "tests/support/engine_fixture.h"

namespace {

// Reads the identifier through a process-wide cache, so a changed setting shows only after the
// cache is reset. The fixture therefore resets it before each test, and afterwards clears the
// setting and resets again, so that an override can't reach the next test.
class DeviceIdentifierTest : public test::EngineTest {
 protected:
  DeviceIdentifierTest() { engine::Device::ResetIdentifierCache(); }
  ~DeviceIdentifierTest() override {
    engine::AppSettings().Set("deviceId", nullptr);
    engine::Device::ResetIdentifierCache();
  }
};

TEST_F(DeviceIdentifierTest, StableAndNotTheMachineId) {
  std::string id = engine::Device::UniqueIdentifier();
  EXPECT_GE(id.size(), 6u);
  EXPECT_EQ(engine::Device::UniqueIdentifier(), id);
  // Without this reset the next comparison would only read the cache; with it the identifier has
  // to be worked out again.
  engine::Device::ResetIdentifierCache();
  EXPECT_EQ(engine::Device::UniqueIdentifier(), id);
  std::string machineId;
  if (engine::ReadWholeFile("/etc/machine-id", machineId)) {
    EXPECT_EQ(std::string(engine::TrimWhiteSpace(machineId)).find(id), std::string::npos);
  }
}

TEST_F(DeviceIdentifierTest, TheSettingOverridesIt) {
  engine::AppSettings().Set("deviceId", "test-device");
  engine::Device::ResetIdentifierCache();
  EXPECT_EQ(engine::Device::UniqueIdentifier(), "test-device");
}

}  // namespace
