/*
 * Checks the DOS directory search from the bare pattern matcher up to the lines of a list box. The
 * fixture builds a small C: drive in a temporary host directory, and the tests search it with
 * searchDirectory, findFirstName and listDirectory, comparing names, order, attributes and errors.
 * Several tests add links or change permission bits on top of it. Names without a directory rely
 * on C:\WINDOWS being the current directory.
 */
#include "platform/kernel/dir_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include <gtest/gtest.h>

#include "platform/kernel/tests/read_only_mount.h"
#include "platform/kernel/tests/temp_drives.h"

namespace kernel {
namespace {

TEST(DirSearchPattern, MatchesAsDosDoes) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // The Japanese names are chosen for their trail bytes in CP932. 表 and ソ end in 0x5C, the
  // backslash; ア ends in 0x41, "A", and ヂ in 0x61, "a". A matcher that folded case byte by byte
  // would take ヂ (83 61) for ア (83 41).
  const Case cases[] = {
      {"leaves.bmp", "*.bmp", true},   {"LEAVES.BMP", "*.bmp", true},
      {"leaves.bmpx", "*.bmp", false}, {"leaves.bmp.txt", "*.bmp", false},
      {"readme", "*.*", true},         {"a.b.c", "*.*", true},
      {"readme", "*", true},           {"readme.txt", "*", false},
      {"a.txt", "?.txt", true},        {"ab.txt", "?.txt", false},
      {"a.txt", "a?.txt", true},  // "?" matches nothing at the end of a part
      {"a.txt", "?a.txt", false},      {"le.bmp", "l*e.b?p", true},
      {"表.bmp", "?.bmp", true},  // one double-byte character
      {"ア.bmp", "a.bmp", false},      {"ヂ.bmp", "ア.BMP", false},
      {"ソフト.txt", "ソ*.TXT", true}, {"leaves.bmp", "LEAVES.BMP", true},
  };
  for (const Case& c : cases) EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
  // A list takes a name any of its patterns takes; a single pattern is read as before.
  const Case lists[] = {
      {"A.JPEG", "*.bmp;*.jpeg", true}, {"a.bmp", "*.bmp;*.jpeg", true}, {"a.jpe", "*.bmp;*.jpeg", false},
      {"a.png", "*.bmp;;*.png", true},  {"a.txt", "*.bmp;", false},      {"a.bmp", "*.bmp", true},
  };
  for (const Case& c : lists) EXPECT_EQ(matchesPatternList(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

// The host files mix upper and lower case, dot-names and double-byte names, so that one tree
// serves the tests of sorting, hiding and path splitting.
class DirSearchTest : public testing::TempDrives {
 protected:
  void SetUp() override {
    // The base class goes first; the drives and files below are built on what it sets up.
    TempDrives::SetUp();
    mapStandardDrives();
    writeHost(host("c/Windows/b.bmp"), "bb");
    writeHost(host("c/Windows/A.BMP"), "a");
    writeHost(host("c/Windows/c.txt"), "");
    writeHost(host("c/Windows/.hidden.bmp"), "");
    makeDir("c/Windows/System");
    makeDir("c/Windows/.cache");
    makeDir("c/ソフト");
    writeHost(host("c/ソフト/表.bmp"), "");
    writeHost(host("c/ソフト/ゾ.bmp"), "");
  }

  static std::vector<std::string> names(const DirSearch& s) {
    std::vector<std::string> out;
    for (const DirEntry& e : s.entries) out.push_back(e.name);
    return out;
  }
};

TEST_F(DirSearchTest, FindsByPatternWithAttributeFilters) {
  DirSearch bmp = searchDirectory("c:\\windows\\*.bmp", ATTR_NORMAL);
  ASSERT_EQ(bmp.error, DosError::None);
  EXPECT_EQ(names(bmp), (std::vector<std::string>{"A.BMP", "b.bmp"}));
  // Two bytes, the "bb" written by SetUp, which shows that the size belongs to the entry sorted
  // second.
  EXPECT_EQ(bmp.entries[1].size, 2u);
  EXPECT_EQ(bmp.directory.toString(), "C:\\Windows");

  EXPECT_EQ(names(searchDirectory("c:\\windows\\*.*", ATTR_NORMAL)),
            (std::vector<std::string>{"A.BMP", "b.bmp", "c.txt"}));
  // ATTR_DIRECTORY adds directories to the plain files instead of selecting them alone; .cache
  // stays out because it is hidden as well.
  EXPECT_EQ(names(searchDirectory("c:\\windows\\*.*", ATTR_DIRECTORY)),
            (std::vector<std::string>{".", "..", "A.BMP", "b.bmp", "c.txt", "System"}));
  // A path ending in a backslash lists the whole directory. ATTR_HIDDEN alone adds the hidden file
  // but no directory, not even .cache.
  EXPECT_EQ(names(searchDirectory("c:\\windows\\", ATTR_HIDDEN)),
            (std::vector<std::string>{".hidden.bmp", "A.BMP", "b.bmp", "c.txt"}));
  // The root directory has no "." or ".." entries.
  EXPECT_EQ(names(searchDirectory("c:\\*.*", ATTR_DIRECTORY)), (std::vector<std::string>{"Windows", "ソフト"}));
}

TEST_F(DirSearchTest, FindsAPathAsTheRunTimesDirDoes) {
  // The result has the spelling of the host file, not that of the pattern.
  EXPECT_EQ(findFirstName("C:\\WINDOWS\\a.bmp", ATTR_NORMAL), "A.BMP");
  // Blanks after the path are ignored, and a path without a drive letter is taken on the current
  // drive.
  EXPECT_EQ(findFirstName("\\windows\\b.bmp  ", ATTR_NORMAL), "b.bmp");
  EXPECT_EQ(findFirstName("c:\\ソフト\\表.bmp", ATTR_NORMAL), "表.bmp");
  // Ordered by CP932 bytes: ゾ is 83 5D and 表 is 95 5C.
  EXPECT_EQ(names(searchDirectory("c:\\ソフト\\?.bmp", ATTR_NORMAL)), (std::vector<std::string>{"ゾ.bmp", "表.bmp"}));
  // Relative to the current directory C:\WINDOWS.
  EXPECT_EQ(findFirstName("b.bmp", ATTR_NORMAL), "b.bmp");
  // A directory is not found unless its attribute is asked for, even when it is named exactly.
  EXPECT_EQ(findFirstName("c:\\windows\\system", ATTR_NORMAL), "");
  EXPECT_EQ(findFirstName("c:\\windows\\system", ATTR_DIRECTORY), "System");
}

TEST_F(DirSearchTest, ReportsWhyASearchFails) {
  struct Case {
    const char* pattern;
    DosError error;
  };
  // A missing file in a good directory gives NoMoreFiles, while a missing directory, or a file
  // used as one, gives PathNotFound.
  const Case cases[] = {
      {"c:\\windows\\none.bmp", DosError::NoMoreFiles},
      {"c:\\nodir\\a.bmp", DosError::PathNotFound},
      {"c:\\windows\\b.bmp\\x", DosError::PathNotFound},
      {"a:\\*.*", DosError::NotReady},
      {"q:\\*.*", DosError::NotReady},
      {"c:\\win|dows\\*.*", DosError::InvalidName},
  };
  for (const Case& c : cases) {
    DosError error = DosError::None;
    EXPECT_EQ(findFirstName(c.pattern, ATTR_NORMAL, 0, &error), "") << c.pattern;
    EXPECT_EQ(error, c.error) << c.pattern;
  }
}

TEST_F(DirSearchTest, ListsForTheListBox) {
  // List box lines come in lower case, whereas searchDirectory keeps the case of the host.
  EXPECT_EQ(listDirectory("*.bmp", DDL_READWRITE).lines, (std::vector<std::string>{"a.bmp", "b.bmp"}));
  // DDL_EXCLUSIVE drops the plain files. A: is listed although it is not ready, since listing the
  // drives does not read them.
  EXPECT_EQ(listDirectory("*.*", DDL_EXCLUSIVE | DDL_DRIVES | DDL_DIRECTORY).lines,
            (std::vector<std::string>{"[..]", "[system]", "[-a-]", "[-c-]", "[-d-]"}));
  EXPECT_EQ(listDirectory("c:\\*.*", DDL_EXCLUSIVE | DDL_DIRECTORY).lines,
            (std::vector<std::string>{"[windows]", "[ソフト]"}));
  // Directories follow the files and are not held to the pattern: [system] appears under *.txt.
  EXPECT_EQ(listDirectory("c:\\windows\\*.txt", DDL_DIRECTORY).lines,
            (std::vector<std::string>{"c.txt", "[..]", "[system]"}));
  EXPECT_EQ(listDirectory("c:\\windows\\*.*", DDL_HIDDEN | DDL_DIRECTORY).lines,
            (std::vector<std::string>{".hidden.bmp", "a.bmp", "b.bmp", "c.txt", "[..]", "[.cache]", "[system]"}));

  // A directory that cannot be read yields no lines at all, not even the drives asked for.
  DirListing notReady = listDirectory("a:*.*", DDL_DRIVES);
  EXPECT_EQ(notReady.error, DosError::NotReady);
  EXPECT_TRUE(notReady.lines.empty());
}

// A link is listed as what it leads to, whatever its name suggests; a
// dangling one is left out.
TEST_F(DirSearchTest, ListsLinksAsTheirTargets) {
  // Made read-only so that pic.bmp, the link to it, can show that it takes its attributes from the
  // target.
  ASSERT_EQ(::chmod(host("c/Windows/b.bmp").c_str(), 0444), 0);
  for (auto [target, link] : {std::pair{"b.bmp", "pic.bmp"}, {"System", "lnk.bmp"}, {"none.bmp", "gone.bmp"}})
    ASSERT_EQ(::symlink(target, host(std::string("c/Windows/") + link).c_str()), 0) << link;

  EXPECT_EQ(listDirectory("*.bmp", DDL_READONLY | DDL_DIRECTORY).lines,
            (std::vector<std::string>{"a.bmp", "b.bmp", "pic.bmp", "[..]", "[lnk.bmp]", "[system]"}));
  // pic.bmp is missing along with b.bmp: the target's read-only bit counts for the link.
  EXPECT_EQ(listDirectory("*.bmp", DDL_READWRITE).lines, (std::vector<std::string>{"a.bmp"}));
  DirSearch s = searchDirectory("c:\\windows\\*.bmp", ATTR_DIRECTORY);
  // Here the pattern does apply to directories, so System is left out, while lnk.bmp fits by its
  // own name.
  ASSERT_EQ(names(s), (std::vector<std::string>{"A.BMP", "b.bmp", "lnk.bmp", "pic.bmp"}));
  EXPECT_EQ(s.entries[2].attributes, ATTR_DIRECTORY);
  EXPECT_EQ(s.entries[3].attributes, ATTR_READONLY | ATTR_ARCHIVE);
  // The size of b.bmp, 2, not the five characters of the link's text.
  EXPECT_EQ(s.entries[3].size, 2u);
  EXPECT_EQ(names(searchDirectory("c:\\windows\\*.bmp", ATTR_NORMAL)),
            (std::vector<std::string>{"A.BMP", "b.bmp", "pic.bmp"}));
}

// A read-only medium makes no file read-only: each keeps its own bits.
TEST_F(DirSearchTest, OnAReadOnlyMediumFilesKeepTheirOwnReadOnlyAttribute) {
  makeDir("e");
  // The first function fills the directory while it can still be written; the second runs its
  // checks on the read-only mount. It returns the number of the first check that fails, 0 when all
  // pass.
  int failed = testing::inReadOnlyMount(
      host("e"),
      [&] {
        writeHost(host("e/rw.bmp"), "w");
        writeHost(host("e/ro.bmp"), "r");
        ::chmod(host("e/ro.bmp").c_str(), 0444);
      },
      [&] {
        Drives::system().map('E', host("e"));
        // Only ro.bmp may be left out; if the medium counted, rw.bmp would be missing too.
        if (listDirectory("e:\\*.bmp", DDL_READWRITE).lines != std::vector<std::string>{"rw.bmp"}) return 1;
        DirSearch s = searchDirectory("e:\\*.bmp", ATTR_NORMAL);
        if (names(s) != std::vector<std::string>{"ro.bmp", "rw.bmp"}) return 2;
        if (s.entries[0].attributes != (ATTR_READONLY | ATTR_ARCHIVE)) return 3;
        if (s.entries[1].attributes != ATTR_ARCHIVE) return 4;
        return 0;
      });
  if (failed == testing::kNoReadOnlyMount) GTEST_SKIP() << "no user and mount namespaces for a read-only mount";
  EXPECT_EQ(failed, 0) << "the check that failed";
}

TEST_F(DirSearchTest, ReadOnlyFilesNeedTheirFlag) {
  ASSERT_EQ(::chmod(host("c/Windows/b.bmp").c_str(), 0444), 0);
  EXPECT_EQ(listDirectory("*.bmp", DDL_READWRITE).lines, (std::vector<std::string>{"a.bmp"}));
  // DDL_READONLY admits read-only files beside the ordinary ones; together with DDL_EXCLUSIVE it
  // keeps nothing else.
  EXPECT_EQ(listDirectory("*.bmp", DDL_READONLY).lines, (std::vector<std::string>{"a.bmp", "b.bmp"}));
  EXPECT_EQ(listDirectory("*.bmp", DDL_READONLY | DDL_EXCLUSIVE).lines, (std::vector<std::string>{"b.bmp"}));
  // searchDirectory differs from the list box here: it returns a read-only file without being
  // asked for the attribute.
  DirSearch s = searchDirectory("b.bmp", ATTR_NORMAL);
  ASSERT_EQ(s.entries.size(), 1u);
  EXPECT_EQ(s.entries[0].attributes, ATTR_READONLY | ATTR_ARCHIVE);
}

}  // namespace
}  // namespace kernel
