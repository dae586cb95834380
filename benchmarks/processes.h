// Other processes measured beside the program: run to their end, or kept
// running while their CPU time is read.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

struct Finished {
  double wallMs = 0;          // from before the start to after the end
  double firstOutputMs = -1;  // from before the start to its first standard output; -1 for none
  double cpuMs = 0;           // user and system time
  long peakRssKb = 0;
  int exitCode = -1;   // -1 when ended by a signal
  std::string output;  // standard output and error together
};

// Runs `argv` (argv[0] is looked up on PATH) with its output captured.
Finished runToEnd(const std::vector<std::string>& argv);
// Throws with the command and its output unless it ended with 0.
Finished runChecked(const std::vector<std::string>& argv);

// `ls -f dir | sort >/dev/null` as two processes joined by a pipe, as a shell
// runs it: the milliseconds until both have ended.
double sortedListingMs(const std::string& dir);

// A process that runs until this object goes (then SIGTERM, and waited for).
class Running {
 public:
  explicit Running(const std::vector<std::string>& argv);
  ~Running();
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

  // CPU time of all its threads so far, in milliseconds with microseconds.
  double cpuMs() const;
  bool alive() const;
  pid_t pid() const { return pid_; }
  // Its peak memory so far, from its own address space: unlike the peak that
  // wait4 reports, it does not start from the peak of the process that started it.
  long peakRssKb() const;
  // Asks it to end (SIGTERM) and waits: the milliseconds until it had ended.
  double stop();
  // Waits for it to end by itself, for at most `boundMs`, then stops it:
  // its exit code (-1 when stopped or killed) and peak memory.
  Finished wait(double boundMs);

 private:
  pid_t pid_ = -1;
};

}  // namespace bench
