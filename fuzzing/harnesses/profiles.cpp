// Profile files: any text read through every call and buffer size, then a
// few writes and removals, each read back. A read never writes past its
// buffer, never cuts a character, and lists what the file holds; a write that
// succeeds reads back as written, leaves the other sections as they were, and
// done again changes nothing.
#include <map>
#include <string>
#include <vector>

#include "fuzzing/harness.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/tests/scratch_drive.h"
#include "platform/text/cp932.h"

namespace {

using fuzz::printable;

constexpr const char* kFile = "FUZZ.INI";
constexpr int kWholeBuffer = 1 << 16;
const std::string kMissing = "\x01";  // the default every read passes

using Snapshot = std::map<std::string, std::map<std::string, std::string>>;  // upper-case names

std::string read(const char* section, const char* key, int size) {
  std::vector<char> buffer(static_cast<std::size_t>(size));  // exactly `size`: a write past it is caught
  int n = GetPrivateProfileString(section, key, kMissing.c_str(), size ? buffer.data() : nullptr, size, kFile);
  FUZZ_CHECK(n >= 0 && (size == 0 ? n == 0 : n < size),
             "returned " + std::to_string(n) + " for " + std::to_string(size));
  if (size == 0) return {};
  FUZZ_CHECK(buffer[static_cast<std::size_t>(n)] == '\0', "result not ended by a zero");
  return std::string(buffer.data(), static_cast<std::size_t>(n) + (section && key ? 0 : 1));
}

// Names of a list (zero-ended names, the list ended by one more zero).
std::vector<std::string> names(const std::string& list) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < list.size() && list[pos] != '\0') {
    std::size_t end = list.find('\0', pos);
    out.push_back(list.substr(pos, end - pos));
    pos = end + 1;
  }
  return out;
}

std::size_t count(const std::vector<std::string>& names, const std::string& name) {
  std::size_t n = 0;
  for (const std::string& each : names) n += text::equalsIgnoreCase(text::trim(each), text::trim(name));
  return n;
}

// Every name list and value, read through a buffer that holds them whole.
Snapshot snapshot() {
  Snapshot all;
  for (const std::string& section : names(read(nullptr, nullptr, kWholeBuffer))) {
    auto& keys = all[text::toUpper(section)];
    if (!keys.empty()) continue;  // a repeated section: the first counts
    for (const std::string& key : names(read(section.c_str(), nullptr, kWholeBuffer))) {
      std::string upper = text::toUpper(key);
      if (!keys.count(upper)) keys[upper] = read(section.c_str(), key.c_str(), kWholeBuffer);
    }
  }
  return all;
}

// A smaller buffer gives the front of the whole result, cut at a character.
void checkCut(const char* section, const char* key, int size) {
  std::string whole = read(section, key, kWholeBuffer);
  std::string cut = read(section, key, size);
  if (section && key) {
    FUZZ_CHECK(cut == text::cutToBytes(whole, static_cast<std::size_t>(size > 0 ? size - 1 : 0)),
               printable(cut) + " from " + printable(whole));
    return;
  }
  if (size < 2) return;
  // A cut list is still doubly ended within the buffer.
  FUZZ_CHECK(cut.size() <= static_cast<std::size_t>(size), "list longer than its buffer");
  std::vector<std::string> all = names(whole), got = names(cut);
  FUZZ_CHECK(got.size() <= all.size(), "more names than the file holds");
  for (std::size_t i = 0; i < got.size(); ++i) {
    bool last = i + 1 == got.size();
    FUZZ_CHECK(got[i] == all[i] || (last && got[i] == text::cutToBytes(all[i], got[i].size())),
               "name " + printable(got[i]) + " for " + printable(all[i]));
  }
}

bool plainText(const std::string& s) {
  if (s.empty() || s.front() == ' ' || s.front() == '\t' || s.back() == ' ' || s.back() == '\t') return false;
  for (char c : s)
    if (c == '\0' || c == '\r' || c == '\n' || c == '\x1A') return false;
  return true;
}

