/*
 * Types into edit controls and checks text, selection and notifications, with lengths and limits
 * counted in bytes although a double-byte character is edited as a unit. Keys and characters are
 * injected while the control has the focus, and runUntilIdle lets them take effect. Messages such
 * as EM_SETSEL are sent directly and need no such wait.
 */
#include "platform/user/controls/tests/controls_fixture.h"

namespace user::testing {
namespace {

class EditTest : public ControlsTest {
 protected:
  HWND edit(DWORD style = ES_AUTOHSCROLL) { return child("EDIT", "", style | WS_BORDER, 10, 10, 120, 22, 40); }
  static std::string text(HWND e) {
    char buffer[256] = {};
    GetWindowText(e, buffer, sizeof buffer);
    return buffer;
  }
  static std::pair<int, int> selection(HWND e) {
    auto r = static_cast<std::uint32_t>(SendMessage(e, EM_GETSEL, 0, 0));
    return {LOWORD(r), HIWORD(r)};
  }
};

TEST_F(EditTest, DoubleByteCharacterTypedAsTwoBytesAndRemovedByOneBackspace) {
  HWND e = edit();
  SetFocus(e);
  // Four bytes but three characters, hence three EN_CHANGE below. The literal is split because "b"
  // is a hex digit and would otherwise be read as part of the \x5C escape.
  type(
      "a\x95\x5C"
      "b");  // "a表b"
  runUntilIdle();
  EXPECT_EQ(text(e), "a表b");
  EXPECT_EQ(notifications(40, EN_CHANGE), 3);
  press(VK_BACK);
  press(VK_BACK);
  runUntilIdle();
  EXPECT_EQ(text(e), "a");
  EXPECT_EQ(GetWindowTextLength(e), 1);
  EXPECT_EQ(notifications(40, EN_SETFOCUS), 1);
}

// Holds the procedure SetWindowLong returned, which refuseX needs for the messages it passes on;
// it has to be set before the control gets its next message.
LONG previousEditProc = 0;
LRESULT refuseX(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CHAR && (wp == 'x' || wp == 'X')) return 0;
  return CallWindowProc(previousEditProc, hwnd, msg, wp, lp);
}

TEST_F(EditTest, OwnerRefusesATypedCharacterBySwallowingItsWmChar) {
  HWND e = edit();
  previousEditProc = SetWindowLong(e, GWL_WNDPROC, refuseX);
  SetFocus(e);
  type("axbX");
  runUntilIdle();
  EXPECT_EQ(text(e), "ab");
  EXPECT_EQ(notifications(40, EN_CHANGE), 2);
}

TEST_F(EditTest, SelectionByShiftKeysAndMessagesWithTheLimit) {
  HWND e = edit();
  SetWindowText(e, "hello");
  EXPECT_EQ(selection(e), std::make_pair(0, 0));
  SetFocus(e);
  press(VK_END);
  input::key(VK_SHIFT, true);
  press(VK_LEFT);
  press(VK_LEFT);
  input::key(VK_SHIFT, false);
  runUntilIdle();
  // End puts the caret at 5 and two shifted Lefts bring it to 3; EM_GETSEL reports the lower end
  // first.
  EXPECT_EQ(selection(e), std::make_pair(3, 5));
  type("p!");
  runUntilIdle();
  EXPECT_EQ(text(e), "help!");

  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(1, 3));
  SendMessage(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("EL"));
  EXPECT_EQ(text(e), "hELp!");
  EXPECT_EQ(selection(e), std::make_pair(3, 3));

  SendMessage(e, EM_LIMITTEXT, 6, 0);
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(5, 5));
  type("\x95\x5Cz");  // "表" no longer fits in 6 bytes; "z" does
  runUntilIdle();
  EXPECT_EQ(text(e), "hELp!z");
  EXPECT_GE(notifications(40, EN_MAXTEXT), 1);
}

TEST_F(EditTest, WithoutAutoHScrollTheTextStopsAtTheRightEdge) {
  const std::string typed = "abcdefghijklmnopqrstuvwxyz";
  HWND fixed = child("EDIT", "", WS_BORDER, 10, 10, 60, 22, 41);
  HWND scrolling = child("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, 10, 40, 60, 22, 42);
  for (HWND e : {fixed, scrolling}) {
    SetFocus(e);
    type(typed);
    runUntilIdle();
  }
  std::string cut = text(fixed);
  EXPECT_FALSE(cut.empty());
  EXPECT_LT(cut.size(), typed.size());
  // What was accepted is the beginning of the typed text; how many letters fit depends on the
  // font, so no count is fixed.
  EXPECT_EQ(typed.substr(0, cut.size()), cut);
  EXPECT_GE(notifications(41, EN_MAXTEXT), 1);
  EXPECT_EQ(text(scrolling), typed);
}

}  // namespace
}  // namespace user::testing
