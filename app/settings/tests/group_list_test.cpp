// The group list in frmMain.lstGroupList and its ".glt" file on the scratch drive.
#include <string>
#include <vector>

#include "app/settings/app_constants.h"
#include "app/settings/group_list.h"
#include "app/settings/path_text.h"
#include "app/settings/tests/program_fixture.h"
#include "forms/statements.h"
#include "platform/kernel/file.h"

namespace app::testing {
namespace {

using Lines = std::vector<std::string>;

// Runs each test against the started program with an empty C:\LISTS. The lists under test live in
// the program's globals and in frmMain, not in the fixture.
class GroupList : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    makeDir("LISTS");
  }
  // SaveGroupList and LoadGroupList take no arguments; they find their file through these two
  // globals, as if a file dialog had just set them.
  void target(const std::string& dosPath, const std::string& name) {
    DlgPath = dosPath;
    DlgFileName = name;
  }
  std::string caption() const { return frmMain().Caption; }
  int selection() const { return frmMain().lstGroupList.ListIndex; }
};

// The header carries the selected index, and each mark becomes a number: "[C]" is 0 and "[T]" is
// 1. "ソ" and "表" both end in the byte of a backslash in CP932, so a path handled byte by byte
// would break here.
TEST_F(GroupList, SavedFileHoldsTheHeaderAndOneLinePerEntryEachEndedByCrLf) {
  setGroupLines({"[C]c:\\windows\\leaves.bmp", "[T]c:\\ソフト\\表.bmp"}, 1);
  ListModified = true;
  target("C:\\LISTS\\Two.GLT", "Two.GLT");
  SaveGroupList();
  EXPECT_EQ(readFile("LISTS/Two.GLT"), "TESSIVOW,1\r\n0,c:\\windows\\leaves.bmp\r\n1,c:\\ソフト\\表.bmp\r\n");
  // The list is bound to the lower-cased path, though the dialog gave capitals.
  EXPECT_EQ(CurListPath, "c:\\lists\\two.glt");
  EXPECT_EQ(CurListName, "two.glt");
  EXPECT_EQ(frmMain().lblGroupListNameField.Caption.get(), "c:\\lists\\two.glt");
  EXPECT_EQ(caption(), "Tessivo - two.glt");
  EXPECT_FALSE(ListModified);
  EXPECT_TRUE(boxes.shown().empty());

  // Read back as it was, the selection included.
  NewGroupList();
  // No new target is set: DlgPath still names the file just saved, so what comes back can only be
  // from the disk.
  LoadGroupList();
  EXPECT_EQ(groupLines(), (Lines{"[C]c:\\windows\\leaves.bmp", "[T]c:\\ソフト\\表.bmp"}));
  EXPECT_EQ(selection(), 1);
}

TEST_F(GroupList, NothingSelectedIsSavedAsMinusOneAndLoadsWithoutSelection) {
  setGroupLines({"[T]c:\\a.bmp"}, -1);
  target("C:\\LISTS\\abc", "abc");
  SaveGroupList();
  EXPECT_EQ(readFile("LISTS/abc.glt"), "TESSIVOW,-1\r\n1,c:\\a.bmp\r\n");
  // The added extension goes back into DlgPath itself, not just into the name of the file written.
  EXPECT_EQ(DlgPath, "C:\\LISTS\\abc.glt");
  EXPECT_EQ(caption(), "Tessivo - abc.glt");

  setGroupLines({}, -1);
  // The capitals must find the file written as "abc.glt", since names on the drive ignore case.
  target("C:\\LISTS\\ABC.GLT", "ABC.GLT");
  LoadGroupList();
  EXPECT_EQ(groupLines(), Lines{"[T]c:\\a.bmp"});
  EXPECT_EQ(selection(), -1);
}

