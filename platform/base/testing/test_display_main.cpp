// The host programs of host_programs.h for the tests written as shell scripts.
//   tessivo_test_display xvfb SCREEN          Xvfb; prints its display (":N")
//   tessivo_test_display window-manager       Openbox on $DISPLAY; prints "managing" once it does
//   tessivo_test_display stalled-window-manager
//       holds map requests on $DISPLAY; prints "stalled"; maps them on SIGUSR1, then prints "mapping"
// Each runs until SIGTERM or SIGINT and then ends what it started.
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "platform/base/testing/host_programs.h"
#include "platform/base/testing/stalled_window_manager.h"

namespace {

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Waits for the signals asked for, serving the window manager's connection meanwhile.
int run(const std::string& what, const char* argument) {
  sigset_t signals;
  sigemptyset(&signals);
  for (int s : {SIGTERM, SIGINT, SIGUSR1}) sigaddset(&signals, s);
  sigprocmask(SIG_BLOCK, &signals, nullptr);
  const int signalFd = signalfd(-1, &signals, SFD_CLOEXEC);
  const char* display = std::getenv("DISPLAY");
  std::string own = display ? display : "";

  base::testing::XServer server;
  std::unique_ptr<base::testing::Process> windowManager;
  std::unique_ptr<base::testing::StalledWindowManager> stalled;
  if (what == "xvfb" && argument) {
    server = base::testing::startXvfb(argument);
    say(server.display);
  } else if (what == "window-manager") {
    windowManager = base::testing::startWindowManager(own);
    say("managing");
  } else if (what == "stalled-window-manager") {
    stalled = std::make_unique<base::testing::StalledWindowManager>(own);
    say("stalled");
  } else {
    std::fprintf(stderr, "usage: tessivo_test_display xvfb SCREEN | window-manager | stalled-window-manager\n");
    return 2;
  }
  for (;;) {
    pollfd fds[2] = {{signalFd, POLLIN, 0}, {stalled ? stalled->connection() : -1, POLLIN, 0}};
    poll(fds, 2, -1);
    if (stalled) stalled->serve();
    if (!(fds[0].revents & POLLIN)) continue;
    signalfd_siginfo info{};
    if (read(signalFd, &info, sizeof info) != sizeof info) continue;
    if (info.ssi_signo != SIGUSR1) return 0;
    if (stalled) {
      stalled->startMapping();
      say("mapping");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc > 1 ? argv[1] : "", argc > 2 ? argv[2] : nullptr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tessivo_test_display: %s\n", e.what());
    return 1;
  }
}
