// One frame of the loop with 10,000 objects that each have an update and an
// after-update hook. Reports allocations per steady frame (must be 0).

#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/objects.h"

namespace {

struct Mover : engine::Component {
  float speed = 1.0f;
  float travelled = 0.0f;
  void Update() override { travelled += speed * engine::Time::deltaTime(); }
  void LateUpdate() override { speed = -speed; }
};

struct Idle : engine::Component {};

void BM_FrameWith10000Objects(benchmark::State& state) {
  engine::Log::SetEchoToStandardError(false);
  engine::Engine engine;
  engine.scenes().Register("Bench", 0, [] {
    for (int i = 0; i < 10000; ++i) {
      auto& o = engine::CreateGameObject("Body-" + std::to_string(i));
      o.AddComponent<Mover>();
      o.AddComponent<Idle>();  // no hooks: must cost nothing per frame
    }
  });
  engine.Boot();
  for (int i = 0; i < 3; ++i) engine.RunFrame(1.0 / 60.0);  // warm: starts and pruning done

  bench::AllocationWatch watch;
  uint64_t frames = 0;
  for (auto _ : state) {
    engine.RunFrame(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(watch.count()) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWith10000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
