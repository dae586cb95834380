#include <malloc.h>

#include <string>
#include <vector>

#include "platform/boot/launcher.h"
#include "platform/kernel/ending_signals.h"

int main(int argc, char** argv) {
  // Before any thread starts, so that none of them can take one.
  kernel::takeEndingSignals();
  // The few threads (signals, the video's start, SDL's own) allocate little and
  // rarely: one heap for all of them, not an arena each that stays resident.
  mallopt(M_ARENA_MAX, 1);
  return boot::runLauncher(std::vector<std::string>(argv + 1, argv + argc));
}
