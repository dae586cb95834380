// Message boxes: a modal window of the dialog class with the text, an icon and
// a row of buttons; the owner's windows take no input while it is up.
#pragma once

#include <string>
#include <vector>

#include "platform/base/win16.h"

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;

constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;

constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;

constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_NOFOCUS = 0x8000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Runs until a button answers; returns its id (IDOK...). `caption` null: "エラー".
int MessageBox(HWND owner, const char* text, const char* caption, UINT style);

namespace user {

// The class of message boxes, as the robot finds them.
extern const char* const kMessageBoxClass;

struct MessageBoxButton {
  int id;
  const char* caption;
};
// The buttons of a style's MB_TYPEMASK part, left to right.
std::vector<MessageBoxButton> messageBoxButtons(UINT style);
// What Esc and the close box answer: IDCANCEL where there is a Cancel button,
// IDOK in a box with only OK, 0 (nothing) otherwise.
int messageBoxEscapeAnswer(UINT style);

// Where everything of a box goes, in client coordinates.
struct MessageBoxLayout {
  SIZE client;
  RECT icon;  // empty without an icon
  RECT text;
  std::vector<RECT> buttons;  // as messageBoxButtons
};
// Measured in the DC's font; `maxTextWidth` wraps long lines.
MessageBoxLayout layoutMessageBox(HDC hdc, const std::string& text, UINT style, int maxTextWidth);

void registerMessageBoxClass();

}  // namespace user
