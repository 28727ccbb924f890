// The save file round trip of a large state (100 tasks, a record for every mode,
// 100 purchases in each list): encoding, decoding, both (goal: under 50 us), and a
// full SaveSystem::Save with its flushes to disk.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "bench/support/alloc_counter.h"
#include "data/save_file/save_file_reader.h"
#include "data/save_file/save_file_schema.h"
#include "data/save_file/save_file_writer.h"
#include "data/save_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/data_directory.h"

namespace {

using namespace data;

// Each call builds a fresh state from fixed values, so all the benchmarks work on equal data. A
// default-constructed keeper must already hold its databases and profile, since they are
// dereferenced here without being created.
DataKeeper LargeState() {
  DataKeeper state;
  GameDatabase& g = *state.gameDatabase;
  g.xp = 40000;
  g.increaseHash = "q83vEjRWeJA=q83vEjRWeJA=";
  // A fixed time instead of the current one keeps the state the same from run to run.
  g.lastSpinTime = DateTime::FromUtcTicks(638500000000000000);
  for (int i = 0; i < 100; ++i) g.skinPurchaseId.Add(i);
  for (int i = 0; i < 100; ++i) g.profilePicturePurchaseId.Add(i);
  PlayerActivityDatabase& a = *state.playerActivityDatabase;
  // Modes start at 1, and the values grow with the mode: mode 3 gets 33 kills and a score of 360.
  for (int mode = 1; mode <= 8; ++mode) {
    auto record = std::make_shared<ModeActivity>(static_cast<GameMode>(mode));
    record->kill = mode * 11;
    record->score = mode * 120;
    a.modeActivities.Add(record);
  }
  Text templates[12];
  // Twelve names serve 100 tasks, so each text recurs eight or nine times in the state; task 13
  // reuses template 1.
  for (int i = 0; i < 12; ++i) templates[i] = Text("task_template_" + std::to_string(i));
  for (int i = 0; i < 100; ++i)
    a.taskSaveData.Add({templates[i % 12], 10.0f + i, 5 + i, static_cast<TaskTypes>(i % 4),
                        static_cast<TaskMode>(i % 8), static_cast<float>(i * 3), 20.0f + i, 10 + i});
  // Persian letters take two bytes each in UTF-8, so the name exercises text beyond ASCII.
  state.profile->playerName = "مار طلایی";
  state.profile->coin = 123456;
  return state;
}

void BM_EncodeLargeState(benchmark::State& state) {
  DataKeeper data = LargeState();
  save_file::SaveFileWriter writer(save_file::kDefaultLibraryName);
  // One write before the watch starts keeps the writer's first-use allocations out of the count.
  writer.Write(data);
  bench::AllocationWatch watch;
  for (auto _ : state) benchmark::DoNotOptimize(writer.Write(data).data());
  state.counters["bytes"] = static_cast<double>(writer.Write(data).size());
  // kAvgIterations divides the total by the iteration count: 3000 allocations over 1000 iterations
  // are reported as 3.
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(watch.count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EncodeLargeState)->Unit(benchmark::kMicrosecond);

void BM_DecodeLargeState(benchmark::State& state) {
  save_file::SaveFileWriter writer(save_file::kDefaultLibraryName);
  std::vector<uint8_t> bytes = writer.Write(LargeState());
  for (auto _ : state) {
    // The result lives inside the loop body, so the time includes destroying the decoded state as
    // well as building it.
    save_file::ReadResult read = save_file::ReadSaveFile(bytes);
    if (!read.ok) state.SkipWithError(read.error.c_str());
    benchmark::DoNotOptimize(read.state.gameDatabase.get());
  }
}
BENCHMARK(BM_DecodeLargeState)->Unit(benchmark::kMicrosecond);

void BM_EncodeAndDecodeLargeState(benchmark::State& state) {
  DataKeeper data = LargeState();
  save_file::SaveFileWriter writer(save_file::kDefaultLibraryName);
  for (auto _ : state) {
    // The encoded bytes go straight to the reader, with one writer reused throughout; building the
    // state stays outside the timing.
    save_file::ReadResult read = save_file::ReadSaveFile(writer.Write(data));
    benchmark::DoNotOptimize(read.ok);
  }
}
BENCHMARK(BM_EncodeAndDecodeLargeState)->Unit(benchmark::kMicrosecond);

// A save as the frame pays for it (the snapshot handed to the writer), and as the
// disk does: written to a temporary file, flushed, renamed over data.fun, the
// folder flushed.
void SaveLoop(benchmark::State& state, bool toDisk) {
  engine::Log::SetEchoToStandardError(false);
  char pattern[] = "/tmp/save-bench-XXXXXX";
  std::string directory = ::mkdtemp(pattern);
  engine::DataDirectory::SetOverride(directory);
  {
    engine::Engine engine;
    SaveSystem& save = SaveSystem::Instance();
    save.gameData().SetDataKeeper(LargeState());
    for (auto _ : state)
      if (!save.Save() || (toDisk && !save.WaitForSaves())) state.SkipWithError("save failed");
    save.WaitForSaves();
  }
  std::filesystem::remove_all(directory);
}

void BM_SaveOnTheFrame(benchmark::State& state) { SaveLoop(state, false); }
BENCHMARK(BM_SaveOnTheFrame)->Unit(benchmark::kMicrosecond);

void BM_FullSave(benchmark::State& state) { SaveLoop(state, true); }
BENCHMARK(BM_FullSave)->Unit(benchmark::kMicrosecond);

}  // namespace
