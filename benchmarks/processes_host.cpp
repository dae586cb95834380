/*
 * Starts other programs and measures them, through wait4 once they have ended or through /proc
 * while they run. runToEnd, sortedListingMs and Running share spawn, which sets up the child's
 * three standard descriptors. runToEnd captures the output, while a Running process writes to
 * /dev/null. A Running object owns its child: stop and wait collect it and set the pid to -1,
 * after which the methods that read from the process no longer apply.
 */
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "benchmarks/measure.h"
#include "benchmarks/processes.h"

extern char** environ;

namespace bench {

namespace {

// The pointers lead into the strings of `argv`, which must outlive the result. The closing null is
// what marks the end for posix_spawnp.
std::vector<char*> argvOf(const std::vector<std::string>& argv) {
  std::vector<char*> out;
  for (const std::string& a : argv) out.push_back(const_cast<char*>(a.c_str()));
  out.push_back(nullptr);
  return out;
}

std::string commandText(const std::vector<std::string>& argv) {
  std::string s;
  for (const std::string& a : argv) s += (s.empty() ? "" : " ") + a;
  return s;
}

// Starts `argv` with standard input from /dev/null and the given output descriptors.
pid_t spawn(const std::vector<std::string>& argv, int out, int err, int in = -1) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (in >= 0) posix_spawn_file_actions_adddup2(&actions, in, 0);
  else posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The copies made by dup2 do not carry close-on-exec, so the child keeps 0, 1 and 2 while the
  // O_CLOEXEC originals close when it starts.
  posix_spawn_file_actions_adddup2(&actions, out, 1);
  posix_spawn_file_actions_adddup2(&actions, err, 2);
  pid_t pid = -1;
  std::vector<char*> args = argvOf(argv);
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
  return pid;
}

int exitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

double msOf(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

int openNull() { return open("/dev/null", O_WRONLY | O_CLOEXEC); }

}  // namespace

Finished runToEnd(const std::vector<std::string>& argv) {
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  Finished result;
  double start = nowMs();
  pid_t pid = spawn(argv, out[1], err[1]);
  // The parent must give up its write ends, or the reads below would never meet the end of the
  // output and the loop would not finish.
  close(out[1]);
  close(err[1]);
  // Both pipes are drained as they fill, so that neither blocks the child.
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int openPipes = 2;
  while (openPipes > 0 && poll(fds, 2, -1) > 0) {
    for (pollfd& p : fds) {
      if (p.fd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      ssize_t n = read(p.fd, buffer, sizeof buffer);
      // Zero is the end of the output and a negative value an error; both retire the pipe. poll
      // skips an entry whose descriptor is -1.
      if (n <= 0) {
        close(p.fd);
        p.fd = -1;
        --openPipes;
        continue;
      }
      // Only standard output sets this time; earlier text on standard error does not.
      if (p.fd == out[0] && result.firstOutputMs < 0) result.firstOutputMs = nowMs() - start;
      result.output.append(buffer, static_cast<std::size_t>(n));
    }
  }
  int status = 0;
  rusage usage{};
  // Comes after the draining, since a child blocked on a full pipe would never end. wait4 also
  // gives the resource usage of this child, with ru_maxrss in kilobytes on Linux.
  wait4(pid, &status, 0, &usage);
  result.wallMs = nowMs() - start;
  result.cpuMs = msOf(usage.ru_utime) + msOf(usage.ru_stime);
  result.peakRssKb = usage.ru_maxrss;
  result.exitCode = exitCodeOf(status);
  return result;
}

Finished runChecked(const std::vector<std::string>& argv) {
  Finished result = runToEnd(argv);
  // A child ended by a signal has the code -1 and therefore throws here too.
  if (result.exitCode != 0)
    throw std::runtime_error(commandText(argv) + " ended with " + std::to_string(result.exitCode) + ":\n" +
                             result.output);
  return result;
}

double sortedListingMs(const std::string& dir) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  int null = openNull();
  double start = nowMs();
  pid_t ls = spawn({"ls", "-f", dir}, fds[1], null);
  pid_t sort = spawn({"sort"}, null, null, fds[0]);
  // sort sees the end of its input only when every write end is closed, this one included.
  // O_CLOEXEC keeps sort from inheriting one of its own.
  close(fds[0]);
  close(fds[1]);
  int lsStatus = 0, sortStatus = 0;
  waitpid(ls, &lsStatus, 0);
  waitpid(sort, &sortStatus, 0);
  double ms = nowMs() - start;
  close(null);
  if (exitCodeOf(lsStatus) != 0 || exitCodeOf(sortStatus) != 0) throw std::runtime_error("ls -f | sort failed");
  return ms;
}

Running::Running(const std::vector<std::string>& argv) {
  int null = openNull();
  pid_ = spawn(argv, null, null);
  close(null);
}

Running::~Running() {
  if (pid_ > 0) stop();
}

double Running::stop() {
  double start = nowMs();
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  // Keeps the destructor from signalling a number that the system may since have given to another
  // process.
  pid_ = -1;
  return nowMs() - start;
}

Finished Running::wait(double boundMs) {
  Finished result;
  double start = nowMs();
  int status = 0;
  rusage usage{};
  pid_t ended = 0;
  while ((ended = wait4(pid_, &status, WNOHANG, &usage)) == 0 && nowMs() - start < boundMs) poll(nullptr, 0, 1);
  // Still 0 when the bound passed with the child running. The second wait4 collects the killed
  // child and its memory but leaves `ended` at 0, which is how the exit code below becomes -1.
  if (ended == 0) {
    kill(pid_, SIGKILL);
    wait4(pid_, &status, 0, &usage);
  }
  pid_ = -1;
  result.exitCode = ended == 0 ? -1 : exitCodeOf(status);
  result.peakRssKb = usage.ru_maxrss;
  return result;
}

long Running::peakRssKb() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  throw std::runtime_error("no peak memory of the process " + std::to_string(pid_));
}

bool Running::alive() const { return waitpid(pid_, nullptr, WNOHANG) == 0; }

double Running::cpuMs() const {
  std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) throw std::runtime_error("the process " + std::to_string(pid_) + " is gone");
  double total = 0;
  while (dirent* entry = readdir(dir)) {
    // Leaves out "." and ".."; the other entries are named by thread number.
    if (entry->d_name[0] == '.') continue;
    std::ifstream sched(tasks + "/" + entry->d_name + "/sched");
    std::string line;
    constexpr std::string_view key = "se.sum_exec_runtime";
    while (std::getline(sched, line)) {
      if (!line.starts_with(key)) continue;
      // The line has the form "se.sum_exec_runtime : 12.345678", in milliseconds, so the values of
      // the threads can be added as they are.
      total += std::stod(line.substr(line.find(':') + 1));
      break;
    }
  }
  closedir(dir);
  return total;
}

}  // namespace bench
