/*
 * Maps drive letters to folders of a temporary host tree and checks how names turn into DOS paths
 * and host paths, or into errors. The Drives object is the process-wide one, so file functions
 * called without it, such as readWholeFile or searchDirectory, work on the same mappings. A test
 * therefore maps its drives first, creates files and links on the host next, and resolves names
 * last. After mapStandardDrives, C and D stand on the folders c and d, and a task starts in
 * C:\WINDOWS.
 */
#include "platform/kernel/drives.h"

#include <gtest/gtest.h>

#include "platform/kernel/dir_search.h"
#include "platform/kernel/tests/temp_drives.h"

namespace kernel {
namespace {

// Holds a reference, not a copy: the free file functions consult Drives::system(), so mappings
// made on a copy would not reach them.
class DrivesTest : public testing::TempDrives {
 protected:
  Drives& drives = Drives::system();
};

// Covers several ways to be unready: A and B are not mapped here, E points to a folder that does
// not exist, and F is declared to have no disk.
TEST_F(DrivesTest, DrivesThatCannotBeReadAreNotReady) {
  makeDir("c");
  drives.map('C', host("c"));
  drives.map('E', host("missing"));
  drives.setNoDisk('F');
  for (char letter : {'A', 'B', 'E', 'F'}) {
    EXPECT_EQ(drives.checkReady(letter), DosError::NotReady) << letter;
    // Builds a path such as A:\x. The drive's own error must win over any complaint about the
    // missing x.
    EXPECT_EQ(drives.resolve(std::string{letter, ':', '\\', 'x'}).error, DosError::NotReady) << letter;
    EXPECT_EQ(drives.setCurrentDrive(letter), DosError::NotReady) << letter;
  }
  EXPECT_EQ(drives.checkReady('c'), DosError::None);
  // The refused switches above must leave the current drive as it was.
  EXPECT_EQ(drives.currentDrive(), 'C');
  // Being present and being ready are separate: A, E and F are listed although reading them fails,
  // while B is not listed.
  EXPECT_EQ(drives.presentDrives(), (std::vector<char>{'A', 'C', 'E', 'F'}));
  EXPECT_FALSE(drives.isPresent('B'));
}

TEST_F(DrivesTest, ResolvesIgnoringCaseAndShowsNamesAsOnDisk) {
  mapStandardDrives();
  writeHost(host("c/Windows/Leaves.BMP"), "x");
  // Each component is matched without regard to case, and dosPath then takes the spelling found on
  // disk, so WINDOWS comes back as Windows.
  ResolvedPath r = drives.resolve("c:\\WINDOWS\\leaves.bmp");
  ASSERT_EQ(r.error, DosError::None);
  EXPECT_TRUE(r.exists);
  EXPECT_FALSE(r.isDirectory);
  EXPECT_EQ(r.hostPath, host("c/Windows/Leaves.BMP"));
  EXPECT_EQ(r.dosPath.toString(), "C:\\Windows\\Leaves.BMP");

  // A missing last component is no error, which lets a caller create the file: hostPath joins the
  // parent as spelled on disk with the name as typed.
  ResolvedPath missing = drives.resolve("c:\\windows\\new.txt");
  EXPECT_EQ(missing.error, DosError::None);
  EXPECT_FALSE(missing.exists);
  EXPECT_EQ(missing.hostPath, host("c/Windows/new.txt"));
  // Only the last component may be missing. A missing folder, or a file used as a folder, ends in
  // PathNotFound.
  EXPECT_EQ(drives.resolve("c:\\nodir\\new.txt").error, DosError::PathNotFound);
  EXPECT_EQ(drives.resolve("c:\\windows\\leaves.bmp\\x").error, DosError::PathNotFound);
}

TEST_F(DrivesTest, DoubleByteNamesResolveByCharacter) {
  mapStandardDrives();
  makeDir("c/ソフト");
  writeHost(host("c/ソフト/表.bmp"), "1");
  writeHost(host("c/ソフト/ヂ.txt"), "2");  // 83 61: the lower-case form of "ア"'s trail byte
  // The trail byte of both ソ and 表 is 5C, the backslash, so splitting this path byte by byte would
  // cut the names in two.
  ResolvedPath r = drives.resolve("C:\\ソフト\\表.BMP");
  ASSERT_EQ(r.error, DosError::None);
  EXPECT_TRUE(r.exists);
  EXPECT_EQ(r.dosPath.toString(), "C:\\ソフト\\表.bmp");
  EXPECT_TRUE(drives.resolve("c:\\ソフト\\ヂ.TXT").exists);
  // ア is 83 41. Lower-casing single bytes would make it 83 61 and wrongly find ヂ.txt.
  EXPECT_FALSE(drives.resolve("c:\\ソフト\\ア.txt").exists);
}

TEST_F(DrivesTest, DotDotNeverLeavesTheDrive) {
  mapStandardDrives();
  // Lies beside the folder c, just where a host path of c/../secret.txt would lead.
  writeHost(host("secret.txt"), "outside");
  ResolvedPath r = drives.resolve("C:\\..\\..\\secret.txt");
  EXPECT_EQ(r.error, DosError::None);
  EXPECT_FALSE(r.exists);
  EXPECT_EQ(r.dosPath.toString(), "C:\\secret.txt");
  EXPECT_EQ(r.hostPath, host("c/secret.txt"));
  // Starts in C:\WINDOWS: the first ".." reaches the root and the other two stay there, so d is a
  // folder name on C and not drive D.
  EXPECT_EQ(drives.resolve("..\\..\\..\\d\\x").dosPath.toString(), "C:\\d\\x");
}

TEST_F(DrivesTest, FollowsLinksInsideTheDrivesButNeverOutOfThem) {
  mapStandardDrives();
  writeHost(host("c/Windows/win.ini"), "x");
  writeHost(host("d/pic.bmp"), "d");
  makeDir("outside");
  writeHost(host("outside/secret.txt"), "secret");
  for (auto [target, link] : {std::pair{"c/Windows", "c/link"},
                              {"d", "c/tod"},
                              {"outside", "c/out"},
                              {"outside/secret.txt", "c/secret.txt"},
                              {"outside", "d/out"}}) {
    // The first of each pair is what the link points to, the second is the link. Two links stay
    // within the drives, three lead to the folder outside.
    ASSERT_EQ(::symlink(host(target).c_str(), host(link).c_str()), 0) << link;
  }
  ResolvedPath r = drives.resolve("C:\\LINK\\WIN.INI");
  EXPECT_TRUE(r.exists);
  // The path shown keeps the link's own name and does not switch to its target, C:\Windows.
  EXPECT_EQ(r.dosPath.toString(), "C:\\link\\win.ini");
  EXPECT_TRUE(drives.resolve("C:\\TOD\\PIC.BMP").exists);  // into another drive

  // Outside every drive: not there for reading, listing or writing.
  EXPECT_EQ(drives.resolve("C:\\OUT\\SECRET.TXT").error, DosError::PathNotFound);
  EXPECT_EQ(drives.resolve("D:\\OUT\\SECRET.TXT").error, DosError::PathNotFound);
  EXPECT_FALSE(drives.resolve("C:\\OUT").exists);
  EXPECT_FALSE(fileExists("C:\\SECRET.TXT"));
  std::string bytes;
  EXPECT_EQ(readWholeFile("C:\\SECRET.TXT", bytes), DosError::FileNotFound);
  EXPECT_EQ(bytes, "");
  // A read treats the name as missing, but a write may not create it: the link occupies the name,
  // and writing through it would change the file outside.
  EXPECT_EQ(replaceWholeFile("C:\\SECRET.TXT", "new"), DosError::AccessDenied);
  File append;
  EXPECT_EQ(append.open("C:\\SECRET.TXT", FileMode::Append), DosError::AccessDenied);
  EXPECT_EQ(replaceWholeFile("C:\\OUT\\NEW.TXT", "new"), DosError::PathNotFound);
  EXPECT_EQ(makeDirectory("C:\\OUT"), DosError::AccessDenied);
  EXPECT_EQ(renamePath("C:\\LINK\\WIN.INI", "C:\\SECRET.TXT"), DosError::AccessDenied);
  EXPECT_EQ(readHost(host("outside/secret.txt")), "secret");
  EXPECT_FALSE(hostExists(host("outside/NEW.TXT")));
  EXPECT_EQ(readHost(host("c/secret.txt")), "secret");  // the link itself is left alone

  // Both links leading outside are left out. The order ignores case, since by byte value "Windows"
  // would come first.
  std::vector<std::string> names;
  for (const DirEntry& e : searchDirectory("C:\\*.*", ATTR_DIRECTORY).entries) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"link", "tod", "Windows"}));
  EXPECT_EQ(listDirectory("D:\\*.*", DDL_DIRECTORY).lines, (std::vector<std::string>{"pic.bmp"}));
}

