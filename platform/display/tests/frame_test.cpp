#include <gtest/gtest.h>

#include "platform/display/frame.h"
#include "platform/gdi/bitmap_files.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/screen.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/input.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/windows/window.h"

namespace display {
namespace {

constexpr std::uint32_t kGrey = 0x808080;

class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    gdi::Objects::system().reset();
    user::resetSystem();
    screen_ = gdi::Surface(64, 48, kGrey);
  }
  void pointerAt(int x, int y) {
    user::input::mouseMove(x, y);
    user::runUntilIdle();
  }
  gdi::Surface frame() {
    gdi::Surface out;
    composeFrame(screen_, out);
    return out;
  }
  gdi::Surface screen_;
};

TEST_F(Frame, ArrowTipSitsOnTheMouseAndTheScreenStaysUntouched) {
  pointerAt(10, 5);
  SetCursor(LoadCursor(0, IDC_ARROW));
  gdi::Surface f = frame();
  EXPECT_EQ(f.at(10, 5), gdi::kBlackPixel);
  EXPECT_EQ(f.at(11, 7), gdi::kWhitePixel);  // inside the arrow
  EXPECT_EQ(f.at(9, 5), kGrey);              // left of the tip
  EXPECT_EQ(f.at(40, 40), kGrey);
  for (std::uint32_t p : screen_.pixels) ASSERT_EQ(p, kGrey);
}

TEST_F(Frame, ShapesFollowTheCurrentCursorAndItsHotSpot) {
  pointerAt(30, 20);
  SetCursor(LoadCursor(0, IDC_WAIT));
  gdi::Surface wait = frame();
  // The hourglass is centred on the mouse: its top bar starts 7 left, 10 up.
  EXPECT_EQ(wait.at(23, 10), gdi::kBlackPixel);
  EXPECT_EQ(wait.at(30, 11), gdi::kWhitePixel);
  SetCursor(LoadCursor(0, IDC_NO));
  gdi::Surface no = frame();
  EXPECT_EQ(no.at(30, 20), gdi::kBlackPixel);  // the slash crosses the centre
  EXPECT_NE(no.at(30 - 11, 20), gdi::kBlackPixel);
  ShowCursor(FALSE);
  gdi::Surface hidden = frame();
  EXPECT_EQ(hidden.pixels, screen_.pixels);
}

TEST_F(Frame, IconCursorsDrawWithTheirMaskAndHotSpot) {
  // A drag icon: red where the mask is black, the screen where it is white.
  gdi::Surface color(32, 32, gdi::kBlackPixel), mask(32, 32, gdi::kWhitePixel);
  for (int y = 8; y < 24; ++y)
    for (int x = 8; x < 24; ++x) {
      color.at(x, y) = 0xFF0000;
      mask.at(x, y) = gdi::kBlackPixel;
    }
  HICON icon = gdi::createIcon(color, mask);
  ASSERT_NE(icon, 0);
  // Moving over a window sets its class cursor, so the drag's cursor is set after each move.
  HCURSOR dragCursor = user::cursorFromIcon(icon, POINT{16, 16});
  pointerAt(40, 30);
  SetCursor(dragCursor);
  gdi::Surface f = frame();
  EXPECT_EQ(f.at(40, 30), 0xFF0000u);
  EXPECT_EQ(f.at(40 - 8, 30 - 8), 0xFF0000u);
  EXPECT_EQ(f.at(40 - 9, 30 - 9), kGrey);
  // Clipped at the screen's edge without harm.
  pointerAt(63, 47);
  SetCursor(dragCursor);
  EXPECT_EQ(frame().at(63, 47), 0xFF0000u);
}

}  // namespace
}  // namespace display
