// The names of a host directory, kept between listings while the directory's
// times say it has not changed.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <ctime>

#include "platform/base/testing/host_programs.h"
#include "platform/base/testing/temp_dir.h"
#include "platform/kernel/host_fs.h"

namespace kernel::host_fs {
namespace {

std::vector<std::string> names(const std::string& dir) {
  std::vector<Entry> entries;
  EXPECT_TRUE(list(dir, entries));
  std::vector<std::string> out;
  for (const Entry& e : entries) out.push_back(e.dosName);
  return out;
}

// The wall clock a minute ahead: every read is of a settled directory and is kept.
TEST(HostFsList, AKeptDirectoryIsReadAgainWhenItsTimesChange) {
  base::testing::TempDir dir;
  base::testing::writeAll(dir / "a.txt", "");
  setWallClock([] { return static_cast<std::int64_t>(std::time(nullptr)) + 60; });
  EXPECT_EQ(names(dir.path()), std::vector<std::string>{"a.txt"});
  base::testing::writeAll(dir / "b.txt", "");
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"a.txt", "b.txt"}));
  ::rename((dir / "a.txt").c_str(), (dir / "c.txt").c_str());
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"b.txt", "c.txt"}));
  ::unlink((dir / "b.txt").c_str());
  EXPECT_EQ(names(dir.path()), std::vector<std::string>{"c.txt"});
  // Another directory of the same names is another listing.
  base::testing::TempDir other;
  EXPECT_EQ(names(other.path()), std::vector<std::string>{});
  setWallClock(nullptr);
}

std::int64_t clockSeconds = 0;

bool sameTimes(const struct stat& a, const struct stat& b) {
  return a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// FAT keeps times in two-second steps, so a file added within the step of the
// directory's last change leaves its times as they were: a listing is kept only
// once that change is settled, and one read sooner is read again.
TEST(HostFsList, OnCoarseTimesOnlyASettledDirectoryIsKept) {
  if (!base::testing::FatMount::available()) GTEST_SKIP() << "fusefat, mkfs.fat or /dev/fuse is missing";
  base::testing::TempDir dir;
  base::testing::FatMount fat(dir.path());
  const struct {
    int secondsSinceChange;
    bool readAgain;
  } cases[] = {{0, true}, {2, true}, {3, false}, {60, false}};
  int made = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.secondsSinceChange);
    for (int attempt = 0;; ++attempt) {
      ASSERT_LT(attempt, 10) << "each attempt's two files fell in different time steps";
      const std::string sub = fat.path() + "/d" + std::to_string(made++);
      ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
      base::testing::writeAll(sub + "/a.bmp", "");
      struct stat before {};
      ASSERT_EQ(::stat(sub.c_str(), &before), 0);
      clockSeconds = before.st_mtim.tv_sec + c.secondsSinceChange;
      setWallClock([] { return clockSeconds; });
      EXPECT_EQ(names(sub), std::vector<std::string>{"a.bmp"});
      base::testing::writeAll(sub + "/b.bmp", "");
      struct stat after {};
      ASSERT_EQ(::stat(sub.c_str(), &after), 0);
      if (!sameTimes(before, after)) continue;
      EXPECT_EQ(names(sub),
                c.readAgain ? (std::vector<std::string>{"a.bmp", "b.bmp"}) : std::vector<std::string>{"a.bmp"});
      // Times that move are a change, whatever the clock says.
      const timeval later[2] = {{before.st_mtim.tv_sec + 10, 0}, {before.st_mtim.tv_sec + 10, 0}};
      ASSERT_EQ(::utimes(sub.c_str(), later), 0);
      EXPECT_EQ(names(sub), (std::vector<std::string>{"a.bmp", "b.bmp"}));
      break;
    }
  }
  setWallClock(nullptr);
}

}  // namespace
}  // namespace kernel::host_fs
