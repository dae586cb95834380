// tessivo_bench: the measurements behind ./bench.
//   tessivo_bench run WORK_DIR RUNS          every figure, printed as a table
//   tessivo_bench keys WORK_DIR RUNS         figure 1 alone (Ctrl+N in the real window and seamless)
//   tessivo_bench root WORK_DIR RUNS         the X root figure alone
//   tessivo_bench photos WORK_DIR RUNS       the photo figure alone
//   tessivo_bench app-figures C_DIR LISTED_DIR ROUNDS
//   tessivo_bench subclass C_DIR ROUNDS      one measuring process each
//   tessivo_bench fixtures LISTED_DIR LARGE_C_DIR C_DIR...
//   tessivo_bench host-root C_DIR ROUNDS CHANGES   the X root figure's measuring process
//   tessivo_bench grab OUT.png                the screen of DISPLAY as a PNG file
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "benchmarks/app_figures.h"
#include "benchmarks/figures.h"
#include "benchmarks/host_root_figure.h"
#include "benchmarks/photo_figure.h"
#include "benchmarks/subclass_figure.h"
#include "benchmarks/x_display.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: tessivo_bench run WORK_DIR RUNS\n"
               "       tessivo_bench keys WORK_DIR RUNS\n"
               "       tessivo_bench root WORK_DIR RUNS\n"
               "       tessivo_bench photos WORK_DIR RUNS\n"
               "       tessivo_bench app-figures C_DIR LISTED_DIR ROUNDS\n"
               "       tessivo_bench subclass C_DIR ROUNDS\n"
               "       tessivo_bench fixtures LISTED_DIR LARGE_C_DIR C_DIR...\n"
               "       tessivo_bench host-root C_DIR ROUNDS CHANGES\n"
               "       tessivo_bench grab OUT.png\n");
  return 2;
}

int dispatch(const std::vector<std::string>& args) {
  if (args.size() == 3 && (args[0] == "run" || args[0] == "keys" || args[0] == "root" || args[0] == "photos")) {
    bench::RunSettings settings;
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    settings.work = std::filesystem::absolute(args[1]).string();
    settings.self = self.string();
    settings.launcher = (self.parent_path() / "tessivo").string();
    settings.runs = std::stoi(args[2]);
    const char* display = std::getenv("DISPLAY");
    settings.withDisplay = display && *display;
    if (args[0] == "run") return bench::runAllFigures(settings);
    if (args[0] == "keys") return bench::runKeyFigure(settings);
    return args[0] == "root" ? bench::runHostRootFigure(settings) : bench::runPhotoFigure(settings);
  }
  if (args.size() == 4 && args[0] == "app-figures") return bench::runAppFigures(args[1], args[2], std::stoi(args[3]));
  if (args.size() >= 4 && args[0] == "fixtures") {
    bench::makeFixtures(std::vector<std::string>(args.begin() + 3, args.end()), args[1], args[2]);
    return 0;
  }
  if (args.size() == 3 && args[0] == "subclass") return bench::runSubclassFigure(args[1], std::stoi(args[2]));
  if (args.size() == 4 && args[0] == "host-root")
    return bench::measureHostRoot(args[1], std::stoi(args[2]), std::stoi(args[3]));
  if (args.size() == 2 && args[0] == "grab") {
    const char* display = std::getenv("DISPLAY");
    bench::XClient client(display ? display : "");
    client.writePng(client.root(), args[1]);
    return 0;
  }
  return usage();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return dispatch(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tessivo_bench: %s\n", e.what());
    return 1;
  }
}
