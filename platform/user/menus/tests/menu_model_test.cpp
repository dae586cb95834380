/*
 * Checks the menu data without any window or message loop: items are built through the public
 * calls, then read back by command, by position, by caption and by shortcut. Handles live in one
 * shared table, which is cleared around each test. Lookups by command descend into pop-ups while
 * lookups by position stay in the given menu, and much of what is checked rests on that
 * difference.
 */
#include <gtest/gtest.h>

#include "platform/user/menus/menu.h"
#include "platform/user/menus/menu_layout.h"
#include "platform/user/menus/menu_model.h"

namespace user {
namespace {

class MenuModelTest : public ::testing::Test {
 protected:
  // The table outlives a single test, so it is cleared before as well as after; menus that a test
  // leaves undestroyed go with it.
  void SetUp() override { MenuTable::system().reset(); }
  void TearDown() override { MenuTable::system().reset(); }
};

TEST_F(MenuModelTest, ItemsByCommandAndPositionWithTheirStates) {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(file, MF_STRING, 10, "開く(&O)"));
  ASSERT_TRUE(AppendMenu(file, MF_SEPARATOR, 0, nullptr));
  ASSERT_TRUE(AppendMenu(file, MF_STRING | MF_GRAYED, 12, "終了(&X)"));
  ASSERT_TRUE(InsertMenu(file, 12, MF_BYCOMMAND, 11, "保存(&S)"));  // before 12, found inside the pop-up
  ASSERT_TRUE(AppendMenu(bar, MF_POPUP, file, "ﾌｧｲﾙ(&F&ﾌ)"));

  EXPECT_EQ(GetMenuItemCount(file), 4);
  EXPECT_EQ(GetMenuItemID(file, 2), 11);
  // An item that opens a pop-up has no command of its own and reports 0xFFFF.
  EXPECT_EQ(GetMenuItemID(bar, 0), 0xFFFF);
  EXPECT_EQ(GetSubMenu(bar, 0), file);
  // For a pop-up the high byte holds its item count: four items, separator included, give 4 << 8 =
  // 0x400 beside the flag.
  EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), MF_POPUP | (4 << 8));
  EXPECT_EQ(GetMenuState(bar, 12, MF_BYCOMMAND), MF_GRAYED);  // searched through the pop-ups
  EXPECT_EQ(GetMenuState(bar, 99, MF_BYCOMMAND), 0xFFFF);
  EXPECT_TRUE(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR);

  // These calls return the state before the change, so the second one confirms what the first one
  // set. Command 10 sits in the pop-up but is reached through the bar.
  EXPECT_EQ(CheckMenuItem(bar, 10, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(CheckMenuItem(bar, 10, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(EnableMenuItem(file, 12, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(CheckMenuItem(file, 99, MF_CHECKED), -1);

  char buffer[64];
  // The count is in bytes without the terminator: two characters of two bytes each, plus the four
  // of "(&S)".
  EXPECT_EQ(GetMenuString(bar, 11, buffer, sizeof buffer, MF_BYCOMMAND), 8);
  EXPECT_STREQ(buffer, "保存(&S)");
  // Four bytes leave three for text after the terminator. The second character would need bytes
  // three and four, so the copy stops after two.
  EXPECT_EQ(GetMenuString(bar, 11, buffer, 4, MF_BYCOMMAND), 2);  // never half a character
  ASSERT_TRUE(ModifyMenu(file, 0, MF_BYPOSITION | MF_STRING, 20, "新規(&N)"));
  EXPECT_EQ(GetMenuItemID(file, 0), 20);

  ASSERT_TRUE(setMenuItemHidden(bar, 11, MF_BYCOMMAND, true));
  EXPECT_EQ(GetMenuItemCount(file), 4);  // hidden, not removed: positions and state stay
  EXPECT_EQ(GetMenuItemID(file, 2), 11);
  EXPECT_EQ(layoutPopup(file).items.size(), 3u);

  HMENU kept = CreatePopupMenu();
  AppendMenu(bar, MF_POPUP, kept, "A");
  // RemoveMenu only detaches the pop-up, which stays valid; DeleteMenu below destroys the pop-up
  // along with its item. After this removal `file` is the only item left, at position 0.
  ASSERT_TRUE(RemoveMenu(bar, 1, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(kept));
  ASSERT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(file));
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(IsMenu(bar));
}

TEST_F(MenuModelTest, CaptionsWithTwoAccessKeysShortcutsAndTheRightJustifyMark) {
  // `underlined` is the number of access keys expected, not their positions.
  struct Case {
    const char* text;
    const char* label;
    std::size_t underlined;
    const char* shortcut;
    bool right;
  };
  // The rows cover two access keys, text after a tab, a leading \b for right justification, a
  // doubled & that stands for itself, and a two-byte character whose second byte in Shift_JIS
  // equals a backslash.
  const Case cases[] = {
      {"ﾌｧｲﾙ(&F&ﾌ)", "ﾌｧｲﾙ(Fﾌ)", 2, "", false},
      {"壁紙を貼り付ける(&W&ｶ)\tCtrl+W", "壁紙を貼り付ける(Wｶ)", 2, "Ctrl+W", false},
      {"\bﾍﾙﾌﾟ(&H&ﾍ)", "ﾍﾙﾌﾟ(Hﾍ)", 2, "", true},
      {"A && B", "A & B", 0, "", false},
      {"表(&X)", "表(X)", 1, "", false},
  };
  for (const Case& c : cases) {
    MenuCaption caption = parseMenuCaption(c.text);
    EXPECT_EQ(caption.label, c.label) << c.text;
    EXPECT_EQ(caption.underlined.size(), c.underlined) << c.text;
    EXPECT_EQ(caption.shortcut, c.shortcut) << c.text;
    EXPECT_EQ(caption.rightJustified, c.right) << c.text;
  }
  MenuCaption file = parseMenuCaption("ﾌｧｲﾙ(&F&ﾌ)");
  EXPECT_TRUE(hasAccessKey(file, 'f'));
  EXPECT_TRUE(hasAccessKey(file, 'F'));
  // Half-width kana are single bytes above 0x7F; without the cast a signed char would arrive as a
  // negative number.
  EXPECT_TRUE(hasAccessKey(file, static_cast<unsigned char>("ﾌ"[0])));
  EXPECT_FALSE(hasAccessKey(file, 'x'));
}

TEST_F(MenuModelTest, ShortcutsFoundThroughThePopups) {
  HMENU bar = CreateMenu();
  HMENU view = CreatePopupMenu();
  AppendMenu(view, MF_STRING, 31, "次(&N)\tCtrl+N");
  AppendMenu(view, MF_STRING, 32, "ヘルプ\tF1");
  AppendMenu(bar, MF_POPUP, view, "表示(&I)");
  // Matching ignores case and uses the text after the tab. 0 means not found, so an item with
  // command 0 could not be told apart.
  EXPECT_EQ(findCommandByShortcut(bar, "ctrl+n"), 31);
  EXPECT_EQ(findCommandByShortcut(bar, "F1"), 32);
  EXPECT_EQ(findCommandByShortcut(bar, "Ctrl+P"), 0);
}

}  // namespace
}  // namespace user
