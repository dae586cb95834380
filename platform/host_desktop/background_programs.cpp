/*
 * Finds, starts and ends programs belonging to a Wayland display, working from /proc rather than
 * from parent and child ties. A scan turns each process's command line, environment and working
 * folder into a RunningProgram, which endPrograms() later checks against /proc before it signals
 * the pid. startApart() forks twice and learns through a pipe whether the program was executed, so
 * that a failed start becomes a Failure in the caller. joinCommand() and splitCommand() turn an
 * argument list into one line of text and back.
 */
#include "platform/host_desktop/background_programs.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>

#include "platform/host_desktop/backend.h"

extern char** environ;

namespace host_desktop {

namespace {

// How long a program is given to start or to end.
constexpr int kWaitMs = 2000, kPollMs = 1;

// The NUL after the last part adds no empty part, but empty ones between are kept: "a\0\0b\0"
// gives "a", "" and "b".
std::vector<std::string> nulSeparated(const std::string& bytes) {
  std::vector<std::string> parts;
  std::istringstream in(bytes);
  for (std::string part; std::getline(in, part, '\0');) parts.push_back(part);
  return parts;
}

// The socket a process's WAYLAND_DISPLAY and XDG_RUNTIME_DIR name.
std::string socketOf(const std::vector<std::string>& environment) {
  std::string display, runtime;
  for (const std::string& variable : environment) {
    if (variable.starts_with("WAYLAND_DISPLAY=")) display = variable.substr(16);
    if (variable.starts_with("XDG_RUNTIME_DIR=")) runtime = variable.substr(16);
  }
  if (display.empty()) return {};
  // A relative display name lies in the runtime folder: "wayland-1" with "/run/user/1000" gives
  // "/run/user/1000/wayland-1".
  return display[0] == '/' ? display : runtime + "/" + display;
}

// Without a slash, rfind() gives npos, and adding 1 wraps to 0, so the whole name is returned.
std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The program's file as execve() wants it, searched in PATH.
std::string programFile(const std::string& name) {
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : "";
  const char* path = std::getenv("PATH");
  std::istringstream folders(path && *path ? path : "/usr/local/bin:/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    // An empty entry in PATH stands for the current directory.
    const std::string file = (folder.empty() ? "." : folder) + "/" + name;
    if (access(file.c_str(), X_OK) == 0) return file;
  }
  return {};
}

// A read may return fewer bytes than asked for or be interrupted by a signal, so it is repeated
// until the value is full. End of file before that gives false, which is how startApart()
// recognises a successful exec.
bool readWhole(int fd, void* data, std::size_t size) {
  auto* bytes = static_cast<char*>(data);
  for (std::size_t done = 0; done < size;) {
    ssize_t n = read(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The child's side of startApart(): only calls that are safe after fork().
[[noreturn]] void execApart(const std::string& file, char* const* argv, char* const* envp, const std::string& directory,
                            const std::string& errorFile, int report) {
  setsid();
  // The process in between reports the new pid and exits at once, so the program is adopted by
  // another process and is no child of the caller. Not being the leader of its session, it also
  // cannot gain a controlling terminal by opening one.
  const pid_t program = fork();
  if (program != 0) {
    (void)!write(report, &program, sizeof program);
    _exit(program < 0 ? 1 : 0);
  }
  const int quiet = open("/dev/null", O_RDWR);
  const int errors = errorFile.empty() ? quiet : open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(quiet, 0);
  dup2(quiet, 1);
  dup2(errors < 0 ? quiet : errors, 2);
  // Descriptors from 3 up are marked to close on exec, not closed here: `report` must stay usable
  // for the error if execve() fails. The copies dup2() made at 0 to 2 stay open in the program.
  close_range(3, ~0u, CLOSE_RANGE_CLOEXEC);
  if (directory.empty() || chdir(directory.c_str()) != 0) (void)!chdir("/");
  // A blocked signal mask and ignored signals both survive execve(), so they are reset here;
  // otherwise the program might not react to the SIGTERM that endPrograms() sends.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int sig : {SIGPIPE, SIGTERM, SIGINT, SIGHUP, SIGCHLD}) signal(sig, SIG_DFL);
  execve(file.c_str(), argv, envp);
  // Reached only if execve() failed, since on success it does not return.
  const int error = errno;
  (void)!write(report, &error, sizeof error);
  _exit(127);
}

}  // namespace

std::string readProcessFile(const std::string& path) {
  std::string bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char buffer[4096];
  // Read until nothing more comes, because files in /proc do not tell their size beforehand.
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return bytes;
}

std::vector<RunningProgram> programsOnDisplay(const std::string& socketPath) {
  std::vector<RunningProgram> found;
  DIR* proc = opendir("/proc");
  while (dirent* entry = proc ? readdir(proc) : nullptr) {
    // Entries that are not processes, such as "self" or "meminfo", convert to 0 and are skipped
    // below.
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid <= 0 || pid == getpid()) continue;
    const std::string folder = std::string("/proc/") + entry->d_name;
    RunningProgram program{pid,
                           nulSeparated(readProcessFile(folder + "/cmdline")),
                           {},
                           nulSeparated(readProcessFile(folder + "/environ"))};
    // Kernel threads and ended processes have an empty command line. Skipping them also guarantees
    // the argv[0] that drawsBackground() needs.
    if (program.argv.empty() || socketOf(program.environment) != socketPath) continue;
    char directory[4096];
    const ssize_t n = readlink((folder + "/cwd").c_str(), directory, sizeof directory - 1);
    if (n > 0) program.directory.assign(directory, static_cast<std::size_t>(n));
    found.push_back(std::move(program));
  }
  if (proc) closedir(proc);
  return found;
}

bool RunningProgram::hasVariable(const std::string& variable) const {
  return std::find(environment.begin(), environment.end(), variable) != environment.end();
}

bool isInstalled(const std::string& program) { return !programFile(program).empty(); }

bool drawsBackground(const RunningProgram& program) {
  static const char* const kNames[] = {"swaybg", "swww-daemon", "hyprpaper", "wbg", "wpaperd", "mpvpaper", "oguri"};
  // at() throws std::out_of_range for an empty argv, so callers must pass a program that has a
  // command line.
  const std::string name = baseName(program.argv.at(0));
  for (const char* known : kNames)
    if (name == known) return true;
  return false;
}

pid_t startApart(const std::vector<std::string>& argv, const std::string& directory,
                 const std::map<std::string, std::string>& env, const std::string& errorFile) {
  const std::string file = programFile(argv.at(0));
  if (file.empty()) throw Failure(argv[0] + " is not installed");
  // Everything that allocates memory is done before fork(), since the child may inherit a heap
  // lock held by another thread. Variables named in `env` are left out of the copy first, so each
  // of them appears with its new value alone.
  std::vector<std::string> environment;
  for (char** variable = environ; *variable; ++variable) {
    const std::string text = *variable;
    if (!env.count(text.substr(0, text.find('=')))) environment.push_back(text);
  }
  for (const auto& [name, value] : env) environment.push_back(name + "=" + value);
  // These pointers refer into `argv` and `environment`, so neither may change from here until the
  // fork.
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  args.push_back(nullptr);
  envp.push_back(nullptr);

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0)
    throw Failure(std::string("cannot start ") + argv[0] + ": " + std::strerror(errno));
  const pid_t middle = fork();
  if (middle == 0) {
    close(report[0]);
    execApart(file, args.data(), envp.data(), directory, errorFile, report[1]);
  }
  // The parent's write end must be closed, or the second read would wait forever for an end of
  // file once the program runs.
  close(report[1]);
  pid_t program = -1;
  int error = 0;
  const bool started = middle > 0 && readWhole(report[0], &program, sizeof program) && program > 0;
  // Nothing more comes once the program runs: the pipe closes on exec.
  const bool execFailed = started && readWhole(report[0], &error, sizeof error);
  close(report[0]);
  // Collects the process in between, which would otherwise remain as a zombie.
  if (middle > 0) waitpid(middle, nullptr, 0);
  if (!started) throw Failure(std::string("cannot start ") + argv[0]);
  if (execFailed) throw Failure(std::string("cannot start ") + argv[0] + ": " + std::strerror(error));
  // The pipe closes part way through exec: until its command line shows,
  // the program could not be told from another.
  for (int waited = 0; waited < kWaitMs && stillRuns(program) &&
                       nulSeparated(readProcessFile("/proc/" + std::to_string(program) + "/cmdline")) != argv;
       waited += kPollMs)
    poll(nullptr, 0, kPollMs);
  return program;
}

void endPrograms(const std::vector<RunningProgram>& programs) {
  std::vector<pid_t> ending;
  for (const RunningProgram& program : programs)
    // The pid may have gone to another process since it was seen.
    if (nulSeparated(readProcessFile("/proc/" + std::to_string(program.pid) + "/cmdline")) == program.argv &&
        kill(program.pid, SIGTERM) == 0)
      ending.push_back(program.pid);
  // The programs need not be children of this process, so waitpid() cannot be relied on and /proc
  // is polled instead. Each round drops those that have ended; after 2000 rounds of 1 ms the rest
  // get SIGKILL, and exchange() empties the list so that the loop ends.
  for (int waited = 0; !ending.empty(); waited += kPollMs) {
    std::erase_if(ending, [](pid_t pid) { return !stillRuns(pid); });
    if (waited >= kWaitMs)
      for (pid_t pid : std::exchange(ending, {})) kill(pid, SIGKILL);
    if (!ending.empty()) poll(nullptr, 0, kPollMs);
  }
}

bool stillRuns(pid_t pid) {
  const std::string stat = readProcessFile("/proc/" + std::to_string(pid) + "/stat");
  // The program name stands in parentheses and may itself contain ")", so the last one is sought.
  // In "42 (a) b) S 1" the state "S" is two characters after it. Z is a zombie and X a dead
  // process; an unreadable file counts as ended.
  const std::size_t end = stat.rfind(')');
  return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] != 'Z' && stat[end + 2] != 'X';
}

std::string joinCommand(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& word : argv) {
    if (!line.empty()) line += ' ';
    line += '\'';
    // A single quote cannot stand inside single quotes, so the quotes are closed, an escaped one
    // is added and they are opened again: it's becomes 'it'\''s'.
    for (char c : word) line += c == '\'' ? std::string("'\\''") : std::string(1, c);
    line += '\'';
  }
  return line;
}

std::vector<std::string> splitCommand(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  // inWord tells an empty quoted word from mere spaces: 'a b' '' gives "a b" and "", while further
  // spaces between words add nothing.
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '\'') quoted = false;
      else word += c;
    } else if (c == '\'') {
      quoted = inWord = true;
    } else if (c == '\\' && i + 1 < line.size()) {
      // Outside quotes a backslash takes the next character as it is, which reads back the \' that
      // joinCommand() writes.
      word += line[++i];
      inWord = true;
    } else if (c == ' ') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

}  // namespace host_desktop
