// A scratch host directory for drive tests, removed afterwards, with the
// drive table and the fault hook reset around each test.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/testing/temp_dir.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/file.h"
#include "platform/text/cp932.h"

namespace kernel::testing {

class TempDrives : public ::testing::Test {
 protected:
  void SetUp() override {
    Drives::system().reset();
    FileFaults::system().reset();
  }

  void TearDown() override {
    Drives::system().reset();
    FileFaults::system().reset();
  }

  // Host paths below the scratch directory; names are given in CP932 and
  // created in UTF-8, as the host holds them.
  std::string host(const std::string& cp932Relative) const { return dir_ / text::toUtf8(cp932Relative); }
  std::string hostRaw(const std::string& utf8Relative) const { return dir_ / utf8Relative; }

  void makeDir(const std::string& cp932Relative) const { ::mkdir(host(cp932Relative).c_str(), 0777); }
  static void writeHost(const std::string& hostPath, const std::string& bytes) {
    std::ofstream(hostPath, std::ios::binary) << bytes;
  }
  static std::string readHost(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static bool hostExists(const std::string& hostPath) {
    struct stat st {};
    return ::lstat(hostPath.c_str(), &st) == 0;
  }

  // C: at <root>/c with a WINDOWS directory, D: at <root>/d.
  void mapStandardDrives() {
    makeDir("c");
    makeDir("c/Windows");
    makeDir("d");
    Drives::system().map('C', host("c"));
    Drives::system().map('d', host("d"));
  }

  base::testing::TempDir dir_;
};

}  // namespace kernel::testing
