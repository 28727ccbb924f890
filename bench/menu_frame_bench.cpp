// Frames of the "Menu" scene, headless with a fixed step, once its showcase snake has
// grown: the page with its swaying snake and spinning loading ring, and the same with
// the game-mode panel open. Reported besides the time: heap allocations per frame.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/alloc_counter.h"
#include "content/scenes.h"
#include "data/save_system.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/i18n/localization.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/render_system.h"
#include "engine/store/asset_directory.h"
#include "engine/store/data_directory.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"
#include "menus/menu_manager.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// Argument 0 measures the page alone, argument 1 the page with the mode panel open.
void BM_MenuFrame(benchmark::State& state) {
  const bool modesOpen = state.range(0) != 0;
  engine::Log::SetEchoToStandardError(false);
  engine::DataDirectory::SetOverride("/tmp/snake-arena-bench");
  // A fixed seed gives both variants the same random sequence to start from.
  engine::Random::InitState(2024);
  std::string error;
  engine::Localization::LoadTables(engine::AssetDirectory::PathOf("strings"), error);
  engine::Engine engine;
  engine::Input::Install(engine, nullptr);
  engine::Physics::Install(engine);
  engine::Tweens::Install(engine);
  engine::Animations::Install(engine);
  engine::Audio::Install(engine, engine::AudioOutput::Silent);
  engine::Render::Install(engine, nullptr, {});
  engine::UI::Install(engine, nullptr);
  content::RegisterScenes(engine.scenes());
  engine.scenes().AddStartupHook(&data::SaveSystem::CreateInstance);
  engine.Boot("Menu");
  // 60 steps of 1/60 s make one simulated second, in which the snake grows before the panel opens.
  for (int frame = 0; frame < 60; ++frame) engine.RunFrame(kStep);
  if (modesOpen && menus::MenuManager::Instance) menus::MenuManager::Instance->OpenModeSelectionPanel();
  // Runs in both variants, so each starts measuring after 120 frames and the cost of opening the
  // panel stays out of the figures.
  for (int frame = 0; frame < 60; ++frame) engine.RunFrame(kStep);

  uint64_t frames = 0, allocations = 0, quiet = 0;
  for (auto _ : state) {
    // Made anew in each iteration, so the count covers this one frame and not the bookkeeping
    // below.
    bench::AllocationWatch watch;
    engine.RunFrame(kStep);
    uint64_t made = watch.count();
    ++frames;
    allocations += made;
    quiet += made == 0;
  }
  // If 6 of 600 frames make 10 allocations each, this gives 60 / 600 = 0.1 and the next counter
  // 594 / 600 = 0.99, which tells rare bursts from a steady trickle.
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["frames_without_alloc"] = frames ? static_cast<double>(quiet) / static_cast<double>(frames) : 0;
}
// The fixed count makes both variants measure the same ten simulated seconds, however fast the
// machine is.
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
