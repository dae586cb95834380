/*
 * Holds the table of harnesses that the driver searches by name, the way a broken property is
 * reported, and the reads that turn raw bytes into typed values. Harnesses enter the table during
 * static initialisation, before main() looks one up.
 */
#include "fuzzing/harness.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <map>

namespace fuzz {

namespace {

std::map<std::string, Harness, std::less<>>& harnesses() {
  // Built on first use, since the static initialisers that register harnesses run in no fixed
  // order across files.
  static std::map<std::string, Harness, std::less<>> all;
  return all;
}

void (*failureHook)(const std::string&) = nullptr;

}  // namespace

bool registerHarness(Harness harness) {
  std::string name = harness.name;
  // emplace() keeps the first harness when a name comes twice.
  harnesses().emplace(std::move(name), std::move(harness));
  return true;
}

const Harness* findHarness(std::string_view name) {
  auto it = harnesses().find(name);
  return it == harnesses().end() ? nullptr : &it->second;
}

std::vector<std::string> harnessNames() {
  std::vector<std::string> names;
  for (const auto& [name, harness] : harnesses()) names.push_back(name);
  return names;
}

void setFailureHook(void (*hook)(const std::string&)) { failureHook = hook; }

void fail(const std::string& what) {
  // A hook that returns falls through to abort(), which keeps the [[noreturn]] promise.
  if (failureHook) failureHook(what);
  std::fprintf(stderr, "property failed: %s\n", what.c_str());
  std::abort();
}

unsigned Input::number(int bytes) {
  unsigned value = 0;
  // First byte highest: 01 02 gives 258, and 01 at the end of the input gives 256.
  for (int i = 0; i < bytes; ++i) value = value << 8 | byte();
  return value;
}

std::string Input::text(std::size_t maxLength) {
  // One more than maxLength, as below() excludes its limit.
  std::size_t length = below(static_cast<unsigned>(maxLength + 1));
  std::string s;
  while (s.size() < length && !empty()) s += static_cast<char>(byte());
  return s;
}

std::string Input::rest() {
  std::string s(reinterpret_cast<const char*>(bytes_.data()) + std::min(pos_, bytes_.size()),
                bytes_.size() - std::min(pos_, bytes_.size()));
  pos_ = bytes_.size();
  return s;
}

std::string printable(std::string_view bytes) {
  std::string out = "\"";
  for (char ch : bytes) {
    auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
      out += ch;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out + "\"";
}

}  // namespace fuzz
