/*
 * Translates a file system error into the number and message of a run-time error. runtimeErrorFor
 * first maps the DOS code to a number, then looks that number up in the text table, so several DOS
 * errors can share one message.
 */
#include "platform/kernel/dos_error.h"

#include <array>

namespace kernel {
namespace {

// BadFileMode, FileAlreadyOpen and BadFileName are reached only through runtimeErrorText, as
// runtimeNumberFor returns none of them. The views point at string literals and so stay valid for
// the whole run.
constexpr std::array<RuntimeError, 17> kTexts{{
    {rt::OutOfMemory, "メモリが不足しています。"},
    {rt::BadFileNameOrNumber, "ファイル名または番号が不正です。"},
    {rt::FileNotFound, "ファイルが見つかりません。"},
    {rt::BadFileMode, "ファイル モードが不正です。"},
    {rt::FileAlreadyOpen, "ファイルは既に開かれています。"},
    {rt::DeviceIoError, "デバイス I/O エラーです。"},
    {rt::FileAlreadyExists, "既に同じ名前のファイルがあります。"},
    {rt::DiskFull, "ディスクがいっぱいです。"},
    {rt::InputPastEndOfFile, "ファイルの終わりを越えて入力しようとしました。"},
    {rt::BadFileName, "ファイル名が不正です。"},
    {rt::TooManyFiles, "ファイルが多すぎます。"},
    {rt::DeviceUnavailable, "デバイスが使用できません。"},
    {rt::PermissionDenied, "書き込みできません。"},
    {rt::DiskNotReady, "ディスクの準備ができていません。"},
    {rt::RenameAcrossDisks, "異なるドライブ間で名前の変更はできません。"},
    {rt::PathFileAccessError, "パス名が無効です。"},
    {rt::PathNotFound, "パスが見つかりません。"},
}};

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new DosError. The return after it serves values outside the enumeration.
int runtimeNumberFor(DosError e) {
  switch (e) {
    case DosError::None: return 0;
    case DosError::FileNotFound:
    case DosError::NoMoreFiles: return rt::FileNotFound;
    case DosError::PathNotFound: return rt::PathNotFound;
    case DosError::TooManyOpenFiles: return rt::TooManyFiles;
    case DosError::AccessDenied:
    case DosError::WriteProtected: return rt::PermissionDenied;
    case DosError::InvalidHandle: return rt::BadFileNameOrNumber;
    case DosError::NotSameDevice: return rt::RenameAcrossDisks;
    case DosError::NotReady: return rt::DiskNotReady;
    case DosError::WriteFault:
    case DosError::ReadFault: return rt::DeviceIoError;
    case DosError::EndOfFile: return rt::InputPastEndOfFile;
    case DosError::FileExists: return rt::FileAlreadyExists;
    case DosError::CannotMake:
    case DosError::DirectoryNotEmpty: return rt::PathFileAccessError;
    case DosError::DiskFull: return rt::DiskFull;
    case DosError::InvalidName: return rt::BadFileNameOrNumber;
    case DosError::NotAFile: return rt::DeviceUnavailable;
    case DosError::TooLarge: return rt::OutOfMemory;
  }
  return rt::DeviceIoError;
}

}  // namespace

std::string_view runtimeErrorText(int number) {
  for (const RuntimeError& r : kTexts) {
    if (r.number == number) return r.text;
  }
  // Number 0, used for DosError::None, is not in the table and so ends here with an empty text.
  return {};
}

RuntimeError runtimeErrorFor(DosError e) {
  int number = runtimeNumberFor(e);
  return {number, runtimeErrorText(number)};
}

}  // namespace kernel
