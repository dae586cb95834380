// The push-bar and option-bar libraries loaded into the real host, on a form
// with a frame: two option bars and a push bar inside it, an option bar and a
// push bar outside.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "forms/custom/control_host.h"
#include "forms/custom/custom_control.h"
#include "forms/picture_box.h"
#include "forms/tests/forms_fixture.h"
#include "platform/gdi/bitmap_files.h"
#include "platform/gdi/screen.h"

namespace pushbar::testing {

using forms::CustomControl;
using forms::EventArgs;

class ToolForm : public forms::Form {
 public:
  ToolForm() : Form("frmTools") {
    Move(0, 0, 7500, 4500);
    frame.Move(150, 150, 4500, 1500);
    place(optLeft, "UVEKOptionBar", 150, 150, "左");
    place(optRight, "UVEKOptionBar", 900, 150, "右");
    place(cmdInFrame, "UVEKPushBar", 1650, 150, "枠の中");
    place(optOutside, "UVEKOptionBar", 150, 2250, "外");
    place(cmdOpen, "UVEKPushBar", 900, 2250, "開く");
  }
  forms::PictureBox& frame = add<forms::PictureBox>("picFrame");
  CustomControl& optLeft = add<CustomControl>("optLeft", &frame);
  CustomControl& optRight = add<CustomControl>("optRight", &frame);
  CustomControl& cmdInFrame = add<CustomControl>("cmdInFrame", &frame);
  CustomControl& optOutside = add<CustomControl>("optOutside");
  CustomControl& cmdOpen = add<CustomControl>("cmdOpen");

 private:
  static void place(CustomControl& c, const char* cls, int left, int top, const char* caption) {
    c.ClassName = cls;
    c.Move(left, top, 600, 450);  // 40 x 30 pixels
    c.Caption = caption;
  }
};

class PushBarTest : public forms::testing::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    // A fresh load gives each library its start state.
    forms::ControlHost::system().reset();
    forms::ControlHost::system().setLibraryFile("UVEKCMD", UVEKCMD_PATH);
    forms::ControlHost::system().setLibraryFile("UVEKOPT", UVEKOPT_PATH);
    forms::ControlHost::system().setProgramLibraries({"UVEKCMD", "UVEKOPT"});
  }
  void TearDown() override {
    FormsTest::TearDown();
    forms::ControlHost::system().reset();
  }

  // Each ButtonCaption the control's Click receives lands in clicks[&c].
  void recordClicks(CustomControl& c) {
    c.on("Click", [this, &c](EventArgs& e) { clicks[&c].push_back(e.text(0)); });
  }
  std::map<const CustomControl*, std::vector<std::string>> clicks;

  static RECT screenRectOf(const forms::Control& c) {
    RECT r;
    GetWindowRect(c.hWnd(), &r);
    return r;
  }
  static std::uint32_t screenPixel(int x, int y) { return gdi::Screen::system().surface().at(x, y); }
  // A bitmap of `colour` with a one-pixel frame of `edge`.
  static forms::Picture framedBitmap(int w, int h, std::uint32_t colour, std::uint32_t edge) {
    gdi::Surface s(w, h, colour);
    for (int x = 0; x < w; ++x) s.at(x, 0) = s.at(x, h - 1) = edge;
    for (int y = 0; y < h; ++y) s.at(0, y) = s.at(w - 1, y) = edge;
    return forms::Picture::fromBitmap(gdi::createBitmap(s));
  }
};

}  // namespace pushbar::testing
