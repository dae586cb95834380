/*
 * Checks path shortening, full-width conversion and the centring of one form over another, each
 * from a table of inputs and expected results. The two text routines work on Shift-JIS bytes,
 * where a trail byte can equal an ASCII sign, so their tables include such characters. The
 * centring needs real forms and a screen, and so runs on the system fixture.
 */
#include <string>

#include "app/settings/center_over.h"
#include "app/settings/tests/program_fixture.h"
#include "app/settings/text_routines.h"

namespace app::testing {
namespace {

// The limit is inclusive and decides only whether to shorten: the result may exceed it, as the
// bare file name does with 29 characters against 10. The path of 16 characters takes 23 bytes, so
// counting bytes would shorten it wrongly.
TEST(AbbreviatePath, KeepsTheFirstDirectoryAndTheFileName) {
  struct Case {
    std::string path;
    int max;
    std::string result;
  } cases[] = {
      {"c:\\windows\\system\\leaves.bmp", 25, "c:\\... \\leaves.bmp"},
      {"c:\\windows\\syste\\leav.bmp", 25, "c:\\windows\\syste\\leav.bmp"},  // 25 characters
      {"c:\\windows\\system\\leav.bmp", 25, "c:\\... \\leav.bmp"},           // 26
      {"leaves-of-a-long-name.bmp", 10, "... leaves-of-a-long-name.bmp"},
      {"\\windows-system-leaves.bmp", 10, "\\... \\windows-system-leaves.bmp"},
      // Trail bytes 0x5C of "ソ" and "表" are no "\"; the length counts characters.
      {"c:\\ソフト\\表示\\壁紙.bmp", 16, "c:\\ソフト\\表示\\壁紙.bmp"},
      {"c:\\ソフト\\表示\\壁紙.bmp", 15, "c:\\... \\壁紙.bmp"},
      {"c:\\表\\ソ", 5, "c:\\... \\ソ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::toUtf8(c.path));
    EXPECT_EQ(AbbreviatePath(c.path, c.max), c.result);
  }
}

TEST(ToFullWidth, AsciiBecomesDoubleByteOthersStay) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"A", "\x82\x60"},
      {"a", "\x82\x81"},
      {"Z9", "\x82\x79\x82\x58"},
      {"`", "`"},
      {" \\~", "\x81\x40\x81\x8F\x81\x50"},
      {"\t", "\t"},
      {"\xB1", "\xB1"},
      {"ソ", "ソ"},
      {"a表", "\x82\x81表"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToFullWidth(c.in), c.out) << text::toUtf8(c.in);
}

class CenterOverTest : public SystemTest {};

TEST_F(CenterOverTest, CentresOverTheOwnerInsideTheScreen) {
  forms::Form owner("frmOwner");
  owner.Move(0, 0, 6000, 4500);
  int childWidth = 6000 - 900, childHeight = 4500 - 600;
  forms::Form child("frmChild");
  child.Move(0, 0, childWidth, childHeight);
  // Centring adds half the size difference, 450 and 300: 1500 + 450 = 1950 and 600 + 300 = 900.
  // The result is then held on the 9600 x 7200 screen: 9150 + 450 = 9600 is pulled back to 9600 -
  // 5100 = 4500, and -1500 + 450 = -1050 is raised to 0.
  struct Case {
    int ownerLeft, ownerTop;
    int x, y;
  } cases[] = {
      {1500, 600, 1950, 900},
      {9600 - 450, 600, 9600 - childWidth, 900},  // near the right edge: flush with it
      {-1500, -900, 0, 0},                        // partly off the left and the top
      {1500, 7200 - 300, 1950, 7200 - childHeight},
  };
  for (const Case& c : cases) {
    owner.Move(c.ownerLeft, c.ownerTop);
    CenterOver(owner, child);
    EXPECT_EQ(child.Left.get(), c.x) << c.ownerLeft;
    EXPECT_EQ(child.Top.get(), c.y) << c.ownerTop;
    EXPECT_EQ(child.Width.get(), childWidth);
  }
}

}  // namespace
}  // namespace app::testing
