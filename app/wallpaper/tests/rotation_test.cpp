/*
 * Drives the stepping, pasting and removing of wallpapers through the main window's two lists and
 * checks what the desktop shows afterwards. A test fills the group list or the file list, sets the
 * selection and any answers the message boxes are to give, and then calls the wallpaper function.
 * It reads back the selection, the path and mode on the desktop, and the boxes that came up.
 * Settings and answers have to be in place before the call, because the function reads them while
 * it runs.
 */
#include <string>
#include <vector>

#include "app/settings/app_constants.h"
#include "app/wallpaper/rotation.h"
#include "app/wallpaper/tests/wallpaper_fixture.h"

namespace app::testing {
namespace {

using Lines = std::vector<std::string>;

// The middle entry alone is tiled, so a step onto it or off it has to change the mode as well as
// the picture. In Shift-JIS the second byte of both ソ and 表 is 5C, the backslash, so the third
// path shows whether paths are cut between characters.
const Lines ThreeEntries = {"[C]c:\\windows\\a.bmp", "[T]c:\\windows\\b.bmp", "[C]c:\\ソフト\\表.bmp"};

class Rotation : public WallpaperTest {
 protected:
  int selection() const { return frmMain().lstGroupList.ListIndex; }
};

// Wrapping goes both ways: from index 2 of three entries the next one is 0, and from 0 the
// previous one is 2. A list of one entry steps onto itself and still pastes it.
TEST_F(Rotation, NextAndPreviousWrapRoundAndPasteWithTheEntrysMark) {
  struct Case {
    Lines lines;
    int selected;
    void (*step)();
    int now;
    const char* wallpaper;
    bool tiled;
  } cases[] = {
      {ThreeEntries, 0, NextWallpaper, 1, "c:\\windows\\b.bmp", true},
      {ThreeEntries, 1, NextWallpaper, 2, "c:\\ソフト\\表.bmp", false},
      {ThreeEntries, 2, NextWallpaper, 0, "c:\\windows\\a.bmp", false},
      {ThreeEntries, 2, PreviousWallpaper, 1, "c:\\windows\\b.bmp", true},
      {ThreeEntries, 0, PreviousWallpaper, 2, "c:\\ソフト\\表.bmp", false},
      {{"[T]c:\\windows\\a.bmp"}, 0, NextWallpaper, 0, "c:\\windows\\a.bmp", true},
      {{"[T]c:\\windows\\a.bmp"}, 0, PreviousWallpaper, 0, "c:\\windows\\a.bmp", true},
  };
  AppSettings.EnvCaptionTitleIndicate = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.selected << " -> " << c.now);
    // Without this a case could pass on the wallpaper of the one before: the last two cases expect
    // the same tiled a.bmp.
    RemoveWallpaper();
    setGroupLines(c.lines, c.selected);
    c.step();
    EXPECT_EQ(selection(), c.now);
    EXPECT_EQ(wallpaper(), c.wallpaper);
    EXPECT_EQ(tiled(), c.tiled);
    // The caption carries the path without its mark.
    EXPECT_EQ(frmMain().Caption.get(), std::string("Tessivo - ") + c.wallpaper);
  }
  EXPECT_TRUE(boxes.shown().empty());
}

// A ListIndex of -1 means that no entry is selected. The step must not turn it into 0 or into the
// last entry.
TEST_F(Rotation, WithNothingSelectedNextAndPreviousOnlyRefreshTheCaption) {
  AppSettings.EnvCaptionTitleIndicate = 1;
  for (void (*step)() : {NextWallpaper, PreviousWallpaper}) {
    setGroupLines(ThreeEntries, -1);
    // Set anew for both steps, so that the caption PreviousWallpaper leaves cannot be the one
    // NextWallpaper wrote.
    frmMain().Caption = "Tessivo";
    step();
    EXPECT_EQ(selection(), -1);
    EXPECT_EQ(wallpaper(), "");
    EXPECT_EQ(frmMain().Caption.get(), "Tessivo - 未登録");
  }
  EXPECT_TRUE(boxes.shown().empty());
}

// The selection goes from 0 to 1 before the box comes up, so No keeps the old wallpaper but does
// not move the selection back.
TEST_F(Rotation, TheQuestionComesAfterTheSelectionMoved) {
  AppSettings.OtherMsgWPChange = FlagOn;
  setGroupLines(ThreeEntries, 0);
  boxes.answer(No);
  NextWallpaper();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "壁紙を貼り付けますか？");
  EXPECT_EQ(boxes.shown()[0].buttons, (Lines{Yes, No}));
  EXPECT_EQ(boxes.shown()[0].icon, MB_ICONQUESTION);
  EXPECT_EQ(selection(), 1);
  EXPECT_EQ(wallpaper(), "");

  boxes.answer(Yes);
  // Pasting takes the entry where the refused step left the selection, index 1, and does not step
  // on.
  PasteWallpaper();
  EXPECT_EQ(selection(), 1);
  EXPECT_EQ(wallpaper(), "c:\\windows\\b.bmp");
}

