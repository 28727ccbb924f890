#pragma once
// The profile that --stats prints: mean, 99th percentile and maximum of the frame
// time, in total, for the game's logic (everything but drawing), and per phase.

#include <array>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace app {

class FrameStatsRecorder {
 public:
  explicit FrameStatsRecorder(size_t expectedFrames = 0);
  void Add(const engine::FrameStats& frame);
  size_t frames() const { return total_.size(); }
  // A few lines of milliseconds, one row per measure.
  std::string Report() const;

  struct Summary {
    double mean = 0, p99 = 0, max = 0;  // seconds
  };
  static Summary Summarize(std::vector<double> samples);

 private:
  static constexpr std::array<engine::FramePhase, 5> kShown = {
      engine::FramePhase::Physics, engine::FramePhase::Updates, engine::FramePhase::Routines,
      engine::FramePhase::LateUpdates, engine::FramePhase::Render};
  std::vector<double> total_;
  std::vector<double> logic_;
  std::array<std::vector<double>, kShown.size()> phases_;
};

}  // namespace app
