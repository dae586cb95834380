/*
 * Runs a registered program as a task by calling its entry directly, so the caller waits until the
 * program returns.
 */
#include "platform/boot/program_start.h"

#include <cstdio>

#include "platform/boot/programs.h"
#include "platform/kernel/tasks.h"
#include "platform/user/windows/window.h"

namespace boot {

std::optional<int> runProgram(const std::string& module, const std::string& cmdLine) {
  ProgramMain main = findProgram(module.c_str());
  if (!main) return std::nullopt;
  // Files the program keeps beside it come back when they have gone missing.
  for (const std::string& path : installProgramFiles(module.c_str()))
    std::fprintf(stderr, "tessivo: cannot write %s for %s\n", path.c_str(), module.c_str());
  kernel::Tasks& tasks = kernel::Tasks::system();
  // Kept before the start, so that the caller is current again after the program's task has ended.
  HTASK caller = tasks.current();
  kernel::TaskStart started = tasks.start(module);
  // The files may already be installed when this returns nothing.
  if (!started.task) return std::nullopt;
  int result = main(started.instance, started.previous, cmdLine.c_str(), SW_SHOWNORMAL);
  tasks.end(started.task);
  tasks.setCurrent(caller);
  return result;
}

}  // namespace boot