// Each mode's mark pastes in that mode, the entry in the group list and the
// file list's file in the current mode alike.
TEST_F(Rotation, EachMarkPastesItsMode) {
  const std::pair<const char*, gdi::WallpaperMode> marks[] = {
      {"[C]", gdi::WallpaperMode::Centre}, {"[T]", gdi::WallpaperMode::Tile},    {"[F]", gdi::WallpaperMode::Fill},
      {"[M]", gdi::WallpaperMode::Fit},    {"[S]", gdi::WallpaperMode::Stretch}, {"[W]", gdi::WallpaperMode::Span}};
  for (const auto& [mark, mode] : marks) {
    SCOPED_TRACE(mark);
    RemoveWallpaper();
    // The marked entry is at 0 and the selection at 1, so NextWallpaper wraps round to the mark
    // under test.
    setGroupLines({std::string(mark) + "c:\\windows\\b.bmp", "[C]c:\\windows\\a.bmp"}, 1);
    NextWallpaper();
    EXPECT_EQ(wallpaper(), "c:\\windows\\b.bmp");
    EXPECT_EQ(user::wallpaperMode(), mode);
  }
  boxes.answer(Yes);
  AppSettings.MainIndicateType = IndicateFit;
  // With no entry to take a mark from, the mode has to come from MainIndicateType; the Yes above
  // accepts the file list's file.
  setGroupLines({}, -1);
  setFileList("c:\\windows", {"leaves.bmp"}, 0);
  PasteWallpaper();
  EXPECT_EQ(wallpaper(), "c:\\windows\\leaves.bmp");
  EXPECT_EQ(user::wallpaperMode(), gdi::WallpaperMode::Fit);
}

// Lower-case letters, digits and a missing mark all make a line that pastes nothing, and does so
// without a message.
TEST_F(Rotation, MarksAreComparedExactly) {
  for (const char* line : {"[c]c:\\windows\\a.bmp", "[t]c:\\windows\\a.bmp", "[f]c:\\windows\\a.bmp",
                           "[6]c:\\windows\\a.bmp", "[2]c:\\windows\\a.bmp", "c:\\windows\\a.bmp"}) {
    setGroupLines({line}, 0);
    PasteWallpaper();
    EXPECT_EQ(wallpaper(), "") << line;
  }
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Rotation, WithoutAnEntryTheFileListsFileIsPastedInTheCurrentMode) {
  makeDir("ソ");
  writeBitmap("ソ/表.bmp");
  writeBitmap("root.bmp");
  struct Case {
    const char* dir;
    const char* name;
    std::int16_t mode;
    const char* wallpaper;
  } cases[] = {
      {"c:\\windows", "leaves.bmp", IndicateTile, "c:\\windows\\leaves.bmp"},
      {"c:\\", "root.bmp", IndicateCenter, "c:\\root.bmp"},
      {"c:\\ソ", "表.bmp", IndicateTile, "c:\\ソ\\表.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::toUtf8(c.wallpaper));
    RemoveWallpaper();
    // Clearing makes the count of one below stand for this case alone.
    boxes.clear();
    boxes.answer(Yes);
    AppSettings.MainIndicateType = c.mode;
    // The list has entries but none is selected, which is enough to send the paste to the file
    // list.
    setGroupLines(ThreeEntries, -1);
    setFileList(c.dir, {c.name}, 0);
    PasteWallpaper();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "グループリストから壁紙ファイルが選択されていません. ファイルリストから選択しますか？");
    EXPECT_EQ(boxes.shown()[0].buttons, (Lines{Yes, No}));
    EXPECT_EQ(wallpaper(), c.wallpaper);
    EXPECT_EQ(tiled(), c.mode == IndicateTile);
  }
}

// Two ways to end without a picture: the person says No, or says Yes while no file is selected,
// which brings a second box.
TEST_F(Rotation, NoAnswerOrNoFileLeavesTheWallpaper) {
  setGroupLines({}, -1);
  setFileList("c:\\windows", {"leaves.bmp"}, 0);
  boxes.answer(No);
  PasteWallpaper();
  EXPECT_EQ(wallpaper(), "");

  setFileList("c:\\windows", {"leaves.bmp"}, -1);
  AppSettings.OtherMsgOther = FlagOn;
  boxes.clear();
  boxes.answer(Yes);
  boxes.answer(OK);
  PasteWallpaper();
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[1].text, "グループリストまたは、ファイルリストから壁紙ファイルを選択してください. ");
  EXPECT_EQ(boxes.shown()[1].icon, MB_ICONEXCLAMATION);
  EXPECT_EQ(wallpaper(), "");
}

// Removing writes (なし) as the wallpaper's name in WIN.INI, while TileWallpaper keeps the 1 that
// the [T] entry at index 1 gave it.
TEST_F(Rotation, RemovingTakesTheWallpaperAwayAndKeepsTheArrangement) {
  setGroupLines(ThreeEntries, 1);
  PasteWallpaper();
  ASSERT_EQ(wallpaper(), "c:\\windows\\b.bmp");
  RemoveWallpaper();
  EXPECT_EQ(wallpaper(), "");
  char value[32] = {};
  GetProfileString("Desktop", "Wallpaper", "", value, sizeof value);
  EXPECT_STREQ(value, "(なし)");
  EXPECT_EQ(tileWallpaper(), "1");
  EXPECT_EQ(selection(), 1);
}

}  // namespace
}  // namespace app::testing