TEST_F(DrivesTest, TasksStartOnCInWindowsAndKeepTheirOwnDrive) {
  mapStandardDrives();
  makeDir("d/Sub");
  EXPECT_EQ(drives.currentDirectory().toString(), "C:\\WINDOWS");
  EXPECT_EQ(drives.currentDirectory('D').toString(), "D:\\");

  // Without a backslash after the colon, the path is relative to D's own current directory.
  ASSERT_EQ(drives.setCurrentDirectory("d:sub"), DosError::None);
  EXPECT_EQ(drives.currentDrive(), 'C');  // changing a directory does not change the drive
  EXPECT_EQ(drives.currentDirectory('D').toString(), "D:\\Sub");
  EXPECT_EQ(drives.resolve("d:file.txt").hostPath, host("d/Sub/file.txt"));
  EXPECT_EQ(drives.resolve("d:\\file.txt").hostPath, host("d/file.txt"));

  ASSERT_EQ(drives.setCurrentDrive('d', 1), DosError::None);
  EXPECT_EQ(drives.currentDrive(1), 'D');
  EXPECT_EQ(drives.currentDirectory(1).toString(), "D:\\");
  EXPECT_EQ(drives.currentDrive(0), 'C');
  EXPECT_EQ(drives.resolve("x.txt", 1).hostPath, host("d/x.txt"));

  // A failed change keeps the previous directory.
  EXPECT_EQ(drives.setCurrentDirectory("d:\\nothere"), DosError::PathNotFound);
  EXPECT_EQ(drives.currentDirectory('D').toString(), "D:\\Sub");

  // Once forgotten, the task number begins again with the defaults.
  drives.forgetTask(1);
  EXPECT_EQ(drives.currentDrive(1), 'C');
  EXPECT_EQ(drives.currentDirectory(1).toString(), "C:\\WINDOWS");
}

