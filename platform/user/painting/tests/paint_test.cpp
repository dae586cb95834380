/*
 * Checks painting end to end: real windows are created on the test screen, runUntilIdle lets
 * pending paints happen, and the tests then read pixels or recorded rcPaint rectangles. A window
 * with a PaintRecorder paints itself red, while one without a handler shows the white class brush
 * from the fixture. Recorders are attached or cleared just before the step under test, so that
 * they hold only the paints it causes.
 */
#include "platform/gdi/bitmap_files.h"
#include "platform/gdi/gdi.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/tests/paint_recorder.h"
#include "platform/user/tests/user_fixture.h"

namespace user::testing {
namespace {

using Painting = UserTest;

// Pixels read as 0xRRGGBB, unlike COLORREF, which has red in the low byte. The values follow the
// default system colours: 192 is 0xC0 and 128 is 0x80.
constexpr std::uint32_t kDesktop = 0xC0C0C0;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kNavy = 0x000080;

TEST_F(Painting, WhatAWindowUncoversIsRepaintedBeneath) {
  HWND back = create("", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
  HWND front = create("", WS_POPUP | WS_VISIBLE, 150, 50, 100, 100);
  PaintRecorder backPaints;
  // Attached before the first runUntilIdle, so the window's initial paint is already red.
  handlers[back] = backPaints.handler();
  runUntilIdle();
  EXPECT_EQ(pixel(100, 100), 0xFF0000u);
  EXPECT_EQ(pixel(160, 60), kWhite);  // the front window's class brush
  EXPECT_EQ(pixel(300, 300), kDesktop);
  backPaints.painted.clear();

  SetWindowPos(front, 0, 400, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  runUntilIdle();
  // Only the part of the back window the front one covered: x 150..200, y 50..150.
  ASSERT_EQ(backPaints.painted.size(), 1u);
  EXPECT_EQ(backPaints.painted[0], (RECT{150, 50, 200, 150}));
  EXPECT_EQ(pixel(160, 60), 0xFF0000u);
  // x = 220 was under the front window (150..250) but is beyond the back window, which ends at
  // 200.
  EXPECT_EQ(pixel(220, 60), kDesktop);  // the desktop got its share
  EXPECT_EQ(pixel(410, 310), kWhite);

  backPaints.painted.clear();
  DestroyWindow(front);
  runUntilIdle();
  // The front window now lies clear of the back one, so destroying it damages only the desktop.
  EXPECT_TRUE(backPaints.painted.empty());
  EXPECT_EQ(pixel(410, 310), kDesktop);
}

TEST_F(Painting, DCsAreClippedToWhatTheWindowShows) {
  HWND parent = create("", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100);
  create("", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, parent);
  create("", WS_POPUP | WS_VISIBLE, 50, 50, 100, 100);  // in front
  runUntilIdle();
  HDC hdc = GetDC(parent);
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RECT all{0, 0, 100, 100};
  // The fill asks for the full client area, so only clipping can keep the child (10..30) and the
  // front window (from 50) white.
  FillRect(hdc, &all, black);
  ReleaseDC(parent, hdc);
  EXPECT_EQ(pixel(5, 5), 0u);
  EXPECT_EQ(pixel(15, 15), kWhite);  // the child is clipped out
  EXPECT_EQ(pixel(60, 60), kWhite);  // so is the window in front
}

TEST_F(Painting, ScrollWindowMovesThePixelsAndRepaintsTheUncoveredStrip) {
  HWND w = create("", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40);
  runUntilIdle();
  HDC hdc = GetDC(w);
  RECT band{0, 10, 40, 20};
  FillRect(hdc, &band, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(w, hdc);
  PaintRecorder paints;
  handlers[w] = paints.handler();
  ScrollWindow(w, 0, -5, nullptr, nullptr);
  // Read before runUntilIdle: the scroll itself moves the pixels. The band at rows 10..20 is now
  // at 5..15, and row 17 holds what was in row 22.
  EXPECT_EQ(pixel(20, 7), 0u);  // the band moved up by five
  EXPECT_EQ(pixel(20, 17), kWhite);
  runUntilIdle();
  ASSERT_EQ(paints.painted.size(), 1u);
  EXPECT_EQ(paints.painted[0], (RECT{0, 35, 40, 40}));
}

TEST_F(Painting, TheFrameShowsWhetherTheWindowIsActive) {
  create("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
  runUntilIdle();
  // 4 + 5 = 9, a row inside the caption, below the top frame.
  int captionY = GetSystemMetrics(SM_CXFRAME) + 5;
  EXPECT_EQ(pixel(100, captionY), kNavy);
  create("b", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 100, 100);
  // Creating the second window makes it the active one, so the first caption turns to the inactive
  // colour.
  runUntilIdle();
  EXPECT_EQ(pixel(100, captionY), kWhite);
  EXPECT_EQ(pixel(0, 50), 0u);  // the outer frame line
}

TEST_F(Painting, MinimisedWindowsShowTheirTitleBeneathTheIcon) {
  HWND w = create("Tessivo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
  ShowWindow(w, SW_SHOWMINIMIZED);
  runUntilIdle();
  RECT r;
  GetWindowRect(w, &r);
  // The icon sits in the bottom row of the screen: 480 - 72 = 408.
  EXPECT_GE(r.top, 480 - GetSystemMetrics(SM_CYICONSPACING));
  // The active icon's title sits on a caption-coloured band, centred below it.
  int cx = (r.left + r.right) / 2;
  EXPECT_EQ(pixel(cx, r.bottom + 3), kNavy);
  EXPECT_EQ(pixel(cx, r.top - 2), kDesktop);
  SetActiveWindow(create("other", WS_OVERLAPPED | WS_VISIBLE, 300, 0, 100, 100));
  runUntilIdle();
  EXPECT_NE(pixel(cx, r.bottom + 3), kNavy);
}

TEST_F(Painting, AMinimisedWindowWithChildrenStillShowsItsIcon) {
  HWND w = create("Tessivo", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 200, 100);
  // The child covers the place of the icon, so clipping children would leave nothing of it to see.
  create("child", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, w);
  ShowWindow(w, SW_SHOWMINIMIZED);
  runUntilIdle();
  RECT r;
  GetWindowRect(w, &r);
  int drawn = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) drawn += pixel(x, y) != kDesktop;
  // A quarter is enough to show that an icon was drawn; its exact shape is not tested.
  EXPECT_GT(drawn, (r.right - r.left) * (r.bottom - r.top) / 4);

  // The class's own icon is drawn whole over the children's places too.
  gdi::Surface red(32, 32, 0xFF0000);
  // The black mask makes the icon opaque, so all 32 x 32 = 1024 pixels must come out red.
  SetClassWord(w, GCW_HICON, gdi::createIcon(red, gdi::Surface(32, 32, gdi::kBlackPixel)));
  InvalidateRect(w, nullptr, TRUE);
  runUntilIdle();
  int iconPixels = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) iconPixels += pixel(x, y) == 0xFF0000;
  EXPECT_EQ(iconPixels, 32 * 32);
}

}  // namespace
}  // namespace user::testing
