#include <dlfcn.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controls/subclass/subclass_proc.h"
#include "forms/custom/control_host.h"
#include "forms/custom/custom_control.h"
#include "forms/tests/forms_fixture.h"
#include "platform/kernel/global_memory.h"

namespace subclass::testing {
namespace {

using forms::CustomControl;
using forms::EventArgs;

constexpr UINT kProbe = WM_USER + 10;  // the target answers it with 1234
constexpr LRESULT kTargetAnswer = 1234;

// A window whose procedure records what reaches it.
struct Target {
  // Static because a window procedure has no object to keep it in. All windows of the class share
  // the log, and SetUp empties it.
  static inline std::vector<MSG> seen;
  static LRESULT proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    seen.push_back(MSG{h, m, wp, lp, 0, {}});
    return m == kProbe ? kTargetAnswer : DefWindowProc(h, m, wp, lp);
  }
  static int count(UINT m) {
    int n = 0;
    for (const MSG& s : seen) n += s.message == m;
    return n;
  }
};

class HookForm : public forms::Form {
 public:
  // The controls share one name and differ by their index.
  explicit HookForm(int controls = 1) : Form("frmHook") {
    for (int i = 0; i < controls; ++i) {
      auto& c = add<CustomControl>("uvekHook", nullptr, i);
      c.ClassName = "UVEKSC2";
      hooks.push_back(&c);
    }
  }
  CustomControl& hook(int i = 0) { return *hooks.at(static_cast<std::size_t>(i)); }
  std::vector<CustomControl*> hooks;
};

struct Before {
  std::int16_t hwindow, msg, wp;
  std::int32_t lp;
};
struct After {
  std::int16_t post, wp;
  std::int32_t lp;
};

class SubclassTest : public forms::testing::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    // A fresh load empties the hook table, which would otherwise carry rows from one test into the
    // next.
    forms::ControlHost::system().reset();
    forms::ControlHost::system().setLibraryFile("UVEKSC2", UVEKSC2_PATH);
    forms::ControlHost::system().setProgramLibraries({"UVEKSC2"});
    WNDCLASS wc;
    wc.lpfnWndProc = &Target::proc;
    wc.lpszClassName = "HookTarget";
    RegisterClass(&wc);
    Target::seen.clear();
  }
  void TearDown() override {
    FormsTest::TearDown();
    forms::ControlHost::system().reset();
  }

  static HWND makeTarget() { return CreateWindow("HookTarget", "", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, 0, nullptr); }

  // BeforMsg for kProbe: records it and leaves what `decide` writes.
  void onProbe(CustomControl& c, std::function<void(EventArgs&)> decide) {
    // decide is copied into the handler, which runs long after onProbe has returned.
    c.on("BeforMsg", [this, decide](EventArgs& e) {
      // Other messages to the hooked window raise BeforMsg too. The event holds the message as a
      // 16-bit Integer, so the constant is cast to match.
      if (e.integer(1) != static_cast<std::int16_t>(kProbe)) return;
      // Copied before decide runs, because decide may overwrite the arguments.
      befores.push_back(Before{e.integer(0), e.integer(1), e.integer(2), e.longValue(3)});
      if (decide) decide(e);
    });
    // Needs no filter: post starts at 0, and only a probe handler changes it, so other messages
    // cause no AfterMsg.
    c.on("AfterMsg", [this](EventArgs& e) { afters.push_back(After{e.integer(0), e.integer(1), e.longValue(2)}); });
  }

  // The next message box: its text and title are kept, OK answers it.
  void answerMessageBox() {
    // Queue this before the call that opens the box, since that call does not return until the box
    // is answered.
    steps.push_back([this] {
      HWND box = robot::messageBoxOnTop();
      ASSERT_NE(box, 0);
      boxes.push_back(robot::messageBoxText(box));
      titles.push_back(robot::windowText(box));
      robot::press(box, "OK");
    });
  }

  static WNDPROC procOf(HWND h) { return user::procFromLong(GetWindowLong(h, GWL_WNDPROC)); }

  std::vector<Before> befores;
  std::vector<After> afters;
  std::vector<std::string> boxes, titles;
};

