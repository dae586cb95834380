/*
 * Carries out WinHelp calls in one shared help window and keeps a record of them. WinHelp fills in
 * a Call and hands it to show, which loads the file, picks the topic and opens or reuses the
 * window. A topic change, whether from a button, a menu item, a typed letter, a jump or the search
 * dialog, goes through display, which also feeds the history. The functions share the single State
 * returned by state(), and WM_DESTROY clears what belongs to the window, so that the next call
 * opens a fresh one.
 */
#include <algorithm>
#include <iterator>
#include <memory>
#include <set>

#include "platform/help/help.h"
#include "platform/help/help_file_loading.h"
#include "platform/help/history.h"
#include "platform/help/search_dialog.h"
#include "platform/help/title_band.h"
#include "platform/help/topic_view.h"
#include "platform/text/cp932.h"
#include "platform/user/controls/classic_paint.h"
#include "platform/user/controls/control_support.h"
#include "platform/user/controls/controls.h"
#include "platform/user/input/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/messages/messages.h"
#include "platform/user/msgbox/message_box.h"
#include "platform/user/painting/paint.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/windows/window.h"

namespace help {

namespace {

enum : UINT { kContents = 1, kSearch = 2, kBack = 3, kExit = 4 };

constexpr int kBarHeight = 34;
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 24;

struct Button {
  UINT command;
  const char* caption;
};
constexpr Button kButtons[] = {{kContents, "目次(&C)"}, {kSearch, "検索(&S)"}, {kBack, "戻る(&B)"}};
constexpr std::size_t kButtonCount = std::size(kButtons);
// Index of kBack's entry in kButtons, through which updateBack finds the button; it has to follow
// when the entries are reordered.
constexpr std::size_t kBackButton = 2;

// calls and path outlive the window, while users, file, topic and history are reset on WM_DESTROY.
// topic and the history hold indexes into file->topics, so they have a meaning only together with
// that file.
struct State {
  std::vector<Call> calls;
  HWND window = 0;
  HWND title = 0;
  HWND view = 0;
  HWND buttons[kButtonCount] = {};
  HWND search = 0;
  std::set<LONG> users;  // programs that asked for help since it opened
  std::shared_ptr<const HelpFile> file;
  std::string path;
  int topic = -1;
  History history;
};

State& state() {
  static State s;
  return s;
}

// Has to run after the history changes, or the 戻る button and menu item would no longer match it.
void updateBack() {
  State& s = state();
  bool can = !s.history.empty();
  EnableWindow(s.buttons[kBackButton], can);
  EnableMenuItem(GetMenu(s.window), kBack, MF_BYCOMMAND | (can ? MF_ENABLED : MF_GRAYED));
}

// Shows a topic of the loaded file; the one shown before goes into the history.
void display(int topic, int top = 0, bool remember = true) {
  State& s = state();
  if (!s.file || topic < 0 || topic >= static_cast<int>(s.file->topics.size())) return;
  // The push comes before showTopic, since topLine reads the scroll position of the topic being
  // left. Showing the same topic again adds no visit, so 戻る does not lead back to where the user
  // already is.
  if (remember && s.topic >= 0 && s.topic != topic) s.history.push({s.topic, topLine(s.view)});
  s.topic = topic;
  SetWindowText(s.title, s.file->topics[static_cast<std::size_t>(topic)].title.c_str());
  showTopic(s.view, s.file, topic, top);
  updateBack();
}

void goBack() {
  // remember is false: if the topic being left were pushed, the next 戻る would return to it and the
  // two would alternate for ever.
  if (std::optional<Visit> last = state().history.back()) display(last->topic, last->top, false);
  updateBack();
}

void openSearch(const std::string& typed) {
  State& s = state();
  if (!s.file) return;
  // Destroying the old dialog enables the help window again, so it has to happen before the new
  // dialog disables it.
  if (IsWindow(s.search)) DestroyWindow(s.search);
  s.search = openSearchDialog(s.window, s.file, typed, [](int topic) {
    display(topic);
    SetFocus(state().view);
  });
}

void runCommand(UINT command) {
  State& s = state();
  switch (command) {
    case kContents: display(s.file ? s.file->contents : -1); break;
    case kSearch: openSearch(""); break;
    case kBack: goBack(); break;
    case kExit: DestroyWindow(s.window); return;
    default: return;
  }
  if (IsWindow(s.view) && !IsWindow(s.search)) SetFocus(s.view);
}

void layout(HWND hwnd) {
  State& s = state();
  RECT client = user::clientRect(hwnd);
  for (std::size_t i = 0; i < kButtonCount; ++i)
    MoveWindow(s.buttons[i], 6 + static_cast<int>(i) * (kButtonWidth + 4), (kBarHeight - kButtonHeight) / 2,
               kButtonWidth, kButtonHeight, TRUE);
  int titleHeight = titleBandHeight(s.title);
  MoveWindow(s.title, 0, kBarHeight, client.right, titleHeight, TRUE);
  int viewTop = kBarHeight + titleHeight;
  MoveWindow(s.view, 0, viewTop, client.right, std::max(0, client.bottom - viewTop), TRUE);
}

LRESULT helpProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  State& s = state();
  switch (msg) {
    case WM_SIZE:
      // WM_SIZE can arrive while CreateWindow is still running and there are no children yet;
      // openWindow calls layout itself once they exist.
      if (s.view) layout(hwnd);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      RECT client = user::clientRect(hwnd);
      user::paint::fillSysColor(hdc, RECT{0, 0, client.right, kBarHeight - 1}, COLOR_BTNFACE);
      user::paint::fillSysColor(hdc, RECT{0, kBarHeight - 1, client.right, kBarHeight}, COLOR_BTNSHADOW);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_COMMAND:
      // Buttons say BN_CLICKED in lParam's high word; menu items send no lParam.
      if (lp == 0 || HIWORD(static_cast<std::uint32_t>(lp)) == BN_CLICKED) runCommand(wp);
      return 0;
    case WM_CHAR: {
      unsigned char key = static_cast<unsigned char>(wp);
      // Access keys are compared in lower case: 'B' (66) becomes 'b' (98) and finds 戻る, unless
      // that button is disabled.
      if (key >= 'A' && key <= 'Z') key = static_cast<unsigned char>(key + 32);
      for (std::size_t i = 0; i < kButtonCount; ++i)
        if (IsWindowEnabled(s.buttons[i]) && user::paint::accessKeyOf(kButtons[i].caption) == key)
          runCommand(kButtons[i].command);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(static_cast<std::uint32_t>(wp)) != 0 && IsWindow(s.view)) SetFocus(s.view);
      return 0;
    case WM_SETFOCUS:
      if (IsWindow(s.view)) SetFocus(s.view);
      return 0;
    case WM_DESTROY:
      // The search dialog is closed while its handle is still known. With window back at 0, the
      // accessors report nothing and openWindow builds a new window.
      if (s.window == hwnd) {
        if (IsWindow(s.search)) DestroyWindow(s.search);
        s.window = s.title = s.view = s.search = 0;
        s.users.clear();
        s.file.reset();
        s.topic = -1;
        s.history.clear();
      }
      return 0;
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

// Programs are told apart by the instance that owns the calling window.
LONG userOf(HWND hwnd) {
  // An instance fits in 16 bits, so bit 16 keeps windows without one apart from instances: window
  // 0x12 becomes 0x10012. Calls with a null window share 0x10000 and count as one user.
  WORD instance = IsWindow(hwnd) ? GetWindowWord(hwnd, GWW_HINSTANCE) : 0;
  return instance ? instance : 0x10000 | hwnd;
}

// The items carry the same command numbers as the buttons, so runCommand serves both, and
// updateBack finds 戻る by kBack.
HMENU makeMenu() {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, kExit, "終了(&X)");
  HMENU go = CreatePopupMenu();
  AppendMenu(go, MF_STRING, kContents, "目次(&C)");
  AppendMenu(go, MF_STRING, kSearch, "キーワードの検索(&S)...");
  AppendMenu(go, MF_STRING, kBack, "戻る(&B)");
  AppendMenu(bar, MF_POPUP, file, "ファイル(&F)");
  AppendMenu(bar, MF_POPUP, go, "移動(&G)");
  return bar;
}

HWND openWindow() {
  State& s = state();
  if (IsWindow(s.window)) return s.window;
  user::registerStandardClasses();
  registerTopicViewClass();
  registerTitleBandClass();
  user::registerControlClass(kWindowClass, helpProc, 0, COLOR_BTNFACE);
  s.users.clear();
  s.history.clear();
  s.topic = -1;
  // On a 640 by 480 screen the window is 440 wide and 480 * 4 / 5 = 384 high, with its left edge
  // at 640 - 440 - 8 = 192.
  int screenW = GetSystemMetrics(SM_CXSCREEN);
  int screenH = GetSystemMetrics(SM_CYSCREEN);
  int w = std::min(440, screenW);
  int h = std::min(screenH, screenH * 4 / 5);
  s.window = CreateWindow(kWindowClass, "ヘルプ", WS_OVERLAPPEDWINDOW, std::max(0, screenW - w - 8), 8, w, h, 0,
                          makeMenu(), 0, nullptr);
  for (std::size_t i = 0; i < kButtonCount; ++i)
    s.buttons[i] = CreateWindow("BUTTON", kButtons[i].caption, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0,
                                kButtonWidth, kButtonHeight, s.window, static_cast<HMENU>(kButtons[i].command), 0,
                                nullptr);
  s.title = CreateWindow(kTitleBandClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, s.window, 0, 0, nullptr);
  s.view = CreateWindow(kTopicViewClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, s.window, 0, 0, nullptr);
  setJumpHandler(s.view, [](int topic) { display(topic); });
  layout(s.window);
  updateBack();
  return s.window;
}

void bringForward() {
  State& s = state();
  ShowWindow(s.window, IsIconic(s.window) ? SW_RESTORE : SW_SHOWNORMAL);
  BringWindowToTop(s.window);
  // The help window is disabled while the search dialog is open, so the dialog is activated in its
  // place.
  SetActiveWindow(IsWindow(s.search) ? s.search : s.window);
}

void tell(HWND caller, const std::string& message) {
  MessageBox(caller, message.c_str(), "ヘルプ", MB_OK | MB_ICONEXCLAMATION);
}

// The topic a call asks for; -1 for the search dialog.
int topicOf(const Call& call, const HelpFile& file) {
  switch (call.command) {
    case HELP_CONTEXT: return file.topicOfContext(static_cast<std::int32_t>(call.context));
    case HELP_KEY: {
      // The keyword has to match exactly, case included; of several topics the first in the file
      // wins. The -1 for an unlisted keyword makes show open the search dialog.
      auto it = file.keywords.find(call.keyword);
      return it == file.keywords.end() ? -1 : it->second.front();
    }
    case HELP_INDEX: return file.contents;
    default: return -1;
  }
}

// Loading and the check of the context number come before anything is changed, so a call that
// fails there leaves the help already on screen as it was.
BOOL show(const Call& call) {
  LoadedFile loaded = loadHelpFile(call.file);
  if (!loaded.file) {
    tell(call.hwnd, loaded.message);
    return FALSE;
  }
  int topic = topicOf(call, *loaded.file);
  if (call.command == HELP_CONTEXT && topic < 0) {
    tell(call.hwnd, "ヘルプ ファイル " + text::toLower(loaded.path) + " に、番号 " + std::to_string(call.context) +
                        " のトピックはありません。");
    return FALSE;
  }
  State& s = state();
  bool fresh = !IsWindow(s.window);
  openWindow();
  if (!s.window) return FALSE;
  // Topic and history survive only when the path and the number of topics match; otherwise a
  // stored index such as 7 would name an unrelated topic, or none, in the new file.
  bool sameFile = !fresh && s.file && text::equalsIgnoreCase(s.path, loaded.path) &&
                  s.file->topics.size() == loaded.file->topics.size();
  if (!sameFile) {
    s.history.clear();
    s.topic = -1;
  }
  s.file = loaded.file;
  s.path = loaded.path;
  SetWindowText(s.window, s.file->title.c_str());
  bool search = call.command == HELP_PARTIALKEY || (call.command == HELP_KEY && topic < 0);
  if (IsWindow(s.search) && !search) DestroyWindow(s.search);
  // A search in the same file leaves the current topic on screen behind the dialog; a new file
  // shows its contents topic first.
  if (topic >= 0) display(topic);
  else if (s.topic < 0 || !sameFile) display(s.file->contents);
  bringForward();
  if (search) openSearch(call.keyword);
  return TRUE;
}

}  // namespace

const std::vector<Call>& calls() { return state().calls; }
void clearCalls() { state().calls.clear(); }
HWND window() { return IsWindow(state().window) ? state().window : 0; }
HWND searchDialog() { return window() && IsWindow(state().search) ? state().search : 0; }
std::string shownTitle() { return window() ? user::windowText(state().title) : std::string(); }
std::vector<std::string> shownLines() { return window() ? viewLines(state().view) : std::vector<std::string>{}; }
RECT jumpRect(const std::string& text) { return window() ? viewJumpRect(state().view, text) : RECT{}; }

void reset() {
  // The window is destroyed while State still holds its handles, because WM_DESTROY compares
  // against s.window and closes the search dialog through s.search. The assignment then drops the
  // recorded calls as well.
  if (HWND hwnd = window()) DestroyWindow(hwnd);
  state() = State{};
}

}  // namespace help

BOOL WinHelp(HWND hwnd, const char* helpFile, UINT command, LPARAM data) {
  help::Call call;
  call.hwnd = hwnd;
  call.file = helpFile ? helpFile : "";
  call.command = command;
  auto& s = help::state();
  switch (command) {
    case HELP_QUIT:
      // The window stays until the last user has quit: with programs A and B registered, A's
      // HELP_QUIT leaves it open for B.
      s.users.erase(help::userOf(hwnd));
      if (s.users.empty() && help::window()) DestroyWindow(s.window);
      call.result = TRUE;
      break;
    case HELP_CONTEXT:
    case HELP_INDEX:
    case HELP_KEY:
    case HELP_PARTIALKEY:
      if (command == HELP_CONTEXT) call.context = data;
      if ((command == HELP_KEY || command == HELP_PARTIALKEY) && data)
        call.keyword = reinterpret_cast<const char*>(data);
      if (call.file.empty()) break;
      call.result = help::show(call);
      // Added after show, because openWindow empties the set whenever it makes a new window.
      if (call.result) s.users.insert(help::userOf(hwnd));
      break;
    default: break;
  }
  s.calls.push_back(call);
  return call.result;
}
