/*
 * Drives a drop-down list combo box with messages, keys and clicks, and checks its selection, its
 * dropped list and the WM_COMMAND codes that reach the top window. combo() makes the control with
 * id 60 and three strings, and selected() reads back the current text. Keys are followed by
 * runUntilIdle before a check, so that they have been dispatched by then.
 */
#include "platform/user/controls/tests/controls_fixture.h"

namespace user::testing {
namespace {

class ComboBoxTest : public ControlsTest {
 protected:
  HWND combo() {
    HWND c = child("COMBOBOX", "", CBS_DROPDOWNLIST, 10, 10, 150, 22, 60);
    for (const char* s : {"Group List Files (*.glt)", "Sound Files (*.wav)", "Other Files (*.*)"})
      SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    return c;
  }
  static std::string selected(HWND c) {
    char buffer[128] = {};
    int i = static_cast<int>(SendMessage(c, CB_GETCURSEL, 0, 0));
    // With no selection the index is CB_ERR (-1); asking for its text fails too, so the result is
    // an empty string.
    if (SendMessage(c, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer)) == CB_ERR) return "";
    return buffer;
  }
};

TEST_F(ComboBoxTest, KeysChangeTheSelectionAndTellTheParent) {
  HWND c = combo();
  EXPECT_EQ(SendMessage(c, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessage(c, CB_SETCURSEL, 0, 0), 0);
  // The start -1 searches from the first item, by prefix and without regard to case.
  EXPECT_EQ(SendMessage(c, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("oth")), 2);
  EXPECT_EQ(SendMessage(c, CB_GETLBTEXTLEN, 1, 0), 19);
  SetFocus(c);
  press(VK_DOWN);
  runUntilIdle();
  EXPECT_EQ(selected(c), "Sound Files (*.wav)");
  type("o");
  runUntilIdle();
  EXPECT_EQ(selected(c), "Other Files (*.*)");
  // Down and the typed letter notified once each; CB_SETCURSEL did not.
  EXPECT_EQ(notifications(60, CBN_SELCHANGE), 2);
  // Returns the count left. The deleted item was the selected one, so no selection remains.
  EXPECT_EQ(SendMessage(c, CB_DELETESTRING, 2, 0), 2);
  EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), CB_ERR);
}

TEST_F(ComboBoxTest, AScrollBarStyleLeavesNoBarBesideTheField) {
  HWND c = child("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 10, 10, 150, 22, 61);
  RECT client;
  GetClientRect(c, &client);
  EXPECT_EQ(client.right, 150);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(c, GWL_STYLE)) & WS_VSCROLL, 0u);
}

TEST_F(ComboBoxTest, DroppedListPicksAnItemByMouseOrCancelsWithEscape) {
  HWND c = combo();
  SendMessage(c, CB_SETCURSEL, 0, 0);
  clickAt(c, 20, 10);
  ASSERT_TRUE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(notifications(60, CBN_DROPDOWN), 1);
  RECT dropped;
  SendMessage(c, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  RECT field;
  GetWindowRect(c, &field);
  EXPECT_EQ(dropped.top, field.bottom);
  // The 2 is a one-pixel border above and below; a height of 50 gives three lines of 16.
  int lineHeight = (dropped.bottom - dropped.top - 2) / 3;
  click(dropped.left + 10, dropped.top + 1 + 2 * lineHeight + lineHeight / 2);
  EXPECT_FALSE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(selected(c), "Other Files (*.*)");
  EXPECT_EQ(notifications(60, CBN_SELCHANGE), 1);
  EXPECT_EQ(notifications(60, CBN_CLOSEUP), 1);

  press(VK_F4);
  press(VK_UP);
  press(VK_ESCAPE);
  runUntilIdle();
  EXPECT_FALSE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(selected(c), "Other Files (*.*)");
  // Still 1: neither Up in the open list nor Escape notified a change.
  EXPECT_EQ(notifications(60, CBN_SELCHANGE), 1);
  SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0);
  press(VK_UP);
  press(VK_RETURN);
  runUntilIdle();
  EXPECT_EQ(selected(c), "Sound Files (*.wav)");
  // One close each for the mouse pick, Escape and Return.
  EXPECT_EQ(notifications(60, CBN_CLOSEUP), 3);
}

}  // namespace
}  // namespace user::testing