TEST_F(SubclassTest, TheModelAsTheHostRegistersIt) {
  HookForm form;
  form.Load();
  const MODEL& m = *forms::ControlHost::system().findModel("UVEKSC2")->model;
  EXPECT_EQ(m.usVersion, 0x0200);
  EXPECT_EQ(m.fl, 0x80u);
  // CS_VREDRAW (1) and CS_HREDRAW (2) together.
  EXPECT_EQ(m.fsClassStyle, 3);
  EXPECT_EQ(m.flWndStyle, 0u);
  EXPECT_EQ(m.cbCtlExtra, 2);
  EXPECT_EQ(m.idBmpPalette, 8000);
  EXPECT_STREQ(m.npszDefCtlName, "UvekSc");
  const LISTENTRY standard[] = {0xFFFF, 0xFFFA, 0xFFF9, 0xFFFE, 0xFFEB, 0xFFFD};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(m.npproplist[i], standard[i]) << i;
  // A standard entry is a code, but the control's own entry is the address of its record.
  const auto& p = *reinterpret_cast<const PROPINFO*>(m.npproplist[6]);
  EXPECT_STREQ(p.npszName, "SubClassHwnd");
  EXPECT_EQ(p.fl, 0x2E02u);
  EXPECT_EQ(p.offsetData, 0);
  EXPECT_EQ(p.dataDefault, 0);
  EXPECT_EQ(m.npproplist[7], 0u);
  // The OR is 0 only if all three are 0.
  EXPECT_EQ(m.nDefProp | m.nDefEvent | m.nValueProp, 0);
  const auto& before = *reinterpret_cast<const EVENTINFO*>(m.npeventlist[0]);
  const auto& after = *reinterpret_cast<const EVENTINFO*>(m.npeventlist[1]);
  EXPECT_STREQ(before.npszName, "BeforMsg");
  EXPECT_EQ(before.cParms, 6);
  EXPECT_EQ(before.cwParms, 12);
  EXPECT_STREQ(before.npszParmProf,
               "hwindow As Integer,msg As Integer,wp As Integer,lp As Long,post As Integer,Retcod As Long");
  EXPECT_STREQ(after.npszName, "AfterMsg");
  EXPECT_EQ(after.cParms, 3);
  EXPECT_EQ(after.cwParms, 6);
  EXPECT_EQ(before.fl | after.fl, 0u);
  // ET_I2 is 1 and ET_I4 is 2, so lp and Retcod are the two Longs.
  EXPECT_EQ(std::vector<WORD>(before.npParmTypes, before.npParmTypes + 6), (std::vector<WORD>{1, 1, 1, 2, 1, 2}));
  EXPECT_STREQ(after.npszParmProf, "post As Integer,wp As Integer,lp As Long");
  EXPECT_EQ(std::vector<WORD>(after.npParmTypes, after.npParmTypes + 3), (std::vector<WORD>{1, 1, 2}));
  EXPECT_EQ(m.npeventlist[2], 0u);
  EXPECT_FALSE(form.hook().Visible.get());  // invisible at run time
  // An older host is refused.
  void* library = dlopen(UVEKSC2_PATH, RTLD_NOW | RTLD_NOLOAD);
  // RTLD_NOLOAD finds the copy the host already has instead of loading one, so the functions share
  // its tables. The dlclose below gives back only this reference, and the pointers stay good while
  // the host keeps the library.
  ASSERT_NE(library, nullptr);
  auto init = reinterpret_cast<PFN_VBINITCC>(dlsym(library, "VBINITCC"));
  auto info = reinterpret_cast<PFN_VBGETMODELINFO>(dlsym(library, "VBGETMODELINFO"));
  dlclose(library);
  EXPECT_FALSE(init(0x0100, TRUE));
  EXPECT_EQ(info(0x0100), nullptr);
  EXPECT_EQ(info(0x0200)->lplpmodel[0], &m);
  EXPECT_EQ(info(0x0200)->lplpmodel[1], nullptr);
}

