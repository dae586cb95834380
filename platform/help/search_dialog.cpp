/*
 * Lets the user find a topic by keyword and passes the chosen topic's index to a callback. Text in
 * the field selects the keywords that begin with it, the chosen keyword fills the topic list, and
 * showChosen closes the dialog and calls show. openSearchDialog returns at once instead of waiting
 * for an answer; the dialog blocks the help window by disabling it, and WM_DESTROY enables it
 * again. Each dialog has its own DialogState, which lives from WM_NCCREATE to WM_NCDESTROY, so
 * code that destroys the dialog first copies what it still needs.
 */
#include "platform/help/search_dialog.h"

#include <algorithm>
#include <map>

#include "platform/gdi/gdi.h"
#include "platform/text/cp932.h"
#include "platform/user/controls/controls.h"
#include "platform/user/controls/control_support.h"
#include "platform/user/input/input.h"
#include "platform/user/msgbox/message_box.h"
#include "platform/user/messages/messages.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/windows/window.h"

namespace help {

namespace {

enum : int { kField = 101, kKeywords = 102, kTopics = 103, kShow = IDOK, kCancel = IDCANCEL };

constexpr int kClientWidth = 372;
constexpr int kClientHeight = 296;

struct DialogState {
  HWND helpWindow = 0;
  std::shared_ptr<const HelpFile> file;
  std::function<void(int)> show;
  // Row i of the keyword list is shownKeywords[i], and row i of the topic list is shownTopics[i].
  // The list boxes are therefore made without LBS_SORT, which would break the match.
  std::vector<std::string> shownKeywords;
  std::vector<int> shownTopics;
  std::vector<HWND> tabOrder;
};

using States = user::ControlStates<DialogState>;

std::map<HWND, LONG>& previousProcs() {
  static std::map<HWND, LONG> procs;
  return procs;
}

HWND item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

void fillTopics(HWND dialog, DialogState& s) {
  HWND topics = item(dialog, kTopics);
  SendMessage(topics, LB_RESETCONTENT, 0, 0);
  s.shownTopics.clear();
  LRESULT chosen = SendMessage(item(dialog, kKeywords), LB_GETCURSEL, 0, 0);
  // A negative answer means that no keyword is chosen, as when none matches the field; the topic
  // list then stays empty.
  if (chosen < 0 || static_cast<std::size_t>(chosen) >= s.shownKeywords.size()) return;
  auto it = s.file->keywords.find(s.shownKeywords[static_cast<std::size_t>(chosen)]);
  if (it == s.file->keywords.end()) return;
  for (int topic : it->second) {
    s.shownTopics.push_back(topic);
    SendMessage(topics, LB_ADDSTRING, 0,
                reinterpret_cast<LPARAM>(s.file->topics[static_cast<std::size_t>(topic)].title.c_str()));
  }
  SendMessage(topics, LB_SETCURSEL, 0, 0);
}

// The keywords that begin with the field's text; the first is chosen.
void fillKeywords(HWND dialog, DialogState& s) {
  HWND keywords = item(dialog, kKeywords);
  SendMessage(keywords, LB_RESETCONTENT, 0, 0);
  s.shownKeywords = keywordsStartingWith(*s.file, user::windowText(item(dialog, kField)));
  for (const std::string& keyword : s.shownKeywords)
    SendMessage(keywords, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(keyword.c_str()));
  if (!s.shownKeywords.empty()) SendMessage(keywords, LB_SETCURSEL, 0, 0);
  // LB_SETCURSEL sends no LBN_SELCHANGE, so the topics for the new choice have to be filled in
  // here.
  fillTopics(dialog, s);
}

void close(HWND dialog) {
  DialogState* s = States::system().find(dialog);
  // Read before DestroyWindow, which frees the state. Activation comes afterwards, when WM_DESTROY
  // has enabled the help window again.
  HWND helpWindow = s ? s->helpWindow : 0;
  DestroyWindow(dialog);
  if (IsWindow(helpWindow)) SetActiveWindow(helpWindow);
}

void showChosen(HWND dialog) {
  DialogState* s = States::system().find(dialog);
  if (!s) return;
  LRESULT chosen = SendMessage(item(dialog, kTopics), LB_GETCURSEL, 0, 0);
  if (chosen < 0 || static_cast<std::size_t>(chosen) >= s->shownTopics.size()) return;
  int topic = s->shownTopics[static_cast<std::size_t>(chosen)];
  // Copied because close frees the DialogState that holds it. The dialog goes before the call so
  // that the help window is enabled when the callback gives its view the focus. With no topic
  // chosen, the dialog simply stays open.
  std::function<void(int)> show = s->show;
  close(dialog);
  if (show) show(topic);
}

void moveFocus(HWND dialog, HWND from, bool back) {
  DialogState* s = States::system().find(dialog);
  if (!s || s->tabOrder.empty()) return;
  std::size_t n = s->tabOrder.size();
  std::size_t at = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (s->tabOrder[i] == from) at = i;
  // Going back adds n - 1 rather than subtracting 1, which keeps the unsigned index from wrapping:
  // with five controls, back from 0 gives 4 and forward from 4 gives 0.
  SetFocus(s->tabOrder[(at + (back ? n - 1 : 1)) % n]);
}

// Tab, Enter and Esc belong to the dialog whichever control has the focus;
// the arrows in the field move through the keywords.
LRESULT childProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Looked up first, because WM_NCDESTROY erases the entry and still has to reach the previous
  // procedure.
  LONG previous = previousProcs()[hwnd];
  HWND dialog = GetParent(hwnd);
  if (msg == WM_KEYDOWN) {
    switch (wp) {
      case VK_TAB: moveFocus(dialog, hwnd, GetKeyState(VK_SHIFT) < 0); return 0;
      case VK_RETURN: showChosen(dialog); return 0;
      case VK_ESCAPE: close(dialog); return 0;
      case VK_UP:
      case VK_DOWN:
        if (GetDlgCtrlID(hwnd) == kField) {
          // The keyword list handles the arrow as if it had been pressed there, while the focus
          // and the typing stay in the field.
          SendMessage(item(dialog, kKeywords), WM_KEYDOWN, wp, lp);
          return 0;
        }
        break;
      default: break;
    }
  }
  // Tab, Enter and Esc also arrive as characters after their key press; they are dropped so that
  // the control does not act on them a second time.
  if (msg == WM_CHAR && (wp == '\t' || wp == '\r' || wp == 0x1B)) return 0;
  if (msg == WM_NCDESTROY) previousProcs().erase(hwnd);
  return CallWindowProc(previous, hwnd, msg, wp, lp);
}

LRESULT dialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The state is made here, so openSearchDialog can look it up without a null test once
  // CreateWindowEx has succeeded. Messages that come earlier find none and get the default
  // handling.
  if (msg == WM_NCCREATE) {
    States::system().create(hwnd);
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  DialogState* s = States::system().find(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_DESTROY:
      // However the dialog goes, the help window takes input again.
      if (IsWindow(s->helpWindow)) EnableWindow(s->helpWindow, TRUE);
      return 0;
    // The state has to last until here because WM_DESTROY still reads helpWindow from it; s must
    // not be used after this.
    case WM_NCDESTROY: States::system().destroy(hwnd); return DefWindowProc(hwnd, msg, wp, lp);
    case WM_COMMAND: {
      WORD code = HIWORD(static_cast<std::uint32_t>(lp));
      switch (wp) {
        case kField:
          if (code == EN_CHANGE) fillKeywords(hwnd, *s);
          break;
        case kKeywords:
          if (code == LBN_SELCHANGE) fillTopics(hwnd, *s);
          if (code == LBN_DBLCLK) showChosen(hwnd);
          break;
        case kTopics:
          if (code == LBN_DBLCLK) showChosen(hwnd);
          break;
        case kShow:
          if (code == BN_CLICKED) showChosen(hwnd);
          break;
        case kCancel:
          if (code == BN_CLICKED) close(hwnd);
          break;
        default: break;
      }
      return 0;
    }
    case WM_CLOSE: close(hwnd); return 0;
    case WM_SETFOCUS: SetFocus(item(hwnd, kField)); return 0;
    case WM_CTLCOLOR:
      // The labels stand on the dialog's own white, as in a message box.
      SetTextColor(static_cast<HDC>(wp), GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(static_cast<HDC>(wp), GetSysColor(COLOR_WINDOW));
      return user::sysColorBrush(COLOR_WINDOW);
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

HWND child(HWND dialog, const char* cls, const char* text, DWORD style, RECT r, int id) {
  return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                      dialog, static_cast<HMENU>(id), 0, nullptr);
}

// A list as tall as the whole lines that fit in `r`, so that none shows cut off.
HWND list(HWND dialog, RECT r, int id) {
  HWND box = child(dialog, "LISTBOX", "", WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, r, id);
  int line = std::max<int>(1, static_cast<int>(SendMessage(box, LB_GETITEMHEIGHT, 0, 0)));
  RECT window;
  GetWindowRect(box, &window);
  int border = (window.bottom - window.top) - user::clientRect(box).bottom;
  // Rounds down to whole lines: for a rectangle 106 high with 2 pixels of border and 16-pixel
  // lines, 104 / 16 gives 6 lines, so the box becomes 6 * 16 + 2 = 98 high.
  int height = ((r.bottom - r.top - border) / line) * line + border;
  MoveWindow(box, r.left, r.top, r.right - r.left, height, TRUE);
  return box;
}

}  // namespace

// Case and blanks around the typed text do not matter, and an empty text matches every keyword.
// The keywords come back in the file's own spelling and map order, since fillTopics looks them up
// again by exact key.
std::vector<std::string> keywordsStartingWith(const HelpFile& file, std::string_view typed) {
  std::string wanted = text::toLower(text::trim(typed));
  std::vector<std::string> found;
  for (const auto& [keyword, topics] : file.keywords)
    if (text::toLower(keyword).starts_with(wanted)) found.push_back(keyword);
  return found;
}

HWND openSearchDialog(HWND helpWindow, std::shared_ptr<const HelpFile> file, const std::string& typed,
                      std::function<void(int)> show) {
  user::registerControlClass(kSearchDialogClass, dialogProc, 0, COLOR_WINDOW);
  RECT frame{0, 0, kClientWidth, kClientHeight};
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
  int w = frame.right - frame.left;
  int h = frame.bottom - frame.top;
  RECT owner;
  GetWindowRect(helpWindow, &owner);
  // Offset from the help window but kept on the screen: for a dialog 380 wide on a 640-pixel
  // screen, an owner at 300 gives min(324, 260) = 260. The outer max favours the left edge when
  // the dialog is wider than the screen.
  int x = std::max(0, std::min(owner.left + 24, GetSystemMetrics(SM_CXSCREEN) - w));
  int y = std::max(0, std::min(owner.top + 48, GetSystemMetrics(SM_CYSCREEN) - h));
  HWND dialog = CreateWindowEx(WS_EX_DLGMODALFRAME, kSearchDialogClass, "キーワードの検索", style, x, y, w, h,
                               helpWindow, 0, 0, nullptr);
  if (!dialog) return 0;
  DialogState& s = *States::system().find(dialog);
  // Set before the controls are made, since the handler for their notifications reads the file
  // through this state.
  s.helpWindow = helpWindow;
  s.file = std::move(file);
  s.show = std::move(show);

  child(dialog, "STATIC", "キーワードを入力するか選んでください:", SS_LEFT, {10, 10, 362, 28}, 0);
  HWND field = child(dialog, "EDIT", typed.c_str(), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, {10, 30, 256, 54}, kField);
  HWND keywords = list(dialog, {10, 60, 256, 166}, kKeywords);
  HWND showButton = child(dialog, "BUTTON", "表示(&D)", WS_TABSTOP | BS_DEFPUSHBUTTON, {276, 30, 362, 56}, kShow);
  HWND cancel = child(dialog, "BUTTON", "キャンセル", WS_TABSTOP | BS_PUSHBUTTON, {276, 64, 362, 90}, kCancel);
  child(dialog, "STATIC", "トピック:", SS_LEFT, {10, 176, 362, 194}, 0);
  HWND topics = list(dialog, {10, 196, 362, 288}, kTopics);
  s.tabOrder = {field, keywords, topics, showButton, cancel};
  // Each control in the tab order gets childProc, so a control left out of tabOrder would not
  // answer Tab, Enter or Esc.
  for (HWND control : s.tabOrder) previousProcs()[control] = SetWindowLong(control, GWL_WNDPROC, childProc);
  fillKeywords(dialog, s);

  EnableWindow(helpWindow, FALSE);
  ShowWindow(dialog, SW_SHOW);
  SetActiveWindow(dialog);
  SetFocus(field);
  // Selects the whole text, so that typing replaces the keyword the dialog was opened with.
  SendMessage(field, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  return dialog;
}

}  // namespace help
