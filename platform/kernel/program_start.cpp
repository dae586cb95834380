/*
 * Runs a host program for a DOS command line in two stages. prepareCommand splits the line, finds
 * the program on the drives and turns DOS paths into host paths, without starting anything;
 * spawnCommand then starts the result. The HostCommand between them carries either a complete
 * command or an error result, which spawnCommand hands back unchanged, so WinExec can chain the
 * two without a check.
 */
#include "platform/kernel/program_start.h"

#include <spawn.h>
#include <unistd.h>

#include <cerrno>

#include "platform/kernel/deferred_writes.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/tasks.h"
#include "platform/kernel/windows_dir.h"
#include "platform/text/cp932.h"

extern char** environ;

namespace kernel {

namespace {

constexpr UINT kFileNotFound = 2;
constexpr UINT kPathNotFound = 3;
constexpr UINT kOutOfMemory = 8;
constexpr UINT kInvalidExecutable = 11;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Errors other than a missing file or a bad name, a drive that is not ready among them, come out
// as 3, path not found.
UINT resultFor(DosError error) {
  switch (error) {
    case DosError::FileNotFound:
    case DosError::InvalidName: return kFileNotFound;
    default: return kPathNotFound;
  }
}

// An argument that does not resolve, or that leads outside the drives, is no error: the program
// gets its text, merely converted to UTF-8.
std::string hostArgument(const std::string& argument, int task) {
  if (hasDirectoryPart(argument)) {
    ResolvedPath resolved = Drives::system().resolve(argument, task);
    if (resolved.error == DosError::None && !resolved.leadsOutside) return resolved.hostPath;
  }
  return text::toUtf8(argument);
}

}  // namespace

// A quote switches blanks on or off as separators anywhere in a word: a" b"c d gives "a bc" and
// "d". A lone "" gives an empty word, and an unclosed quote runs to the end of the line.
std::vector<std::string> splitCommandLine(std::string_view cmdLine) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (pos < cmdLine.size()) {
    while (pos < cmdLine.size() && isBlank(cmdLine[pos])) ++pos;
    if (pos == cmdLine.size()) break;
    std::string word;
    bool quoted = false;
    // Blanks and quotes are never trail bytes, so a double-byte character is taken whole.
    while (pos < cmdLine.size() && (quoted || !isBlank(cmdLine[pos]))) {
      if (cmdLine[pos] == '"') {
        quoted = !quoted;
        ++pos;
        continue;
      }
      std::size_t length = text::charLength(cmdLine, pos);
      word += cmdLine.substr(pos, length);
      pos += length;
    }
    words.push_back(std::move(word));
  }
  return words;
}

HostCommand prepareCommand(std::string_view cmdLine, int task) {
  HostCommand command;
  std::vector<std::string> words = splitCommandLine(cmdLine);
  // The result is still its default of 2 here, so an empty line reads as file not found.
  if (words.empty()) return command;
  FoundFile program = findSystemFile(words[0], ".EXE", task);
  if (!program.hostPath) {
    command.result = resultFor(program.error);
    return command;
  }
  if (access(program.hostPath->c_str(), X_OK) != 0) {
    command.result = kInvalidExecutable;
    return command;
  }
  command.executable = *program.hostPath;
  command.argv.push_back(command.executable);
  for (std::size_t i = 1; i < words.size(); ++i) command.argv.push_back(hostArgument(words[i], task));
  ResolvedPath cwd = Drives::system().resolve(Drives::system().currentDirectory(task));
  // Left empty when the directory is gone; the program then inherits this process's host
  // directory.
  if (cwd.error == DosError::None && cwd.exists) command.workingDirectory = cwd.hostPath;
  command.result = kProgramStarted;
  return command;
}

UINT spawnCommand(const HostCommand& command) {
  if (command.result != kProgramStarted) return command.result;
  // These pointers borrow the strings of `command`, which must stay unchanged until posix_spawn
  // returns.
  std::vector<char*> argv;
  for (const auto& arg : command.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // The program started may read what this one has written.
  flushHeldWrites();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!command.workingDirectory.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, command.workingDirectory.c_str());
  }
  pid_t pid = 0;
  int error = posix_spawn(&pid, command.executable.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number instead of setting errno.
  switch (error) {
    case 0: watchStartedProgram(pid); return kProgramStarted;
    case ENOMEM:
    case EAGAIN: return kOutOfMemory;
    case ENOENT: return kFileNotFound;
    default: return kInvalidExecutable;
  }
}

}  // namespace kernel

UINT WinExec(const char* cmdLine, UINT) {
  // Tested before the string_view is made, which must not be built from NULL.
  if (!cmdLine) return 2;
  int task = kernel::currentTaskId();
  return kernel::spawnCommand(kernel::prepareCommand(cmdLine, task));
}
