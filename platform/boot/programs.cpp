#include "platform/boot/programs.h"

#include <map>
#include <string>

#include "platform/text/cp932.h"

namespace boot {

namespace {

std::map<std::string, ProgramMain>& registry() {
  static std::map<std::string, ProgramMain> programs;
  return programs;
}

}  // namespace

void registerProgram(const char* module, ProgramMain main) { registry()[text::toUpper(module)] = main; }

ProgramMain findProgram(const char* module) {
  auto it = registry().find(text::toUpper(module));
  return it == registry().end() ? nullptr : it->second;
}

void resetPrograms() { registry().clear(); }

}  // namespace boot
