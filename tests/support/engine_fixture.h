#pragma once
// A fresh engine for each test: seeded random numbers, a private data directory,
// quiet standard error, a capture of every log line, fixed 1/60 s frames.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "tests/support/temp_directory.h"

namespace test {

// Installs what a whole scene runs on, headless: input without a window, physics,
// tweens, animations, drawing and the UI. Audio is left to the caller.
void InstallSceneFacilities(engine::Engine& engine);

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  // Runs `frames` frames of `delta` seconds each.
  void Step(int frames = 1, double delta = 1.0 / 60.0);
  // Runs frames of `delta` until `seconds` of real time have passed.
  void RunFor(double seconds, double delta = 1.0 / 60.0);

  // Ends the engine as a quitting program does (what is in flight is dropped) and
  // starts a fresh one on the same data directory, as the next start would.
  void RestartEngine();

  engine::Engine& engine() { return *engine_; }
  engine::LogCapture& log() { return log_; }
  const std::string& dataDirectory() const { return dataDirectory_.path(); }

 private:
  TempDirectory dataDirectory_;
  engine::LogCapture log_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace test
