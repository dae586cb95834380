#include "platform/boot/program_start.h"

#include "platform/boot/programs.h"
#include "platform/kernel/tasks.h"
#include "platform/user/window.h"

namespace boot {

std::optional<int> runProgram(const std::string& module, const std::string& cmdLine) {
  ProgramMain main = findProgram(module.c_str());
  if (!main) return std::nullopt;
  kernel::Tasks& tasks = kernel::Tasks::system();
  HTASK caller = tasks.current();
  kernel::TaskStart started = tasks.start(module);
  if (!started.task) return std::nullopt;
  int result = main(started.instance, started.previous, cmdLine.c_str(), SW_SHOWNORMAL);
  tasks.end(started.task);
  tasks.setCurrent(caller);
  return result;
}

}  // namespace boot
