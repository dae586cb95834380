// Group lists through the running program: the input is a .glt file that
// frmMain loads, saves and loads again. A file that cannot be read is
// refused with the program's message and leaves the list as it was; one that
// loads is saved so that it loads back the same, entry for entry, and a
// second save writes the same bytes. The system starts once, and the main
// window is hidden after its start, so that no input spends its time
// repainting it; each input begins from the same list.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/mainwindow/frm_main.h"
#include "app/settings/app_settings.h"
#include "app/settings/group_list.h"
#include "forms/conversions.h"
#include "forms/custom/control_host.h"
#include "forms/form.h"
#include "forms/program.h"
#include "forms/runtime_error.h"
#include "fuzzing/harness.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/tests/scratch_drive.h"
#include "platform/robot/robot.h"
#include "platform/sound/sound.h"
#include "platform/text/cp932.h"
#include "platform/user/controls/controls.h"
#include "platform/user/menus/menu_model.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/user.h"

namespace {

using fuzz::printable;

const std::string kUnreadable = "選択したファイルを読むことができません. ";
const std::vector<std::string> kListBefore = {"[C]c:\\windows\\keep.bmp", "[T]c:\\windows\\tile.bmp"};

std::vector<std::string> boxTexts;

// Answers every message box with its last button (OK, Cancel), noting its text.
void answerBoxes(std::int32_t) {
  static HWND answered = 0;
  HWND box = robot::messageBoxOnTop();
  if (!box || box == answered) return;
  answered = box;
  std::string boxText, last;
  for (HWND child : robot::children(box)) {
    if (text::equalsIgnoreCase(robot::className(child), "BUTTON")) last = robot::windowText(child);
    else if (GetDlgCtrlID(child) == 0xFFFF) boxText = robot::windowText(child);
  }
  boxTexts.push_back(boxText);
  robot::press(box, user::plainCaption(last));
}

// The program's directory next to the control libraries: this executable's folder.
std::string executableDirectory() {
  char exe[4096] = {};
  ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string path(exe, n > 0 ? static_cast<std::size_t>(n) : 0);
  return path.substr(0, path.rfind('/'));
}

kernel::testing::ScratchDrive& startProgram() {
  static kernel::testing::ScratchDrive drive;
  user::resetSystem();
  gdi::Screen::system().reset();
  kernel::Clock::system().useVirtual(1000);
  sound::reset();
  user::registerStandardClasses();
  forms::Program::system().reset();
  app::ResetGroupListState();
  user::setIdleHandler(answerBoxes);
  forms::ControlHost& host = forms::ControlHost::system();
  host.setProgramLibraries({"UVEKCMD", "UVEKOPT", "UVEKSC2"});
  host.addLibraryDirectory(executableDirectory());
  app::frmMain().Show();
  user::runUntilIdle();
  app::frmMain().Hide();
  user::runUntilIdle();
  return drive;
}

struct Loaded {
  std::vector<std::string> lines;
  int selection = -1;
  std::vector<double> modes;  // as numbers, what the program makes of them
};

Loaded load(const std::string& dosPath) {
  app::DlgPath = dosPath;
  app::DlgFileName = dosPath.substr(dosPath.rfind('\\') + 1);
  try {
    app::LoadGroupList();
  } catch (const forms::RuntimeError& error) {
    fuzz::fail("loading ended the program: run-time error " + std::to_string(error.number()));
  }
  user::runUntilIdle();
  Loaded result{robot::listItems(app::frmMain().lstGroupList.hWnd()), app::frmMain().lstGroupList.ListIndex, {}};
  for (const std::string& mode : app::EntryModes) result.modes.push_back(forms::Val(mode));
  return result;
}

void save(const std::string& dosPath) {
  app::DlgPath = dosPath;
  app::DlgFileName = dosPath.substr(dosPath.rfind('\\') + 1);
  try {
    app::SaveGroupList();
  } catch (const forms::RuntimeError& error) {
    fuzz::fail("saving ended the program: run-time error " + std::to_string(error.number()));
  }
  user::runUntilIdle();
  FUZZ_CHECK(!app::ListModified,
             "the save failed: " + (boxTexts.empty() ? std::string() : text::toUtf8(boxTexts.back())));
}

// The first line where two lists differ, for the message.
std::string firstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  auto line = [i](const std::vector<std::string>& v) { return i < v.size() ? printable(v[i]) : std::string("none"); };
  return "line " + std::to_string(i) + ": " + line(a) + " then " + line(b);
}

void run(fuzz::Bytes bytes) {
  static kernel::testing::ScratchDrive& drive = startProgram();
  for (const char* name : {"OUT1.GLT", "OUT2.GLT"}) std::remove(drive.host(name).c_str());
  drive.write("FUZZ.GLT", std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  boxTexts.clear();
  app::NewGroupList();
  forms::ListBox& list = app::frmMain().lstGroupList;
  for (const std::string& line : kListBefore) list.AddItem(line);
  list.ListIndex = 0;

  Loaded first = load("C:\\FUZZ.GLT");
  if (!boxTexts.empty()) {
    FUZZ_CHECK(boxTexts == std::vector<std::string>{kUnreadable}, "loading said " + text::toUtf8(boxTexts.front()));
    FUZZ_CHECK(first.lines == kListBefore && first.selection == 0, "a refused file changed the list");
    return;
  }
  save("C:\\OUT1.GLT");
  const std::string saved = drive.read("OUT1.GLT");
  app::NewGroupList();
  Loaded second = load("C:\\OUT1.GLT");
  FUZZ_CHECK(boxTexts.empty(),
             "reloading said " + text::toUtf8(boxTexts.front()) + " to " + printable(saved.substr(0, 300)));
  FUZZ_CHECK(second.lines == first.lines,
             "the saved list loads back with other lines, " + firstDifference(first.lines, second.lines));
  FUZZ_CHECK(second.selection == first.selection, "the saved list loads back with another selection");
  FUZZ_CHECK(second.modes == first.modes, "the save changed an entry's mode");
  save("C:\\OUT2.GLT");
  FUZZ_CHECK(drive.read("OUT2.GLT") == saved, "a second save wrote other bytes");
}

const bool registered = fuzz::registerHarness(
    {"group_lists",
     run,
     8192,
     {"TESSIVOW,", "\r\n", ",", "0,", "1,", "2,", "-1", "c:\\", "[C]", "[T]", "]", "\x81", "\x1A", " "}});

}  // namespace
