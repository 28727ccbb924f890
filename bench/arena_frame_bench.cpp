// Frames of a match in the "Game" scene, headless with a fixed step: N bots grown
// to their lengths and 500 food. A bot that dies is replaced by a new one at a
// random point before the next frame, so that every frame measured has N bots.
// A run with more bots than the game's 80 has an arena of proportionally larger
// area (the same crowding), so that the sweep over 80 to 1,000 bots shows what each
// bot costs.
//
// Each crowd runs twice: back to back ("hot", the caches warm from the frame
// before) and paced like the game's 60 Hz loop, which sleeps 14 ms between frames
// ("paced"). The sleep, not an artificial eviction, is what leaves the caches cold:
// in that time the other programs of the machine, and the kernel, take the cores
// and their caches over, as they do while the game waits for its next frame.
//
// Reported besides the benchmark's own time: the logic's share of the frame (all
// but drawing: median, mean, 99th percentile, maximum), its phases, and the heap
// allocations of steady frames, that is frames in which no snake was created or died.
// The workload is reported too, since the bigger arena is not simply ten copies of
// the smaller one: its bots live shorter and longer lives, and their ghost food
// piles up. `bodies` is the mean number of colliders in the physics (heads,
// segments, food, ghost food), and `logic_us_per_1000_bodies` the mean logic cost
// for each thousand of them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "arena/bot_spawner.h"
#include "arena/food_spawner.h"
#include "arena/game_controller.h"
#include "arena/object_pool.h"
#include "arena/player_controller.h"
#include "arena/snake.h"
#include "bench/support/alloc_counter.h"
#include "bench/support/ranks.h"
#include "content/scenes.h"
#include "content/snake_templates.h"
#include "data/save_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/render_system.h"
#include "engine/store/data_directory.h"
#include "engine/ui/ui_system.h"
#include "shell/init_manager.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr auto kPacedWait = std::chrono::milliseconds(14);  // what a 60 Hz loop leaves of its 16.7 ms
constexpr float kArenaHalf = 93.0f;  // the game's bounds for random points
constexpr float kBorder = 100.0f;    // the walls' inner edge

// Moves the four walls of the "Game" scene out to `inner`.
void WidenBorder(float inner) {
  struct Wall {
    const char* name;
    engine::Vector3 centre;
    engine::Vector3 size;
  };
  const float thick = 10.0f, reach = inner + thick;
  const Wall walls[4] = {{"Border-Left", {-inner - thick / 2, 0, 0}, {thick, 2 * reach, 1}},
                         {"Border-Right", {inner + thick / 2, 0, 0}, {thick, 2 * reach, 1}},
                         {"Border-Bottom", {0, -inner - thick / 2, 0}, {2 * reach, thick, 1}},
                         {"Border-Top", {0, inner + thick / 2, 0}, {2 * reach, thick, 1}}};
  for (const Wall& w : walls) {
    engine::GameObject* wall = engine::FindObject(w.name);
    if (!wall) continue;
    wall->transform().SetPosition(w.centre);
    wall->GetComponent<engine::BoxCollider>()->SetSize(w.size);
  }
}

// The player steers for the mouse, as on the desktop; a pointer that circles the
// middle of the screen keeps it circling too, alive all match long instead of
// running into the border.
void SteerPlayer(int frame) {
  const float angle = 0.02f * static_cast<float>(frame);
  const engine::Vector2 middle(static_cast<float>(engine::Input::screenWidth()) / 2.0f,
                               static_cast<float>(engine::Input::screenHeight()) / 2.0f);
  engine::Input::testing::MovePointer(middle + 200.0f * engine::Vector2(std::cos(angle), std::sin(angle)));
}

void SpawnBot(arena::BotSpawner& spawner) {
  const auto& looks = content::BotTemplates();
  int number = ++arena::BotSpawner::masterBotCounter;
  engine::GameObject& bot =
      engine::Instantiate(*looks[static_cast<size_t>(number) % looks.size()], arena::GameController::GetRandomPositionInMap(),
                          engine::RotationZ(engine::Random::Range(0.0f, 360.0f)));
  bot.SetName("Bot-" + std::to_string(number));
  spawner.AddBot(bot);
}

