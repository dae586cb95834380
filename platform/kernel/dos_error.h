// Errors of the file system layer: DOS error codes, and the run-time error
// numbers and texts that the forms run time reports for them.
#pragma once

#include <cstdint>
#include <string_view>

namespace kernel {

// Values are the DOS codes where DOS has one.
enum class DosError : std::uint16_t {
  None = 0,
  FileNotFound = 2,
  PathNotFound = 3,
  TooManyOpenFiles = 4,
  AccessDenied = 5,
  InvalidHandle = 6,
  NotSameDevice = 17,
  NoMoreFiles = 18,
  WriteProtected = 19,
  NotReady = 21,
  WriteFault = 29,
  ReadFault = 30,
  EndOfFile = 38,
  FileExists = 80,
  CannotMake = 82,  // a directory entry could not be made (exists as a directory, etc.)
  DiskFull = 112,
  InvalidName = 123,
  DirectoryNotEmpty = 145,
  // Beyond the DOS codes:
  NotAFile = 0x100,  // a pipe or a device where a file was named
  TooLarge = 0x101,  // a file or a line past the size the reader takes
};

// A run-time error as the forms run time raises it.
struct RuntimeError {
  int number;
  std::string_view text;  // CP932, the system's own wording
};

// Run-time error numbers of the file and directory statements.
namespace rt {
constexpr int OutOfMemory = 7;
constexpr int BadFileNameOrNumber = 52;
constexpr int FileNotFound = 53;
constexpr int BadFileMode = 54;
constexpr int FileAlreadyOpen = 55;
constexpr int DeviceIoError = 57;
constexpr int FileAlreadyExists = 58;
constexpr int DiskFull = 61;
constexpr int InputPastEndOfFile = 62;
constexpr int BadFileName = 64;
constexpr int TooManyFiles = 67;
constexpr int DeviceUnavailable = 68;
constexpr int PermissionDenied = 70;
constexpr int DiskNotReady = 71;
constexpr int RenameAcrossDisks = 74;
constexpr int PathFileAccessError = 75;
constexpr int PathNotFound = 76;
}  // namespace rt

// The run-time error a failing file or directory statement raises for `e`
// (number 0 and an empty text for DosError::None).
RuntimeError runtimeErrorFor(DosError e);
// The system's text for a run-time error number of the table above; empty when unknown.
std::string_view runtimeErrorText(int number);

}  // namespace kernel
