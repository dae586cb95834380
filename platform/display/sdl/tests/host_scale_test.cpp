// The scale taken from what the host says of its desktop.
#include <gtest/gtest.h>

#include "platform/display/sdl/host_scale.h"

namespace display {
namespace {

TEST(HostScale, GdkScaleThenXftDpiThenTheMonitorsSize) {
  struct Case {
    HostScaleHints hints;
    int scale;
  } cases[] = {
      {{}, 1},
      {{std::nullopt, 192.0, std::nullopt}, 2},
      {{std::nullopt, 96.0, 200.0}, 1},  // Xft.dpi before the monitor
      {{std::nullopt, 144.0, std::nullopt}, 2},
      {{std::nullopt, 120.0, std::nullopt}, 1},
      {{std::nullopt, 288.0, std::nullopt}, 3},
      {{std::nullopt, 2000.0, std::nullopt}, 8},
      {{std::string("2"), 96.0, std::nullopt}, 2},  // GDK_SCALE before Xft.dpi
      {{std::string("1"), 192.0, std::nullopt}, 1},
      {{std::string("1.5"), 192.0, std::nullopt}, 2},  // not a whole number: passed over
      {{std::string("0"), std::nullopt, std::nullopt}, 1},
      {{std::string("9"), std::nullopt, std::nullopt}, 1},
      {{std::string(""), std::nullopt, 192.0}, 2},
      {{std::nullopt, std::nullopt, 180.0}, 1},  // the monitor's size rounds down
      {{std::nullopt, std::nullopt, 290.0}, 3},
      {{std::nullopt, std::nullopt, 5000.0}, 1},  // a size no monitor has
      {{std::nullopt, 0.0, 192.0}, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(scaleFromHints(c.hints), c.scale) << c.hints.gdkScale.value_or("-") << " " << c.hints.xftDpi.value_or(-1)
                                                << " " << c.hints.monitorDpi.value_or(-1);
}

TEST(HostScale, FittingIsTheLargestUpToTheWantedOneThatFitsTheDisplay) {
  struct Case {
    int wanted, screenW, screenH, displayW, displayH, scale;
  } cases[] = {
      {2, 1024, 768, 1600, 1200, 1},  // 2048x1536 would leave the display
      {2, 640, 480, 1600, 1200, 2},  {8, 640, 480, 1600, 1200, 2},
      {3, 640, 480, 1920, 1440, 3},  {2, 800, 600, 1600, 1199, 1},  // one pixel short in height
      {1, 1024, 768, 800, 600, 1},                                  // never below 1
  };
  for (const Case& c : cases)
    EXPECT_EQ(fittingScale(c.wanted, c.screenW, c.screenH, c.displayW, c.displayH), c.scale)
        << c.wanted << " " << c.screenW << "x" << c.screenH << " on " << c.displayW << "x" << c.displayH;
}

}  // namespace
}  // namespace display
