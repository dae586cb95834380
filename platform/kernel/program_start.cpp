#include "platform/kernel/program_start.h"

#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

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

bool namesDirectory(std::string_view path) {
  return text::findChar(path, '\\') != text::npos || text::findChar(path, '/') != text::npos ||
         text::findChar(path, ':') != text::npos;
}

bool hasExtension(std::string_view path) {
  std::size_t dot = text::rfindChar(path, '.');
  if (dot == text::npos) return false;
  std::size_t slash = text::rfindChar(path, '\\');
  return slash == text::npos || dot > slash;
}

UINT resultFor(DosError error) {
  switch (error) {
    case DosError::None:
    case DosError::FileNotFound:
    case DosError::InvalidName: return kFileNotFound;
    default: return kPathNotFound;
  }
}

// A file that exists at `dosPath` (or with ".EXE" added), or the reason there is none.
struct Found {
  std::optional<std::string> hostPath;
  UINT error = kFileNotFound;
};

Found findProgramAt(const std::string& dosPath, int task) {
  Found found;
  std::vector<std::string> candidates{dosPath};
  if (!hasExtension(dosPath)) candidates.push_back(dosPath + ".EXE");
  for (const auto& candidate : candidates) {
    ResolvedPath resolved = Drives::system().resolve(candidate, task);
    if (resolved.error == DosError::None && resolved.exists && !resolved.isDirectory) {
      found.hostPath = resolved.hostPath;
      return found;
    }
    found.error = resultFor(resolved.error);
  }
  return found;
}

Found findProgram(const std::string& name, int task) {
  if (namesDirectory(name)) return findProgramAt(name, task);
  const auto& windows = WindowsDirectory::system();
  std::vector<std::string> places{name};
  if (!windows.dosPath().empty()) {
    places.push_back(windows.file(name));
    places.push_back(windows.file("SYSTEM\\" + name));
  }
  for (const auto& place : places) {
    Found found = findProgramAt(place, task);
    if (found.hostPath) return found;
  }
  return Found{};
}

std::string hostArgument(const std::string& argument, int task) {
  if (namesDirectory(argument)) {
    ResolvedPath resolved = Drives::system().resolve(argument, task);
    if (resolved.error == DosError::None) return resolved.hostPath;
  }
  return text::toUtf8(argument);
}

}  // namespace

std::vector<std::string> splitCommandLine(std::string_view cmdLine) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (pos < cmdLine.size()) {
    while (pos < cmdLine.size() && isBlank(cmdLine[pos])) ++pos;
    std::size_t start = pos;
    // Blanks are never trail bytes, so a double-byte character is stepped over whole.
    while (pos < cmdLine.size() && !isBlank(cmdLine[pos])) pos += text::charLength(cmdLine, pos);
    if (pos > start) words.emplace_back(cmdLine.substr(start, pos - start));
  }
  return words;
}

HostCommand prepareCommand(std::string_view cmdLine, int task) {
  HostCommand command;
  std::vector<std::string> words = splitCommandLine(cmdLine);
  if (words.empty()) return command;
  Found program = findProgram(words[0], task);
  if (!program.hostPath) {
    command.result = program.error;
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
  if (cwd.error == DosError::None && cwd.exists) command.workingDirectory = cwd.hostPath;
  command.result = kProgramStarted;
  return command;
}

UINT spawnCommand(const HostCommand& command) {
  if (command.result != kProgramStarted) return command.result;
  std::vector<char*> argv;
  for (const auto& arg : command.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!command.workingDirectory.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, command.workingDirectory.c_str());
  }
  pid_t pid = 0;
  int error = posix_spawn(&pid, command.executable.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  switch (error) {
    case 0:
      watchStartedProgram(pid);
      return kProgramStarted;
    case ENOMEM:
    case EAGAIN: return kOutOfMemory;
    case ENOENT: return kFileNotFound;
    default: return kInvalidExecutable;
  }
}

}  // namespace kernel

UINT WinExec(const char* cmdLine, UINT) {
  if (!cmdLine) return 2;
  int task = kernel::currentTaskId();
  return kernel::spawnCommand(kernel::prepareCommand(cmdLine, task));
}
