// Starting a host program from a DOS command line, as WinExec does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/win16.h"

// Errors are the original's results below 32: 2 file not found, 3 path not
// found, 8 out of memory, 11 not an executable. A started program gives 33.
// The line is split on blanks outside double quotes, and the quotes are
// dropped ("c:\my dir\a.bmp" is one word; DOS names hold no quote). The first
// word is the program, a DOS path found on the drives (without a directory:
// in the current directory, the Windows directory, then its SYSTEM directory;
// without an extension, also with ".EXE"); every other word is an argument, a
// DOS path among them (one with a drive or a "\") handed over as its host path. No shell reads the
// line, so nothing in it can start another command. `show` has no meaning
// for a host program.
UINT WinExec(const char* cmdLine, UINT show);

namespace kernel {

constexpr UINT kProgramStarted = 33;

// What WinExec would run: `result` is kProgramStarted when the rest is set.
struct HostCommand {
  UINT result = 2;
  std::string executable;         // host path
  std::vector<std::string> argv;  // argv[0] is the executable; UTF-8
  std::string workingDirectory;   // host directory of the current DOS directory; may be empty
};

// The words of a command line: split on blanks outside double quotes, the quotes dropped.
std::vector<std::string> splitCommandLine(std::string_view cmdLine);
HostCommand prepareCommand(std::string_view cmdLine, int task);
// Spawns the command (posix_spawn, no shell); the result as WinExec gives it.
UINT spawnCommand(const HostCommand& command);

// The started programs are reaped as they end; tests wait for them here.
void watchStartedProgram(int pid);
void waitForStartedPrograms();

}  // namespace kernel
