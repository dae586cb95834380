/*
 * Checks the list model on its own, without a window: sorted and plain insertion, text comparison,
 * searches, and how selection and top line follow changes. The model is driven directly and read
 * back through its index queries. Refused operations and failed searches are recognised by the
 * value `none`.
 */
#include "platform/user/controls/list_model.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> texts(const user::ListModel& m) {
  std::vector<std::string> out;
  for (int i = 0; i < m.count(); ++i) out.push_back(m.text(i));
  return out;
}

TEST(ListModel, SortedAddFoldsAsciiCaseAndKeepsDoubleByteOrder) {
  user::ListModel m(true);
  // Among the bracketed texts, "-" (0x2D) comes before "." (0x2E), which puts the drive ahead of
  // the parent directory.
  for (const char* t : {"b.bmp", "[..]", "A.bmp", "[-c-]", "表.bmp", "ソ.bmp", "c.BMP", "a.bmp"}) m.add(t);
  // "[" (0x5B) sorts before letters once they are folded to lower case; equal texts keep arrival order.
  EXPECT_EQ(texts(m),
            (std::vector<std::string>{"[-c-]", "[..]", "A.bmp", "a.bmp", "b.bmp", "c.BMP", "ソ.bmp", "表.bmp"}));
}

TEST(ListModel, TrailByteThatLooksLikeALetterIsNotFolded) {
  // "ア" is 0x83 0x41: its trail byte is "A" and must not compare equal to "a".
  EXPECT_NE(user::compareListText("\x83\x41", "\x83\x61"), 0);
  EXPECT_EQ(user::compareListText("ABC", "abc"), 0);
  EXPECT_LT(user::compareListText("ab", "abc"), 0);
}

TEST(ListModel, InsertDeleteMoveTheSelection) {
  user::ListModel m;
  m.add("one");
  m.add("two");
  m.add("three");
  ASSERT_TRUE(m.select(1));
  EXPECT_EQ(m.insert(0, "zero"), 0);
  EXPECT_EQ(m.selection(), 2);
  EXPECT_EQ(m.insert(9, "bad"), user::ListModel::none);
  // `remove` returns the count left. The selection follows "two" down to 1, and removing that line
  // itself leaves nothing selected.
  EXPECT_EQ(m.remove(0), 3);
  EXPECT_EQ(m.selection(), 1);
  EXPECT_EQ(m.remove(1), 2);
  EXPECT_EQ(m.selection(), user::ListModel::none);
  EXPECT_EQ(m.remove(5), user::ListModel::none);
  EXPECT_EQ(m.insert(-1, "last"), 2);
  EXPECT_EQ(texts(m), (std::vector<std::string>{"one", "three", "last"}));
}

TEST(ListModel, FindPrefixAndExactWrapAfterTheStart) {
  user::ListModel m;
  for (const char* t : {"Apple", "banana", "apricot", "Ban"}) m.add(t);
  EXPECT_EQ(m.findPrefix("ap"), 0);
  // The search starts after the given index and wraps: from 0 it reaches "apricot" at 2, from 2 it
  // comes round to "Apple" at 0.
  EXPECT_EQ(m.findPrefix("ap", 0), 2);
  EXPECT_EQ(m.findPrefix("ap", 2), 0);
  EXPECT_EQ(m.findExact("ban"), 3);
  EXPECT_EQ(m.findExact("ba"), user::ListModel::none);
  EXPECT_EQ(m.findPrefix(""), 0);
}

TEST(ListModel, ScrollIntoViewMovesTheTopTheLeast) {
  user::ListModel m;
  for (int i = 0; i < 10; ++i) m.add(std::to_string(i));
  m.scrollIntoView(7, 4);
  EXPECT_EQ(m.topIndex(), 4);
  m.scrollIntoView(5, 4);
  EXPECT_EQ(m.topIndex(), 4);
  m.scrollIntoView(1, 4);
  EXPECT_EQ(m.topIndex(), 1);
  // Clamped to 10 - 4 = 6, the last top line that still fills the page.
  m.setTopIndex(50, 4);
  EXPECT_EQ(m.topIndex(), 6);
}

}  // namespace
