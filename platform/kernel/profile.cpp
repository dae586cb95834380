/*
 * Answers each profile call by loading the file's whole text into a ProfileText, then making one
 * query or one edit on it. Both reads and writes go through load, which prefers content held for a
 * later flush over the file on disk, so successive edits build on each other. An edit that changes
 * the text is handed to the deferred writer as a complete replacement. The exported write calls
 * also record their outcome for lastProfileWriteError. The WIN.INI functions take the same path
 * under a fixed name.
 */
#include "platform/kernel/profile.h"

#include <cstring>
#include <optional>
#include <vector>

#include "platform/kernel/deferred_writes.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/file.h"
#include "platform/kernel/profile_text.h"
#include "platform/kernel/tasks.h"
#include "platform/kernel/windows_dir.h"
#include "platform/text/cp932.h"

namespace kernel {

std::string profilePath(std::string_view file) {
  // A backslash byte can also be the second byte of a CP932 character, so a plain byte search
  // could see a directory where there is none. A drive colon counts as well: "C:A.INI" is returned
  // unchanged.
  bool hasDirectory = text::findChar(file, '\\') != text::npos || text::findChar(file, '/') != text::npos ||
                      text::findChar(file, ':') != text::npos;
  if (hasDirectory) return std::string(file);
  return WindowsDirectory::system().file(file);
}

namespace {

constexpr const char* kWinIni = "WIN.INI";

// Shared by all profile files and set only through writeResult; reads leave it alone.
DosError lastWriteError = DosError::None;

// The file's text, with what was written to it since the last flush; nullopt
// when it cannot be read, with the reason in `error`. A missing file reads as empty.
std::optional<ProfileText> load(const std::string& dosPath, DosError* error = nullptr) {
  // Held writes are looked up by host path, so the DOS path is resolved first. When that fails,
  // the read below supplies the error.
  ResolvedPath r = Drives::system().resolve(dosPath, currentTaskId());
  if (r.error == DosError::None)
    if (const std::string* held = heldContent(r.hostPath)) return ProfileText::parse(*held);
  std::string bytes;
  DosError e = readWholeFile(dosPath, bytes, currentTaskId(), MaxProfileSize);
  // Returns before `error` is touched, so a write to a missing file starts from an empty profile
  // and creates it.
  if (e == DosError::FileNotFound) return ProfileText{};
  if (error) *error = e;
  if (e != DosError::None) return std::nullopt;
  return ProfileText::parse(bytes);
}

BOOL writeResult(DosError error) {
  lastWriteError = error;
  return error == DosError::None ? TRUE : FALSE;
}

DosError write(const char* section, const char* key, const char* value, const char* file) {
  if (!file || !section) return DosError::InvalidName;
  if (!ProfileText::canHoldName(section) || (key && !ProfileText::canHoldName(key))) return DosError::InvalidName;
  const std::string path = profilePath(file);
  DosError error = DosError::None;
  auto profile = load(path, &error);
  if (!profile) return error;
  // Compares two serialized forms, not the file's bytes, so an edit that changes nothing never
  // rewrites a file merely to normalize its line ends. Removing a missing key or section thus
  // succeeds without a write.
  const std::string before = profile->serialize();
  if (!key) {
    profile->removeSection(section);
  } else if (!value) {
    profile->removeKey(section, key);
  } else {
    profile->set(section, key, value);
  }
  const std::string after = profile->serialize();
  if (after == before) return DosError::None;
  // Written once at the next flush however many keys change before it.
  return replaceWholeFileLater(path, after, currentTaskId());
}

// What is held for the file, written now.
DosError flush(const char* file) {
  ResolvedPath r = Drives::system().resolve(profilePath(file), currentTaskId());
  if (r.error == DosError::None) flushHeldWrite(r.hostPath);
  return DosError::None;
}

int copyValue(const std::string& value, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // One byte is kept back for the zero: with size 5, "abcdef" becomes "abcd" and the result is 4.
  std::string cut = text::cutToBytes(value, static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, cut.data(), cut.size());
  buffer[cut.size()] = '\0';
  return static_cast<int>(cut.size());
}

// Names each ended by a zero, then one more zero. When they do not fit, the
// list is cut, still doubly ended, and the result is size - 2.
int copyNameList(const std::vector<std::string>& names, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Without this case the room below would be 0, and any name would count as cut and return size -
  // 2, that is -1.
  if (size == 1) {
    buffer[0] = '\0';
    return 0;
  }
  // With size 8 and the names "abc" and "defg", room is 7. "abc" and its zero take 4, "defg" would
  // need 5 more, so it is cut to 7 - 4 - 1 = 2 bytes, "de". The list then fills all 7 bytes, the
  // last zero goes to index 7 and the result is 6.
  const std::size_t room = static_cast<std::size_t>(size - 1);  // the last zero always fits
  std::string list;
  bool cut = false;
  for (const auto& name : names) {
    if (list.size() + name.size() + 1 > room) {
      // When the names before filled the room exactly, the list ends here.
      if (list.size() < room) {
        list += text::cutToBytes(name, room - list.size() - 1);
        list += '\0';
      }
      cut = true;
      break;
    }
    list += name;
    list += '\0';
  }
  std::memcpy(buffer, list.data(), list.size());
  buffer[list.size()] = '\0';
  return cut ? size - 2 : static_cast<int>(list.size());
}

}  // namespace

}  // namespace kernel

