/*
 * Checks that the edit buffer treats a two-byte character as one unit when typing, moving,
 * selecting, deleting and applying its limit, while positions and the limit count bytes.
 */
#include "platform/user/controls/edit_buffer.h"

#include <gtest/gtest.h>

namespace {

void type(user::EditBuffer& b, std::string_view s) {
  for (char c : s) b.typeByte(static_cast<unsigned char>(c));
}

TEST(EditBuffer, DoubleByteCharacterArrivesAsTwoBytesAndGoesAsOne) {
  user::EditBuffer b;
  type(b, "a");
  EXPECT_FALSE(b.typeByte(0x95));  // lead byte of "表" waits
  EXPECT_EQ(b.text(), "a");
  EXPECT_TRUE(b.typeByte(0x5C));
  EXPECT_EQ(b.text(), "a表");
  EXPECT_EQ(b.caret(), 3u);
  b.moveLeft(false);
  EXPECT_EQ(b.caret(), 1u);
  b.moveEnd(false);
  EXPECT_TRUE(b.backspace());
  EXPECT_EQ(b.text(), "a");
}

TEST(EditBuffer, LimitNeverCutsACharacter) {
  user::EditBuffer b;
  b.setLimit(4);
  // Three of the four bytes are used, so the two-byte character is refused whole, and the one-byte
  // "d" still fits afterwards.
  type(b, "abc表");
  EXPECT_EQ(b.text(), "abc");
  type(b, "d");
  EXPECT_EQ(b.text(), "abcd");
  b.setSelection(0, -1);
  // Six bytes offered against a limit of 4: the first two characters stay.
  EXPECT_TRUE(b.replaceSelection("ソソソ"));
  EXPECT_EQ(b.text(), "ソソ");
}

TEST(EditBuffer, SelectionWithShiftAndPositionsSnappedToCharacters) {
  user::EditBuffer b;
  b.setText("x表y");
  b.setSelection(2, 2);  // inside "表": snapped back to its start
  EXPECT_EQ(b.caret(), 1u);
  b.moveHome(false);
  b.moveRight(true);
  b.moveRight(true);
  EXPECT_EQ(b.selectionStart(), 0u);
  EXPECT_EQ(b.selectionEnd(), 3u);
  // Typing replaces the selected bytes 0 to 3, "x表".
  type(b, "Z");
  EXPECT_EQ(b.text(), "Zy");
  b.moveHome(false);
  EXPECT_TRUE(b.deleteForward());
  EXPECT_EQ(b.text(), "y");
  EXPECT_FALSE(b.backspace());
}

}  // namespace
