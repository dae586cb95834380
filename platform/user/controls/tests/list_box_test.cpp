/*
 * Exercises list boxes through messages, mouse and keyboard: contents and searches, directory
 * listings, notifications, and the scroll bar drawn in the window's frame. The lists are children
 * of the fixture's top window, whose log supplies the notification counts. Where a test depends on
 * how many lines show, the box is sized from its own item height rather than in fixed pixels. The
 * last two tests compute the bar in window coordinates and add the window's screen origin to aim
 * the pointer or read a pixel.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/base/testing/temp_dir.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/tasks.h"
#include "platform/user/controls/scroll_bar.h"
#include "platform/user/controls/tests/controls_fixture.h"

namespace user::testing {
namespace {

class ListBoxTest : public ControlsTest {
 protected:
  HWND list(DWORD style, int height = 100) { return child("LISTBOX", "", style | WS_BORDER, 10, 10, 150, height, 30); }
  // LB_GETTEXT takes no buffer size, so the strings of a test must fit in 256 bytes with their
  // terminator.
  static std::vector<std::string> lines(HWND lb) {
    std::vector<std::string> out;
    int n = static_cast<int>(SendMessage(lb, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char buffer[256] = {};
      SendMessage(lb, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
      out.emplace_back(buffer);
    }
    return out;
  }
  static LRESULT add(HWND lb, const char* s) { return SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s)); }
  int itemHeight(HWND lb) { return static_cast<int>(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0)); }
  // Lines "0" to "19" in a list with a bar, five of them shown.
  HWND scrollingList() {
    // Made with height 0 first, because the item height is asked of the existing window. The 2
    // added pixels are the border above and below, so exactly five lines fit and the top line
    // ranges from 0 to 15.
    HWND lb = list(WS_VSCROLL, 0);
    MoveWindow(lb, 10, 10, 150, 5 * itemHeight(lb) + 2, TRUE);
    for (int i = 0; i < 20; ++i) add(lb, std::to_string(i).c_str());
    return lb;
  }
};

TEST_F(ListBoxTest, StringsSortedAndUnsortedWithTheirSearchesAndSelection) {
  HWND sorted = list(LBS_SORT);
  // Each return value is the index at that moment: "Apple" goes in front of "pear", and "banana"
  // then lands between them at 1.
  EXPECT_EQ(add(sorted, "pear"), 0);
  EXPECT_EQ(add(sorted, "Apple"), 0);
  EXPECT_EQ(add(sorted, "banana"), 1);
  EXPECT_EQ(lines(sorted), (std::vector<std::string>{"Apple", "banana", "pear"}));

  HWND plain = list(0);
  add(plain, "one");
  add(plain, "three");
  EXPECT_EQ(SendMessage(plain, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("two")), 1);
  // Index -1 appends, while 9 lies beyond the four lines and adds nothing.
  EXPECT_EQ(SendMessage(plain, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("four")), 3);
  EXPECT_EQ(SendMessage(plain, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")), LB_ERR);
  EXPECT_EQ(lines(plain), (std::vector<std::string>{"one", "two", "three", "four"}));

  EXPECT_EQ(SendMessage(plain, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("T")), 1);
  // The search begins after the given index, so from 1, which holds "two", the next match is
  // "three" at 2; -1 searches from the first line.
  EXPECT_EQ(SendMessage(plain, LB_FINDSTRING, 1, reinterpret_cast<LPARAM>("t")), 2);
  EXPECT_EQ(SendMessage(plain, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("THREE")), 2);
  EXPECT_EQ(SendMessage(plain, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("z")), LB_ERR);
  EXPECT_EQ(SendMessage(plain, LB_GETTEXTLEN, 2, 0), 5);
  EXPECT_EQ(SendMessage(plain, LB_GETTEXTLEN, 7, 0), LB_ERR);

  EXPECT_EQ(SendMessage(plain, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(plain, LB_SETCURSEL, 2, 0), 2);
  EXPECT_EQ(SendMessage(plain, LB_DELETESTRING, 0, 0), 3);
  EXPECT_EQ(SendMessage(plain, LB_GETCURSEL, 0, 0), 1);  // followed its item
  EXPECT_EQ(SendMessage(plain, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("fo")), 2);
  // LB_SETCURSEL with -1 clears the selection and returns LB_ERR even though it did so.
  EXPECT_EQ(SendMessage(plain, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
  EXPECT_EQ(SendMessage(plain, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(plain, LB_SETITEMDATA, 1, 0x12345678), 0);
  EXPECT_EQ(SendMessage(plain, LB_GETITEMDATA, 1, 0), 0x12345678);
  EXPECT_EQ(SendMessage(plain, LB_RESETCONTENT, 0, reinterpret_cast<LPARAM>("0")), 0);
  EXPECT_EQ(SendMessage(plain, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(notifications(30, LBN_SELCHANGE), 0);  // changes by messages are not notified
}

// A temporary host directory that a test maps as a drive. `dir` makes no missing parents, so
// "pics" has to come before "pics/old".
class ScratchDirectory {
 public:
  void file(const std::string& name) const { std::ofstream(dir_ / name) << "x"; }
  void dir(const std::string& name) const { ::mkdir((dir_ / name).c_str(), 0777); }
  const std::string& root() const { return dir_.path(); }

 private:
  base::testing::TempDir dir_;
};

TEST_F(ListBoxTest, DirectoryListingGivesFilesDirectoriesAndDrives) {
  ScratchDirectory c;
  c.file("leaves.bmp");
  c.file("CITY.BMP");
  c.file("notes.txt");
  c.dir("pics");
  c.dir("pics/old");
  kernel::Drives::system().reset();
  kernel::Drives::system().map('C', c.root());
  // The current directory becomes "pics", which the relative pattern further down is listed
  // against; the host name is in lower case and still matches.
  ASSERT_EQ(kernel::Drives::system().setCurrentDirectory("C:\\PICS", kernel::currentTaskId()), kernel::DosError::None);
  c.file("pics/x.bmp");

  HWND files = list(LBS_SORT);
  HWND dirs = child("LISTBOX", "", LBS_SORT, 200, 10, 150, 100, 31);
  EXPECT_GE(SendMessage(files, LB_DIR, 0, reinterpret_cast<LPARAM>("C:\\*.bmp")), 0);
  EXPECT_EQ(lines(files), (std::vector<std::string>{"city.bmp", "leaves.bmp"}));
  // The attribute word here yields directories and drives without plain files: x.bmp in the same
  // directory stays out of the list. Directories appear as [name] and drives as [-x-].
  SendMessage(dirs, LB_DIR, 0xC010, reinterpret_cast<LPARAM>("*.*"));
  EXPECT_EQ(lines(dirs), (std::vector<std::string>{"[-a-]", "[-c-]", "[..]", "[old]"}));
  // Drives is shared by the whole process, so the mapping onto this test's directory is taken
  // back.
  kernel::Drives::system().reset();
}

TEST_F(ListBoxTest, MouseSelectsAndDoubleClickNotifiesWithLbsNotify) {
  HWND lb = list(LBS_NOTIFY);
  for (const char* s : {"a", "b", "c"}) add(lb, s);
  int h = itemHeight(lb);
  clickAt(lb, 5, h + h / 2);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(notifications(30, LBN_SELCHANGE), 1);
  EXPECT_EQ(notifications(30, LBN_SETFOCUS), 1);
  // Enough time passes that the first press of the next double click is not paired with the click
  // before it.
  kernel::Clock::system().advance(1000);
  doubleClickAt(lb, 5, 2 * h + h / 2);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(notifications(30, LBN_DBLCLK), 1);

  HWND quiet = child("LISTBOX", "", 0, 200, 10, 150, 100, 32);
  add(quiet, "x");
  kernel::Clock::system().advance(1000);
  doubleClickAt(quiet, 5, h / 2);
  EXPECT_EQ(SendMessage(quiet, LB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(notifications(32, LBN_DBLCLK) + notifications(32, LBN_SELCHANGE), 0);
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndKeepItVisible) {
  HWND lb = list(LBS_NOTIFY | WS_VSCROLL, 0);
  int h = itemHeight(lb);
  MoveWindow(lb, 10, 10, 150, 4 * h + 2, TRUE);
  for (const char* s : {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "cat"}) add(lb, s);
  SetFocus(lb);
  press(VK_DOWN);
  press(VK_DOWN);
  runUntilIdle();
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 1);
  press(VK_END);
  runUntilIdle();
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 7);
  EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 4);
  press(VK_HOME);
  runUntilIdle();
  EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 0);
  type("c");  // type-ahead: the next line beginning with "c"
  runUntilIdle();
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
  type("C");
  runUntilIdle();
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 7);
  press(VK_NEXT);
  runUntilIdle();
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 7);
  // Two Downs, End, Home and the two letters make six.
  EXPECT_EQ(notifications(30, LBN_SELCHANGE), 6);  // Page Down at the end changes nothing
}

TEST_F(ListBoxTest, ScrollBarArrowsAndPageAreasMoveTheTopLine) {
  HWND lb = scrollingList();
  RECT r;
  GetClientRect(lb, &r);
  int barX = r.right + 3;           // the bar lies beside the client area
  clickAt(lb, barX, r.bottom - 3);  // down arrow
  EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 1);
  // Just above the down arrow. A page is one line less than the five shown, so the top goes from 1
  // to 5.
  clickAt(lb, barX, r.bottom - GetSystemMetrics(SM_CXVSCROLL) - 2);  // page area below the thumb
  EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 5);
  clickAt(lb, barX, 2);  // up arrow
  EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 4);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR);  // scrolling selects nothing
}

// The bar is the list's own drawing: the thumb comes back with the frame when a
// window over the list goes, and an arrow shows pressed while the button is held,
// also at the top where the press scrolls nothing.
TEST_F(ListBoxTest, TheBarIsPaintedWithTheFrameAndShowsThePressedArrow) {
  HWND lb = scrollingList();
  RECT window;
  GetWindowRect(lb, &window);
  VScrollBar bar = windowScrollBar(lb, 0, 15);
  RECT thumb = bar.thumb();
  // Converted to the form pixel() reads from the screen, so that the two can be compared directly.
  const std::uint32_t raised = gdi::toPixel(GetSysColor(COLOR_BTNHIGHLIGHT));
  const std::uint32_t sunken = gdi::toPixel(GetSysColor(COLOR_BTNSHADOW));
  auto thumbCorner = [&] { return pixel(window.left + thumb.left + 1, window.top + thumb.top + 1); };
  auto upArrowCorner = [&] { return pixel(window.left + bar.area.left + 1, window.top + bar.area.top + 1); };

  HWND cover = create("cover", WS_POPUP | WS_VISIBLE, window.left, window.top, 200, 200);
  runUntilIdle();
  HDC dc = GetDC(cover);
  RECT all{0, 0, 200, 200};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(cover, dc);
  ASSERT_EQ(thumbCorner(), 0u);
  DestroyWindow(cover);
  runUntilIdle();
  EXPECT_EQ(thumbCorner(), raised);

  EXPECT_EQ(upArrowCorner(), raised);
  input::mouseMove(window.left + bar.area.left + 3, window.top + bar.area.top + 3);
  input::mouseButton(input::Button::Left, true);
  runUntilIdle();
  EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 0);
  EXPECT_EQ(upArrowCorner(), sunken);
  input::mouseButton(input::Button::Left, false);
  runUntilIdle();
  EXPECT_EQ(upArrowCorner(), raised);
}

// The thumb taken below its top moves with the pointer from there: no jump
// when it is taken, and once the button is up a move scrolls no more.
TEST_F(ListBoxTest, TheThumbFollowsThePointerFromWhereItWasTaken) {
  HWND lb = scrollingList();
  auto top = [lb] { return SendMessage(lb, LB_GETTOPINDEX, 0, 0); };
  RECT window, thumb = windowScrollBar(lb, 0, 15).thumb();
  GetWindowRect(lb, &window);
  // The pointer takes the thumb two pixels above its bottom edge. The height check below keeps
  // that point clearly under the thumb's top, where a drag that put the top at the pointer would
  // show as a jump.
  const int x = window.left + (thumb.left + thumb.right) / 2, y = window.top + thumb.bottom - 2;
  ASSERT_GT(thumb.bottom - thumb.top, 4);
  input::mouseMove(x, y);
  input::mouseButton(input::Button::Left, true);
  runUntilIdle();
  input::mouseMove(x, y + 1);
  runUntilIdle();
  EXPECT_EQ(top(), 0);
  input::mouseMove(x, window.bottom - 1);
  runUntilIdle();
  const int dragged = top();
  EXPECT_GT(dragged, 10);
  input::mouseButton(input::Button::Left, false);
  runUntilIdle();
  input::mouseMove(window.left + 20, window.top + 4);  // over the items: the list's own move
  runUntilIdle();
  EXPECT_EQ(top(), dragged);
}

}  // namespace
}  // namespace user::testing
