// An X server of the benchmarks' own and a client of it that reads pixels
// back from the server and types as a person does (XTest).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace bench {

// Xvfb at width x height x 24 on a free display, until this object goes.
class XServer {
 public:
  XServer(int width, int height, const std::string& logPath);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  // ":N"
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

using XWindow = unsigned long;

class XClient {
 public:
  explicit XClient(const std::string& display);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  XWindow root() const;
  // A mapped top-level window whose process is `pid` (_NET_WM_PID); 0 when none yet.
  XWindow windowOf(pid_t pid);
  // 0x00RRGGBB pixels of a rectangle of the window, as the server holds them.
  std::vector<std::uint32_t> pixels(XWindow window, int x, int y, int width, int height);
  std::uint32_t pixel(XWindow window, int x, int y) { return pixels(window, x, y, 1, 1).front(); }
  // The root's background black, so that a wallpaper set afterwards shows as a change.
  void clearRoot();
  // A window manager has said so on the root (_NET_SUPPORTING_WM_CHECK).
  bool hasWindowManager();
  // Keyboard input goes to the window.
  void focus(XWindow window);
  // A left click at x, y of the window, through XTest: the pointer stays there.
  void click(XWindow window, int x, int y);
  // Ctrl and a letter key pressed and let go, through XTest.
  void pressCtrlAnd(char letter);
  // The whole window as a PNG file.
  void writePng(XWindow window, const std::string& hostPath);

 private:
  XWindow windowOf(pid_t pid, XWindow under, int depth);

  _XDisplay* display_ = nullptr;
};

}  // namespace bench
