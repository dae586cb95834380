// The robot: drives the system as a person would, through the same input
// the backends use, and reads what a person would see.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/win16.h"

namespace robot {

// An action the system cannot carry out: what was looked for and not found.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The mouse at screen pixels. Actions only queue input; runUntilIdle() (or the
// program's loop) delivers it.
void move(int x, int y);
void click(int x, int y);
void rightClick(int x, int y);
void doubleClick(int x, int y);
// Button down at the first point, moves in steps, button up at the second.
void drag(int x1, int y1, int x2, int y2);

// Key chords such as "enter", "alt+f", "ctrl+shift+tab"; Failure on an unknown name.
void key(std::string_view chord);
// CP932 text, as typed characters.
void type(std::string_view cp932);
// Host files dropped at a screen point, as the host's file manager would.
void drop(int x, int y, const std::vector<std::string>& hostPaths);

// Dispatches everything queued and due, until nothing is left; then writes
// what the system holds, as it does before it waits for input.
void runUntilIdle();
// Advances the virtual clock, firing due timers in order, then runs until idle.
void advanceClock(std::uint32_t ms);

// The window tree.
std::vector<HWND> topLevelWindows();  // front to back
std::vector<HWND> children(HWND hwnd);
std::string className(HWND hwnd);
std::string windowText(HWND hwnd);  // CP932
RECT screenRect(HWND hwnd);
// Whole tree, depth first; null arguments match anything; texts compare exactly.
HWND findWindow(const char* className, const char* text);
// The window that takes input: the active window, else the frontmost visible top-level one.
HWND activeWindow();

// Menus by plain captions ("&" removed, shortcut text left off), "/" between levels.
// Sends the notices a person's opening would, then the command; Failure when absent or disabled.
void chooseMenu(HWND hwnd, std::string_view path);
void chooseSystemMenu(HWND hwnd, std::string_view caption);

// Clicks the button, check box or option button captioned so among the window's descendants.
void press(HWND hwnd, std::string_view caption);

// List boxes and combo boxes.
bool isListBox(HWND hwnd);
bool isComboBox(HWND hwnd);
std::vector<std::string> listItems(HWND hwnd);
int listSelection(HWND hwnd);  // -1 when none
// Clicks (twice for `twice`) the line with this text in a visible list box of
// `hwnd`, or drops down the combo box holding it and clicks it there.
void pick(HWND hwnd, std::string_view text, bool twice);

// Message boxes: the one on top, or 0; its text (CP932).
HWND messageBoxOnTop();
std::string messageBoxText(HWND box);

// The screen as shown, as a PNG; Failure when it cannot be written.
void screenshot(const std::string& hostPath);
// The window tree as UTF-8 text; see docs/scripts.md for the format.
std::string dump();
void dumpTo(const std::string& hostPath);

}  // namespace robot
