// Runs every input of the given files and folders once through one harness,
// in name order: the corpora and saved crashes as a quick, repeatable test.
// Usage: tessivo_fuzz_replay NAME PATH...
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzzing/harness.h"

namespace {

// Expands each path argument to a list of files and passes each file's bytes to the harness found
// by name. The path in hand is kept in a global, so that the failure hook and the terminate
// handler can print it. Folders are not searched recursively and their dot files are skipped, but
// a file named directly is taken whatever its name.
std::vector<std::filesystem::path> inputsUnder(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> inputs;
  if (std::filesystem::is_directory(path)) {
    for (const auto& entry : std::filesystem::directory_iterator(path))
      if (entry.is_regular_file() && entry.path().filename().string().front() != '.') inputs.push_back(entry.path());
    // Directory iteration has no specified order; sorting keeps runs repeatable.
    std::sort(inputs.begin(), inputs.end());
  } else if (std::filesystem::is_regular_file(path)) {
    inputs.push_back(path);
  }
  return inputs;
}

std::string current;

void nameInput() { std::fprintf(stderr, "while replaying %s\n", current.c_str()); }
void nameFailedInput(const std::string& what) {
  std::fprintf(stderr, "property failed: %s\n", what.c_str());
  nameInput();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s NAME PATH...\n", argv[0]);
    return 2;
  }
  const fuzz::Harness* harness = fuzz::findHarness(argv[1]);
  if (!harness) {
    std::fprintf(stderr, "no harness %s\n", argv[1]);
    return 2;
  }
  fuzz::setFailureHook(nameFailedInput);
  // An exception that nothing catches ends here. A terminate handler must not return, hence the
  // abort.
  std::set_terminate([] {
    nameInput();
    std::abort();
  });
  int count = 0;
  for (int i = 2; i < argc; ++i) {
    for (const auto& path : inputsUnder(argv[i])) {
      current = path.string();
      std::ifstream in(path, std::ios::binary);
      std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      harness->run(bytes);
      ++count;
    }
  }
  std::printf("%s: %d inputs replayed\n", harness->name.c_str(), count);
  // No input at all counts as a failure, so a mistyped path or an empty folder does not pass.
  return count > 0 ? 0 : 1;
}
