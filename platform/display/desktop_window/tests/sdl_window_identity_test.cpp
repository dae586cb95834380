// The host window as a desktop sees it, read back from the X server with
// xprop. Runs where an X display is available; skipped elsewhere.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/testing/host_programs.h"
#include "platform/display/desktop_window/sdl_backend.h"
#include "platform/gdi/bitmap_files.h"
#include "platform/gdi/screen.h"
#include "platform/user/windows/window.h"

// Last: the X11 headers behind it define macros that clash with the system's names.
#include <SDL.h>
#include <SDL_syswm.h>

namespace display {
namespace {

std::string run(const std::string& command) {
  std::string out;
  if (std::FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

// The numbers of a CARDINAL property as xprop prints it: "NAME(CARDINAL)=1, 2, ...".
std::vector<unsigned long> cardinals(const std::string& line) {
  std::vector<unsigned long> values;
  std::istringstream in(line.substr(line.find('=') + 1));
  for (std::string item; std::getline(in, item, ',');) values.push_back(std::stoul(item));
  return values;
}

std::string desktopEntryClass() {
  std::ifstream entry(std::string(std::getenv("TESSIVO_SOURCE_DIR")) + "/data/tessivo.desktop");
  for (std::string line; std::getline(entry, line);)
    if (line.starts_with("StartupWMClass=")) return line.substr(line.find('=') + 1);
  return {};
}

// xprop's lines of the first window SDL opened; empty where it is no X window.
std::string shownWindowProperties(const std::string& arguments) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(SDL_GetWindowFromID(1), &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return run("xprop -id " + std::to_string(info.info.x11.window) + " " + arguments);
}

void expectDesktopEntryClass(const std::string& props) {
  std::string expectedClass = desktopEntryClass();
  ASSERT_FALSE(expectedClass.empty());
  EXPECT_NE(props.find("WM_CLASS(STRING) = \"" + expectedClass + "\", \"" + expectedClass + "\""), std::string::npos)
      << props;
  // Host programs started from the system name their own windows.
  EXPECT_EQ(std::getenv("SDL_VIDEO_X11_WMCLASS"), nullptr);
  EXPECT_EQ(std::getenv("SDL_VIDEO_WAYLAND_WMCLASS"), nullptr);
}

class SdlWindowIdentity : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* x11 = std::getenv("DISPLAY");
    if (!x11 || !*x11) GTEST_SKIP() << "no X display";
    user::resetSystem();
    gdi::Screen::system().reset();
  }
  // `begunFirst`: as the launcher starts it in a session with a bus, the video on a
  // thread while the system is set up.
  void open(bool begunFirst) {
    std::string error;
    if (begunFirst) {
      if (!base::testing::programExists("dbus-daemon")) GTEST_SKIP() << "no dbus-daemon";
      bus_ = std::make_unique<base::testing::Process>(
          std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--print-address=3"},
          std::map<std::string, std::string>{}, 3);
      setenv("DBUS_SESSION_BUS_ADDRESS", bus_->firstLine().c_str(), 1);
      ASSERT_TRUE(SdlBackend::beginOpeningDisplay(error)) << error;
    }
    backend_ = SdlBackend::open(1, error);
    ASSERT_TRUE(backend_) << error;
  }
  std::unique_ptr<base::testing::Process> bus_;
  std::unique_ptr<SdlBackend> backend_;
};

TEST_F(SdlWindowIdentity, TheWindowWhoseVideoStartedMeanwhileCarriesTheClassToo) {
  ASSERT_NO_FATAL_FAILURE(open(true));
  if (IsSkipped()) return;
  backend_->present();
  expectDesktopEntryClass(shownWindowProperties("WM_CLASS"));
}

TEST_F(SdlWindowIdentity, TheWindowCarriesTheProgramsIconAndTheDesktopEntrysClass) {
  ASSERT_NO_FATAL_FAILURE(open(false));

  // A 32 x 32 icon, red where its mask is black (left half), see-through on the right.
  gdi::Surface colour(32, 32, 0xFF0000), mask(32, 32, gdi::kWhitePixel);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 16; ++x) mask.at(x, y) = gdi::kBlackPixel;
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "IconOwner";
  wc.hIcon = gdi::createIcon(colour, mask);
  RegisterClass(&wc);
  CreateWindow("IconOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, 0, 0, 0, nullptr);
  backend_->present();

  // The icon as a plain list of numbers, not drawn as text.
  std::string props = shownWindowProperties("-f _NET_WM_ICON 32c '=$0+\\n' WM_CLASS _NET_WM_ICON");
  expectDesktopEntryClass(props);

  std::size_t at = props.find("_NET_WM_ICON(CARDINAL)=");
  ASSERT_NE(at, std::string::npos) << props;
  std::vector<unsigned long> icon = cardinals(props.substr(at, props.find('\n', at) - at));
  ASSERT_GE(icon.size(), 2u);
  const unsigned long width = icon[0], height = icon[1];
  EXPECT_EQ(width, 64u);
  EXPECT_EQ(height, 64u);
  ASSERT_EQ(icon.size(), 2 + width * height);
  auto pixel = [&](unsigned long x, unsigned long y) { return icon[2 + y * width + x]; };
  EXPECT_EQ(pixel(0, 0), 0xFFFF0000ul);
  EXPECT_EQ(pixel(31, 63), 0xFFFF0000ul);
  EXPECT_EQ(pixel(32, 0) >> 24, 0u);
  EXPECT_EQ(pixel(63, 63) >> 24, 0u);
}

}  // namespace
}  // namespace display