// Names and values that a profile line can hold, so that a write must read back.
bool storableSection(const std::string& s) { return plainText(s) && s.find(']') == std::string::npos; }
bool storableKey(const std::string& s) {
  return plainText(s) && s.find('=') == std::string::npos && s.front() != ';' && s.front() != '[';
}
bool storableValue(const std::string& s) {
  return s.empty() || (plainText(s) && !(s.size() >= 2 && s.front() == '"' && s.back() == '"'));
}

void run(fuzz::Bytes bytes) {
  static kernel::testing::ScratchDrive drive;
  fuzz::Input input(bytes);
  const int small = static_cast<int>(input.below(40));
  std::string text = input.text(2048);
  std::vector<std::string> ops;
  drive.write("WINDOWS/FUZZ.INI", text);

  Snapshot before = snapshot();
  checkCut(nullptr, nullptr, small);
  for (const auto& [section, keys] : before) {
    checkCut(section.c_str(), nullptr, small);
    for (const auto& [key, value] : keys) checkCut(section.c_str(), key.c_str(), small);
    break;  // the first section is enough for the cuts
  }

  for (int op = 0; op < 6 && !input.empty(); ++op) {
    const unsigned kind = input.below(4);
    std::string section = input.text(12), key = input.text(12), value = input.text(24);
    const char* keyArg = kind == 2 ? nullptr : key.c_str();
    const char* valueArg = kind == 1 ? nullptr : value.c_str();
    // Another section or key of the same name, which a read finds once the first is removed.
    const bool repeated = count(names(read(nullptr, nullptr, kWholeBuffer)), section) > 1 ||
                          (kind != 2 && count(names(read(section.c_str(), nullptr, kWholeBuffer)), key) > 1);
    BOOL written = WritePrivateProfileString(section.c_str(), keyArg, valueArg, kFile);
    Snapshot after = snapshot();
    bool checked = storableSection(section) && (!keyArg || storableKey(key)) && (!valueArg || storableValue(value));
    if (written && checked) {
      const std::string s = text::toUpper(section);
      if (kind == 2) {
        FUZZ_CHECK(repeated || read(section.c_str(), nullptr, kWholeBuffer) == std::string(1, '\0'),
                   "section " + printable(section) + " still there after its removal");
      } else if (kind == 1) {
        FUZZ_CHECK(repeated || read(section.c_str(), key.c_str(), kWholeBuffer) == kMissing,
                   "key " + printable(key) + " still there after its removal");
      } else {
        std::string got = read(section.c_str(), key.c_str(), kWholeBuffer);
        FUZZ_CHECK(got == value, "wrote " + printable(section) + " " + printable(key) + "=" + printable(value) +
                                     ", read " + printable(got));
        // The same write again leaves the file as it is.
        std::string bytesNow = drive.read("WINDOWS/FUZZ.INI");
        FUZZ_CHECK(WritePrivateProfileString(section.c_str(), keyArg, valueArg, kFile), "repeated write failed");
        FUZZ_CHECK(drive.read("WINDOWS/FUZZ.INI") == bytesNow, "repeated write changed the file");
      }
      for (const auto& [other, keys] : before) {
        if (other == s) continue;
        FUZZ_CHECK(after.count(other) && after[other] == keys,
                   "section " + printable(other) + " changed by a write to " + printable(section));
      }
    }
    GetPrivateProfileInt(section.c_str(), key.c_str(), 7, kFile);
    before = std::move(after);
  }
}

const bool registered = fuzz::registerHarness(
    {"profiles",
     run,
     4096,
     {"\r\n", "[", "]", "=", ";", "\"", " ", "\x1A", "\x81", "\x81\x5D", "\x83\x3D", "[a]\r\n", "k=v\r\n"}});

}  // namespace
