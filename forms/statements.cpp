/*
 * Carries out the language's drive, directory, file and program statements through the kernel,
 * mostly on behalf of the current task, and turns its error codes into run-time errors. Two static
 * tables keep state between calls: the names found by the last Dir search and the open files by
 * number. Reading and writing find their file by number, so an Open must come first, and Close
 * frees the number for reuse.
 */
#include "forms/statements.h"

#include <map>
#include <memory>
#include <vector>

#include "forms/runtime_error.h"
#include "platform/kernel/dir_search.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/file.h"
#include "platform/kernel/program_start.h"
#include "platform/kernel/tasks.h"

namespace forms {
namespace {

// The names are copied when the search starts, so files made or deleted between two Dir() calls do
// not change the list being walked.
struct DirState {
  std::vector<std::string> names;
  std::size_t next = 0;
};

DirState& dirState() {
  static DirState state;
  return state;
}

std::map<int, std::unique_ptr<kernel::File>>& openFiles() {
  static std::map<int, std::unique_ptr<kernel::File>> files;
  return files;
}

// The reference holds until that number is closed; opening or closing other numbers does not move
// the File.
kernel::File& fileNumbered(int number) {
  auto it = openFiles().find(number);
  if (it == openFiles().end()) raise(kernel::rt::BadFileNameOrNumber);
  return *it->second;
}

void open(std::string_view path, int number, kernel::FileMode mode) {
  if (number < 1 || number > 255) raise(kernel::rt::BadFileNameOrNumber);
  if (openFiles().contains(number)) raise(kernel::rt::FileAlreadyOpen);
  auto file = std::make_unique<kernel::File>();
  // The file enters the table only once it is open, so a failed open leaves the number free.
  raiseIfFailed(file->open(path, mode, kernel::currentTaskId()));
  openFiles()[number] = std::move(file);
}

}  // namespace

std::string CurDir(std::string_view drive) {
  kernel::Drives& drives = kernel::Drives::system();
  kernel::TaskId task = kernel::currentTaskId();
  // Clearing bit 0x20 makes a letter upper case: "c" (0x63) becomes "C" (0x43). Only the first
  // character counts, so "c:" works too.
  char letter = drive.empty() ? drives.currentDrive(task) : static_cast<char>(drive[0] & ~0x20);
  if (!drives.isPresent(letter)) raise(kernel::rt::DeviceUnavailable);
  return drives.currentDirectory(letter, task).toString();
}

void ChDir(std::string_view path) {
  raiseIfFailed(kernel::Drives::system().setCurrentDirectory(path, kernel::currentTaskId()));
}

void ChDrive(std::string_view drive) {
  if (drive.empty()) return;
  kernel::Drives& drives = kernel::Drives::system();
  char letter = static_cast<char>(drive[0] & ~0x20);
  if (!drives.isPresent(letter)) raise(kernel::rt::DeviceUnavailable);
  raiseIfFailed(drives.setCurrentDrive(letter, kernel::currentTaskId()));
}

std::string FullPath(std::string_view path) {
  kernel::ResolvedPath resolved = kernel::Drives::system().resolve(path, kernel::currentTaskId());
  raiseIfFailed(resolved.error);
  return resolved.dosPath.toString();
}

std::string Dir(std::string_view pattern, int attributes) {
  DirState& state = dirState();
  // The old list goes before the search runs, so after a failed search Dir() answers "" and not
  // names from an earlier pattern.
  state = DirState{};
  kernel::DirSearch found = kernel::searchDirectory(pattern, static_cast<BYTE>(attributes), kernel::currentTaskId());
  // No match in an existing directory is an empty answer; a missing directory,
  // a drive that is not ready or a bad name is an error.
  if (found.error != kernel::DosError::NoMoreFiles) raiseIfFailed(found.error);
  for (const kernel::DirEntry& e : found.entries) {
    // A volume search lists only the label; others list files and, when asked, directories.
    if ((attributes & vbVolume) != (e.attributes & kernel::ATTR_VOLUME)) continue;
    state.names.push_back(e.name);
  }
  return Dir();
}

std::string Dir() {
  DirState& state = dirState();
  // The index stays at the end of the list, so further calls keep answering "" without an error.
  if (state.next >= state.names.size()) return {};
  return state.names[state.next++];
}

void Kill(std::string_view path) { raiseIfFailed(kernel::deleteFiles(path, kernel::currentTaskId())); }

int Shell(std::string_view cmdLine, int windowStyle) {
  // WinExec needs a terminating zero, which a string_view does not promise.
  std::string line(cmdLine);
  UINT result = WinExec(line.c_str(), static_cast<UINT>(windowStyle));
  // WinExec reports failure by a value below 32; whatever the cause, the program sees the one
  // error.
  if (result < 32) raise(kernel::rt::FileNotFound);
  return static_cast<int>(result);
}

// Gives the lowest unused number but does not reserve it: two calls with no Open between them
// return the same one. With 1 to 255 all open it returns 256, which open() refuses.
int FreeFile() {
  int number = 1;
  while (openFiles().contains(number)) ++number;
  return number;
}

void OpenInput(std::string_view path, int fileNumber) { open(path, fileNumber, kernel::FileMode::Read); }
void OpenOutput(std::string_view path, int fileNumber) { open(path, fileNumber, kernel::FileMode::Write); }
void OpenAppend(std::string_view path, int fileNumber) { open(path, fileNumber, kernel::FileMode::Append); }

std::string LineInput(int fileNumber) {
  kernel::File& file = fileNumbered(fileNumber);
  if (file.mode() != kernel::FileMode::Read) raise(kernel::rt::BadFileMode);
  std::string line;
  raiseIfFailed(file.readLine(line));
  return line;
}

bool Eof(int fileNumber) {
  kernel::File& file = fileNumbered(fileNumber);
  // A file opened for output or append counts as at its end, so asking is no error.
  return file.mode() != kernel::FileMode::Read || file.atEnd();
}

void Print(int fileNumber, std::string_view text) {
  kernel::File& file = fileNumbered(fileNumber);
  if (file.mode() == kernel::FileMode::Read) raise(kernel::rt::BadFileMode);
  raiseIfFailed(file.writeLine(text));
}

void Close(int fileNumber) {
  auto it = openFiles().find(fileNumber);
  // Closing a number that is not open does nothing.
  if (it == openFiles().end()) return;
  std::unique_ptr<kernel::File> file = std::move(it->second);
  // Removed from the table before closing, so the number is free even when close() fails.
  openFiles().erase(it);
  raiseIfFailed(file->close());
}

void Close() {
  kernel::DosError first = kernel::DosError::None;
  while (!openFiles().empty()) {
    auto it = openFiles().begin();
    std::unique_ptr<kernel::File> file = std::move(it->second);
    openFiles().erase(it);
    kernel::DosError e = file->close();
    // A failure does not stop the loop: the remaining files are still closed, and only the first
    // error is raised at the end.
    if (first == kernel::DosError::None) first = e;
  }
  raiseIfFailed(first);
}

}  // namespace forms