TEST_F(SubclassTest, PostDecidesTheCallTheResultAndAfterMsg) {
  struct Case {
    std::int16_t post;
    bool setRetcod;
    LRESULT result;
    bool previousCalled;
    bool afterMsg;
  };
  const Case cases[] = {
      {0, true, kTargetAnswer, true, false}, {-1, false, -1, false, false}, {-1, true, 77, false, false},
      {-2, true, 77, false, true},           {-7, false, -1, false, true},  {1, true, kTargetAnswer, true, true},
      {4, false, kTargetAnswer, true, true},
  };
  HookForm form;
  form.Load();
  HWND target = makeTarget();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.post);
    befores.clear();
    afters.clear();
    Target::seen.clear();
    onProbe(form.hook(), [&](EventArgs& e) {
      e.integer(4) = c.post;
      if (c.setRetcod) e.longValue(5) = 77;
      e.integer(2) = 0x55;  // wp and lp as the handler leaves them go to AfterMsg only
      e.longValue(3) = -123456;
    });
    form.hook().set("SubClassHwnd", target);
    LRESULT result = SendMessage(target, kProbe, 0x1234, 0x7654321);
    EXPECT_EQ(result, c.result);
    ASSERT_EQ(befores.size(), 1u);
    EXPECT_EQ(befores[0].hwindow, static_cast<std::int16_t>(target));
    EXPECT_EQ(befores[0].wp, 0x1234);
    EXPECT_EQ(befores[0].lp, 0x7654321);
    ASSERT_EQ(Target::count(kProbe), c.previousCalled ? 1 : 0);
    if (c.previousCalled) {
      const MSG& got = Target::seen.back();
      EXPECT_EQ(got.wParam, 0x1234);  // as it arrived
      EXPECT_EQ(got.lParam, 0x7654321);
    }
    EXPECT_TRUE(afters.empty());  // AfterMsg comes from the queue, later
    robot::runUntilIdle();
    if (c.afterMsg) {
      ASSERT_EQ(afters.size(), 1u);
      EXPECT_EQ(afters[0].post, c.post);
      EXPECT_EQ(afters[0].wp, 0x55);
      EXPECT_EQ(afters[0].lp, -123456);
    } else {
      EXPECT_TRUE(afters.empty());
    }
    form.hook().set("SubClassHwnd", 0);
  }
  EXPECT_EQ(procOf(target), &Target::proc);
}

TEST_F(SubclassTest, AfterMsgTravelsInASharedBlockThatIsFreedAfterTheEvent) {
  HookForm form;
  form.Load();
  HWND target = makeTarget();
  // A post of 2 lets the message through and also asks for AfterMsg.
  onProbe(form.hook(), [](EventArgs& e) { e.integer(4) = 2; });
  form.hook().set("SubClassHwnd", target);
  // Counted after hooking and before the probe, so the AfterMsg block should make the only
  // difference.
  std::size_t blocks = kernel::GlobalMemory::system().blockCount();
  SendMessage(target, kProbe, 9, 10);
  MSG queued;
  // PM_NOREMOVE leaves the message queued, so the control still handles it and frees the block
  // later.
  ASSERT_TRUE(PeekMessage(&queued, form.hook().hWnd(), UM_AFTERMSG, UM_AFTERMSG, PM_NOREMOVE));
  EXPECT_EQ(queued.lParam, 10);
  HGLOBAL block = queued.wParam;
  EXPECT_EQ(GlobalSize(block), 20u);
  EXPECT_NE(GlobalFlags(block) & GMEM_DDESHARE, 0);
  const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(block));
  // Little-endian post 2, wp 9 and lp 10 in the first 8 bytes; the other 12 are zero because the
  // block is allocated with GMEM_ZEROINIT.
  const std::uint8_t expected[20] = {2, 0, 9, 0, 10, 0, 0, 0};
  EXPECT_EQ(std::memcmp(bytes, expected, 20), 0);
  GlobalUnlock(block);
  robot::runUntilIdle();
  ASSERT_EQ(afters.size(), 1u);
  EXPECT_EQ(kernel::GlobalMemory::system().blockCount(), blocks);
}

TEST_F(SubclassTest, DestroyingTheHookedWindowUnhooksItWithoutAnEvent) {
  HookForm form;
  form.Load();
  HWND target = makeTarget();
  int events = 0;
  form.hook().on("BeforMsg", [&](EventArgs& e) { events += e.integer(1) == WM_DESTROY; });
  form.hook().set("SubClassHwnd", target);
  DestroyWindow(target);
  // SUBCLASSPROC deals with WM_DESTROY before it would raise BeforMsg.
  EXPECT_EQ(events, 0);
  EXPECT_EQ(Target::count(WM_DESTROY), 1);  // the previous procedure still had it
  // Only the row is cleared; the control's instance word keeps the old handle until the next
  // write.
  EXPECT_EQ(form.hook().getNumber("SubClassHwnd"), target);
  // The row no longer names it: hooking another window works.
  HWND other = makeTarget();
  form.hook().set("SubClassHwnd", other);
  EXPECT_NE(procOf(other), &Target::proc);
}

