/*
 * Gathers frame times in seconds as parallel lists and reduces them only when the report is asked
 * for. Adding a frame appends one sample to each list, so all rows cover the same frames, and
 * milliseconds appear only in the printing.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace app {

FrameStatsRecorder::FrameStatsRecorder(size_t expectedFrames) {
  total_.reserve(expectedFrames);
  logic_.reserve(expectedFrames);
  for (auto& phase : phases_) phase.reserve(expectedFrames);
}

void FrameStatsRecorder::Add(const engine::FrameStats& frame) {
  total_.push_back(frame.totalSeconds);
  // Whatever isn't Render counts as logic, time outside the shown phases included: 16 ms in total
  // with 10 ms of Render gives 6 ms.
  logic_.push_back(frame.totalSeconds - frame.phaseSeconds[static_cast<size_t>(engine::FramePhase::Render)]);
  for (size_t i = 0; i < kShown.size(); ++i)
    phases_[i].push_back(frame.phaseSeconds[static_cast<size_t>(kShown[i])]);
}

// Takes a copy because it sorts; the recorded lists keep their frame order. No samples give zeros.
FrameStatsRecorder::Summary FrameStatsRecorder::Summarize(std::vector<double> samples) {
  Summary s;
  if (samples.empty()) return s;
  std::sort(samples.begin(), samples.end());
  s.mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
  // Nearest rank: the smallest sample with at least 99 % of the samples at or below it.
  size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(samples.size())));
  // Ranks count from 1: 150 samples give ceil(148.5) = 149, so index 148. Below 100 samples the
  // rank is the last one and p99 equals the maximum.
  s.p99 = samples[std::max<size_t>(rank, 1) - 1];
  s.max = samples.back();
  return s;
}

std::string FrameStatsRecorder::Report() const {
  std::string out;
  char line[160];
  std::snprintf(line, sizeof line, "frames: %zu\n%-14s %10s %10s %10s\n", total_.size(), "ms per frame", "mean",
                "p99", "max");
  out += line;
  auto row = [&](const char* name, const std::vector<double>& samples) {
    Summary s = Summarize(samples);
    std::snprintf(line, sizeof line, "%-14s %10.4f %10.4f %10.4f\n", name, s.mean * 1e3, s.p99 * 1e3, s.max * 1e3);
    out += line;
  };
  row("total", total_);
  row("logic", logic_);
  for (size_t i = 0; i < kShown.size(); ++i) row(engine::FramePhaseName(kShown[i]), phases_[i]);
  return out;
}

}  // namespace app