// The dot is looked for in the file name alone. "xyz" gets ".glt" in spite of the dot in "MY.DIR",
// while "v1.0" already has a dot and stays as it is.
TEST_F(GroupList, TheExtensionIsAddedToAFileNameWithoutADotWhateverTheDirectoryHolds) {
  makeDir("MY.DIR");
  struct Case {
    const char *path, *name, *written, *caption;
  } cases[] = {
      {"C:\\MY.DIR\\xyz", "xyz", "MY.DIR/xyz.glt", "Tessivo - xyz.glt"},
      {"C:\\LISTS\\v1.0", "v1.0", "LISTS/v1.0", "Tessivo - v1.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    setGroupLines({"[T]c:\\a.bmp"}, 0);
    target(c.path, c.name);
    SaveGroupList();
    EXPECT_EQ(readFile(c.written), "TESSIVOW,0\r\n1,c:\\a.bmp\r\n");
    EXPECT_EQ(caption(), c.caption);
  }
}

// The list is left as the program starts it, with no entries and no selection, hence the -1.
TEST_F(GroupList, AnEmptyListIsTheHeaderAlone) {
  target("C:\\LISTS\\empty.glt", "empty.glt");
  SaveGroupList();
  EXPECT_EQ(readFile("LISTS/empty.glt"), "TESSIVOW,-1\r\n");
}

TEST_F(GroupList, SavingOverAnotherFileAsksAndOnlyYesReplacesIt) {
  writeFile("LISTS/other.glt", "TESSIVOW,0\r\n0,c:\\old.bmp\r\n");
  setGroupLines({"[C]c:\\new.bmp"}, 0);
  const std::string question = "'Other.glt'\nこのファイル名はすでに存在します\n\n上書きしますか？";
  // Yes has to come last. No and Cancel are checked against the old file, which is written once
  // before the loop, and Yes replaces it and makes it the list's own file, on which the save after
  // the loop depends.
  for (const std::string& answer : {No, Cancel, Yes}) {
    SCOPED_TRACE(text::toUtf8(answer));
    boxes.clear();
    boxes.answer(answer);
    target("C:\\LISTS\\Other.glt", "Other.glt");
    SaveGroupList();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, question);
    EXPECT_EQ(boxes.shown()[0].title, "Tessivo");
    EXPECT_EQ(boxes.shown()[0].buttons, (Lines{Yes, No, Cancel}));
    EXPECT_EQ(boxes.shown()[0].icon, MB_ICONQUESTION);
    EXPECT_EQ(readFile("LISTS/other.glt"),
              answer == Yes ? "TESSIVOW,0\r\n0,c:\\new.bmp\r\n" : "TESSIVOW,0\r\n0,c:\\old.bmp\r\n");
  }
  // The list's own file is saved again without a question.
  boxes.clear();
  // The mark changes from "[C]" to "[T]", so the 0 in the file must turn into 1; a save that
  // silently did nothing would be noticed.
  setGroupLines({"[T]c:\\new.bmp"}, 0);
  target("C:\\LISTS\\OTHER.GLT", "OTHER.GLT");
  SaveGroupList();
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(readFile("LISTS/other.glt"), "TESSIVOW,0\r\n1,c:\\new.bmp\r\n");
}

TEST_F(GroupList, AFileOfTheSameNameElsewhereOrEqualOnlyByTrailBytesIsAnotherFile) {
  // "ア" (0x83 0x41) lower-cased byte by byte would read as "ヂ" (0x83 0x61).
  makeDir("ELSE");
  writeFile("LISTS/keep.glt", "TESSIVOW,0\r\n0,c:\\keep.bmp\r\n");
  writeFile("LISTS/ア.glt", "TESSIVOW,0\r\n0,c:\\a.bmp\r\n");
  // The first pair shares a name across two directories. The second shares a directory, and its
  // names differ just in the trail byte, 0x41 against 0x61, which is also the distance between "A"
  // and "a".
  struct Case {
    const char *bound, *name, *target, *targetName;
  } cases[] = {
      {"C:\\LISTS\\keep.glt", "keep.glt", "C:\\ELSE\\keep.glt", "ELSE/keep.glt"},
      {"C:\\LISTS\\ア.glt", "ア.glt", "C:\\LISTS\\ヂ.glt", "LISTS/ヂ.glt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::toUtf8(c.target));
    const std::string other = "TESSIVOW,-1\r\n1,c:\\other.bmp\r\n";
    writeFile(c.targetName, other);
    target(c.bound, c.name);
    // Loading binds the list to the first file; without that, saving to any existing file would
    // ask and the comparison would go untested.
    LoadGroupList();
    boxes.clear();
    boxes.answer(No);
    target(c.target, FileNamePart(c.target));
    SaveGroupList();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "'" + FileNamePart(c.target) + "'\nこのファイル名はすでに存在します\n\n上書きしますか？");
    // The answer was No, so the other file must keep its bytes.
    EXPECT_EQ(readFile(c.targetName), other);
  }
}

