// The program on a scratch drive C: with C:\WINDOWS and its help file, the virtual clock, the
// window system headless, and message boxes answered through the window
// system as a person would answer them.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/help/help_file_text.h"
#include "app/mainwindow/frm_main.h"
#include "app/settings/app_settings.h"
#include "app/settings/group_list.h"
#include "app/wallpaper/auto_change.h"
#include "forms/custom/control_host.h"
#include "forms/form.h"
#include "forms/program.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/file.h"
#include "platform/kernel/tests/scratch_drive.h"
#include "platform/robot/robot.h"
#include "platform/sound/sound.h"
#include "platform/text/cp932.h"
#include "platform/user/controls/controls.h"
#include "platform/user/controls/static_control.h"
#include "platform/user/menus/menu_model.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/msgbox/message_box.h"
#include "platform/user/msgbox/message_box_icons.h"
#include "platform/user/user.h"

namespace app::testing {

// Answer buttons by their plain captions.
inline const std::string Yes = "はい(Y)";
inline const std::string No = "いいえ(N)";
inline const std::string Cancel = "キャンセル";
inline const std::string OK = "OK";

struct ShownBox {
  std::string title;
  std::string text;
  std::vector<std::string> buttons;  // plain captions, left to right
  UINT icon = 0;                     // MB_ICON* of the picture shown, 0 for none
};

// Answers each message box that comes up with the next queued button; a box
// nobody expected fails the test and is answered with its last button.
class MessageBoxes {
 public:
  void install() {
    user::setIdleHandler([this](std::int32_t) { respond(); });
  }
  void answer(const std::string& button) { answers_.push_back(button); }
  const std::vector<ShownBox>& shown() const { return shown_; }
  void clear() {
    shown_.clear();
    answers_.clear();
  }

 private:
  void respond() {
    HWND box = robot::messageBoxOnTop();
    if (!box || box == answered_) return;
    answered_ = box;
    ShownBox seen{robot::windowText(box), {}, {}, iconOf(box)};
    for (HWND child : robot::children(box)) {
      std::string cls = robot::className(child);
      if (text::equalsIgnoreCase(cls, "BUTTON")) seen.buttons.push_back(user::plainCaption(robot::windowText(child)));
      else if (GetDlgCtrlID(child) == 0xFFFF) seen.text = robot::windowText(child);
    }
    shown_.push_back(seen);
    std::string button = seen.buttons.back();
    if (answers_.empty()) {
      ADD_FAILURE() << "unexpected message box: " << text::toUtf8(seen.text);
    } else {
      button = answers_.front();
      answers_.pop_front();
    }
    robot::press(box, button);
  }

  // Which of the four pictures the box shows, by its pixels.
  static UINT iconOf(HWND box) {
    for (HWND child : robot::children(box)) {
      if ((static_cast<DWORD>(GetWindowLong(child, GWL_STYLE)) & 0x0F) != SS_ICON) continue;
      auto shown = static_cast<HICON>(SendMessage(child, STM_GETICON, 0, 0));
      std::vector<COLORREF> pixels = iconPixels(shown);
      for (UINT style : {MB_ICONSTOP, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONINFORMATION}) {
        HICON reference = user::createMessageBoxIcon(style);
        bool same = iconPixels(reference) == pixels;
        DestroyIcon(reference);
        if (same) return style;
      }
    }
    return 0;
  }

  static std::vector<COLORREF> iconPixels(HICON icon) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(32, 32, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, 32, 32, WHITENESS);
    DrawIcon(dc, 0, 0, icon);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
  }

  std::deque<std::string> answers_;
  std::vector<ShownBox> shown_;
  HWND answered_ = 0;
};