int GetPrivateProfileString(const char* section, const char* key, const char* def, char* buffer, int size,
                            const char* file) {
  if (!file) return kernel::copyValue(def ? def : "", buffer, size);
  // A file that cannot be read is treated like one without the key: the caller gets the default or
  // an empty list, and the reason is dropped.
  auto profile = kernel::load(kernel::profilePath(file));
  if (!section) return kernel::copyNameList(profile ? profile->sections() : std::vector<std::string>{}, buffer, size);
  if (!key) return kernel::copyNameList(profile ? profile->keys(section) : std::vector<std::string>{}, buffer, size);
  std::optional<std::string> value = profile ? profile->value(section, key) : std::nullopt;
  // A key that is present with an empty value yields the empty string, not `def`;
  // GetPrivateProfileInt differs here.
  return kernel::copyValue(value ? *value : std::string(def ? def : ""), buffer, size);
}

UINT GetPrivateProfileInt(const char* section, const char* key, int def, const char* file) {
  if (!section || !key || !file) return static_cast<UINT>(def);
  auto profile = kernel::load(kernel::profilePath(file));
  std::optional<std::string> value = profile ? profile->value(section, key) : std::nullopt;
  if (!value || value->empty()) return static_cast<UINT>(def);
  std::size_t pos = 0;
  while (pos < value->size() && ((*value)[pos] == ' ' || (*value)[pos] == '\t')) ++pos;
  bool negative = pos < value->size() && (*value)[pos] == '-';
  if (negative) ++pos;
  // Unsigned arithmetic lets long digit runs wrap instead of overflowing, and the final cast keeps
  // the low 16 bits: "70000" gives 4464 and "-1" gives 65535. Digits stop at the first other
  // character, so "12abc" gives 12.
  std::uint32_t number = 0;
  for (; pos < value->size() && (*value)[pos] >= '0' && (*value)[pos] <= '9'; ++pos) {
    number = number * 10 + static_cast<std::uint32_t>((*value)[pos] - '0');
  }
  return static_cast<UINT>(negative ? 0u - number : number);
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
  // All three NULL write what is held for the file now.
  if (file && !section && !key && !value) return kernel::writeResult(kernel::flush(file));
  return kernel::writeResult(kernel::write(section, key, value, file));
}

int GetProfileString(const char* section, const char* key, const char* def, char* buffer, int size) {
  return GetPrivateProfileString(section, key, def, buffer, size, kernel::kWinIni);
}

UINT GetProfileInt(const char* section, const char* key, int def) {
  return GetPrivateProfileInt(section, key, def, kernel::kWinIni);
}

BOOL WriteProfileString(const char* section, const char* key, const char* value) {
  return WritePrivateProfileString(section, key, value, kernel::kWinIni);
}

namespace kernel {

DosError lastProfileWriteError() { return lastWriteError; }

}  // namespace kernel
