// Fuzz harnesses: each takes one input, drives one format or path layer with
// it and checks what comes back, not only that nothing crashed. A property
// that does not hold ends the process through fail(), as a crash would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

using Bytes = std::span<const std::uint8_t>;

struct Harness {
  std::string name;
  void (*run)(Bytes input) = nullptr;
  std::size_t maxLength = 4096;     // inputs the driver makes stay this short
  std::vector<std::string> tokens;  // byte strings the format gives meaning to
};

// Called from a static initialiser of each harness's file.
bool registerHarness(Harness harness);
const Harness* findHarness(std::string_view name);
std::vector<std::string> harnessNames();

// Reports the broken property and aborts, unless the failure hook throws
// (the driver saves the input there and goes on with the next).
[[noreturn]] void fail(const std::string& what);
void setFailureHook(void (*hook)(const std::string& what));

#define FUZZ_CHECK(condition, what)                                        \
  do {                                                                     \
    if (!(condition)) ::fuzz::fail(std::string(#condition ": ") + (what)); \
  } while (0)

// Reads an input from the front as small typed pieces; past the end every
// read gives zeros and empty strings, so any input is a valid one.
class Input {
 public:
  explicit Input(Bytes bytes) : bytes_(bytes) {}
  bool empty() const { return pos_ >= bytes_.size(); }
  std::uint8_t byte() { return empty() ? 0 : bytes_[pos_++]; }
  // 0 .. limit - 1.
  unsigned below(unsigned limit) { return limit ? number(limit > 256 ? 2 : 1) % limit : 0; }
  unsigned number(int bytes);
  // A string of up to maxLength bytes, its length read first.
  std::string text(std::size_t maxLength);
  // Every byte not read yet.
  std::string rest();

 private:
  Bytes bytes_;
  std::size_t pos_ = 0;
};

// Readable form of a byte string for messages: printable ASCII as is, the rest as \xNN.
std::string printable(std::string_view bytes);

}  // namespace fuzz
