#pragma once
// An engine test with the test backend running on 127.0.0.1 and the settings
// pointing at it: the shipped settings file, the backend's address, the test CA
// trusted, a short time-out and a fixed device identifier.

#include <memory>
#include <string>

#include "engine/core/task.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/run_until.h"
#include "tests/support/test_backend.h"

namespace test {

class BackendTest : public EngineTest {
 protected:
  static constexpr const char* kDeviceId = "a1b2c3d4e5f60718293a4b5c6d7e8f90";

  BackendTest();
  ~BackendTest() override;

  TestBackend& backend() { return *backend_; }
  // Frames until `done` holds; fails the test when `realSeconds` pass first.
  void RunUntilDone(const std::function<bool()>& done, double realSeconds = 10.0);
  // Frames until `task` is done; its result, or a default one when time ran out.
  template <class T>
  T Await(engine::Task<T> task, double realSeconds = 10.0) {
    RunUntilDone([&] { return task.IsDone(); }, realSeconds);
    return task.IsDone() ? task.GetResult() : T{};
  }

 private:
  std::unique_ptr<TestBackend> backend_;
};

// Loads the shipped assets/settings.json into the program's settings.
void LoadShippedSettings();

}  // namespace test