void BM_ArenaFrame(benchmark::State& state) {
  const int bots = static_cast<int>(state.range(0));
  const bool paced = state.range(1) != 0;
  const float scale = std::sqrt(static_cast<float>(bots) / 80.0f);
  engine::Log::SetEchoToStandardError(false);
  engine::DataDirectory::SetOverride("/tmp/snake-arena-bench");
  engine::Random::InitState(2024);
  engine::Engine engine;
  engine::Input::Install(engine, nullptr);
  float edge = (kBorder + 20.0f) * scale;
  engine::Physics::Install(engine, {.min = {-edge, -edge}, .max = {edge, edge}});  // the game's cells
  engine::Render::Install(engine, nullptr, {});
  engine::UI::Install(engine, nullptr);
  content::RegisterScenes(engine.scenes());
  engine.scenes().AddStartupHook(&data::SaveSystem::CreateInstance);

  // No mode: no clock ends the match; the bots come from here, not the spawner.
  shell::InitManager::gameMode = static_cast<data::GameMode>(0);
  arena::GameController::canRespawnDeadBots = false;
  arena::GameController::defaultSnakeCount = 0;
  arena::FoodSpawner::defaultAmountOfFoods = 500;
  arena::GameController::minimumFieldX = arena::GameController::minimumFieldY = -kArenaHalf * scale;
  arena::GameController::maximumFieldX = arena::GameController::maximumFieldY = kArenaHalf * scale;
  engine.Boot("Game");
  WidenBorder(kBorder * scale);
  {
    // The scene's pool holds segments for the game's own number of bots; a crowd of
    // more gets a pool in proportion, as its scene would, with some room to spare.
    constexpr int kPooled = 1600;
    std::vector<engine::GameObject*> extra;
    const int pooled = bots > 80 ? kPooled * bots / 80 * 3 / 2 : 0;  // all of them taken at once, then given back
    for (int i = 0; i < pooled; ++i)
      extra.push_back(&arena::ObjectPool::Take(content::BotSegmentTemplate(), {}, engine::Quaternion(1, 0, 0, 0)));
    for (engine::GameObject* segment : extra) arena::ObjectPool::Release(*segment);
  }
  arena::BotSpawner& spawner = *arena::BotSpawner::instance;
  auto topUp = [&] {
    while (spawner.GetAvailableBotsCount() < bots) SpawnBot(spawner);
    if (arena::PlayerController* p = arena::GameController::mainPlayerController.get()) p->SetShieldActivate(true);
  };
  int frame = 0;
  for (; frame < 300; ++frame) {  // every start length has grown
    topUp();
    SteerPlayer(frame);
    engine.RunFrame(kStep);
  }

  bool eventful = false;
  uint64_t token = arena::Snake::OnUpdateLeaderboard.Add([&eventful] { eventful = true; });
  std::vector<double> logic;
  logic.reserve(100000);
  std::array<double, engine::kFramePhaseCount> phaseTotals{};
  double segments = 0, bodies = 0;
  uint64_t steadyFrames = 0, steadyAllocations = 0, quietSteadyFrames = 0;
  for (auto _ : state) {
    if (paced) {
      state.PauseTiming();
      std::this_thread::sleep_for(kPacedWait);
      state.ResumeTiming();
    }
    topUp();
    SteerPlayer(frame++);
    eventful = false;
    bench::AllocationWatch watch;
    engine.RunFrame(kStep);
    uint64_t allocations = watch.count();
    const engine::FrameStats& s = engine.lastFrameStats();
    bodies += static_cast<double>(engine::Physics::world()->proxyCount());
    logic.push_back(s.totalSeconds - s.phaseSeconds[static_cast<size_t>(engine::FramePhase::Render)]);
    for (size_t i = 0; i < phaseTotals.size(); ++i) phaseTotals[i] += s.phaseSeconds[i];
    if (!eventful) {
      ++steadyFrames;
      steadyAllocations += allocations;
      quietSteadyFrames += allocations == 0;
    }
  }
  for (const auto& ref : spawner.availableBotsInGame)
    if (auto* bot = ref ? ref->GetComponent<arena::Snake>() : nullptr) segments += bot->totalBodyParts;
  arena::Snake::OnUpdateLeaderboard.Remove(token);
  arena::GameController::minimumFieldX = arena::GameController::minimumFieldY = -kArenaHalf;
  arena::GameController::maximumFieldX = arena::GameController::maximumFieldY = kArenaHalf;

  std::sort(logic.begin(), logic.end());
  double sum = 0;
  for (double v : logic) sum += v;
  const double n = static_cast<double>(logic.size());
  auto& c = state.counters;
  c["bots"] = bots;
  c["bot_segments"] = segments;
  c["food"] = static_cast<double>(arena::FoodSpawner::instance->GetFoodsInScene());
  c["logic_mean_ms"] = n > 0 ? sum / n * 1e3 : 0;
  c["logic_median_ms"] = bench::AtRank(logic, 0.5) * 1e3;
  c["logic_p99_ms"] = bench::AtRank(logic, 0.99) * 1e3;
  c["logic_max_ms"] = n > 0 ? logic.back() * 1e3 : 0;
  c["bodies"] = n > 0 ? bodies / n : 0;
  c["logic_us_per_1000_bodies"] = bodies > 0 ? sum / bodies * 1e9 : 0;
  for (size_t i = 0; i < phaseTotals.size(); ++i)
    if (i != static_cast<size_t>(engine::FramePhase::Render) && n > 0)
      c[std::string(engine::FramePhaseName(static_cast<engine::FramePhase>(i))) + "_ms"] = phaseTotals[i] / n * 1e3;
  c["steady_frames"] = static_cast<double>(steadyFrames);
  c["steady_allocs_per_frame"] =
      steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0;
  c["steady_frames_without_alloc"] =
      steadyFrames ? static_cast<double>(quietSteadyFrames) / static_cast<double>(steadyFrames) : 0;
}
// Hot and paced, for 80 to 1,000 bots: about two minutes in all.
const std::vector<int64_t> kCrowds = {80, 200, 400, 800, 1000};
BENCHMARK(BM_ArenaFrame)
    ->ArgNames({"bots", "paced"})
    ->ArgsProduct({kCrowds, {0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1200);
BENCHMARK(BM_ArenaFrame)
    ->ArgNames({"bots", "paced"})
    ->ArgsProduct({kCrowds, {1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace
