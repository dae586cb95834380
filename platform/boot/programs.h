// Programs the launcher can start, by module name. A program registers its
// entry from a static initialiser of its library, which adds itself to the
// launcher through the CMake property TESSIVO_PROGRAMS (platform/boot/CMakeLists.txt):
//   static const bool registered = (boot::registerProgram("TESSIVOW", &TessivoMain), true);
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/win16.h"

namespace boot {

using ProgramMain = int (*)(HINSTANCE instance, HINSTANCE previous, const char* cmdLine, int show);

// The DOS directory where the launcher places the files of the programs it
// starts: the Windows directory of drive C:, which every start prepares.
constexpr const char kProgramDirectory[] = "C:\\WINDOWS";

// Registers `main` under `module` (compared without regard to ASCII case);
// a second registration of the same module replaces the first.
void registerProgram(const char* module, ProgramMain main);
// Null when no program of that name is registered.
ProgramMain findProgram(const char* module);

// A file a program keeps beside it in kProgramDirectory, such as its help file.
struct ProgramFile {
  std::string name;
  std::string_view bytes;  // lives as long as the program's library
  // Digests (programFileDigest) of earlier versions that starts wrote before
  // they recorded what they wrote: found unchanged, such a file is replaced.
  std::vector<std::string> earlier;
};
// Names a file of `module`; registered from the same static initialiser.
void registerProgramFile(const char* module, const char* name, std::string_view bytes,
                         std::vector<std::string> earlier = {});
// FNV-1a (64 bits) of the bytes, in upper-case hex: what the record keeps.
std::string programFileDigest(std::string_view bytes);
const std::vector<ProgramFile>& programFiles(const char* module);
// Writes each file of `module` that kProgramDirectory lacks, or that holds
// what an earlier start wrote (an older version's, which nobody changed); a
// file someone changed, or that no start wrote, is kept as it is. Returns what
// could not be written.
std::vector<std::string> installProgramFiles(const char* module);
// Forgets every registration, files included (tests).
void resetPrograms();

}  // namespace boot
