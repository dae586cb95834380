/*
 * Checks which face a font request ends up with and what the text calls then report about it. The
 * first two groups need no device context: they build a RealizedFont or convert points directly.
 * The others select a font into the fixture's DC and read back metrics, extents or painted pixels,
 * so each result belongs to the font selected last.
 */
#include "platform/gdi/fonts/dc_text.h"
#include "platform/gdi/fonts/tests/text_fixture.h"

namespace gdi::fonts::testing {
namespace {

struct FaceCase {
  const char* faceName;  // CP932, as a LOGFONT carries it
  bool bold;
  const char* family;
  bool embolden;
};

TEST(FaceMatching, NamesTheFormsUseFindTheirStandIns) {
  // Names match without regard to case, and an empty or unknown name ends at the Gothic face.
  // Emboldening is expected only where bold is asked and the face has no bold file.
  const FaceCase cases[] = {
      {"標準明朝", false, "IPAMincho", false},
      {"Times New Roman", false, "Liberation Serif", false},
      {"times new roman", true, "Liberation Serif", false},  // the face has a bold file of its own
      {"System", false, "IPAGothic", false},
      {"System", true, "IPAGothic", true},
      {"", false, "IPAGothic", false},
      {"Unknown Face", false, "IPAGothic", false},
  };
  for (const FaceCase& c : cases) {
    LOGFONT log = logFontForPoints(c.faceName, 12, c.bold);
    RealizedFont font(requestFor(log));
    EXPECT_EQ(font.face().family, c.family) << c.faceName;
    EXPECT_EQ(font.emboldened(), c.embolden) << c.faceName;
  }
}

TEST(FontPoints, ClassicSizesAt96Dpi) {
  // Pixels are points * 96 / 72, so 10.5 points give 14.
  EXPECT_EQ(pixelsForPoints(9), 12);
  EXPECT_EQ(pixelsForPoints(10.5), 14);
  EXPECT_EQ(pixelsForPoints(12), 16);
  EXPECT_DOUBLE_EQ(pointsForPixels(12), 9.0);
  LOGFONT log = logFontForPoints("標準明朝", 9, true);
  // Negative, so that the 12 pixels measure the character and not the cell.
  EXPECT_EQ(log.lfHeight, -12);
  EXPECT_EQ(log.lfWeight, FW_BOLD);
  EXPECT_STREQ(log.lfFaceName, "標準明朝");
}

using Metrics = TextTest;

TEST_F(Metrics, SystemFontIsTheJapanese16PixelGothic) {
  TEXTMETRIC tm = metrics();
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, 16);
  EXPECT_EQ(tm.tmInternalLeading, 0);
  EXPECT_EQ(tm.tmAveCharWidth, 8);
  EXPECT_EQ(tm.tmCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(extent("A").cx, 8);
  EXPECT_EQ(extent("あ").cx, 16);
  // 0x95 0x5C: the trail byte is not a backslash.
  EXPECT_EQ(extent("表").cx, 16);
  EXPECT_EQ(extent("A").cy, 16);
}

TEST_F(Metrics, NegativeHeightIsTheCharacterPositiveTheCell) {
  // 12 points become a height of -16: the cell without its internal leading is 16, and the whole
  // cell is taller. The positive 16 below makes the cell itself 16.
  useFont("Times New Roman", 12);
  TEXTMETRIC character = metrics();
  EXPECT_EQ(character.tmHeight - character.tmInternalLeading, 16);

  LOGFONT log = logFontForPoints("Times New Roman", 12);
  log.lfHeight = 16;
  selectInto(dc().state.font, CreateFontIndirect(&log));
  EXPECT_EQ(metrics().tmHeight, 16);
  EXPECT_GT(character.tmHeight, 16);
}

TEST_F(Metrics, AbsurdSizesAreBounded) {
  // Both ends of the 16-bit range; -32768 is the awkward one, as its negation does not fit in 16
  // bits.
  for (int height : {-32768, 32767}) {
    LOGFONT log = logFontForPoints("System", 12);
    log.lfHeight = static_cast<std::int16_t>(height);
    log.lfWidth = 32767;
    selectInto(dc().state.font, CreateFontIndirect(&log));
    EXPECT_LE(metrics().tmHeight, 600) << height;
    EXPECT_LE(extent("W").cx, 600) << height;
  }
}

TEST_F(Metrics, ExtentsGrowWithLengthAndSize) {
  for (const char* face : {"標準明朝", "Times New Roman", "System"}) {
    useFont(face, 9);
    const SIZE shortSmall = extent("Group");
    const SIZE longSmall = extent("Group List");
    useFont(face, 12);
    const SIZE shortLarge = extent("Group");
    EXPECT_GT(longSmall.cx, shortSmall.cx) << face;
    EXPECT_GT(shortLarge.cx, shortSmall.cx) << face;
    EXPECT_GT(shortLarge.cy, shortSmall.cy) << face;
    // Must be read while the 12-point font is still selected, since metrics() describes the
    // current font.
    EXPECT_EQ(shortLarge.cy, metrics().tmHeight) << face;
  }
  EXPECT_EQ(extent("").cx, 0);
}

TEST_F(Metrics, DoubleByteCharacterIsWiderThanHalfWidth) {
  useFont("System", 9);
  EXPECT_GT(extent("壁").cx, extent("a").cx);
  EXPECT_EQ(extent("ｶ").cx, extent("a").cx);  // half-width katakana is single-byte
  EXPECT_EQ(extent("壁紙").cx, 2 * extent("壁").cx);
}

TEST_F(Metrics, BoldIsWiderThanRegular) {
  useFont("System", 12);
  const int regular = extent("Tessivo").cx;
  useFont("System", 12, true);
  // The Gothic face has no bold file, so each of the seven characters is emboldened and advances
  // one pixel more.
  EXPECT_EQ(extent("Tessivo").cx, regular + 7);  // one pixel a character
  EXPECT_EQ(metrics().tmWeight, FW_BOLD);
}

TEST_F(Metrics, GlyphsTheFaceLacksComeFromTheGothicFace) {
  useFont("Times New Roman", 12);
  // The ANSI character set shows that the face itself has no Japanese, so the ink below must come
  // from another face.
  EXPECT_EQ(metrics().tmCharSet, ANSI_CHARSET);
  EXPECT_GT(extent("壁紙").cx, 0);
  textOut(0, 0, "壁紙");
  EXPECT_GT(count(kInk), 40);
}

TEST_F(Metrics, ExtentOfNoDcIsZero) {
  EXPECT_EQ(GetTextExtent(0, "abc", 3), 0u);
  TEXTMETRIC tm;
  EXPECT_EQ(GetTextMetrics(0, &tm), FALSE);
}

TEST_F(Metrics, TextFaceIsTheRequestedName) {
  useFont("標準明朝", 9);
  char name[LF_FACESIZE];
  // The name asked for comes back, not the family that stands in for it. Four double-byte
  // characters are 8 bytes, and the terminator is not counted.
  EXPECT_EQ(GetTextFace(hdc, sizeof name, name), 8);
  EXPECT_STREQ(name, "標準明朝");
  char cut[4];
  // Four bytes less the terminator leave three: one double-byte character fits and the odd byte
  // stays unused.
  EXPECT_EQ(GetTextFace(hdc, sizeof cut, cut), 2);  // never half a character
  EXPECT_STREQ(cut, "標");
}

}  // namespace
}  // namespace gdi::fonts::testing
