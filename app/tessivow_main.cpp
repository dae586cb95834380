// The program TESSIVOW: its entry, registered with the launcher.
#include "app/help/help_file_text.h"
#include "app/mainwindow/frm_main.h"
#include "app/settings/app_constants.h"
#include "forms/custom/control_host.h"
#include "forms/program.h"
#include "platform/boot/programs.h"

namespace app {

namespace {

int TessivoMain(HINSTANCE instance, HINSTANCE previous, const char*, int) {
  // A second start in this process would share the running instance's forms:
  // it goes at once with the message its main form's load would show.
  if (previous) {
    ShowAlreadyRunning();
    return 0;
  }
  forms::ControlHost::system().setProgramLibraries({"UVEKCMD", "UVEKOPT", "UVEKSC2"});
  forms::ProgramStart start;
  start.instance = instance;
  start.previous = previous;
  start.path = boot::kProgramDirectory;
  start.exeName = "TESSIVOW";
  int result = forms::runProgram(start, [] { frmMain().Load(); });
  DiscardMainForm();
  return result;
}

// The help files that starts wrote before they kept a record of what they
// wrote (see boot::installProgramFiles): found unchanged, they are replaced.
const std::vector<std::string> EarlierHelpFiles = {"93816D714EBBB6E3", "F3BFA57BB904A98C", "DE0868C4654561FF",
                                                   "EC12BE55EB053B98"};

const bool registered = (boot::registerProgram("TESSIVOW", &TessivoMain),
                         boot::registerProgramFile("TESSIVOW", HelpFileName, HelpFileText(), EarlierHelpFiles), true);

}  // namespace

}  // namespace app
