#include "platform/boot/programs.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "platform/kernel/file.h"
#include "platform/kernel/profile.h"
#include "platform/text/cp932.h"

namespace boot {

namespace {

// Built on the first call, so a static initialiser elsewhere can register its program whatever the
// order of initialisation.
std::map<std::string, ProgramMain>& registry() {
  static std::map<std::string, ProgramMain> programs;
  return programs;
}

std::map<std::string, std::vector<ProgramFile>>& fileRegistry() {
  static std::map<std::string, std::vector<ProgramFile>> files;
  return files;
}

// What the launcher wrote of each program file (section: the module, key: the
// file's name), so that a later version replaces a file nobody has changed.
constexpr char kWrittenRecord[] = "C:\\WINDOWS\\PROGFILE.INI";

// Whether the file at `path` may be replaced by this version: it is missing,
// or holds what the launcher last wrote there (with no record yet, an earlier
// version's). The record follows a file that already holds this version.
bool replaceable(const char* module, const ProgramFile& file, const std::string& path, const std::string& shipped) {
  if (!kernel::fileExists(path)) return true;
  std::string bytes;
  // Larger than any file shipped, or unreadable: not ours to replace.
  if (kernel::readWholeFile(path, bytes, 0, file.bytes.size() * 2 + 4096) != kernel::DosError::None) return false;
  char recorded[32] = "";
  GetPrivateProfileString(module, file.name.c_str(), "", recorded, sizeof recorded, kWrittenRecord);
  const std::string present = programFileDigest(bytes);
  if (present == shipped && recorded != shipped)
    WritePrivateProfileString(module, file.name.c_str(), shipped.c_str(), kWrittenRecord);
  if (present == shipped) return false;
  if (*recorded) return present == recorded;
  return std::find(file.earlier.begin(), file.earlier.end(), present) != file.earlier.end();
}

}  // namespace

void registerProgram(const char* module, ProgramMain main) { registry()[text::toUpper(module)] = main; }

void registerProgramFile(const char* module, const char* name, std::string_view bytes,
                         std::vector<std::string> earlier) {
  fileRegistry()[text::toUpper(module)].push_back({name, bytes, std::move(earlier)});
}

std::string programFileDigest(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llX", static_cast<unsigned long long>(hash));
  return hex;
}

const std::vector<ProgramFile>& programFiles(const char* module) {
  static const std::vector<ProgramFile> none;
  auto it = fileRegistry().find(text::toUpper(module));
  return it == fileRegistry().end() ? none : it->second;
}

std::vector<std::string> installProgramFiles(const char* module) {
  std::vector<std::string> failed;
  for (const ProgramFile& file : programFiles(module)) {
    std::string path = std::string(kProgramDirectory) + "\\" + file.name;
    const std::string shipped = programFileDigest(file.bytes);
    if (!replaceable(module, file, path, shipped)) continue;
    if (kernel::replaceWholeFile(path, file.bytes) != kernel::DosError::None) failed.push_back(path);
    else WritePrivateProfileString(module, file.name.c_str(), shipped.c_str(), kWrittenRecord);
  }
  return failed;
}

ProgramMain findProgram(const char* module) {
  auto it = registry().find(text::toUpper(module));
  return it == registry().end() ? nullptr : it->second;
}

void resetPrograms() {
  registry().clear();
  fileRegistry().clear();
}

}  // namespace boot
