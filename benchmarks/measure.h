// Time, and the samples of the measuring processes.
#pragma once

#include <functional>
#include <string>

#include "benchmarks/checks/rounds.h"

namespace bench {

// Monotonic milliseconds with sub-microsecond resolution.
double nowMs();
// CPU time of the calling thread, in the same unit: what it spent while nowMs
// also counts its waits (for the disk, for other processes on the machine).
double cpuMs();

// Runs `measure` inside the running program, then ends the process at once
// with its outcome (a failure's text goes to standard error), as the launcher
// ends the system: the program is not taken down first.
[[noreturn]] void measureAndEnd(const std::function<void()>& measure);

// The line that addPrinted reads.
void printSample(const char* name, double value);

// One number in a printf format, for the table.
std::string fmt(const char* format, double value);

}  // namespace bench
