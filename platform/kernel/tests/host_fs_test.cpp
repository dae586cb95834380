// The names of a host directory, kept between listings while the directory's
// times say it has not changed.
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <ctime>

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

}  // namespace
}  // namespace kernel::host_fs
