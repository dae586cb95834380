// The timed change through frmMain's Timer1 on the virtual clock.
#include <cstdint>
#include <string>
#include <vector>

#include "app/settings/app_constants.h"
#include "app/settings/group_entry.h"
#include "app/wallpaper/auto_change.h"
#include "app/wallpaper/rotation.h"
#include "app/wallpaper/tests/wallpaper_fixture.h"
#include "platform/kernel/drives.h"
#include "platform/user/desktop/screen_saver.h"

namespace app::testing {
namespace {

constexpr std::uint32_t Minute = 60000;

class AutoChange : public WallpaperTest {
 protected:
  void SetUp() override {
    WallpaperTest::SetUp();
    setGroupLines({"[C]c:\\windows\\a.bmp", "[T]c:\\windows\\b.bmp", "[C]c:\\windows\\c.bmp"}, 0);
    AppSettings.EnvWPChangeFixedTime = FlagOn;
    AppSettings.EnvWPChangeFixedTimeTimeField = 3;
  }
  // The clock at `start`, Timer1 counting from there and the interval beginning now.
  void startAt(std::uint32_t start) {
    kernel::Clock::system().useVirtual(start);
    frmMain().Timer1.Enabled = false;
    frmMain().Timer1.Enabled = true;
    RestartChangeInterval();
  }
  int selection() const { return frmMain().lstGroupList.ListIndex; }
  // Runs `ticks` ticks of Timer1; the numbers (from 1) of the ticks that changed the selection.
  std::vector<int> ticksThatChanged(int ticks) {
    std::vector<int> changed;
    for (int tick = 1; tick <= ticks; ++tick) {
      int before = selection();
      robot::advanceClock(Minute);
      if (selection() != before) changed.push_back(tick);
    }
    return changed;
  }
};

TEST_F(AutoChange, MinutesSinceStartTruncateTowardZero) {
  struct Case {
    std::uint32_t tick;
    std::int32_t minute;
  } cases[] = {{0, 0},           {59999, 0},      {60000, 1},     {0x7FFFFFFF, 35791}, {0x80000000, -35791},
               {0xFFFF15A0, -1}, {0xFFFF15A1, 0}, {0xFFFFFFFF, 0}};
  for (const Case& c : cases) {
    kernel::Clock::system().useVirtual(c.tick);
    EXPECT_EQ(MinuteCount(), c.minute) << c.tick;
  }
}

TEST_F(AutoChange, ChangesEveryNMinutesAndRestartsTheInterval) {
  startAt(1000);
  EXPECT_EQ(ticksThatChanged(9), (std::vector<int>{3, 6, 9}));
  EXPECT_EQ(selection(), 0);
  EXPECT_EQ(wallpaper(), "c:\\windows\\a.bmp");
  EXPECT_EQ(LastChangeMinute, 9);
}

TEST_F(AutoChange, AnsweringNoStillRestartsTheInterval) {
  AppSettings.OtherMsgWPChange = FlagOn;
  startAt(1000);
  boxes.answer(No);
  EXPECT_EQ(ticksThatChanged(3), std::vector<int>{3});
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "壁紙を貼り付けますか？");
  EXPECT_EQ(wallpaper(), "");
  EXPECT_EQ(LastChangeMinute, 3);
}

TEST_F(AutoChange, TicksWhileAWallpaperQuestionWaitsForItsAnswerAskNothingMore) {
  AppSettings.OtherMsgWPChange = FlagOn;
  AppSettings.EnvWPChangeFixedTimeTimeField = 1;
  // Whose question it is: the timer's own, a manual next (Ctrl+N), the change at start-up.
  struct Case {
    const char* name;
    void (*ask)();
    std::int32_t lastChangeMinute;  // after the answer
  } cases[] = {
      {"timer", [] { robot::advanceClock(Minute); }, 6},
      {"manual", NextWallpaper, 0},
      {"start-up",
       [] {
         AppSettings.EnvWPChangeStart = FlagOn;
         ChangeAtStartup();
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setGroupLines({"[C]c:\\windows\\a.bmp", "[T]c:\\windows\\b.bmp", "[C]c:\\windows\\c.bmp"}, 0);
    startAt(1000);
    // The question is answered five minutes after it came up.
    int questions = 0, minutesWaited = 0;
    HWND seen = 0;
    user::setIdleHandler([&](std::int32_t) {
      HWND box = robot::messageBoxOnTop();
      if (!box) return;
      if (box != seen) ++questions;
      seen = box;
      if (minutesWaited < 5) {
        ++minutesWaited;
        robot::advanceClock(Minute);
        return;
      }
      robot::press(box, No);
    });
    c.ask();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(selection(), 1);
    EXPECT_EQ(LastChangeMinute, c.lastChangeMinute);
  }
}

TEST_F(AutoChange, NoChangeWhileAScreenSaverRuns) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "WindowsScreenSaverClass";
  ASSERT_NE(RegisterClass(&wc), 0);
  startAt(1000);
  ticksThatChanged(2);
  HWND saver = CreateWindow("WindowsScreenSaverClass", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0, 0, 0, nullptr);
  EXPECT_TRUE(ticksThatChanged(2).empty());
  EXPECT_EQ(LastChangeMinute, 0);
  DestroyWindow(saver);
  EXPECT_EQ(ticksThatChanged(1), std::vector<int>{1});
  EXPECT_EQ(LastChangeMinute, 5);
}

// The host's screen saver or lock screen, as the system reports it, counts as well.
TEST_F(AutoChange, NoChangeWhileTheHostsScreenSaverRuns) {
  bool running = true;
  user::setHostSaverCheck([&] { return running; });
  startAt(1000);
  EXPECT_TRUE(ticksThatChanged(3).empty());
  EXPECT_EQ(LastChangeMinute, 0);
  running = false;
  EXPECT_EQ(ticksThatChanged(1), std::vector<int>{1});
  user::setHostSaverCheck({});
}

TEST_F(AutoChange, WhileOffTheIntervalFollowsEveryTick) {
  AppSettings.EnvWPChangeFixedTime = FlagOff;
  startAt(1000);
  EXPECT_TRUE(ticksThatChanged(5).empty());
  EXPECT_EQ(LastChangeMinute, 5);
  // Switched on after the fifth tick: the first change comes N minutes later.
  AppSettings.EnvWPChangeFixedTime = FlagOn;
  EXPECT_EQ(ticksThatChanged(3), std::vector<int>{3});
}

TEST_F(AutoChange, KeepsComingWhenTheTickCountChangesSignAndWraps) {
  // Phases around the change of sign and the wrap, among them ones where a
  // circle one minute off would bring a change two minutes early.
  for (std::uint32_t start :
       {0x7FFFFFFFu - 10 * Minute, 0xFFFFFFFFu - 10 * Minute, 0x7FFFFFFFu - 1500, 0xFFFFFFFFu - 1500,
        0x7FFFFFFFu - 24000, 0xFFFFFFFFu - 24000, 0x7FFFFFFFu - 2 * Minute - 24000, 0xFFFFFFFFu - 2 * Minute - 24000}) {
    SCOPED_TRACE(start);
    setGroupLines({"[C]c:\\windows\\a.bmp", "[T]c:\\windows\\b.bmp", "[C]c:\\windows\\c.bmp"}, 0);
    startAt(start);
    std::vector<int> changed = ticksThatChanged(30);
    ASSERT_GE(changed.size(), 9u);
    int previous = 0;
    // Every N minutes, one minute off at most where the count turns.
    for (int tick : changed) {
      EXPECT_GE(tick - previous, 2);
      EXPECT_LE(tick - previous, 4);
      previous = tick;
    }
    EXPECT_GE(previous, 27);
  }
}

TEST_F(AutoChange, ADriveGoneWhileChangingUnattendedIsToldOnceUntilAChangeWorksAgain) {
  for (std::int16_t hints : {FlagOff, FlagOn}) {
    SCOPED_TRACE(hints);
    AppSettings.OtherMsgOther = hints;
    startAt(1000);
    kernel::Drives::system().map('C', host("GONE"));  // C:'s folder removed
    boxes.clear();
    boxes.answer(OK);
    EXPECT_EQ(ticksThatChanged(9).size(), 3u);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "壁紙ファイルのディレクトリが見つかりません. ");
    EXPECT_EQ(boxes.shown()[0].icon, MB_ICONEXCLAMATION);
    // Back again, the next change works; losing the drive again is told again.
    kernel::Drives::system().map('C', drive.root());
    ticksThatChanged(3);
    EXPECT_EQ(wallpaper(), ParseEntry(frmMain().lstGroupList.Text.get()).path);
    EXPECT_EQ(boxes.shown().size(), 1u);
  }
}

TEST_F(AutoChange, TheStartUpChangeIsTheEntryAfterTheLoadedSelection) {
  AppSettings.EnvWPChangeStart = FlagOff;
  ChangeAtStartup();
  EXPECT_EQ(selection(), 0);
  EXPECT_EQ(wallpaper(), "");
  AppSettings.EnvWPChangeStart = FlagOn;
  ChangeAtStartup();
  EXPECT_EQ(selection(), 1);
  EXPECT_EQ(wallpaper(), "c:\\windows\\b.bmp");
}

}  // namespace
}  // namespace app::testing
