/*
 * Keeps two tables keyed by upper-cased module name, one of entry points and one of files, and
 * writes a program's missing files to disk.
 */
#include "platform/boot/programs.h"

#include <map>
#include <string>

#include "platform/kernel/file.h"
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

}  // namespace

void registerProgram(const char* module, ProgramMain main) { registry()[text::toUpper(module)] = main; }

// Adds to the module's list, so naming the same file twice leaves two entries.
void registerProgramFile(const char* module, const char* name, std::string_view bytes) {
  fileRegistry()[text::toUpper(module)].push_back({name, bytes});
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
    if (kernel::fileExists(path)) continue;
    // A failed write is noted and the remaining files are still tried.
    if (kernel::replaceWholeFile(path, file.bytes) != kernel::DosError::None) failed.push_back(path);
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
