// DOS paths and the names host entries have on a drive. A path that parses
// prints as a path that parses back to itself; a host entry of any name gets
// a DOS name (its own or an alias) that leads back to that entry and to no
// other; and whatever a path resolves to lies inside its drive, links
// included.
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzzing/harness.h"
#include "platform/kernel/dos_path.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/host_fs.h"
#include "platform/base/testing/temp_dir.h"

namespace {

using fuzz::printable;

std::string realPath(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

bool inside(const std::string& path, const std::string& root) {
  return path == root || (path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

bool makeFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wx");
  if (f) std::fclose(f);
  return f != nullptr;
}

void checkSyntax(const std::string& path) {
  kernel::ParsedDosPath parsed;
  if (kernel::parseDosPath(path, parsed) != kernel::DosError::None) return;
  kernel::DosPath normal = kernel::normalise(parsed, kernel::DosPath{'C', {"WINDOWS"}});
  for (const std::string& name : normal.components)
    FUZZ_CHECK(!name.empty() && name != "." && name != "..",
               "normalised " + printable(path) + " holds " + printable(name));
  kernel::DosPath again;
  FUZZ_CHECK(kernel::parseAbsolute(normal.toString(), again), printable(normal.toString()) + " does not parse");
  FUZZ_CHECK(again == normal, printable(path) + " prints as " + printable(normal.toString()) + ", which parses as " +
                                  printable(again.toString()));
}

// A path resolved to an existing entry stays inside the drive and names it back.
void checkResolved(const std::string& dosPath, const std::string& root) {
  kernel::ResolvedPath r = kernel::Drives::system().resolve(dosPath);
  if (r.error != kernel::DosError::None || !r.exists) return;
  std::string real = realPath(r.hostPath);
  FUZZ_CHECK(real.empty() || inside(real, root), printable(dosPath) + " leads out of its drive to " + real);
}

// Host names of up to four entries: files, folders and links, any bytes a host name may hold.
struct Entry {
  std::string name;
  enum Kind { File, Folder, Link } kind;
};

// Drive C: at <base>/c, with a folder beside it that no drive shows.
struct Folders {
  Folders() {
    ::mkdir(drive.c_str(), 0755);
    ::mkdir((drive + "/WINDOWS").c_str(), 0755);
    ::mkdir(outside.c_str(), 0755);
    makeFile(outside + "/secret.txt");
  }
  base::testing::TempDir base;
  const std::string drive = base / "c", outside = base / "outside";
};

void run(fuzz::Bytes bytes) {
  static Folders folders;
  static const std::string root = realPath(folders.drive);
  fuzz::Input input(bytes);
  kernel::Drives::system().reset();
  kernel::Drives::system().map('C', folders.drive);
  const std::string dir = folders.drive + "/D";
  std::filesystem::remove_all(dir);
  ::mkdir(dir.c_str(), 0755);

  checkSyntax(input.text(48));
  const char* targets[] = {"..", "../..", "/", "../../outside", "D", "../WINDOWS"};
  std::vector<Entry> entries;
  for (int i = 0, n = static_cast<int>(input.below(5)); i < n; ++i) {
    Entry e{input.text(24), static_cast<Entry::Kind>(input.below(3))};
    const std::string target = targets[input.below(6)];
    if (e.name.empty() || e.name == "." || e.name == ".." || e.name.find('/') != std::string::npos ||
        e.name.find('\0') != std::string::npos)
      continue;
    const std::string host = dir + "/" + e.name;
    bool made = e.kind == Entry::File     ? makeFile(host)
                : e.kind == Entry::Folder ? ::mkdir(host.c_str(), 0755) == 0
                                          : ::symlink(target.c_str(), host.c_str()) == 0;
    if (made) entries.push_back(e);
  }
  std::vector<kernel::host_fs::Entry> listed;
  kernel::host_fs::list(dir, listed);
  for (const kernel::host_fs::Entry& seen : listed) {
    const std::string dosPath = "C:\\D\\" + seen.dosName;
    checkResolved(dosPath, root);
    const bool isLink = std::filesystem::is_symlink(dir + "/" + seen.hostName);
    if (isLink) continue;
    kernel::ResolvedPath r = kernel::Drives::system().resolve(dosPath);
    FUZZ_CHECK(r.error == kernel::DosError::None && r.exists,
               "the DOS name " + printable(seen.dosName) + " of " + printable(seen.hostName) + " does not resolve");
    FUZZ_CHECK(r.hostPath == dir + "/" + seen.hostName, "the DOS name " + printable(seen.dosName) + " of " +
                                                            printable(seen.hostName) + " leads to " +
                                                            printable(r.hostPath));
    std::optional<std::string> back = kernel::Drives::system().toDosPath(r.hostPath);
    FUZZ_CHECK(back && *back == r.dosPath.toString(), printable(seen.hostName) + " is " +
                                                          printable(back.value_or("nothing")) + " and " +
                                                          printable(r.dosPath.toString()));
  }
  // Every path the input spells, with and through what was made.
  for (int i = 0; i < 3 && !input.empty(); ++i) checkResolved("C:\\D\\" + input.text(32), root);
  for (const Entry& e : entries) checkResolved("C:\\D\\" + e.name + "\\" + input.text(16), root);
}

const bool registered = fuzz::registerHarness(
    {"dos_paths",
     run,
     1024,
     {"\\", "/", ":", "C:", "..", ".", "*", "?", "~", " ", "\x81\x5C", "\x83\x5C", ".bmp", "\xE3\x81\x82", "\xFF"}});

}  // namespace
