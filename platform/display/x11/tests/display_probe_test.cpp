// The check made before a display is opened: whether its server answers.
#include <gtest/gtest.h>
// After gtest: Xlib defines names gtest uses.
#include <X11/Xlib.h>

#include <string>

#include "platform/base/testing/host_programs.h"
#include "platform/display/x11/x_deadline.h"

namespace display {
namespace {

// Without -noreset a server starts again each time its last client leaves, and
// turns away the connections that come meanwhile: a display is still opened there.
TEST(DisplayProbe, AServerStartingAgainAfterItsLastClientLeftAnswers) {
  if (!base::testing::programExists("Xvfb")) GTEST_SKIP() << "Xvfb is missing";
  base::testing::Process server({"Xvfb", "-displayfd", "3", "-screen", "0", "320x200x24", "-nolisten", "tcp"}, {}, 3);
  const std::string name = ":" + server.firstLine();
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    Display* last = openDisplayWithin(name.c_str());
    ASSERT_NE(last, nullptr);
    XCloseDisplay(last);
  }
}

TEST(DisplayProbe, NothingListeningIsNoServer) {
  EXPECT_FALSE(AnsweringDisplay(":4095").answered());
  EXPECT_EQ(openDisplayWithin(":4095"), nullptr);
}

}  // namespace
}  // namespace display
