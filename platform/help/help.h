// The help call and the help window of the system: one window for every
// program, showing the topics of the help file a program names.
#pragma once

#include <string>
#include <vector>

#include "platform/base/win16.h"

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_KEY = 0x0101;
constexpr UINT HELP_PARTIALKEY = 0x0105;

// `data` is the context number for HELP_CONTEXT and a pointer to the keyword
// (CP932) for HELP_KEY and HELP_PARTIALKEY; it is pointer-sized so that the
// pointer fits. HELP_INDEX shows the contents, HELP_CONTEXT the topic of that
// number, HELP_KEY the first topic of that keyword (the search dialog with it
// typed in when no keyword is so), HELP_PARTIALKEY the search dialog; HELP_QUIT closes the window unless another program still uses it.
// A help file that is missing or damaged, or a number it does not know, is
// told in a message box, and the result is FALSE; so it is for an unknown command.
BOOL WinHelp(HWND hwnd, const char* helpFile, UINT command, LPARAM data);

namespace help {

constexpr const char* kWindowClass = "TessivoHelp";

struct Call {
  HWND hwnd = 0;
  std::string file;  // as passed; empty for NULL
  UINT command = 0;
  LPARAM context = 0;   // HELP_CONTEXT
  std::string keyword;  // HELP_KEY, HELP_PARTIALKEY
  BOOL result = FALSE;
};

const std::vector<Call>& calls();
void clearCalls();
// The help window, 0 while none is open.
HWND window();
// The search dialog, 0 while none is open.
HWND searchDialog();
// What the window shows: the topic's title and its lines as laid out.
std::string shownTitle();
std::vector<std::string> shownLines();
// Where the jump with this text is on the screen; empty when it is not in view.
RECT jumpRect(const std::string& text);
// Closes the window and forgets the calls.
void reset();

}  // namespace help
