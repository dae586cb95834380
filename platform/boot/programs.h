// Programs the launcher can start, by module name.
#pragma once

#include "platform/base/win16.h"

namespace boot {

using ProgramMain = int (*)(HINSTANCE instance, HINSTANCE previous, const char* cmdLine, int show);

// Registers `main` under `module` (compared without regard to ASCII case);
// a second registration of the same module replaces the first.
void registerProgram(const char* module, ProgramMain main);
// Null when no program of that name is registered.
ProgramMain findProgram(const char* module);
// Forgets every registration (tests).
void resetPrograms();

}  // namespace boot
