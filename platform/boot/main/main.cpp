#include <string>
#include <vector>

#include "platform/boot/launcher.h"
#include "platform/kernel/ending_signals.h"

int main(int argc, char** argv) {
  // Before any thread starts, so that none of them can take one.
  kernel::takeEndingSignals();
  return boot::runLauncher(std::vector<std::string>(argv + 1, argv + argc));
}