TEST_F(DrivesTest, NamesADosProgramCannotHoldGetAStableAliasThatResolvesBack) {
  mapStandardDrives();
  const std::string badNames[] = {
      "a,b.bmp",
      " lead.bmp",
      "trail.bmp ",
      "tab\tname",
      "back\\slash.bmp",
      "star*.txt",
      "what?.txt",
      "\xFF\xFE.bmp",
      "smile\xF0\x9F\x98\x80.bmp",
      "yen\xC2\xA5.bmp",
      // DOS drops dots and blanks at the end of a name: these would open pic.bmp.
      "pic.bmp.",
      "pic.bmp..",
      "pic.bmp. ",
      "...",
  };
  writeHost(hostRaw("c/Windows/pic.bmp"), "the other file");
  for (const std::string& name : badNames) {
    writeHost(hostRaw("c/Windows/" + name), name);
    std::string alias = host_names::dosNameOf(name);
    EXPECT_EQ(alias.front(), '~') << name;
    EXPECT_EQ(alias, host_names::dosNameOf(name)) << name;
    // The alias is looked up in lower case because it must match without regard to case, like a
    // real name.
    ResolvedPath r = drives.resolve("C:\\WINDOWS\\" + text::toLower(alias));
    ASSERT_TRUE(r.exists) << name;
    EXPECT_EQ(r.hostPath, hostRaw("c/Windows/" + name));
  }
  // An alias is "~" and eight more characters, so the extension begins at index 9.
  EXPECT_EQ(host_names::dosNameOf("a,b.bmp").substr(9), ".bmp");
  // Every picture's extension survives, however long the name.
  for (const char* ext : {".jpeg", ".webp", ".heic", ".heif", ".avif", ".tiff", ".jxl", ".JPG"})
    EXPECT_EQ(host_names::dosNameOf(std::string("a,b") + ext).substr(9), ext);
  EXPECT_EQ(host_names::dosNameOf("tab\tname").size(), 9u);
  EXPECT_NE(host_names::dosNameOf("a,b.bmp"), host_names::dosNameOf("a,c.bmp"));
  // A name that DOS can hold is only converted from UTF-8, and a long one is not shortened.
  EXPECT_EQ(host_names::dosNameOf(text::toUtf8("表.bmp")), "表.bmp");
  EXPECT_EQ(host_names::dosNameOf("Evening sky over the hills.jpeg"), "Evening sky over the hills.jpeg");
  EXPECT_FALSE(host_names::needsAlias("Leaves.BMP"));
}

TEST_F(DrivesTest, MapsHostFilesBackToDosPaths) {
  mapStandardDrives();
  makeDir("c/Windows/ソフト");
  writeHost(host("c/Windows/ソフト/Leaves.BMP"), "x");
  writeHost(hostRaw("c/Windows/a,b.bmp"), "x");
  writeHost(host("outside.bmp"), "x");
  EXPECT_EQ(drives.toDosPath(host("c/Windows/ソフト/Leaves.BMP")), "C:\\Windows\\ソフト\\Leaves.BMP");
  EXPECT_EQ(drives.toDosPath(host("c/./Windows/../Windows/ソフト/Leaves.BMP")), "C:\\Windows\\ソフト\\Leaves.BMP");
  // The folder of a drive itself maps to the root.
  EXPECT_EQ(drives.toDosPath(host("d")), "D:\\");
  std::optional<std::string> aliased = drives.toDosPath(hostRaw("c/Windows/a,b.bmp"));
  ASSERT_TRUE(aliased);
  EXPECT_EQ(drives.resolve(*aliased).hostPath, hostRaw("c/Windows/a,b.bmp"));
  EXPECT_EQ(drives.toDosPath(host("outside.bmp")), std::nullopt);
  // Beside a drive's folder, with a name that only begins like it.
  makeDir("c2");
  // The text of this path begins with that of the folder c, but the next character is "2" and not
  // a separator.
  writeHost(host("c2/x.bmp"), "x");
  writeHost(host("d.bmp"), "x");
  EXPECT_EQ(drives.toDosPath(host("c2/x.bmp")), std::nullopt);
  EXPECT_EQ(drives.toDosPath(host("c2")), std::nullopt);
  EXPECT_EQ(drives.toDosPath(host("d.bmp")), std::nullopt);
  // Unlike resolve, which gives a path for a file yet to be created, this direction needs the file
  // to exist.
  EXPECT_EQ(drives.toDosPath(host("c/nothing.bmp")), std::nullopt);
}

}  // namespace
}  // namespace kernel
