/*
 * Compares the time of SendMessage to a hooked window with that to a plain one. runSubclassFigure
 * sets up a headless system and runs HOOKS with the rounds as its command line; hookProgramMain
 * starts the forms program, whose callback runs measure inside measureAndEnd. The process
 * therefore ends there, after a good measurement or an exception from it. Both windows share
 * targetProc, so the hook is the difference being timed.
 */
#include "benchmarks/subclass_figure.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "benchmarks/measure.h"
#include "forms/custom/control_host.h"
#include "forms/custom/custom_control.h"
#include "forms/form.h"
#include "forms/program.h"
#include "platform/boot/program_start.h"
#include "platform/boot/programs.h"
#include "platform/boot/system_setup.h"
#include "platform/user/messages/messages.h"
#include "platform/user/windows/window.h"

namespace bench {

namespace {

constexpr int kRows = 500;
constexpr int kMessagesPerSample = 20000;
constexpr UINT kProbe = WM_USER + 10;
constexpr LRESULT kAnswer = 1234;

// The fixed answer lets usPerMessage see that the probe got through to this procedure, hooked or
// not.
LRESULT targetProc(HWND h, UINT m, WPARAM wp, LPARAM lp) { return m == kProbe ? kAnswer : DefWindowProc(h, m, wp, lp); }

class HookForm : public forms::Form {
 public:
  HookForm() : Form("frmHooks") {
    for (int i = 0; i < kRows; ++i) {
      // Makes an array of controls under one name, with the indexes 0 to 499.
      auto& c = add<forms::CustomControl>("uvekHook", nullptr, i);
      c.ClassName = "UVEKSC2";
      hooks.push_back(&c);
    }
  }
  std::vector<forms::CustomControl*> hooks;
};

// Microseconds per message over one sample.
double usPerMessage(HWND target) {
  double start = nowMs();
  for (int i = 0; i < kMessagesPerSample; ++i)
    if (SendMessage(target, kProbe, static_cast<WPARAM>(i), i) != kAnswer) throw std::runtime_error("wrong answer");
  // Milliseconds to microseconds, then divided among the messages: 40 ms for 20000 messages is 2
  // microseconds each.
  return (nowMs() - start) * 1e3 / kMessagesPerSample;
}

void measure(int rounds) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &targetProc;
  wc.lpszClassName = "BenchTarget";
  RegisterClass(&wc);
  auto* form = new HookForm;  // lives until the process ends
  form->Load();
  std::vector<HWND> targets;
  // The handlers hold a reference to this local. That holds up because measureAndEnd ends the
  // process without destroying the form that could still raise events.
  long events = 0;
  for (forms::CustomControl* hook : form->hooks) {
    HWND target = CreateWindow("BenchTarget", "", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, 0, nullptr);
    // Leaves `post` at 0: the window's own procedure answers.
    hook->on("BeforMsg", [&events](forms::EventArgs&) { ++events; });
    hook->set("SubClassHwnd", static_cast<std::int32_t>(target));
    targets.push_back(target);
  }
  // The last row's window: the search passes every other row first.
  HWND hooked = targets.back();
  HWND plain = CreateWindow("BenchTarget", "", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, 0, nullptr);
  // If the window still had its own procedure, both samples would time an unhooked window and the
  // comparison would mean nothing.
  if (user::procFromLong(GetWindowLong(hooked, GWL_WNDPROC)) == &targetProc)
    throw std::runtime_error("the window is not hooked");
  for (int r = 0; r < rounds; ++r) {
    // Starting from 0 each round makes the check below exact: 20000 messages must raise 20000
    // events, no fewer and no more.
    events = 0;
    printSample("subclass_hooked", usPerMessage(hooked));
    if (events != kMessagesPerSample) throw std::runtime_error("BeforMsg was not raised for every message");
    printSample("subclass_plain", usPerMessage(plain));
  }
}

// The command line is the number of rounds.
int hookProgramMain(HINSTANCE instance, HINSTANCE previous, const char* cmdLine, int) {
  int rounds = std::atoi(cmdLine);
  // Names the same library as the ClassName of the form's controls, and is set before the program
  // starts and creates that form.
  forms::ControlHost::system().setProgramLibraries({"UVEKSC2"});
  forms::ProgramStart start;
  start.instance = instance;
  start.previous = previous;
  start.exeName = "HOOKS";
  return forms::runProgram(start, [rounds] { measureAndEnd([rounds] { measure(rounds); }); });
}

}  // namespace

int runSubclassFigure(const std::string& driveC, int rounds) {
  boot::Options options;
  options.headless = true;
  std::vector<boot::DriveEntry> drives{{'C', driveC, "bench"}};
  std::vector<std::string> warnings;
  // An empty string means success; other text is the reason and reaches the caller as an
  // exception.
  if (std::string error = boot::setUpSystem(options, drives, warnings); !error.empty()) throw std::runtime_error(error);
  boot::registerProgram("HOOKS", &hookProgramMain);
  boot::runProgram("HOOKS", std::to_string(rounds));
  // Reached only if runProgram returns, which it does not do once the measurement has run.
  std::fprintf(stderr, "tessivo_bench: the hook program did not run\n");
  return 1;
}

}  // namespace bench
