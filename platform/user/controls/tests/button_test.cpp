/*
 * Drives button controls with simulated mouse and keyboard input and checks their state, the
 * capture and the notifications to the parent. Where a test injects raw input, it calls
 * runUntilIdle before looking at the button, so that the messages are dispatched first. The click
 * counts come from the fixture's log of messages that reached the top window, and they add up over
 * a test.
 */
#include "platform/user/controls/tests/controls_fixture.h"

namespace user::testing {
namespace {

class ButtonTest : public ControlsTest {};

TEST_F(ButtonTest, PressedWhileTheMouseStaysOverClickedOnlyOnReleaseInside) {
  HWND b = child("BUTTON", "&OK", BS_PUSHBUTTON, 10, 10, 80, 24, 101);
  POINT in = screenPoint(b, 20, 12);
  // A point of the parent outside the 80 by 24 button, which ends at x 90 and y 34 in the parent's
  // client area.
  POINT out = screenPoint(top, 250, 200);

  input::mouseMove(in.x, in.y);
  input::mouseButton(input::Button::Left, true);
  runUntilIdle();
  // The press captures the mouse, which is how the button still hears of moves outside its
  // rectangle and can drop and regain its pushed state.
  EXPECT_EQ(GetCapture(), b);
  EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  input::mouseMove(out.x, out.y);
  runUntilIdle();
  EXPECT_FALSE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  input::mouseMove(in.x, in.y);
  runUntilIdle();
  EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  input::mouseButton(input::Button::Left, false);
  runUntilIdle();
  EXPECT_EQ(GetCapture(), 0);
  ASSERT_EQ(notifications(101, BN_CLICKED), 1);
  // For a control's notification, the low word of lParam carries the control's window handle and
  // the high word the code.
  for (const Logged& l : log)
    if (l.hwnd == top && l.message == WM_COMMAND) {
      EXPECT_EQ(LOWORD(static_cast<std::uint32_t>(l.lParam)), b);
    }

  // Pressed, dragged off and released outside: no click.
  input::mouseMove(in.x, in.y);
  input::mouseButton(input::Button::Left, true);
  input::mouseMove(out.x, out.y);
  input::mouseButton(input::Button::Left, false);
  runUntilIdle();
  EXPECT_EQ(notifications(101, BN_CLICKED), 1);
  EXPECT_EQ(GetCapture(), 0);
  EXPECT_FALSE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
}

TEST_F(ButtonTest, SpaceBarClicksTheFocusedButton) {
  HWND b = child("BUTTON", "Go", BS_DEFPUSHBUTTON, 10, 10, 80, 24, 7);
  SetFocus(b);
  input::key(VK_SPACE, true);
  runUntilIdle();
  EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  // Holding the space bar only pushes the button; the click comes with the key's release.
  EXPECT_EQ(notifications(7, BN_CLICKED), 0);
  input::key(VK_SPACE, false);
  runUntilIdle();
  EXPECT_EQ(notifications(7, BN_CLICKED), 1);
}

TEST_F(ButtonTest, AutoCheckBoxTogglesAndAutoOptionButtonsClearTheirGroup) {
  HWND check = child("BUTTON", "Check", BS_AUTOCHECKBOX, 10, 10, 100, 20, 1);
  // WS_GROUP starts a group that runs to the next control with that style, so A and B form one and
  // C another.
  HWND a = child("BUTTON", "A", BS_AUTORADIOBUTTON | WS_GROUP, 10, 40, 100, 20, 2);
  HWND b = child("BUTTON", "B", BS_AUTORADIOBUTTON, 10, 60, 100, 20, 3);
  HWND other = child("BUTTON", "C", BS_AUTORADIOBUTTON | WS_GROUP, 10, 80, 100, 20, 4);
  SendMessage(a, BM_SETCHECK, 1, 0);
  SendMessage(other, BM_SETCHECK, 1, 0);

  clickAt(check, 5, 10);
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
  clickAt(check, 5, 10);
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 0);

  clickAt(b, 5, 10);
  EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(SendMessage(other, BM_GETCHECK, 0, 0), 1);  // another group
  EXPECT_EQ(notifications(3, BN_CLICKED), 1);
}

TEST_F(ButtonTest, OwnerDrawnButtonAsksItsParentWithTheActionAndState) {
  std::vector<DRAWITEMSTRUCT> draws;
  handlers[top] = [&](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
    if (m != WM_DRAWITEM) return std::nullopt;
    // Copied, since the structure lParam points at belongs to the sender and need not outlive the
    // message.
    draws.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
    return TRUE;
  };
  HWND b = child("BUTTON", "", BS_OWNERDRAW, 10, 10, 40, 20, 55);
  UpdateWindow(b);
  ASSERT_FALSE(draws.empty());
  const DRAWITEMSTRUCT first = draws.back();
  EXPECT_EQ(first.CtlType, ODT_BUTTON);
  EXPECT_EQ(first.CtlID, 55);
  EXPECT_EQ(first.hwndItem, b);
  EXPECT_EQ(first.itemAction, ODA_DRAWENTIRE);
  EXPECT_EQ(first.itemState, 0);
  EXPECT_EQ(first.rcItem, (RECT{0, 0, 40, 20}));

  draws.clear();
  POINT p = screenPoint(b, 5, 5);
  input::mouseMove(p.x, p.y);
  input::mouseButton(input::Button::Left, true);
  runUntilIdle();
  input::mouseButton(input::Button::Left, false);
  runUntilIdle();
  std::vector<std::pair<UINT, UINT>> seen;
  for (const DRAWITEMSTRUCT& d : draws)
    if (d.itemAction != ODA_DRAWENTIRE) seen.push_back({d.itemAction, d.itemState});
  // The press first brings the focus, then the selected look; the release takes the selection away
  // and leaves the focus. Whole redraws are filtered out above, as their number is not part of the
  // check.
  EXPECT_EQ(seen, (std::vector<std::pair<UINT, UINT>>{
                      {ODA_FOCUS, ODS_FOCUS}, {ODA_SELECT, ODS_SELECTED | ODS_FOCUS}, {ODA_SELECT, ODS_FOCUS}}));
  EXPECT_EQ(notifications(55, BN_CLICKED), 1);

  draws.clear();
  EnableWindow(b, FALSE);
  UpdateWindow(b);
  ASSERT_FALSE(draws.empty());
  EXPECT_TRUE(draws.back().itemState & ODS_DISABLED);
}

}  // namespace
}  // namespace user::testing