// The path is made full when the list is bound, not when it is saved. "cap.glt" loaded in
// C:\WINDOWS stays C:\WINDOWS\cap.glt after C:\LISTS becomes current, so saving to
// C:\LISTS\cap.glt has to ask, although the bare name would now lead there.
TEST_F(GroupList, TheOpenListIsKnownByItsFullPathHoweverItWasNamed) {
  // Bound while C:\WINDOWS is current; saved after another directory became current.
  struct Case {
    const char *bound, *saved;
    bool asks;
  } cases[] = {
      {"cap.glt", "C:\\WINDOWS\\cap.glt", false},
      {"c:\\windows\\..\\windows\\cap.glt", "C:\\WINDOWS\\CAP.GLT", false},
      {"C:\\WINDOWS\\cap.glt", "c:\\lists\\..\\windows\\cap.glt", false},
      {"cap.glt", "C:\\LISTS\\cap.glt", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bound << " " << c.saved);
    const std::string old = "TESSIVOW,0\r\n0,c:\\old.bmp\r\n";
    writeFile("WINDOWS/cap.glt", old);
    writeFile("LISTS/cap.glt", old);
    // Must come before the load, because a bare name is resolved against the directory current at
    // that moment.
    forms::ChDir("C:\\WINDOWS");
    target(c.bound, FileNamePart(c.bound));
    LoadGroupList();
    forms::ChDir("C:\\LISTS");
    boxes.clear();
    // An answer is queued just where a question is due; elsewhere a box would fail the test as
    // unexpected.
    if (c.asks) boxes.answer(No);
    setGroupLines({"[T]c:\\new.bmp"}, 0);
    target(c.saved, FileNamePart(c.saved));
    SaveGroupList();
    EXPECT_EQ(boxes.shown().size(), c.asks ? 1u : 0u);
    // In the asking case the answer is No, so both files keep the old text. In the others the
    // list's own file is replaced without a question.
    EXPECT_EQ(readFile("WINDOWS/cap.glt"), c.asks ? old : "TESSIVOW,0\r\n1,c:\\new.bmp\r\n");
    EXPECT_EQ(readFile("LISTS/cap.glt"), old);
  }
}

TEST_F(GroupList, AFailedWriteKeepsTheOldFileAndTheListUnsaved) {
  writeFile("LISTS/keep.glt", "TESSIVOW,0\r\n0,c:\\old.bmp\r\n");
  target("C:\\LISTS\\keep.glt", "keep.glt");
  LoadGroupList();
  // The long name makes the output far exceed the 40 bytes allowed below: the header takes 12
  // bytes, so writing breaks off inside the first entry.
  setGroupLines({"[C]c:\\" + std::string(300, 'x') + ".bmp"}, 0);
  ListModified = true;
  // Set after the load, so that the fault meets the save. The fixture resets it for the next test.
  kernel::FileFaults::system().failAfterBytes(40);
  boxes.answer(OK);
  // The same file the list is bound to, so no overwrite question comes up and the one box is the
  // error.
  target("C:\\LISTS\\keep.glt", "keep.glt");
  SaveGroupList();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, kernel::runtimeErrorFor(kernel::DosError::DiskFull).text);
  EXPECT_EQ(boxes.shown()[0].icon, MB_ICONSTOP);
  EXPECT_EQ(readFile("LISTS/keep.glt"), "TESSIVOW,0\r\n0,c:\\old.bmp\r\n");
  // The edits are still not on disk, so the list must go on counting as modified.
  EXPECT_TRUE(ListModified);
  EXPECT_EQ(forms::Screen().MousePointer.get(), forms::vbDefault);
}

