// Runs one test: tessivo_test_supervisor SECONDS COMMAND [ARGS...]
//
// The test runs in a process group of its own, and every process it starts,
// however it detaches, stays a descendant of the supervisor (a child
// subreaper). When the test ends, fails, runs past SECONDS or the supervisor
// is asked to end, whatever the test left running is ended: asked first, so
// that X servers remove their lock files, then killed; the lock files and
// sockets of servers that had to be killed are removed. The exit status is
// the test's own; 124 when it ran out of time.
#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kTimedOut = 124;
constexpr int kGraceMs = 5000;  // for the test's processes to end when asked

// Every process and its parent, read from /proc.
std::map<pid_t, pid_t> parents() {
  std::map<pid_t, pid_t> found;
  DIR* proc = opendir("/proc");
  while (dirent* entry = proc ? readdir(proc) : nullptr) {
    pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid <= 0) continue;
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // "pid (name) state ppid ...": the name may hold blanks and parentheses.
    std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && state != 'Z')
      found[pid] = static_cast<pid_t>(ppid);
  }
  if (proc) closedir(proc);
  return found;
}

std::set<pid_t> descendants() {
  std::map<pid_t, pid_t> all = parents();
  std::set<pid_t> found;
  const pid_t self = getpid();
  for (const auto& [pid, parent] : all) {
    // Bounded walk up: the table is a snapshot and may hold a cycle of reused ids.
    pid_t p = parent;
    for (std::size_t steps = 0; p > 1 && steps < all.size(); ++steps) {
      if (p == self) {
        found.insert(pid);
        break;
      }
      auto up = all.find(p);
      if (up == all.end()) break;
      p = up->second;
    }
  }
  return found;
}

void reapAll() {
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

// The X displays `pid` serves: the numbers of the sockets "/tmp/.X11-unix/X<n>" it listens on.
std::set<int> xDisplaysOf(pid_t pid) {
  std::set<std::string> inodes;
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  DIR* dir = opendir(fds.c_str());
  while (dirent* entry = dir ? readdir(dir) : nullptr) {
    char target[64] = {};
    ssize_t n = readlink((fds + "/" + entry->d_name).c_str(), target, sizeof target - 1);
    std::string link(target, n > 0 ? static_cast<std::size_t>(n) : 0);
    if (link.starts_with("socket:[")) inodes.insert(link.substr(8, link.size() - 9));
  }
  if (dir) closedir(dir);
  std::set<int> displays;
  std::ifstream unix("/proc/net/unix");
  for (std::string line; std::getline(unix, line);) {
    // "Num RefCount Protocol Flags Type St Inode Path"
    char inode[32] = {}, path[256] = {};
    int display = -1;
    if (std::sscanf(line.c_str(), "%*s %*s %*s %*s %*s %*s %31s %255s", inode, path) == 2 && inodes.count(inode) &&
        std::sscanf(path, "/tmp/.X11-unix/X%d", &display) == 1)
      displays.insert(display);
  }
  return displays;
}

void sleepMs(int ms) {
  timespec t{ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&t, nullptr);
}

// Ends every process the test left: TERM (and CONT, for one the test stopped), then KILL.
void endLeftovers() {
  std::set<pid_t> left = descendants();
  if (left.empty()) return;
  std::map<pid_t, std::set<int>> servers;
  for (pid_t pid : left) servers[pid] = xDisplaysOf(pid);
  for (pid_t pid : left) {
    kill(pid, SIGTERM);
    kill(pid, SIGCONT);
  }
  for (int waited = 0; waited < kGraceMs && !left.empty(); waited += 50) {
    sleepMs(50);
    reapAll();
    left = descendants();
  }
  for (pid_t pid : left) kill(pid, SIGKILL);
  for (int waited = 0; waited < kGraceMs && !descendants().empty(); waited += 50) {
    sleepMs(50);
    reapAll();
  }
  // The last ones to die are zombies (which descendants() leaves out) until reaped here.
  reapAll();
  for (pid_t pid : left)
    for (int display : servers[pid]) {
      const std::string n = std::to_string(display);
      unlink(("/tmp/.X" + n + "-lock").c_str());
      unlink(("/tmp/.X11-unix/X" + n).c_str());
    }
}

int statusOf(int wstatus) {
  if (WIFEXITED(wstatus)) return WEXITSTATUS(wstatus);
  if (WIFSIGNALED(wstatus)) return 128 + WTERMSIG(wstatus);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  char* end = nullptr;
  long seconds = argc >= 3 ? std::strtol(argv[1], &end, 10) : 0;
  if (argc < 3 || !end || *end || seconds <= 0) {
    std::fprintf(stderr, "usage: %s SECONDS COMMAND [ARGS...]\n", argv[0]);
    return 2;
  }
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  sigset_t handled;
  sigemptyset(&handled);
  for (int s : {SIGCHLD, SIGTERM, SIGINT, SIGHUP}) sigaddset(&handled, s);
  sigset_t before;
  sigprocmask(SIG_BLOCK, &handled, &before);

  const pid_t supervisor = getpid();
  const pid_t test = fork();
  if (test == 0) {
    sigprocmask(SIG_SETMASK, &before, nullptr);
    setpgid(0, 0);
    // Killed outright (CTest's own timeout), the supervisor takes the test with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != supervisor) _exit(1);
    execvp(argv[2], argv + 2);
    std::fprintf(stderr, "%s: cannot run %s: %s\n", argv[0], argv[2], std::strerror(errno));
    _exit(127);
  }
  if (test < 0) {
    std::perror("fork");
    return 1;
  }

  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += seconds;
  int status = 1;
  for (;;) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    long long leftMs = (deadline.tv_sec - now.tv_sec) * 1000LL + (deadline.tv_nsec - now.tv_nsec) / 1000000;
    if (leftMs <= 0) {
      std::fprintf(stderr, "the test ran past its %ld s and was ended\n", seconds);
      std::fflush(stderr);
      kill(-test, SIGTERM);
      status = kTimedOut;
      break;
    }
    timespec wait{static_cast<time_t>(leftMs / 1000), (leftMs % 1000) * 1000000L};
    int signal = sigtimedwait(&handled, nullptr, &wait);
    if (signal == SIGCHLD) {
      int wstatus = 0;
      bool testEnded = false;
      for (pid_t pid; (pid = waitpid(-1, &wstatus, WNOHANG)) > 0;)
        if (pid == test) {
          status = statusOf(wstatus);
          testEnded = true;
        }
      if (testEnded) break;
    } else if (signal > 0) {
      kill(-test, signal);
      status = 128 + signal;
      break;
    }
  }
  endLeftovers();
  return status;
}