// The system with the scratch drive and the program's state as at its start;
// no window of the program yet.
class SystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    closeProgramWindows();
    user::resetSystem();
    gdi::Screen::system().reset();
    kernel::Clock::system().useVirtual(1000);
    kernel::FileFaults::system().reset();
    sound::reset();
    user::registerStandardClasses();
    forms::Program::system().reset();
    AppSettings = {};
    ErrorText.clear();
    ResetGroupListState();
    LastChangeMinute = 0;
    boxes.install();
    // The help file beside the program, as the launcher puts it there.
    drive.write("WINDOWS/TESSIVOW.HLP", std::string(HelpFileText()));
  }

  void TearDown() override {
    user::setIdleHandler({});
    closeProgramWindows();
    forms::ControlHost::system().reset();
    kernel::FileFaults::system().reset();
  }

  // Every form of the program goes, as when it ends, and frmMain is made afresh next time.
  static void closeProgramWindows() {
    for (forms::Form* form : forms::Form::loadedForms()) form->destroyEverything();
    DiscardMainForm();
  }

  // Host paths below the drive for CP932 names relative to C:\.
  std::string host(const std::string& cp932Relative) const { return drive.root() + "/" + text::toUtf8(cp932Relative); }
  void makeDir(const std::string& cp932Relative) const { ::mkdir(host(cp932Relative).c_str(), 0755); }
  void writeFile(const std::string& cp932Relative, const std::string& bytes) const {
    drive.write(text::toUtf8(cp932Relative), bytes);
  }
  std::string readFile(const std::string& cp932Relative) const { return drive.read(text::toUtf8(cp932Relative)); }
  // A 2 x 2 bitmap file, enough for the desktop to show it.
  void writeBitmap(const std::string& cp932Relative) const { writeFile(cp932Relative, smallBitmap()); }

  static std::string smallBitmap() {
    auto le = [](std::string& s, std::uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    std::string b = "BM";
    le(b, 14 + 40 + 16, 4);
    le(b, 0, 4);
    le(b, 14 + 40, 4);
    le(b, 40, 4);
    le(b, 2, 4);
    le(b, 2, 4);
    le(b, 1, 2);
    le(b, 24, 2);
    le(b, 0, 4);
    le(b, 16, 4);
    le(b, 2835, 4);
    le(b, 2835, 4);
    le(b, 0, 4);
    le(b, 0, 4);
    // Two rows of two pixels, each row padded to 4 bytes.
    b += std::string("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);
    b += std::string("\xFF\x00\x00\xFF\xFF\xFF\x00\x00", 8);
    return b;
  }

  // Lines of the group list box.
  std::vector<std::string> groupLines() const { return robot::listItems(frmMain().lstGroupList.hWnd()); }
  void setGroupLines(const std::vector<std::string>& lines, int selected) const {
    forms::ListBox& list = frmMain().lstGroupList;
    list.Clear();
    for (const std::string& line : lines) list.AddItem(line);
    list.ListIndex = selected;
  }
  // The file list showing `names` of the directory `dir`, `selected` chosen.
  void setFileList(const std::string& dir, const std::vector<std::string>& names, int selected) const {
    FrmMain& main = frmMain();
    main.pnlDirLabel.Caption = dir;
    main.lstFileList.Clear();
    for (const std::string& name : names) main.lstFileList.AddItem(name);
    main.lstFileList.ListIndex = selected;
  }

  kernel::testing::ScratchDrive drive;
  MessageBoxes boxes;
};

// The program started on the scratch drive: frmMain loaded by its start-up
// (a first start: the settings file written with its defaults) and shown,
// its custom controls from the libraries built beside this test.
class ProgramTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    forms::ControlHost& host = forms::ControlHost::system();
    host.setProgramLibraries({"UVEKCMD", "UVEKOPT", "UVEKSC2"});
    host.addLibraryDirectory(controlLibraryDirectory());
    frmMain().Show();
    user::runUntilIdle();
  }

  // <build>/bin, where the control libraries are built; the test runs from <build>/app.
  static std::string controlLibraryDirectory() {
    char exe[4096] = {};
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string path(exe, n > 0 ? static_cast<std::size_t>(n) : 0);
    path = path.substr(0, path.rfind('/'));
    return path.substr(0, path.rfind('/')) + "/bin";
  }
};

}  // namespace app::testing