TEST_F(GroupList, LoadingKeepsTheFirstHundredEntries) {
  // Index 99 is the last one a full list can hold, so the selection is valid once a hundred
  // entries are in.
  std::string file = "TESSIVOW,99\r\n";
  // Odd numbers get mode 1 and even ones mode 0, so entry 1 shows "[T]" and entry 100 shows "[C]".
  // Entry 101 is the one left out.
  for (int i = 1; i <= 101; ++i) file += std::to_string(i % 2) + ",c:\\p\\" + std::to_string(i) + ".bmp\r\n";
  writeFile("LISTS/many.glt", file);
  ListModified = true;
  target("C:\\LISTS\\MANY.GLT", "MANY.GLT");
  LoadGroupList();
  Lines lines = groupLines();
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(lines.front(), "[T]c:\\p\\1.bmp");
  EXPECT_EQ(lines.back(), "[C]c:\\p\\100.bmp");
  EXPECT_EQ(selection(), 99);
  EXPECT_EQ(EntryCount, 100);
  EXPECT_EQ(CurListPath, "c:\\lists\\many.glt");
  // Dropping the surplus entry does not count as a change by the user.
  EXPECT_FALSE(ListModified);
}

// The file is stretched to 3 GB behind its 101 entries, and the added part is zero bytes without a
// line end. A loader that read on past the hundredth entry to the end would meet that part;
// stopping at the limit avoids it, and no box appears.
TEST_F(GroupList, AHugeFileIsReadOnlyAsFarAsItsEntries) {
  std::string file = "TESSIVOW,0\r\n";
  for (int i = 1; i <= 101; ++i) file += "0,c:\\p\\" + std::to_string(i) + ".bmp\r\n";
  writeFile("LISTS/huge.glt", file);
  ::truncate(host("LISTS/huge.glt").c_str(), 3'000'000'000);
  target("C:\\LISTS\\HUGE.GLT", "HUGE.GLT");
  LoadGroupList();
  EXPECT_EQ(groupLines().size(), 100u);
  EXPECT_TRUE(boxes.shown().empty());
}

// Follows hand-edited lines through load, save and load. A third field is dropped, a line of "0"
// alone becomes an entry with an empty path and is saved as "0,", and "3]" is taken as mode 3 and
// saved without the bracket.
TEST_F(GroupList, EditedLinesReadWithTheirFieldsMissingAndSaveWithTheModesTheyHad) {
  writeFile("LISTS/edited.glt",
            "TESSIVOW,12\r\n1,c:\\a.bmp,extra\r\n0\r\n2,c:\\odd.bmp\r\n-1,c:\\b.bmp\r\n3],c:\\c.bmp\r\n"
            "6,c:\\d.bmp\r\n2.5,c:\\e.bmp\r\n4,c:\\s.bmp\r\n5,c:\\w.bmp\r\n7]8,c:\\f.bmp\r\n7\x83],c:\\g.bmp\r\n");
  target("C:\\LISTS\\edited.glt", "edited.glt");
  LoadGroupList();
  // A value of no mode shows as its own mark: such an entry is never pasted.
  const Lines read{"[T]c:\\a.bmp",     "[C]",          "[F]c:\\odd.bmp",
                   "[-1]c:\\b.bmp",    "[M]c:\\c.bmp", "[6]c:\\d.bmp",
                   "[2.5]c:\\e.bmp",   "[S]c:\\s.bmp", "[W]c:\\w.bmp",
                   "[7,8]c:\\f.bmp",      // "]" shows as ","
                   "[7\x83]]c:\\g.bmp"};  // but not as a double-byte character's second byte
  EXPECT_EQ(groupLines(), read);
  // The header asks for index 12, but the eleven entries end at index 10, so nothing is selected.
  EXPECT_EQ(selection(), -1);
  // The list is still bound to this file, so it is written without a question.
  SaveGroupList();
  EXPECT_EQ(readFile("LISTS/edited.glt"),
            "TESSIVOW,-1\r\n1,c:\\a.bmp\r\n0,\r\n2,c:\\odd.bmp\r\n-1,c:\\b.bmp\r\n3,c:\\c.bmp\r\n"
            "6,c:\\d.bmp\r\n2.5,c:\\e.bmp\r\n4,c:\\s.bmp\r\n5,c:\\w.bmp\r\n7]8,c:\\f.bmp\r\n7\x83],c:\\g.bmp\r\n");
  // The second load must give the same lines, which shows that the saved form no longer changes.
  LoadGroupList();
  EXPECT_EQ(groupLines(), read);
}

TEST_F(GroupList, AForeignOrMissingFileLeavesTheListAsItWas) {
  writeFile("LISTS/foreign.glt", "OTHERAPP,0\r\n0,c:\\a.bmp\r\n");
  // A line ending in half a double-byte character, in the header or an entry.
  writeFile("LISTS/halfhead.glt", "TESSIVOW,0\x83\r\n0,c:\\a.bmp\r\n");
  // The first entry is good and the second is not. The whole file is refused, so entries must not
  // reach the list box before every line read has been checked.
  writeFile("LISTS/halfentry.glt", "TESSIVOW,0\r\n0,c:\\a.bmp\r\n1,c:\\b\x83\r\n");
  // Half a character once the blanks around a field are gone.
  writeFile("LISTS/halfblank.glt", "TESSIVOW,0\r\n0,c:\\a.bmp\r\n1,c:\\b\x83 \r\n");
  writeFile("LISTS/halfmode.glt", "TESSIVOW,0\r\n0,c:\\a.bmp\r\n1\x83  ,c:\\b.bmp\r\n");
  // A zero byte, where a list line ends: behind a lead byte it leaves half a character.
  writeFile("LISTS/zero.glt", "TESSIVOW,0\r\n0,c:\\a.bmp\r\n1,c:\\b\x83" + std::string(1, '\0') + "c.bmp\r\n");
  ::mkfifo(host("LISTS/pipe.glt").c_str(), 0644);
  // A line past the limit, and a file of 3 GB on paper whose second line is endless.
  writeFile("LISTS/longline.glt", "TESSIVOW,0\r\n0," + std::string(kernel::File::MaxLineLength, 'x') + "\r\n");
  // The stretched part is zero bytes with no line end and follows the header directly, unlike in
  // the huge file that loads, where the entry limit is reached first.
  writeFile("LISTS/huge.glt", "TESSIVOW,0\r\n");
  ::truncate(host("LISTS/huge.glt").c_str(), 3'000'000'000);
  // Something to lose: a loader that cleared the list before checking the file would be caught by
  // the comparisons in the loop.
  setGroupLines({"[C]c:\\kept.bmp"}, 0);
  CurListName = "kept.glt";
  // The icon tells the two kinds of refusal apart. Content that is no valid list gets the question
  // mark and one fixed text; a file that cannot be opened gets the stop sign and the run-time
  // error's own text. The pipe belongs to the second kind, and a plain blocking open of it for
  // reading would wait for a writer.
  struct Case {
    const char* path;
    std::string text;
    UINT icon;
  } cases[] = {
      {"C:\\LISTS\\foreign.glt", "選択したファイルを読むことができません. ", MB_ICONQUESTION},
      {"C:\\LISTS\\halfhead.glt", "選択したファイルを読むことができません. ", MB_ICONQUESTION},
      {"C:\\LISTS\\halfentry.glt", "選択したファイルを読むことができません. ", MB_ICONQUESTION},
      {"C:\\LISTS\\halfblank.glt", "選択したファイルを読むことができません. ", MB_ICONQUESTION},
      {"C:\\LISTS\\halfmode.glt", "選択したファイルを読むことができません. ", MB_ICONQUESTION},
      {"C:\\LISTS\\zero.glt", "選択したファイルを読むことができません. ", MB_ICONQUESTION},
      {"C:\\LISTS\\gone.glt", std::string(kernel::runtimeErrorFor(kernel::DosError::FileNotFound).text), MB_ICONSTOP},
      {"C:\\NODIR\\x.glt", std::string(kernel::runtimeErrorFor(kernel::DosError::PathNotFound).text), MB_ICONSTOP},
      {"C:\\LISTS\\pipe.glt", "デバイスが使用できません。", MB_ICONSTOP},
      {"C:\\LISTS\\longline.glt", "選択したファイルを読むことができません. ", MB_ICONQUESTION},
      {"C:\\LISTS\\huge.glt", "選択したファイルを読むことができません. ", MB_ICONQUESTION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    boxes.clear();
    boxes.answer(OK);
    target(c.path, FileNamePart(c.path));
    LoadGroupList();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, c.text);
    EXPECT_EQ(boxes.shown()[0].buttons, Lines{OK});
    EXPECT_EQ(boxes.shown()[0].icon, c.icon);
    EXPECT_EQ(groupLines(), Lines{"[C]c:\\kept.bmp"});
    EXPECT_EQ(CurListName, "kept.glt");
    // The hourglass must not stay behind on a failed load.
    EXPECT_EQ(forms::Screen().MousePointer.get(), forms::vbDefault);
  }
}

TEST_F(GroupList, AddedEntriesGoBeforeTheSelectionUnlessTheLastIsSelected) {
  // A file has to be selected in the file list, or AddGroupEntry refuses; the entry itself comes
  // from the argument.
  setFileList("c:\\windows", {"leaves.bmp"}, 0);
  AppSettings.MainIndicateType = IndicateCenter;
  // An entry selected in the middle is pushed down: with index 1 the new one takes index 1. With
  // the last one, index 2, or none selected, the new one is appended at index 3. Either way it
  // ends up selected.
  struct Case {
    int selected;
    Lines lines;
    int newSelection;
  } cases[] = {
      {0, {"[C]new", "[T]a", "[T]b", "[T]c"}, 0},
      {1, {"[T]a", "[C]new", "[T]b", "[T]c"}, 1},
      {2, {"[T]a", "[T]b", "[T]c", "[C]new"}, 3},
      {-1, {"[T]a", "[T]b", "[T]c", "[C]new"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    setGroupLines({"[T]a", "[T]b", "[T]c"}, c.selected);
    ListModified = false;
    // The blanks around the path are to be trimmed, so the line reads "[C]new".
    AddGroupEntry("  new ");
    EXPECT_EQ(groupLines(), c.lines);
    EXPECT_EQ(selection(), c.newSelection);
    EXPECT_TRUE(ListModified);
  }
  // Each mode's mark; a value of no mode adds nothing.
  const std::pair<std::int16_t, Lines> marks[] = {
      {IndicateTile, {"[T]c:\\ソ\\表.bmp"}}, {IndicateFill, {"[F]c:\\ソ\\表.bmp"}},
      {IndicateFit, {"[M]c:\\ソ\\表.bmp"}},  {IndicateStretch, {"[S]c:\\ソ\\表.bmp"}},
      {IndicateSpan, {"[W]c:\\ソ\\表.bmp"}}, {6, {}}};
  // Mode 6 has no mark, so the list must stay empty.
  for (const auto& [mode, lines] : marks) {
    AppSettings.MainIndicateType = mode;
    setGroupLines({}, -1);
    AddGroupEntry("c:\\ソ\\表.bmp");
    EXPECT_EQ(groupLines(), lines) << mode;
  }
}

TEST_F(GroupList, AddingIsRefusedAtTheLimitOrWithoutAFileSelected) {
  Lines full;
  for (int i = 0; i < 100; ++i) full.push_back("[C]" + std::to_string(i));
  // Each case leaves one reason to refuse: the full list has a file selected, and the list without
  // a file selected has room.
  struct Case {
    Lines lines;
    int fileSelected;
    const char* hint;
  } cases[] = {
      {full, 0, "グループファイルの最大登録件数を越えています. "},
      {{"[C]a"}, -1, "ファイルリストから壁紙ファイルを選択してください. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::toUtf8(c.hint));
    // The setting decides whether the hint is shown, not whether the entry is refused; with it
    // off, no answer is queued and a box would fail the test.
    for (std::int16_t other : {FlagOff, FlagOn}) {
      AppSettings.OtherMsgOther = other;
      boxes.clear();
      if (other) boxes.answer(OK);
      setFileList("c:\\windows", {"leaves.bmp"}, c.fileSelected);
      setGroupLines(c.lines, -1);
      ListModified = false;
      AddGroupEntry("c:\\windows\\leaves.bmp");
      EXPECT_EQ(groupLines(), c.lines);
      EXPECT_FALSE(ListModified);
      ASSERT_EQ(boxes.shown().size(), other ? 1u : 0u);
      if (other) {
        EXPECT_EQ(boxes.shown()[0].text, c.hint);
        EXPECT_EQ(boxes.shown()[0].icon, MB_ICONEXCLAMATION);
      }
    }
  }
}

TEST_F(GroupList, RemovingSelectsTheEntryNowThereOrTheOneBefore) {
  // Removing index 1 of three moves "c" up to index 1, which stays selected. Removing index 2
  // leaves no entry there, so index 1 is taken; removing the sole entry leaves -1.
  struct Case {
    Lines lines;
    int index;
    Lines left;
    int newSelection;
  } cases[] = {
      {{"a", "b", "c"}, 1, {"a", "c"}, 1},
      {{"a", "b", "c"}, 2, {"a", "b"}, 1},
      {{"a"}, 0, {}, -1},
  };
  for (const Case& c : cases) {
    setGroupLines(c.lines, c.index);
    ListModified = false;
    RemoveGroupEntry(c.index);
    EXPECT_EQ(groupLines(), c.left);
    EXPECT_EQ(selection(), c.newSelection);
    EXPECT_TRUE(ListModified);
  }
  AppSettings.OtherMsgOther = FlagOn;
  boxes.answer(OK);
  ListModified = false;
  // Works on the empty list the last case left behind: index 0 names no entry, so the hint appears
  // and the list does not become modified.
  RemoveGroupEntry(0);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "グループリストから壁紙ファイルを選択してください. ");
  EXPECT_FALSE(ListModified);
}

// Everything that ties the list to a file is set by hand first, so that each check sees a value
// being cleared.
TEST_F(GroupList, NewListForgetsItsFile) {
  setGroupLines({"[C]a"}, 0);
  CurListPath = "c:\\lists\\a.glt";
  CurListName = "a.glt";
  frmMain().lblGroupListNameField.Caption = CurListPath;
  ListModified = true;
  NewGroupList();
  EXPECT_TRUE(groupLines().empty());
  EXPECT_EQ(CurListName, "");
  EXPECT_EQ(frmMain().lblGroupListNameField.Caption.get(), "");
  EXPECT_EQ(caption(), "Tessivo - [新規]");
  EXPECT_FALSE(ListModified);
}

// Mode 0 shows the list's name, with a blank name counting as a new list. Mode 1 shows the
// selected entry's path without its mark, trimmed and lower-cased, with double-byte characters
// untouched. Mode 2 shows the program's name alone, and mode 3 leaves the caption as it is.
TEST_F(GroupList, CaptionFollowsTheTitleMode) {
  // "ア" (0x83 0x41) has a trail byte in the range of the capital letters.
  setGroupLines({"[T] C:\\アイ\\ソ表\\LEAVES.BMP "}, 0);
  CurListName = "my.glt";
  struct Case {
    std::int16_t mode;
    int selected;
    std::string listName;
    std::string caption;
  } cases[] = {
      {0, 0, "my.glt", "Tessivo - my.glt"},
      {0, 0, "  ", "Tessivo - [新規]"},
      {1, 0, "my.glt", "Tessivo - c:\\アイ\\ソ表\\leaves.bmp"},
      {1, -1, "my.glt", "Tessivo - 未登録"},
      {2, 0, "my.glt", "Tessivo"},
      {3, 0, "my.glt", "unchanged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    AppSettings.EnvCaptionTitleIndicate = c.mode;
    CurListName = c.listName;
    frmMain().lstGroupList.ListIndex = c.selected;
    // Set right before the call, after the selection has changed, so that a caption other than
    // this one comes from UpdateMainCaption. Mode 3 is recognised by this text staying.
    frmMain().Caption = "unchanged";
    UpdateMainCaption();
    EXPECT_EQ(caption(), c.caption);
  }
  // A line without a mark (from an edited file) is all path, though "ゾ" ends in the byte of "]".
  setGroupLines({"c:\\ゾ\\a.bmp"}, 0);
  // The loop ended in mode 3, which would leave the caption alone. In mode 1, a search for "]" by
  // bytes would find the second byte of "ゾ" and cut the path there.
  AppSettings.EnvCaptionTitleIndicate = 1;
  UpdateMainCaption();
  EXPECT_EQ(caption(), "Tessivo - c:\\ゾ\\a.bmp");
}

}  // namespace
}  // namespace app::testing
