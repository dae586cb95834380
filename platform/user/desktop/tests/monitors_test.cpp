// The monitor calls over the monitors the host reports.
#include "platform/user/desktop/monitors.h"

#include "platform/gdi/png_file.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/tests/scratch_drive.h"
#include "platform/user/desktop/desktop.h"
#include "platform/user/tests/user_fixture.h"

namespace user::testing {
namespace {

// Feeds made-up host monitors to setHostMonitors and checks what the calls report. SetUp gives the
// screen a known 640 x 480, which is what counts while no monitors are set, and lets the messages
// of that resize drain.
class Monitors : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    gdi::Screen::system().resize(640, 480);
    runUntilIdle();
  }
  static HostMonitor monitor(const char* name, int left, int top, int width, int height, bool primary = false) {
    HostMonitor m;
    m.name = name;
    // The system's rectangle holds 16-bit coordinates, so right and bottom stop at 32767, while
    // `host` keeps the full size. A monitor at 5000 that is 30000 wide ends at 32767 instead of
    // 35000.
    m.rect = RECT{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                  static_cast<std::int16_t>(std::min(32767, left + width)),
                  static_cast<std::int16_t>(std::min(32767, top + height))};
    m.host = HostArea{left, top, width, height};
    m.primary = primary;
    return m;
  }
  struct Seen {
    RECT rect;
    bool primary;
  };
  // The rectangles as the callback gets them, already cut to `clip`, in the order of the calls.
  static std::vector<Seen> enumerated(const RECT* clip = nullptr) {
    std::vector<Seen> seen;
    EnumDisplayMonitors(
        0, clip,
        [](HMONITOR h, HDC, RECT* r, LPARAM data) -> BOOL {
          MONITORINFO info;
          EXPECT_TRUE(GetMonitorInfo(h, &info));
          // The callback is a plain function pointer and can capture nothing, so the vector
          // travels through `data`.
          reinterpret_cast<std::vector<Seen>*>(data)->push_back({*r, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    return seen;
  }
};

TEST_F(Monitors, WithoutMonitorsTheWholeScreenIsTheOnePrimary) {
  // A list holding only a monitor of width 0 must act like an empty one, since that monitor is
  // dropped.
  for (auto given : {std::vector<HostMonitor>{}, std::vector<HostMonitor>{monitor("gone", 0, 0, 0, 600)}}) {
    setHostMonitors(given);
    std::vector<Seen> seen = enumerated();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].rect, (RECT{0, 0, 640, 480}));
    EXPECT_TRUE(seen[0].primary);
    // Even a lone monitor does not catch points outside it unless the flags ask for a default.
    EXPECT_EQ(MonitorFromPoint(POINT{5000, 5000}, MONITOR_DEFAULTTONULL), 0);
    EXPECT_EQ(MonitorFromPoint(POINT{5000, 5000}, MONITOR_DEFAULTTONEAREST), monitors()[0].handle);
  }
}

// Primary first, whatever order the host gave; a 1x1 monitor and one too wide
// for the system's coordinates are monitors too; empty ones are left out.
TEST_F(Monitors, ThePrimaryComesFirstAndEachPointFindsItsMonitor) {
  // The primary stands second here, so the expected order is main, left, tall, wide; the indices
  // in the cases below follow it.
  setHostMonitors({monitor("left", -1, 0, 1, 1), monitor("main", 0, 0, 800, 600, true), monitor("empty", 900, 0, 0, 0),
                   monitor("tall", 800, 0, 600, 800), monitor("wide", 5000, 0, 30000, 1000)});
  std::vector<MonitorEntry> all = monitors();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].monitor.name, "main");
  // The system's rectangle is cut at 32767, but the host's width below must survive whole.
  EXPECT_EQ(all[3].monitor.rect, (RECT{5000, 0, 32767, 1000}));
  EXPECT_EQ(all[3].monitor.host.width, 30000);
  std::vector<Seen> seen = enumerated();
  EXPECT_TRUE(seen[0].primary);
  EXPECT_FALSE(seen[1].primary);
  struct Case {
    POINT at;
    DWORD flags;
    int monitor;  // index in `all`, -1 for none
  } cases[] = {
      {{10, 10}, MONITOR_DEFAULTTONULL, 0},      {{-1, 0}, MONITOR_DEFAULTTONULL, 1},
      {{800, 799}, MONITOR_DEFAULTTONULL, 2},    {{850, 900}, MONITOR_DEFAULTTONULL, -1},
      {{850, 900}, MONITOR_DEFAULTTOPRIMARY, 0}, {{850, 900}, MONITOR_DEFAULTTONEAREST, 2},
      {{20000, 500}, MONITOR_DEFAULTTONULL, 3},  {{-300, 300}, MONITOR_DEFAULTTONEAREST, 0},
  };
  // (800, 799) is on main's excluded right edge and so belongs to "tall". (850, 900) is on none;
  // it lies 100 from "tall" and 350 from "main", so nearest gives "tall". (-300, 300) is 300 from
  // "main" but 299 + 299 from the single pixel of "left".
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y << " flags " << c.flags);
    EXPECT_EQ(MonitorFromPoint(c.at, c.flags), c.monitor < 0 ? 0 : all[static_cast<std::size_t>(c.monitor)].handle);
  }
  // A window lies on the monitor holding the larger part of it.
  HWND w = create("w", WS_POPUP | WS_VISIBLE, 700, 100, 300, 100);
  // The window spans 700..1000: 100 x 100 of it lies on "main", 200 x 100 on "tall".
  EXPECT_EQ(MonitorFromWindow(w, MONITOR_DEFAULTTONULL), all[2].handle);
  // Now it spans 600..900 and the shares are reversed.
  SetWindowPos(w, 0, 600, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(MonitorFromWindow(w, MONITOR_DEFAULTTONULL), all[0].handle);
  // The clip cuts what is enumerated.
  RECT right{790, 0, 1000, 10};
  // The clip straddles the edge at 800, so two monitors are reported, each with only its own part
  // of the clip; the rest do not meet it.
  seen = enumerated(&right);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].rect, (RECT{790, 0, 800, 10}));
  EXPECT_EQ(seen[1].rect, (RECT{800, 0, 1000, 10}));
  MONITORINFO tooSmall;
  // Too small for the structure, so the call must refuse although the handle is valid.
  tooSmall.cbSize = 4;
  EXPECT_FALSE(GetMonitorInfo(all[0].handle, &tooSmall));
}

