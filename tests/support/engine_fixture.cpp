#include "tests/support/engine_fixture.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"
#include "engine/store/data_directory.h"
#include "engine/store/preferences.h"

namespace test {

void InstallSceneFacilities(engine::Engine& engine) {
  engine::Input::Install(engine, nullptr);
  engine::Physics::Install(engine);
  engine::Tweens::Install(engine);
  engine::Animations::Install(engine);
  engine::Render::Install(engine, nullptr, {});
  engine::UI::Install(engine, nullptr);
}

EngineTest::EngineTest() {
  engine::Log::SetEchoToStandardError(false);
  engine::DataDirectory::SetOverride(dataDirectory_.path());
  engine::Preferences::Reload();
  engine::Random::InitState(12345);
  engine_ = std::make_unique<engine::Engine>();
}

// The engine goes first, while the private data directory still exists; the members are destroyed
// only after this body.
EngineTest::~EngineTest() {
  engine_.reset();
  engine::Preferences::Reload();
}

void EngineTest::RestartEngine() {
  engine_.reset();
  engine::Preferences::Reload();
  engine_ = std::make_unique<engine::Engine>();
}

void EngineTest::Step(int frames, double delta) {
  for (int i = 0; i < frames; ++i) engine_->RunFrame(delta);
}

void EngineTest::RunFor(double seconds, double delta) {
  // The small margin absorbs rounding. Sixty steps of 1/60 may add up to slightly less than 1.0,
  // and one second would then take a 61st frame.
  double until = engine_->time().unscaledTime + seconds - 1e-9;
  while (engine_->time().unscaledTime < until) engine_->RunFrame(delta);
}

}  // namespace test
