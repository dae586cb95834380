#include <dlfcn.h>

#include "controls/pushbar/tests/pushbar_fixture.h"
#include "platform/user/input/input.h"

namespace pushbar::testing {
namespace {

constexpr std::uint32_t kPaleYellow = 0xFFFFC0;

class CaptionTest : public PushBarTest {
 protected:
  static HWND box() { return FindWindow("ToolBoxCaption", nullptr); }
  static RECT boxRect() {
    RECT r{};
    if (box()) GetWindowRect(box(), &r);
    return r;
  }
  // The cursor to (x, y) of the control's window.
  static POINT hover(const CustomControl& c, int x = 5, int y = 5) {
    RECT r = screenRectOf(c);
    POINT p{static_cast<std::int16_t>(r.left + x), static_cast<std::int16_t>(r.top + y)};
    robot::move(p.x, p.y);
    robot::runUntilIdle();
    return p;
  }
  static void delays(CustomControl& c, int fast, int normal) {
    c.set("DelayFast", fast);
    c.set("Delay", normal);
  }
};

TEST_F(CaptionTest, ShowsAfterTheDelayFromEnteringWhereverTheCursorMoves) {
  ToolForm form;
  form.Show();
  delays(form.cmdOpen, 1000, 1000);
  hover(form.cmdOpen, 5, 5);
  robot::advanceClock(500);
  hover(form.cmdOpen, 20, 10);
  robot::advanceClock(499);
  EXPECT_EQ(box(), 0);
  robot::advanceClock(1);
  ASSERT_NE(box(), 0);
  // Below the cursor as it was at the tick, framed, in the control's colour, on top and never active.
  RECT r = boxRect();
  RECT control = screenRectOf(form.cmdOpen);
  EXPECT_EQ(r.left, control.left + 20);
  EXPECT_EQ(r.top, control.top + 10 + 20);
  EXPECT_GT(r.right - r.left, 4);
  EXPECT_EQ(screenPixel(r.left + 1, r.top + 1), kPaleYellow);
  EXPECT_EQ(screenPixel(r.left, r.top), 0u);  // the border
  int ink = 0;                                // the text, in black
  for (int y = r.top + 1; y < r.bottom - 1; ++y)
    for (int x = r.left + 1; x < r.right - 1; ++x) ink += screenPixel(x, y) == 0;
  EXPECT_GT(ink, 10);
  EXPECT_NE(GetWindowLong(box(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_NE(GetActiveWindow(), box());
  EXPECT_EQ(GetActiveWindow(), form.hWnd());
  // Leaving the control removes it and lets the mouse go.
  robot::move(2, 2);
  robot::runUntilIdle();
  EXPECT_EQ(box(), 0);
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(CaptionTest, WithoutADelayItShowsAtTheFirstMove) {
  ToolForm form;
  form.Show();
  hover(form.cmdOpen);
  EXPECT_NE(box(), 0);
}

class CaptionDelayTest : public CaptionTest, public ::testing::WithParamInterface<std::uint32_t> {};

// The tick count at the start; the second makes the pauses cross its wrap.
INSTANTIATE_TEST_SUITE_P(Clock, CaptionDelayTest, ::testing::Values(100000u, 0xFFFFF000u));

TEST_P(CaptionDelayTest, DelayFastAfterFiveSecondsWithoutCaptionsDelayOtherwise) {
  kernel::Clock::system().useVirtual(GetParam());
  ToolForm form;
  form.Show();
  for (CustomControl* c : {&form.cmdOpen, &form.cmdInFrame}) delays(*c, 100, 1000);
  // The first caption: the system has run for more than 5 s.
  hover(form.cmdOpen);
  robot::advanceClock(100);
  ASSERT_NE(box(), 0);
  // Straight to the next button: Delay.
  hover(form.cmdInFrame);
  robot::advanceClock(100);
  EXPECT_EQ(box(), 0);
  robot::advanceClock(900);
  ASSERT_NE(box(), 0);
  robot::move(2, 2);
  robot::runUntilIdle();
  // A pause of exactly 5000 ms is not more than 5000: Delay still.
  robot::advanceClock(5000);
  hover(form.cmdOpen);
  robot::advanceClock(100);
  EXPECT_EQ(box(), 0);
  robot::advanceClock(900);
  ASSERT_NE(box(), 0);
  robot::move(2, 2);
  robot::runUntilIdle();
  // After a pause of more than 5000 ms: DelayFast again.
  robot::advanceClock(5001);
  hover(form.cmdOpen);
  robot::advanceClock(100);
  EXPECT_NE(box(), 0);
}

TEST_F(CaptionTest, SlidingAlongTheButtonsShowsEachOnesCaption) {
  ToolForm form;
  form.Show();
  // Push bars and an option bar, whichever library holds the capture when the cursor leaves.
  std::vector<CustomControl*> row{&form.cmdOpen, &form.cmdInFrame, &form.optRight,
                                  &form.cmdOpen, &form.optLeft,    &form.optRight};
  for (CustomControl* c : row) delays(*c, 1000, 1000);
  for (std::size_t i = 0; i < row.size(); ++i) {
    SCOPED_TRACE(i);
    POINT cursor = hover(*row[i], 6, 6);  // one move, straight from the last button
    robot::advanceClock(1500);
    ASSERT_NE(box(), 0);
    EXPECT_EQ(boxRect().left, cursor.x);
    robot::advanceClock(3000);
    EXPECT_NE(box(), 0);
  }
}

TEST_F(CaptionTest, EachLibraryKeepsItsOwnCaptionClass) {
  ToolForm form;
  form.Show();
  struct Library {
    const char* path;
    CustomControl* control;
    WORD style;
  };
  for (const Library& library :
       {Library{UVEKCMD_PATH, &form.cmdOpen, 0}, Library{UVEKOPT_PATH, &form.optOutside, CS_SAVEBITS}}) {
    SCOPED_TRACE(library.path);
    void* loaded = dlopen(library.path, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(loaded, nullptr);
    LONG ownProc = user::procToLong(reinterpret_cast<WNDPROC>(dlsym(loaded, "CAPTIONPROC")));
    dlclose(loaded);
    hover(*library.control);
    ASSERT_NE(box(), 0);
    EXPECT_EQ(GetClassWord(box(), GCW_STYLE), library.style);
    EXPECT_EQ(GetClassLong(box(), GCL_WNDPROC), ownProc);
    EXPECT_EQ(GetWindowLong(box(), GWL_WNDPROC), ownProc);
    robot::move(2, 2);
    robot::runUntilIdle();
    EXPECT_EQ(box(), 0);
  }
}

TEST_F(CaptionTest, ATickForAnotherControlReplacesTheCaption) {
  ToolForm form;
  form.Show();
  hover(form.cmdOpen);
  HWND first = box();
  ASSERT_NE(first, 0);
  // Without the capture the first push bar never sees the cursor leave: the
  // other's tick finds the first caption still up.
  ReleaseCapture();
  hover(form.cmdInFrame, 7, 7);
  ASSERT_NE(box(), 0);
  EXPECT_FALSE(IsWindow(first));
  RECT r = boxRect(), control = screenRectOf(form.cmdInFrame);
  EXPECT_EQ(r.left, control.left + 7);
}

TEST_F(CaptionTest, TheLeftButtonKeepsItAwayAndRemovesIt) {
  ToolForm form;
  form.Show();
  // The second press, beside the first, makes a quick double click: a press like any other.
  for (POINT press : {POINT{5, 5}, POINT{6, 6}}) {
    SCOPED_TRACE(press.x);
    hover(form.cmdOpen, press.x, press.y);
    ASSERT_NE(box(), 0);
    user::input::mouseButton(user::input::Button::Left, true);
    robot::runUntilIdle();
    EXPECT_EQ(box(), 0);
    hover(form.cmdOpen, press.x + 5, press.y + 5);
    EXPECT_EQ(box(), 0);
    user::input::mouseButton(user::input::Button::Left, false);
    robot::runUntilIdle();
    EXPECT_EQ(box(), 0);
  }
}

TEST_F(CaptionTest, LeavingLetsTheMouseGoWithShiftOrCtrlHeldButNotWithAButton) {
  ToolForm form;
  form.Show();
  for (WORD key : {VK_SHIFT, VK_CONTROL}) {
    SCOPED_TRACE(key);
    hover(form.cmdOpen);
    ASSERT_EQ(GetCapture(), form.cmdOpen.hWnd());
    user::input::key(key, true);
    robot::move(2, 2);
    robot::runUntilIdle();
    EXPECT_EQ(box(), 0);
    EXPECT_EQ(GetCapture(), 0);
    user::input::key(key, false);
    robot::runUntilIdle();
  }
  // A button held down on the push bar keeps the capture with the pressed button.
  hover(form.cmdOpen);
  user::input::mouseButton(user::input::Button::Left, true);
  robot::move(2, 2);
  robot::runUntilIdle();
  EXPECT_EQ(GetCapture(), form.cmdOpen.hWnd());
  user::input::mouseButton(user::input::Button::Left, false);
  robot::runUntilIdle();
}

TEST_F(CaptionTest, AnEmptyCaptionShowsNoBoxButHoldsTheMouseUntilItLeaves) {
  ToolForm form;
  form.cmdOpen.Caption = "";
  form.Show();
  hover(form.cmdOpen);
  EXPECT_EQ(box(), 0);
  EXPECT_EQ(GetCapture(), form.cmdOpen.hWnd());
  robot::move(2, 2);
  robot::runUntilIdle();
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(CaptionTest, KeptOnTheScreenOfSixHundredAndFortyPixels) {
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  ToolForm form;
  form.cmdOpen.Caption = "ファイルを開いて一覧に加える";
  form.Move(2100, 2700);  // the form's right edge on the screen's, its bottom on the screen's
  form.cmdOpen.Move(6600, 3750);
  form.Show();
  POINT cursor = hover(form.cmdOpen, 10, 5);
  ASSERT_NE(box(), 0);
  RECT r = boxRect();
  int width = r.right - r.left, height = r.bottom - r.top;
  ASSERT_GT(cursor.x + width, 640);
  EXPECT_EQ(r.left, 640 - width - 4);
  ASSERT_GT(cursor.y + height + 16, 480);
  EXPECT_EQ(r.top, cursor.y - height - 4);
  // Placed from the control, the box still goes above the cursor, not above the control.
  robot::move(2, 2);
  robot::runUntilIdle();
  form.cmdOpen.set("PopX", 1);
  form.cmdOpen.set("PopY", 40);
  cursor = hover(form.cmdOpen, 12, 6);
  ASSERT_NE(box(), 0);
  RECT control = screenRectOf(form.cmdOpen);
  r = boxRect();
  ASSERT_GT(control.left + 1 + width, 640);
  EXPECT_EQ(r.left, 640 - width - 4);
  ASSERT_GT(control.top + 40 + 16, 480);
  EXPECT_EQ(r.top, cursor.y - height - 4);
}

TEST_F(CaptionTest, PopXAndPopYPlaceItFromTheControl) {
  ToolForm form;
  form.Show();
  form.cmdOpen.set("PopY", 30);
  hover(form.cmdOpen, 17, 9);
  RECT r = boxRect(), control = screenRectOf(form.cmdOpen);
  EXPECT_EQ(r.left, control.left);
  EXPECT_EQ(r.top, control.top + 30);
}

TEST_F(CaptionTest, ParActiveWaitsForItsWindowToBeActive) {
  ToolForm form;
  form.Show();
  form.cmdOpen.set("ParActive", -1);
  HWND other = CreateWindow("STATIC", "other", WS_OVERLAPPED | WS_VISIBLE, 400, 400, 100, 50, 0, 0, 0, nullptr);
  SetActiveWindow(other);
  robot::runUntilIdle();
  SetCapture(form.cmdOpen.hWnd());
  hover(form.cmdOpen);
  EXPECT_EQ(box(), 0);
  EXPECT_EQ(GetCapture(), 0);
  SetActiveWindow(form.hWnd());
  hover(form.cmdOpen, 8, 8);
  EXPECT_NE(box(), 0);
}

TEST_F(CaptionTest, TheOtherLibraryClosesThisOnesCaptionAndStopsItsTimer) {
  ToolForm form;
  form.Show();
  delays(form.cmdOpen, 1000, 1000);
  hover(form.cmdOpen);
  robot::advanceClock(1000);
  ASSERT_NE(box(), 0);
  hover(form.cmdOpen, 9, 9);  // starts the push bar library's timer again
  ASSERT_EQ(GetCapture(), form.cmdOpen.hWnd());
  form.optOutside.set("Value", -1);  // the option bar library removes its caption
  EXPECT_EQ(box(), 0);
  EXPECT_EQ(GetCapture(), 0);
  robot::advanceClock(2000);
  EXPECT_EQ(box(), 0);
}

TEST_F(CaptionTest, ADestroyedControlTakesItsCaptionWithIt) {
  ToolForm form;
  form.Show();
  hover(form.cmdOpen);
  ASSERT_NE(box(), 0);
  form.cmdOpen.destroyWindow();
  EXPECT_EQ(box(), 0);
}

}  // namespace
}  // namespace pushbar::testing
