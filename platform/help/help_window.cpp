#include <set>

#include "platform/help/help.h"
#include "platform/text/cp932.h"
#include "platform/user/controls/controls.h"
#include "platform/user/messages.h"
#include "platform/user/system_colors.h"
#include "platform/user/window.h"

namespace help {

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 140;
constexpr int kMargin = 12;
constexpr int kLineHeight = 20;
constexpr int kLines = 3;

struct State {
  std::vector<Call> calls;
  HWND window = 0;
  HWND lines[kLines] = {};
  std::set<LONG> users;  // programs that asked for help since it opened
};

State& state() {
  static State s;
  return s;
}

LRESULT helpProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROY && state().window == hwnd) {
    state().window = 0;
    state().users.clear();
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

// Programs are told apart by the instance that owns the calling window.
LONG userOf(HWND hwnd) {
  WORD instance = IsWindow(hwnd) ? GetWindowWord(hwnd, GWW_HINSTANCE) : 0;
  return instance ? instance : 0x10000 | hwnd;
}

std::string fileName(const std::string& path) {
  std::size_t slash = text::rfindChar(path, '\\');
  return slash == text::npos ? path : path.substr(slash + 1);
}

std::string requestText(const Call& call) {
  switch (call.command) {
    case HELP_CONTEXT: return "トピック番号: " + std::to_string(call.context);
    case HELP_INDEX: return "目次";
    case HELP_HELPONHELP: return "ヘルプの使い方";
    case HELP_KEY: return "キーワード: " + call.keyword;
    default: return call.keyword.empty() ? "キーワードの検索" : "キーワードの検索: " + call.keyword;
  }
}

HWND openWindow() {
  State& s = state();
  if (IsWindow(s.window)) return s.window;
  user::registerStandardClasses();
  WNDCLASS existing;
  if (!GetClassInfo(0, kWindowClass, &existing)) {
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = helpProc;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kWindowClass;
    RegisterClass(&wc);
  }
  s.users.clear();
  int x = GetSystemMetrics(SM_CXSCREEN) - kWidth - kMargin;
  s.window = CreateWindow(kWindowClass, "ヘルプ", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                          x < 0 ? 0 : x, kMargin, kWidth, kHeight, 0, 0, 0, nullptr);
  for (int i = 0; i < kLines; ++i) {
    s.lines[i] = CreateWindow("STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, kMargin,
                              kMargin + i * kLineHeight, kWidth - 3 * kMargin, kLineHeight - 2, s.window, 0, 0,
                              nullptr);
  }
  return s.window;
}

void show(const Call& call) {
  HWND hwnd = openWindow();
  if (!hwnd) return;
  State& s = state();
  SetWindowText(hwnd, ("ヘルプ - " + fileName(call.file)).c_str());
  SetWindowText(s.lines[0], ("ヘルプ ファイル: " + call.file).c_str());
  SetWindowText(s.lines[1], requestText(call).c_str());
  SetWindowText(s.lines[2], "ヘルプの本文はこのシステムでは表示されません。");
  ShowWindow(hwnd, IsIconic(hwnd) ? SW_RESTORE : SW_SHOWNORMAL);
  BringWindowToTop(hwnd);
}

}  // namespace

const std::vector<Call>& calls() { return state().calls; }
void clearCalls() { state().calls.clear(); }
HWND window() { return IsWindow(state().window) ? state().window : 0; }

void reset() {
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
      s.users.erase(help::userOf(hwnd));
      if (s.users.empty() && help::window()) DestroyWindow(s.window);
      call.result = TRUE;
      break;
    case HELP_CONTEXT:
    case HELP_INDEX:
    case HELP_HELPONHELP:
    case HELP_KEY:
    case HELP_PARTIALKEY:
      if (command == HELP_CONTEXT) call.context = data;
      if ((command == HELP_KEY || command == HELP_PARTIALKEY) && data) {
        call.keyword = reinterpret_cast<const char*>(data);
      }
      if (call.file.empty()) break;
      help::show(call);
      s.users.insert(help::userOf(hwnd));
      call.result = help::window() ? TRUE : FALSE;
      break;
    default: break;
  }
  s.calls.push_back(call);
  return call.result;
}
