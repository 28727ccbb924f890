// The frame-time profile of --stats.

#include <gtest/gtest.h>

#include "app/frame_stats.h"

namespace {

// With samples of 1 to 200 ms the mean is 20100 / 200 = 100.5 ms, and the 99th percentile is the
// 198th value, since 0.99 * 200 = 198. No samples give 0 instead of a division by zero.
TEST(FrameStatsTest, MeanNinetyNinthPercentileAndMaximum) {
  std::vector<double> samples;
  for (int i = 1; i <= 200; ++i) samples.push_back(i * 1e-3);
  auto s = app::FrameStatsRecorder::Summarize(samples);
  EXPECT_NEAR(s.mean, 100.5e-3, 1e-12);
  EXPECT_DOUBLE_EQ(s.p99, 198e-3);
  EXPECT_DOUBLE_EQ(s.max, 200e-3);
  EXPECT_EQ(app::FrameStatsRecorder::Summarize({}).max, 0.0);
}

TEST(FrameStatsTest, ReportSplitsLogicFromDrawing) {
  app::FrameStatsRecorder recorder;
  engine::FrameStats frame;
  frame.phaseSeconds[static_cast<size_t>(engine::FramePhase::Physics)] = 0.001;
  frame.phaseSeconds[static_cast<size_t>(engine::FramePhase::Render)] = 0.004;
  frame.totalSeconds = 0.006;
  recorder.Add(frame);
  std::string report = recorder.Report();
  for (const char* row : {"total", "logic", "physics", "updates", "routines", "after-updates", "drawing"})
    EXPECT_NE(report.find(row), std::string::npos) << row;
  // Logic is the total minus drawing: 6 - 4 = 2 ms. The blanks count, so changing a column width
  // breaks this check.
  EXPECT_NE(report.find("logic              2.0000"), std::string::npos) << report;
}

}  // namespace
