#include "platform/boot/host_monitors.h"

#include <gtest/gtest.h>

namespace boot {
namespace {

// The primary's corner is the system's 0, 0, whichever comes first and
// wherever it lies; the scale divides; coordinates past 16 bits stop there.
TEST(HostMonitors, OnTheSystemsScreenFromThePrimarysCorner) {
  const std::vector<host_desktop::Monitor> host = {
      {-600, 100, 600, 800, "left", false}, {0, 0, 1920, 1080, "main", true}, {1920, 0, 30000, 1, "wide", false}};
  struct Case {
    int scale;
    std::vector<RECT> rects;
  } cases[] = {
      {1, {{-600, 100, 0, 900}, {0, 0, 1920, 1080}, {1920, 0, 31920, 1}}},
      {2, {{-300, 50, 0, 450}, {0, 0, 960, 540}, {960, 0, 15960, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    std::vector<user::HostMonitor> got = systemMonitors(host, c.scale);
    ASSERT_EQ(got.size(), 3u);
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].rect, c.rects[i]) << i;
      EXPECT_EQ(got[i].host.x, host[i].x);
      EXPECT_EQ(got[i].host.width, host[i].width);
      EXPECT_EQ(got[i].name, host[i].name);
      EXPECT_EQ(got[i].primary, i == 1);
    }
  }
  // Past the 16-bit coordinates, and no primary named: the first is.
  std::vector<user::HostMonitor> far = systemMonitors({{40000, 0, 800, 600, "", false}, {0, 0, 800, 600, "", false}},
                                                      1);
  EXPECT_TRUE(far[0].primary);
  EXPECT_EQ(far[1].rect, (RECT{-32768, 0, -32768, 600}));
  EXPECT_TRUE(systemMonitors({}, 1).empty());
}

}  // namespace
}  // namespace boot
