/*
 * Runs real message boxes and checks their answers, their child windows and the state of the other
 * windows before and after. MessageBox does not return until the box is answered, so each test
 * first queues its actions in `steps`, which play the user while the box waits. Expectations about
 * the open box therefore sit inside a step, and those about the aftermath follow the MessageBox
 * call.
 */
#include "platform/gdi/gdi.h"
#include "platform/kernel/tasks.h"
#include "platform/user/controls/classic_paint.h"
#include "platform/user/controls/tests/controls_fixture.h"
#include "platform/user/msgbox/message_box.h"

namespace user::testing {
namespace {

class MessageBoxTest : public ControlsTest {
 protected:
  // Finds a box by class alone and gives 0 when none is open, which the tests use to check that it
  // is gone.
  static HWND box() { return FindWindow("#32770", nullptr); }
  static std::string textOf(HWND h) {
    // The zeroed buffer gives an empty string for a window without text, such as the icon control.
    char buffer[256] = {};
    GetWindowText(h, buffer, sizeof buffer);
    return buffer;
  }
  static std::string classOf(HWND h) {
    char buffer[64] = {};
    GetClassName(h, buffer, sizeof buffer);
    return buffer;
  }
  // The children of the box as "CLASS:text", in order.
  static std::vector<std::string> children(HWND b) {
    std::vector<std::string> out;
    for (HWND c = GetWindow(b, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(classOf(c) + ":" + textOf(c));
    return out;
  }
  // The caption must include its access key mark, as in "いいえ(&N)".
  static HWND button(HWND b, const std::string& caption) {
    for (HWND c = GetWindow(b, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (classOf(c) == "BUTTON" && textOf(c) == caption) return c;
    return 0;
  }
};

TEST_F(MessageBoxTest, KeysAnswerByTheFocusedButtonEscapeAndAccessKeys) {
  struct Case {
    UINT style;
    std::vector<WORD> keys;
    int answer;
  };
  // Each row gives the style, the keys pressed in turn and the expected answer. In the
  // Retry/Cancel row, Right moves from button 0 to button 1 and Space is left to the focused
  // button itself. In the OK/Cancel row, Down and Up cancel out and Enter presses OK.
  const Case cases[] = {
      {MB_OK | MB_ICONSTOP, {VK_RETURN}, IDOK},
      {MB_OK | MB_ICONEXCLAMATION, {VK_ESCAPE}, IDOK},
      {MB_YESNO | MB_ICONQUESTION, {VK_RETURN}, IDYES},
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {VK_RETURN}, IDNO},
      {MB_YESNO | MB_ICONQUESTION, {VK_ESCAPE, VK_TAB, VK_RETURN}, IDNO},  // Esc means nothing without Cancel
      {MB_YESNOCANCEL | MB_ICONQUESTION, {VK_ESCAPE}, IDCANCEL},
      {MB_YESNOCANCEL | MB_ICONQUESTION, {VK_LEFT, VK_RETURN}, IDCANCEL},  // arrows wrap
      {MB_YESNOCANCEL | MB_ICONQUESTION, {'N'}, IDNO},
      {MB_RETRYCANCEL | MB_ICONEXCLAMATION, {VK_RIGHT, VK_SPACE}, IDCANCEL},
      {MB_ABORTRETRYIGNORE, {'I'}, IDIGNORE},
      {MB_OKCANCEL, {VK_DOWN, VK_UP, VK_RETURN}, IDOK},
  };
  for (const Case& c : cases) {
    // Capturing the row by reference works because the step runs inside the MessageBox call below,
    // while `cases` still exists.
    steps.push_back([&c] {
      for (WORD k : c.keys) press(k);
    });
    EXPECT_EQ(MessageBox(top, "質問", "Tessivo", c.style), c.answer) << std::hex << c.style;
    EXPECT_EQ(box(), 0);
    EXPECT_TRUE(IsWindowEnabled(top));
  }
}

TEST_F(MessageBoxTest, IsAModalWindowWithItsTextAndButtonsAsChildren) {
  HWND edit = child("EDIT", "", 0, 10, 10, 100, 20, 5);
  // The focus starts in the edit control so that its return can be checked after the box closes.
  SetFocus(edit);
  steps.push_back([this] {
    HWND b = box();
    ASSERT_NE(b, 0);
    EXPECT_EQ(textOf(b), "Tessivo");
    EXPECT_EQ(GetWindow(b, GW_OWNER), top);
    EXPECT_FALSE(IsWindowEnabled(top));
    // The first STATIC is the icon, which has no text. It comes before the text because the box
    // creates its children in that order.
    EXPECT_EQ(children(b), (std::vector<std::string>{"STATIC:", "STATIC:壁紙を削除しますか？", "BUTTON:はい(&Y)",
                                                     "BUTTON:いいえ(&N)"}));
    type("x");  // the owner takes no input meanwhile
    RECT r;
    GetWindowRect(button(b, "いいえ(&N)"), &r);
    // The click goes to the middle of the button, worked out from its rectangle in screen
    // coordinates.
    clickRaw(
        POINT{static_cast<std::int16_t>((r.left + r.right) / 2), static_cast<std::int16_t>((r.top + r.bottom) / 2)});
  });
  EXPECT_EQ(MessageBox(top, "壁紙を削除しますか？", "Tessivo", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_TRUE(IsWindowEnabled(top));
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_EQ(GetFocus(), edit);
  // Lets messages still in the queue arrive first, so a stray "x" would show up in the edit
  // control's length.
  runUntilIdle();
  EXPECT_EQ(GetWindowTextLength(edit), 0);
}

TEST_F(MessageBoxTest, ABoxLeavesTheWindowsOfAnotherRunningProgramEnabled) {
  kernel::Tasks& tasks = kernel::Tasks::system();
  HINSTANCE running = tasks.start("FIRST").instance;
  HWND runningMain = CreateWindow("STATIC", "first", WS_OVERLAPPED | WS_VISIBLE, 300, 0, 100, 50, 0, 0, running,
                                  nullptr);
  // Starting a second task makes FIRST another program that is still running, so its window must
  // stay enabled.
  tasks.start("SECOND");
  steps.push_back([&] {
    EXPECT_TRUE(IsWindowEnabled(runningMain));
    EXPECT_FALSE(IsWindowEnabled(top));  // not another program's
    press(VK_RETURN);
  });
  EXPECT_EQ(MessageBox(0, "すでに起動されています", "Tessivo", MB_OK | MB_ICONSTOP), IDOK);
  EXPECT_TRUE(IsWindowEnabled(runningMain));
  EXPECT_TRUE(IsWindowEnabled(top));
  // The task list is shared by the whole process, so the two tasks are removed before other tests
  // run.
  tasks.reset();
}

TEST_F(MessageBoxTest, AClickDispatchedByAnotherLoopStillClosesTheBox) {
  bool waitedAgain = false;
  steps.push_back([this] {
    RECT r;
    GetWindowRect(button(box(), "いいえ(&N)"), &r);
    clickRaw(
        POINT{static_cast<std::int16_t>((r.left + r.right) / 2), static_cast<std::int16_t>((r.top + r.bottom) / 2)});
    runUntilIdle();  // the step pumps the queue itself: the box's loop gets none of the click's messages
  });
  // This step runs only if the box goes on waiting after the click; the flag turns that into a
  // failure.
  steps.push_back([&] {
    waitedAgain = true;
    press(VK_ESCAPE);
  });
  EXPECT_EQ(MessageBox(top, "壁紙を削除しますか？", "Tessivo", MB_YESNO), IDNO);
  EXPECT_FALSE(waitedAgain) << "the box waited for more input after its answer";
  EXPECT_EQ(box(), 0);
  // Drops the second step, which is expected to be unused.
  steps.clear();
}

TEST_F(MessageBoxTest, LinesOfTheTextAreLaidOutAndTheBoxIsCentred) {
  steps.push_back([] {
    HWND b = box();
    ASSERT_NE(b, 0);
    // The control's client area is compared with the font's own measurements, so the test does not
    // depend on fixed pixel sizes.
    HWND text = GetWindow(b, GW_CHILD);  // no icon: the text comes first
    RECT r;
    GetClientRect(text, &r);
    HDC dc = GetDC(text);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    int line = paint::lineHeight(dc);
    int widest = paint::textExtent(dc, "ずっと長い二行目").cx;
    SelectObject(dc, old);
    ReleaseDC(text, dc);
    // Three lines of text must give exactly three line heights, which shows that the longest line
    // was not wrapped.
    EXPECT_EQ(r.bottom, 3 * line);
    EXPECT_GE(r.right, widest);
    RECT w;
    GetWindowRect(b, &w);
    // Halving odd sizes rounds, so the centres may differ by one pixel.
    EXPECT_LE(std::abs((w.left + w.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2), 1);
    EXPECT_LE(std::abs((w.top + w.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2), 1);
    press(VK_RETURN);
  });
  EXPECT_EQ(MessageBox(top, "一行目\nずっと長い二行目\n三", "Tessivo", MB_OK), IDOK);
}

// The first step opens the inner box from within the outer one's loop, the second answers the
// inner box, and the third answers the outer one after the inner call has returned.
TEST_F(MessageBoxTest, MessageBoxInsideAMessageBox) {
  int inner = 0;
  bool outerDisabledMeanwhile = false;
  bool outerEnabledAfter = false;
  steps.push_back([&] {
    HWND outer = box();
    inner = MessageBox(outer, "内側", "Tessivo", MB_OKCANCEL | MB_ICONINFORMATION);
    // The inner box enables only what it disabled itself: the outer box is usable again, while
    // `top`, disabled by the outer box, stays so.
    outerEnabledAfter = IsWindowEnabled(outer) && IsWindowEnabled(top) == FALSE;
  });
  steps.push_back([&] {
    HWND first = FindWindow("#32770", "Tessivo");
    outerDisabledMeanwhile = false;
    // Both boxes have the same class and caption, so the loop walks the sibling windows and looks
    // for a box that is disabled.
    for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT))
      if (classOf(w) == "#32770" && !IsWindowEnabled(w)) outerDisabledMeanwhile = true;
    press(VK_ESCAPE);
  });
  steps.push_back([] { press(VK_RETURN); });
  // Enter presses the outer box's default button, Yes, although another box was answered in
  // between.
  EXPECT_EQ(MessageBox(top, "外側", "Tessivo", MB_YESNO), IDYES);
  EXPECT_EQ(inner, IDCANCEL);
  EXPECT_TRUE(outerDisabledMeanwhile);
  EXPECT_TRUE(outerEnabledAfter);
  EXPECT_TRUE(IsWindowEnabled(top));
  EXPECT_EQ(box(), 0);
}

}  // namespace
}  // namespace user::testing
