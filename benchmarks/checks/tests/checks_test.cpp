#include <gtest/gtest.h>

#include "benchmarks/checks/effect.h"
#include "benchmarks/checks/rounds.h"

namespace bench {
namespace {

TEST(BenchRounds, AFigureWithAMissingRoundIsNotReportedAndSaysWhich) {
  Samples samples;
  samples.expect("window_tiled", 3);
  samples.expect("feh_ms", 2);
  samples.addPrinted("sample window_tiled 2.0\nnoise\nsample window_tiled 4.0\nsample feh_ms 30\nsample feh_ms 10\n");
  try {
    samples.medianOf("window_tiled");
    FAIL() << "a median of a partial set";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "window_tiled: 2 of 3 rounds");
  }
  EXPECT_EQ(samples.shortfalls(), std::vector<std::string>{"window_tiled: 2 of 3 rounds"});
  EXPECT_DOUBLE_EQ(samples.medianOf("feh_ms"), 20);

  samples.add("window_tiled", 3.0);
  EXPECT_TRUE(samples.shortfalls().empty());
  EXPECT_DOUBLE_EQ(samples.medianOf("window_tiled"), 3.0);
}

TEST(BenchRounds, ExpectedRoundsAddUpOverRunsAndAnAbsentSeriesFallsShort) {
  Samples samples;
  for (int run = 0; run < 3; ++run) samples.expect("first_frame", 1);
  samples.add("first_frame", 40);
  samples.add("first_frame", 41);
  EXPECT_EQ(samples.shortfalls(), std::vector<std::string>{"first_frame: 2 of 3 rounds"});
  samples.expect("never", 1);
  EXPECT_THROW(samples.of("never"), std::runtime_error);
  EXPECT_EQ(samples.shortfalls().size(), 2u);
}

// A clock that moves 1 ms at each reading, and pixels that change after `changesAt` reads.
struct FakeScreen {
  double now = 0;
  int reads = 0, changesAt = -1;
  Watch watch() {
    return {[this] {
              return ++reads, Pixels{changesAt >= 0 && reads > changesAt ? 2u : 1u, 1u};
            },
            [this] { return now += 1; }};
  }
};

TEST(BenchEffect, PixelsThatNeverChangeGiveNoSampleAndDropTheReference) {
  FakeScreen screen;  // a root that does not change, as a tool that sets nothing leaves it
  Reference tool("feh");
  tool.round(timeToPixels(screen.watch(), {2, 1}, 0, 50));
  // Given up at the bound, not long after it.
  EXPECT_GE(screen.now, 50);
  EXPECT_LE(screen.now, 52);
  tool.round(12.0);
  EXPECT_TRUE(tool.counted().empty());
  EXPECT_EQ(tool.dropped(), "feh: dropped, its pixels did not change in 1 of 2 rounds");
}

TEST(BenchEffect, TheTimeRunsToThePixelsSeen) {
  FakeScreen screen;
  screen.changesAt = 4;
  std::optional<double> ms = timeToPixels(screen.watch(), {2, 1}, 0, 1000);
  ASSERT_TRUE(ms);
  EXPECT_EQ(screen.reads, 5);
  // Five readings of the clock before the reads and one after the read that saw them.
  EXPECT_DOUBLE_EQ(*ms, 6);
  Reference tool("hsetroot");
  tool.round(ms);
  EXPECT_EQ(tool.counted(), std::vector<double>{*ms});
  EXPECT_EQ(tool.dropped(), "");
}

TEST(BenchEffect, DifferingPixelsCountLengthsToo) {
  EXPECT_EQ(differingPixels({1, 2, 3}, {1, 0, 3}), 1u);
  EXPECT_EQ(differingPixels({1}, {1, 5, 6}), 2u);
}

}  // namespace
}  // namespace bench
