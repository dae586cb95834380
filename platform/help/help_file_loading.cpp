/*
 * Turns the name a program gives into a parsed help file or a message for the user. The name is
 * resolved to a DOS path, the size checked, the bytes read and parsed; the first step that fails
 * sets the message and returns with file null.
 */
#include "platform/help/help_file_loading.h"

#include <sys/stat.h>

#include "platform/kernel/drives.h"
#include "platform/kernel/file.h"
#include "platform/kernel/windows_dir.h"
#include "platform/text/cp932.h"

namespace help {

namespace {

// A plain byte search could mislead here: the second byte of a CP932 character can be 0x5C, the
// backslash.
bool hasDirectory(const std::string& name) {
  return text::findChar(name, '\\') != text::npos || text::findChar(name, ':') != text::npos;
}

kernel::ResolvedPath find(const std::string& name) {
  kernel::Drives& drives = kernel::Drives::system();
  kernel::ResolvedPath here = drives.resolve(name);
  if (hasDirectory(name) || (here.exists && !here.isDirectory)) return here;
  const std::string& windows = kernel::WindowsDirectory::system().dosPath();
  if (windows.empty()) return here;
  kernel::ResolvedPath there = drives.resolve(windows + "\\" + name);
  // When the Windows directory lacks it too, the first path is returned, so the message names that
  // one.
  return there.exists ? there : here;
}

}  // namespace

LoadedFile loadHelpFile(const std::string& name) {
  LoadedFile loaded;
  kernel::ResolvedPath resolved = find(name);
  loaded.path = resolved.error == kernel::DosError::None ? resolved.dosPath.toString() : name;
  std::string shown = "ヘルプ ファイル " + text::toLower(loaded.path);
  struct stat st {};
  if (resolved.error != kernel::DosError::None || !resolved.exists || resolved.isDirectory ||
      ::stat(resolved.hostPath.c_str(), &st) != 0) {
    loaded.message = shown + " が見つかりません。";
    return loaded;
  }
  std::string bytes;
  // The size comes from stat, before anything is read; a file of exactly kMaxHelpFileBytes still
  // passes.
  if (static_cast<std::size_t>(st.st_size) > kMaxHelpFileBytes) {
    loaded.message = shown + " は壊れているため表示できません。\n\nファイルが大きすぎます。";
    return loaded;
  }
  if (kernel::readWholeFile(loaded.path, bytes) != kernel::DosError::None) {
    loaded.message = shown + " を読み込めません。";
    return loaded;
  }
  ParseResult parsed = parseHelpFile(bytes);
  if (!parsed.file) {
    loaded.message = shown + " は壊れているため表示できません。\n\n" + parsed.error;
    return loaded;
  }
  loaded.file = std::make_shared<const HelpFile>(std::move(*parsed.file));
  return loaded;
}

}  // namespace help
