// The program's statements on drives, directories, files and programs. A
// failure raises the run-time error the statement would, with its text.
#pragma once

#include <string>
#include <string_view>

namespace forms {

// Drives and directories are those of the task whose code runs.
// The current directory of a drive ("" = the current drive), e.g. "C:\WINDOWS".
std::string CurDir(std::string_view drive = {});
// Changes the current directory of the drive the path names; the current drive stays.
void ChDir(std::string_view path);
// Makes the drive of the first letter current; a drive that is not ready raises 71.
void ChDrive(std::string_view drive);
// The absolute path the system makes of `path` from the current drive and
// directories, "." and ".." applied: "C:\WINDOWS\cap.glt" for "cap.glt" in
// C:\WINDOWS; names as on the disk where they exist, else as written. The last
// name need not exist; a missing directory raises 76, a drive that is not
// ready 71, a bad name 52.
std::string FullPath(std::string_view path);
// The first name matching the pattern (attributes as the DOS search takes
// them); Dir() with no pattern gives the next one. "" when none is left.
// A missing directory raises 76, a drive that is not ready 71, a bad name 52.
std::string Dir(std::string_view pattern, int attributes = 0);
std::string Dir();

// Attribute values for Dir (0 is a normal file).
constexpr int vbReadOnly = 1;
constexpr int vbHidden = 2;
constexpr int vbSystem = 4;
constexpr int vbVolume = 8;
constexpr int vbDirectory = 16;

// Deletes the files the path matches (wildcards allowed). None matching
// raises 53, a missing directory 76, a drive that is not ready 71, a
// read-only file 70.
void Kill(std::string_view path);

// Starts a program from a command line; returns its task number. A program
// that cannot be started raises 53.
int Shell(std::string_view cmdLine, int windowStyle = 1);

// Sequential files by number, as Open ... For Input / Output / Append As #n.
int FreeFile();
void OpenInput(std::string_view path, int fileNumber);
void OpenOutput(std::string_view path, int fileNumber);
void OpenAppend(std::string_view path, int fileNumber);
// Line Input #n: the next line without its end; past the end raises 62.
// Eof is the language's EOF(n).
std::string LineInput(int fileNumber);
bool Eof(int fileNumber);
// Print #n, text: the text and a line end.
void Print(int fileNumber, std::string_view text);
void Close(int fileNumber);
// Close with no number: every open file.
void Close();

}  // namespace forms
