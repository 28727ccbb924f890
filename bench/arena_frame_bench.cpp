// One frame of a match in the "Game" scene with N bots grown to their lengths and
// 500 food, headless with a fixed step. Besides the benchmark's own time it reports
// the logic's share of the frame (all but drawing: mean, 99th percentile, maximum)
// and the heap allocations of steady frames, that is frames in which no snake was
// created or died.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "arena/bot_spawner.h"
#include "arena/food_spawner.h"
#include "arena/game_controller.h"
#include "arena/player_controller.h"
#include "arena/snake.h"
#include "bench/support/alloc_counter.h"
#include "content/scenes.h"
#include "content/snake_templates.h"
#include "data/save_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/render_system.h"
#include "engine/store/data_directory.h"
#include "engine/ui/ui_system.h"
#include "shell/init_manager.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

void BM_ArenaFrame(benchmark::State& state) {
  const int bots = static_cast<int>(state.range(0));
  engine::Log::SetEchoToStandardError(false);
  engine::DataDirectory::SetOverride("/tmp/snake-arena-bench");
  engine::Random::InitState(2024);
  engine::Engine engine;
  engine::Input::Install(engine, nullptr);
  engine::Physics::Install(engine);
  engine::Render::Install(engine, nullptr, {});
  engine::UI::Install(engine, nullptr);
  content::RegisterScenes(engine.scenes());
  engine.scenes().AddStartupHook(&data::SaveSystem::CreateInstance);

  // No mode: no clock ends the match. The bots are placed here at once, wherever
  // the arena has room (the spawner's grid of 64 cannot seat eight hundred), and
  // are not replaced when they die, so that every frame measured is the match's own.
  shell::InitManager::gameMode = static_cast<data::GameMode>(0);
  arena::GameController::canRespawnDeadBots = false;
  arena::GameController::defaultSnakeCount = 0;
  arena::FoodSpawner::defaultAmountOfFoods = 500;
  engine.Boot("Game");
  arena::BotSpawner& spawner = *arena::BotSpawner::instance;
  const auto& looks = content::BotTemplates();
  for (int i = 0; i < bots; ++i) {
    engine::GameObject& bot = engine::Instantiate(*looks[static_cast<size_t>(i) % looks.size()],
                                                  arena::GameController::GetRandomPositionInMap(),
                                                  engine::RotationZ(engine::Random::Range(0.0f, 360.0f)));
    bot.SetName("Bot-" + std::to_string(++arena::BotSpawner::masterBotCounter));
    spawner.AddBot(bot);
  }
  for (int frame = 0; frame < 240; ++frame) engine.RunFrame(kStep);  // every start length has grown
  const double placed = spawner.GetAvailableBotsCount();
  // The player circles in its shield so that the match goes on.
  auto keepPlayer = [] {
    if (arena::PlayerController* p = arena::GameController::mainPlayerController.get()) p->SetShieldActivate(true);
  };

  bool eventful = false;
  uint64_t token = arena::Snake::OnUpdateLeaderboard.Add([&eventful] { eventful = true; });
  std::vector<double> logic;
  logic.reserve(100000);
  std::array<double, engine::kFramePhaseCount> phaseTotals{};
  uint64_t steadyFrames = 0, steadyAllocations = 0, quietSteadyFrames = 0;
  for (auto _ : state) {
    keepPlayer();
    eventful = false;
    bench::AllocationWatch watch;
    engine.RunFrame(kStep);
    uint64_t allocations = watch.count();
    const engine::FrameStats& s = engine.lastFrameStats();
    logic.push_back(s.totalSeconds - s.phaseSeconds[static_cast<size_t>(engine::FramePhase::Render)]);
    for (int i = 0; i < engine::kFramePhaseCount; ++i) phaseTotals[static_cast<size_t>(i)] += s.phaseSeconds[static_cast<size_t>(i)];
    if (!eventful) {
      ++steadyFrames;
      steadyAllocations += allocations;
      quietSteadyFrames += allocations == 0;
    }
  }
  arena::Snake::OnUpdateLeaderboard.Remove(token);

  std::sort(logic.begin(), logic.end());
  double sum = 0;
  for (double v : logic) sum += v;
  size_t n = logic.size();
  state.counters["bots_at_start"] = placed;
  state.counters["bots_at_end"] = static_cast<double>(spawner.GetAvailableBotsCount());
  state.counters["segments"] = 0;
  for (const auto& ref : spawner.availableBotsInGame)
    if (auto* bot = ref ? ref->GetComponent<arena::Snake>() : nullptr) state.counters["segments"] += bot->totalBodyParts;
  state.counters["food"] = static_cast<double>(arena::FoodSpawner::instance->GetFoodsInScene());
  state.counters["logic_mean_ms"] = n ? sum / static_cast<double>(n) * 1e3 : 0;
  state.counters["logic_p99_ms"] = n ? logic[std::min(n - 1, static_cast<size_t>(0.99 * static_cast<double>(n)))] * 1e3 : 0;
  state.counters["logic_max_ms"] = n ? logic.back() * 1e3 : 0;
  for (int i = 0; i < engine::kFramePhaseCount; ++i)
    if (i != static_cast<int>(engine::FramePhase::Render))
      state.counters[std::string(engine::FramePhaseName(static_cast<engine::FramePhase>(i))) + "_ms"] =
          n ? phaseTotals[static_cast<size_t>(i)] / static_cast<double>(n) * 1e3 : 0;
  state.counters["steady_frames"] = static_cast<double>(steadyFrames);
  state.counters["steady_allocs_per_frame"] =
      steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0;
  state.counters["steady_frames_without_alloc"] =
      steadyFrames ? static_cast<double>(quietSteadyFrames) / static_cast<double>(steadyFrames) : 0;
}
BENCHMARK(BM_ArenaFrame)->Arg(80)->Arg(800)->Unit(benchmark::kMillisecond)->Iterations(1200);

}  // namespace

BENCHMARK_MAIN();