TEST_F(SubclassTest, ADirectChangeToAnotherWindowHooksItAndReadsIt) {
  HookForm form;
  form.Load();
  HWND first = makeTarget(), second = makeTarget();
  // With no decide the handler just records, so post stays 0 and the target answers.
  onProbe(form.hook(), nullptr);
  form.hook().set("SubClassHwnd", first);
  form.hook().set("SubClassHwnd", second);
  // Unhooking the first window zeroes the instance word, so setSubClassHwnd must store the new
  // handle again for this to hold.
  EXPECT_EQ(form.hook().getNumber("SubClassHwnd"), second);
  EXPECT_EQ(procOf(first), &Target::proc);
  EXPECT_EQ(SendMessage(second, kProbe, 0, 0), kTargetAnswer);
  ASSERT_EQ(befores.size(), 1u);
  EXPECT_EQ(befores[0].hwindow, static_cast<std::int16_t>(second));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(SubclassTest, WritingZeroUnhooksSilently) {
  HookForm form;
  form.Load();
  HWND target = makeTarget();
  form.hook().set("SubClassHwnd", target);
  EXPECT_NE(procOf(target), &Target::proc);
  form.hook().set("SubClassHwnd", 0);
  EXPECT_EQ(procOf(target), &Target::proc);
  EXPECT_EQ(form.hook().getNumber("SubClassHwnd"), 0);
  // hook fails for 0 as well, but that must not be reported.
  EXPECT_TRUE(boxes.empty());
}

TEST_F(SubclassTest, AHandleThatIsNoWindowIsRefusedWithItsMessage) {
  HookForm form;
  form.Load();
  answerMessageBox();
  form.hook().set("SubClassHwnd", 0x7777);
  EXPECT_EQ(boxes, (std::vector<std::string>{"サブクラス化できないハンドルです。"}));
  EXPECT_EQ(titles, (std::vector<std::string>{"UVEKSC2.VBX Error"}));
  // The next write has nothing to unhook and hooks its window.
  HWND target = makeTarget();
  // The row still names 0x7777 but has no previous procedure, so unhook leaves that handle alone
  // before the new window is hooked.
  form.hook().set("SubClassHwnd", target);
  EXPECT_NE(procOf(target), &Target::proc);
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(SubclassTest, WritesAtDesignTimeChangeNothing) {
  HookForm form;
  form.Load();
  // Switched on after Load, so the control already has its row and only the write is put to the
  // test.
  forms::Program::system().setDesignMode(true);
  HWND target = makeTarget();
  form.hook().set("SubClassHwnd", target);
  EXPECT_EQ(procOf(target), &Target::proc);
  // The program object is shared, so the mode has to be put back for later tests.
  forms::Program::system().setDesignMode(false);
}

TEST_F(SubclassTest, DestroyingTheControlRestoresTheWindowAndFreesTheRow) {
  // Made outside the block so that it outlives the form and can be examined afterwards.
  HWND target = makeTarget();
  {
    HookForm form;
    form.Load();
    form.hook().set("SubClassHwnd", target);
    // Sends the control through WM_DESTROY, which unhooks the target before the row is freed.
    form.destroyEverything();
  }
  EXPECT_EQ(procOf(target), &Target::proc);
  EXPECT_EQ(SendMessage(target, kProbe, 0, 0), kTargetAnswer);
}

TEST_F(SubclassTest, ASecondControlCannotNameAWindowAlreadyNamed) {
  HookForm form(2);
  form.Load();
  HWND target = makeTarget();
  int first = 0;
  form.hook(0).on("BeforMsg", [&](EventArgs& e) { first += e.integer(1) == static_cast<std::int16_t>(kProbe); });
  // The later row first, then the earlier one: both orders must leave the hook with its holder.
  for (int holder : {1, 0}) {
    SCOPED_TRACE(holder);
    CustomControl& hooked = form.hook(holder);
    // 1 - holder picks the other of the two controls.
    CustomControl& second = form.hook(1 - holder);
    int seen = 0;
    hooked.on("BeforMsg", [&](EventArgs& e) { seen += e.integer(1) == static_cast<std::int16_t>(kProbe); });
    hooked.set("SubClassHwnd", target);
    answerMessageBox();
    second.set("SubClassHwnd", target);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "サブクラス化できないハンドルです。");
    // The refused control names nothing, so a later write of its own cannot disturb the holder's
    // hook.
    EXPECT_EQ(second.getNumber("SubClassHwnd"), 0);
    EXPECT_EQ(SendMessage(target, kProbe, 0, 0), kTargetAnswer);
    EXPECT_EQ(seen, 1);
    hooked.set("SubClassHwnd", 0);
    EXPECT_EQ(procOf(target), &Target::proc);
    // Emptied so that the next round can again expect exactly one box.
    boxes.clear();
    // The handler refers to seen, a local of this round, so it must be gone before the round ends.
    hooked.on("BeforMsg", nullptr);
  }
}

TEST_F(SubclassTest, AMessageSentFromInsideBeforMsgHasItsOwnVariables) {
  HookForm form;
  form.Load();
  HWND target = makeTarget();
  form.hook().on("BeforMsg", [&](EventArgs& e) {
    if (e.integer(1) != static_cast<std::int16_t>(kProbe)) return;
    // wp tells the two messages apart: 1 is the outer probe, 2 the one sent from its handler.
    if (e.integer(2) == 1) {
      EXPECT_EQ(SendMessage(target, kProbe, 2, 0), 5);  // the inner message is swallowed
    } else {
      // -1 swallows the inner probe, which then returns its Retcod of 5 without reaching the
      // target.
      e.integer(4) = -1;
      e.longValue(5) = 5;
    }
  });
  form.hook().set("SubClassHwnd", target);
  // With shared variables the inner -1 and 5 would leak out, and this would return 5 instead of
  // 1234.
  EXPECT_EQ(SendMessage(target, kProbe, 1, 0), kTargetAnswer);  // the outer one left post at 0
}

TEST_F(SubclassTest, SubclassprocForAWindowNoRowNamesReportsAnInternalFaultOnce) {
  // Loading the form brings in the library, which the dlopen below only looks up.
  HookForm form;
  form.Load();
  void* library = dlopen(UVEKSC2_PATH, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr);
  auto proc = reinterpret_cast<WNDPROC>(dlsym(library, "SUBCLASSPROC"));
  dlclose(library);
  // A top-level window is the box's owner: the box disables and deactivates it,
  // and those messages reach the stray procedure while the box is up.
  HWND topLevel = CreateWindow("HookTarget", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
  HWND child = CreateWindow("HookTarget", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, makeTarget(), 0, 0, nullptr);
  for (HWND stray : {child, topLevel}) {
    SCOPED_TRACE(stray == child ? "child" : "top level");
    boxes.clear();
    Target::seen.clear();
    // Installed directly and not through SubClassHwnd, so no row names the window and rowOfTarget
    // returns null.
    SetWindowLong(stray, GWL_WNDPROC, proc);
    answerMessageBox();
    EXPECT_EQ(SendMessage(stray, kProbe, 0, 0), 0);
    // One entry shows that messages arriving while the box is up went to DefWindowProc and opened
    // no second box.
    EXPECT_EQ(boxes, (std::vector<std::string>{"内部障害が発生しました。"}));
    EXPECT_EQ(Target::count(kProbe), 0);
    // Put back at once, since further messages to the stray procedure would each open another box.
    SetWindowLong(stray, GWL_WNDPROC, &Target::proc);
    EXPECT_TRUE(IsWindowEnabled(stray));
  }
}

TEST_F(SubclassTest, The501stInstanceOverAllProgramsIsRefused) {
  // The rows are the library's, whatever form or program the controls are on.
  HookForm first(300), second(200);
  first.Load();
  second.Load();
  for (CustomControl* c : second.hooks) EXPECT_NE(c->hWnd(), 0);
  HookForm third(1);
  // Queued before Load, because the box opens while the control is being created.
  answerMessageBox();
  third.Load();
  EXPECT_EQ(boxes, (std::vector<std::string>{"サブクラス化の個数制限を越えました。"}));
  // The refused creation leaves the control without a window.
  EXPECT_EQ(third.hook().hWnd(), 0);
  // A freed row takes the next one.
  first.destroyEverything();
  HookForm fourth(1);
  fourth.Load();
  EXPECT_NE(fourth.hook().hWnd(), 0);
  // Still the one box from before: the fourth form found a free row.
  EXPECT_EQ(boxes.size(), 1u);
}

}  // namespace
}  // namespace subclass::testing
