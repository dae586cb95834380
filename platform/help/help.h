// The help call. The help files are not ours to show: a small window of the
// system says which file and which topic or keyword was asked for.
#pragma once

#include <string>
#include <vector>

#include "platform/base/win16.h"

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;
constexpr UINT HELP_KEY = 0x0101;
constexpr UINT HELP_PARTIALKEY = 0x0105;

// `data` is the context number for HELP_CONTEXT and a pointer to the keyword
// (CP932) for HELP_KEY and HELP_PARTIALKEY; it is pointer-sized so that the
// pointer fits. Opens or updates the help window; HELP_QUIT closes it unless
// another program still uses it. FALSE for an unknown command or no file.
BOOL WinHelp(HWND hwnd, const char* helpFile, UINT command, LPARAM data);

namespace help {

constexpr const char* kWindowClass = "TessivoHelp";

struct Call {
  HWND hwnd = 0;
  std::string file;     // as passed; empty for NULL
  UINT command = 0;
  LPARAM context = 0;   // HELP_CONTEXT
  std::string keyword;  // HELP_KEY, HELP_PARTIALKEY
  BOOL result = FALSE;
};

const std::vector<Call>& calls();
void clearCalls();
// The help window, 0 while none is open.
HWND window();
// Closes the window and forgets the calls.
void reset();

}  // namespace help
