// The programs that draw a Wayland compositor's background: found among the
// processes of one display, started apart from Tessivo so that they outlive
// it, and ended.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace host_desktop {

struct RunningProgram {
  pid_t pid = 0;
  std::vector<std::string> argv;
  std::string directory;
  std::vector<std::string> environment;  // NAME=VALUE
  bool hasVariable(const std::string& variable) const;
};

// A file of /proc/PID; empty when it cannot be read (the process may have
// ended while it is looked at, where a stream would throw).
std::string readProcessFile(const std::string& path);

// The processes whose environment names the Wayland socket `socketPath`.
std::vector<RunningProgram> programsOnDisplay(const std::string& socketPath);

// True for the programs known to draw a background (swaybg and its kin).
bool drawsBackground(const RunningProgram& program);

// Starts argv in a session of its own, in `directory`, with `env` added to
// this process's environment and its standard error written to `errorFile`
// (empty: none). It is no child of this process, so that it outlives it.
// Throws Failure when it cannot be started (the program is not installed).
pid_t startApart(const std::vector<std::string>& argv, const std::string& directory,
                 const std::map<std::string, std::string>& env, const std::string& errorFile);

// Asks each program that still runs the command line it ran to end, and
// waits until they have (at most 2 s, then they are made to).
void endPrograms(const std::vector<RunningProgram>& programs);

// True when the program is found in PATH (or at the path it names).
bool isInstalled(const std::string& program);

// True while `pid` runs, and is not a process that has ended unwaited.
bool stillRuns(pid_t pid);

// A command line as one line of text and back: words in single quotes.
std::string joinCommand(const std::vector<std::string>& argv);
std::vector<std::string> splitCommand(const std::string& line);

}  // namespace host_desktop
