// 1,000 running tweens in one frame: half move scene objects, half carry plain
// values; all loop back and forth without end. Timed: the frame's update phase,
// where the tween pass runs (there are no component updates). Reports allocations
// per steady frame (must be 0).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"

namespace {

void BM_ThousandRunningTweens(benchmark::State& state) {
  engine::Log::SetEchoToStandardError(false);
  engine::Engine engine;
  engine::Tweens::Install(engine);
  std::vector<float> values(500, 0.0f);
  engine.scenes().Register("Bench", 0, [&] {
    for (int i = 0; i < 500; ++i) {
      auto& coin = engine::CreateGameObject("Coin-" + std::to_string(i));
      engine::Tweens::Move(coin.transform(), {static_cast<float>(i), 10, 0}, 0.5f + 0.001f * static_cast<float>(i))
          .SetLoops(-1, engine::LoopType::Yoyo);
      float& value = values[static_cast<size_t>(i)];
      engine::Tweens::Value(0.0f, 1.0f, 0.7f, [&value](float v) { value = v; }, coin)
          .SetEase(engine::Ease::InOutSine)
          .SetLoops(-1, engine::LoopType::Restart);
    }
  });
  engine.Boot();
  for (int i = 0; i < 3; ++i) engine.RunFrame(1.0 / 60.0);

  bench::AllocationWatch watch;
  uint64_t frames = 0;
  for (auto _ : state) {
    engine.RunFrame(1.0 / 60.0);
    state.SetIterationTime(engine.lastFrameStats().phaseSeconds[static_cast<int>(engine::FramePhase::Updates)]);
    ++frames;
  }
  state.counters["tweens"] = engine::Tweens::ActiveCount();
  state.counters["allocs_per_frame"] = static_cast<double>(watch.count()) / static_cast<double>(frames);
}
BENCHMARK(BM_ThousandRunningTweens)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
