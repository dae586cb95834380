// The ending signals taken by one thread: kept for the program to end its
// session, and the process ended all the same when it does not.
#include "platform/kernel/ending_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace kernel {
namespace {

// Waits (a bounded while) until the signal thread has kept one.
bool seen() {
  for (int i = 0; i < 200 && !endingSignal(); ++i) poll(nullptr, 0, 10);
  return endingSignal() != 0;
}

TEST(EndingSignals, KeptForTheProgramAndEndingAProcessThatDoesNotEnd) {
  struct Case {
    const char* what;
    std::function<void()> afterTheSignal;
    int status;  // the exit status
  } cases[] = {
      {"the program ends its session", [] { _exit(seen() && endingSignal() == SIGTERM ? 0 : 3); }, 0},
      {"the program never ends",
       [] {
         for (;;) pause();
       },
       128 + SIGTERM},
      {"a second signal",
       [] {
         if (seen()) kill(getpid(), SIGINT);
         for (;;) pause();
       },
       128 + SIGTERM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      takeEndingSignals();
      kill(getpid(), SIGTERM);
      c.afterTheSignal();
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), c.status);
  }
}

}  // namespace
}  // namespace kernel