TEST_F(Monitors, AChangeIsPostedToTheTopWindowsOnceAndMonitorsKeepTheirHandles) {
  HWND top = create("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100);
  HWND child = create("child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top);
  setHostMonitors({monitor("a", 0, 0, 800, 600, true)});
  const HMONITOR a = monitors()[0].handle;
  // Drains and forgets the message for the first list, so that the counts below start at zero.
  runUntilIdle();
  log.clear();
  setHostMonitors({monitor("a", 0, 0, 800, 600, true), monitor("b", 800, 0, 600, 800)});
  const HMONITOR b = monitors()[1].handle;
  // The same list again: it must post nothing, which leaves one message for the two calls.
  setHostMonitors({monitor("a", 0, 0, 800, 600, true), monitor("b", 800, 0, 600, 800)});
  runUntilIdle();
  EXPECT_EQ(messagesOf(top, {WM_DISPLAYCHANGE}).size(), 1u);
  // Only the desktop's direct children are told, and this window belongs to `top`.
  EXPECT_TRUE(messagesOf(child, {WM_DISPLAYCHANGE}).empty());
  EXPECT_EQ(monitors()[0].handle, a);
  // Turned round, the same monitor; unplugged and back, another.
  setHostMonitors({monitor("a", 0, 0, 800, 600, true), monitor("b", 800, 0, 800, 600)});
  // The rectangle changed, but the name still matches, so the handle stays.
  EXPECT_EQ(monitors()[1].handle, b);
  setHostMonitors({monitor("a", 0, 0, 800, 600, true)});
  MONITORINFO info;
  // The handle is dead as soon as its monitor has left the list.
  EXPECT_FALSE(GetMonitorInfo(b, &info));
  setHostMonitors({monitor("a", 0, 0, 800, 600, true), monitor("b", 800, 0, 800, 600)});
  // The list before this one had no "b" to take the handle from.
  EXPECT_NE(monitors()[1].handle, b);
  runUntilIdle();
  // The log was not cleared since the first count: "b" added, turned, removed and added again make
  // four.
  EXPECT_EQ(messagesOf(top, {WM_DISPLAYCHANGE}).size(), 4u);
}

// Another monitor's own wallpaper is read as any picture the system reads (here
// a PNG), and as far as that monitor shows it: filled, reduced to about its
// size; centred, the part it holds.
TEST_F(Monitors, AnotherMonitorsPictureIsReadInAnyFormatAsFarAsItShows) {
  kernel::testing::ScratchDrive drive;
  // One colour throughout, so neither reducing nor cutting can alter the pixel checked at the end.
  gdi::Surface photo(1200, 1600, 0x204060);
  ASSERT_TRUE(gdi::writePng(photo, drive.host("PHOTO.PNG")));
  setHostMonitors({monitor("main", 0, 0, 640, 480, true), monitor("side", 640, 0, 300, 400)});
  std::vector<WallpaperChange> told;
  setWallpaperWatcher([&](const WallpaperChange& c) {
    WallpaperChange kept = c;
    told.push_back(kept);
  });
  struct Case {
    const char* style;
    // The side monitor's size, which both styles should come down to: "10" reduces the whole
    // picture to it, "0" cuts that much from the middle.
    int width, height;
  } cases[] = {{"10", 300, 400}, {"0", 300, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    // Tiling has to be off, or it would override the style. Both values must be written before the
    // wallpaper is set, because the mode is read from the profile at that moment.
    WriteProfileString("Desktop", "TileWallpaper", "0");
    WriteProfileString("Desktop", "WallpaperStyle", c.style);
    told.clear();
    ASSERT_TRUE(SetMonitorWallpaper(monitors()[1].handle, "c:\\photo.png", 0));
    // Setting the wallpaper only marks the change as due; this call delivers it.
    tellWallpaperWatcher();
    ASSERT_EQ(told.size(), 1u);
    // The change lists the primary too, so the side monitor's picture is at index 1.
    ASSERT_EQ(told[0].monitors.size(), 2u);
    const gdi::PictureRows& own = told[0].monitors[1].picture;
    ASSERT_TRUE(own);
    EXPECT_GE(own.width(), c.width);
    // The bounds leave room for a reader that reduces only roughly, but rule out the full 1200 x
    // 1600.
    EXPECT_LT(own.width(), 2 * c.width);
    EXPECT_GE(own.height(), c.height);
    EXPECT_LT(own.height(), 2 * c.height);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(own.width()));
    own.readRow(own.height() / 2, row.data());
    EXPECT_EQ(row[row.size() / 2], 0x204060u);
  }
  // The watcher refers to the local `told`, so it must not outlive this test.
  setWallpaperWatcher({});
}

}  // namespace
}  // namespace user::testing
