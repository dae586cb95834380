#include <cstring>

#include "forms/custom/custom_control.h"
#include "forms/list_box.h"
#include "forms/picture_box.h"
#include "forms/runtime_error.h"
#include "forms/tests/forms_fixture.h"
#include "platform/gdi/bitmap_files.h"

namespace forms::testing {
namespace {

// The probe library's instance data (see tests/testctl).
#pragma pack(push, 2)
struct ProbeData {
  std::int16_t level, shown;
  std::int32_t count;
  HPIC picture;
  std::int16_t echo, hooked, siblings, setMessages, draws, hookedWrites;
};
#pragma pack(pop)

class ProbeForm : public Form {
 public:
  ProbeForm() : Form("frmProbe") {
    Move(0, 0, 6000, 4500);
    box.Move(0, 0, 3000, 2000);
    a.ClassName = b.ClassName = c.ClassName = "HostProbe";
    a.Move(100, 100, 900, 450);
    b.Move(1100, 100, 900, 450);
    list.Move(100, 700, 900, 900);
    c.Move(3100, 100, 900, 450);
    a.Caption = "Alpha";
  }
  PictureBox& box = add<PictureBox>("picBox");
  CustomControl& a = add<CustomControl>("prbA", &box);
  CustomControl& b = add<CustomControl>("prbB", &box);
  ListBox& list = add<ListBox>("lstOther", &box);
  CustomControl& c = add<CustomControl>("prbC");
};

class ControlHostTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    ControlHost::system().setLibraryFile("TESTCTL", TESTCTL_PATH);
    ControlHost::system().setProgramLibraries({"TESTCTL"});
  }
  static ProbeData& data(CustomControl& c) { return *static_cast<ProbeData*>(c.instanceData()); }
  static int errorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const RuntimeError& e) {
      lastError = e.text();
      return e.number();
    }
    return 0;
  }
  static inline std::string lastError;
  static Picture bitmap() { return Picture::fromBitmap(gdi::createBitmap(gdi::Surface(4, 4, 0xFF0000))); }
};

TEST_F(ControlHostTest, RegistersTheModelAndMakesItsWindowsOverTheParentClass) {
  ProbeForm form;
  form.Show();
  const RegisteredModel* model = ControlHost::system().findModel("hostprobe");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->windowClass, "ThunderHostProbe");
  char cls[64] = {};
  GetClassName(form.a.hWnd(), cls, sizeof cls);
  EXPECT_STREQ(cls, "ThunderHostProbe");
  // The parent class does the button's work: a click comes back as VBN_COMMAND and raises Changed.
  int raised = 0;
  form.a.on("Changed", [&](EventArgs&) { ++raised; });
  clickOn(form.a);
  EXPECT_EQ(raised, 1);
  EXPECT_GT(data(form.a).draws, 0);  // the parent's WM_DRAWITEM came as VBN_DRAWITEM
  EXPECT_EQ(form.a.getText("Caption"), "Alpha");
  EXPECT_EQ(form.a.getNumber("hWnd"), form.a.hWnd());
}

TEST_F(ControlHostTest, StoresPropertiesByTheirFlags) {
  ProbeForm form;
  form.Load();
  CustomControl& p = form.a;
  // Host writes and reads the data; the default applies at creation.
  EXPECT_EQ(p.getNumber("Level"), 7);
  p.set("Level", 42);
  EXPECT_EQ(data(p).level, 42);
  // Checked first: a refused value is error 380 and changes nothing.
  EXPECT_EQ(errorOf([&] { p.set("Level", 150); }), 380);
  EXPECT_EQ(lastError, "プロパティの値が不正です。");
  EXPECT_EQ(p.getNumber("Level"), 42);
  // Set message after the host stored the value: the control's own low 8 bits win.
  p.set("Shown", -1);
  EXPECT_EQ(data(p).setMessages, 1);
  EXPECT_EQ(p.getNumber("Shown"), 255);
  p.set("Shown", 256);
  EXPECT_EQ(p.getNumber("Shown"), 0);
  // A 32-bit value.
  p.set("Count", 100000);
  EXPECT_EQ(data(p).count, 100000);
  EXPECT_EQ(p.getNumber("Count"), 100000);
  // Neither stored nor read by the host: the control keeps it and answers VBM_GETPROPERTY.
  p.set("Echo", 12);
  EXPECT_EQ(data(p).echo, 12);
  data(p).echo = 13;
  EXPECT_EQ(p.getNumber("Echo"), 13);
  // Standard properties through the host.
  p.set("BackColor", static_cast<std::int32_t>(RGB(1, 2, 3)));
  EXPECT_EQ(p.BackColor.get(), RGB(1, 2, 3));
  EXPECT_EQ(errorOf([&] { p.set("NoSuchProperty", 1); }), 380);
  // Hidden properties are left out of the design-time list; saved ones carry their values.
  EXPECT_EQ(p.designProperties(), (std::vector<std::string>{"Level", "Shown", "Picture", "Echo"}));
  auto saved = p.savedProperties();
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[0], (std::pair<std::string, std::string>{"Level", "42"}));
}

TEST_F(ControlHostTest, PicturesAreCheckedHeldAndReleased) {
  ProbeForm form;
  form.Load();
  Picture pic = bitmap();
  form.a.set("Picture", pic);
  HPIC hpic = data(form.a).picture;
  ASSERT_NE(hpic, 0);
  EXPECT_EQ(ControlHost::system().holds(hpic), 1);
  EXPECT_EQ(form.a.getPicture("Picture"), pic);
  PIC record;
  EXPECT_EQ(VBGetPic(hpic, &record), hpic);
  EXPECT_EQ(record.picType, PICTYPE_BITMAP);
  EXPECT_EQ(record.handle, pic.handle());
  // A metafile is refused and the old picture stays.
  EXPECT_EQ(errorOf([&] { form.a.set("Picture", Picture::fromMetafile(77)); }), 380);
  EXPECT_EQ(data(form.a).picture, hpic);
  // Two controls share the picture; each destroy releases its hold.
  form.b.set("Picture", pic);
  EXPECT_EQ(ControlHost::system().holds(hpic), 2);
  form.Unload();
  EXPECT_EQ(ControlHost::system().holds(hpic), 0);
}

TEST_F(ControlHostTest, EventParametersAreWrittenBackByReference) {
  ProbeForm form;
  form.Show();
  form.a.set("Level", 5);
  form.a.set("Count", 70000);
  std::int16_t amount = 0;
  std::int32_t total = 0;
  std::string note;
  form.a.on("Changed", [&](EventArgs& e) {
    ASSERT_EQ(e.count(), 3);
    amount = e.integer(0);
    total = e.longValue(1);
    note = e.text(2);
    e.integer(0) = 9;
    e.longValue(1) = -2;
  });
  // The access key of a model with mnemonics arrives as VBM_MNEMONIC.
  form.a.Caption = "&Alpha";
  form.a.SetFocus();
  robot::key("alt+a");
  robot::runUntilIdle();
  EXPECT_EQ(amount, 5);
  EXPECT_EQ(total, 70000);
  EXPECT_EQ(note, "&Alpha");
  EXPECT_EQ(form.a.getNumber("Level"), 9);
  EXPECT_EQ(form.a.getNumber("Count"), -2);
}

TEST_F(ControlHostTest, EnumeratesTheControlsOfTheSameContainer) {
  ProbeForm form;
  form.Load();
  for (CustomControl* p : {&form.a, &form.b, &form.c}) p->set("Shown", 1);
  form.a.set("Scan", 1);
  // a, b and the list box share the picture box; c is on the form.
  EXPECT_EQ(data(form.a).siblings, 3);
  EXPECT_EQ(form.a.getNumber("Shown"), 1);
  EXPECT_EQ(form.b.getNumber("Shown"), 0);
  EXPECT_EQ(form.c.getNumber("Shown"), 1);
  HCTL first = VBGetControl(form.b.hctl(), GC_FIRSTSAMEFORM);
  EXPECT_EQ(first, form.a.hctl());
  HCTL third = VBGetControl(VBGetControl(first, GC_NEXTSAMEFORM), GC_NEXTSAMEFORM);
  EXPECT_EQ(VBGetControlHwnd(third), form.list.hWnd());
  EXPECT_EQ(VBGetControl(third, GC_NEXTSAMEFORM), 0u);
}

TEST_F(ControlHostTest, DesignTimeRaisesNoEventsAndControlsIgnoreWhatTheySay) {
  Program::system().setDesignMode(true);
  ProbeForm form;
  form.Show();
  EXPECT_EQ(VBGetMode(), MODE_DESIGN);
  int raised = 0;
  form.a.on("Changed", [&](EventArgs&) { ++raised; });
  clickOn(form.a);
  EXPECT_EQ(raised, 0);
  form.a.set("Hooked", 5);
  EXPECT_EQ(form.a.getNumber("Hooked"), 5);
  EXPECT_EQ(data(form.a).hookedWrites, 0);
  form.Unload();

  Program::system().setDesignMode(false);
  ProbeForm running;
  running.Show();
  EXPECT_EQ(VBGetMode(), MODE_RUN);
  running.a.set("Hooked", 5);
  EXPECT_EQ(data(running.a).hookedWrites, 1);
}

TEST_F(ControlHostTest, HostStringsCaptureAndMessagesSentToAControl) {
  HLSTR h = VBCreateHlstr("abcdef", 3);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(*ControlHost::system().string(h), "abc");
  VBDestroyHlstr(h);
  EXPECT_EQ(ControlHost::system().string(h), nullptr);

  ProbeForm form;
  form.Show();
  VBSetCapture(form.b.hctl());
  EXPECT_EQ(GetCapture(), form.b.hWnd());
  ReleaseCapture();
  data(form.b).echo = 21;
  std::int32_t place = 0;
  EXPECT_EQ(VBSendControlMsg(form.b.hctl(), VBM_GETPROPERTY, 15, reinterpret_cast<LPARAM>(&place)), 0);
  EXPECT_EQ(place, 21);
  EXPECT_EQ(VBDerefControl(ControlHost::system().handleOf(form.list)), nullptr);  // a list box has no instance data
}

TEST_F(ControlHostTest, AMissingLibraryOrClassFailsTheLoadWithItsName) {
  ControlHost::system().setProgramLibraries({"NOSUCHLIB"});
  Form form("frmMissing");
  auto& missing = form.add<CustomControl>("ctlMissing");
  missing.ClassName = "Absent";
  try {
    form.Load();
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_NE(e.text().find("NOSUCHLIB"), std::string::npos);
  }
  EXPECT_FALSE(form.loaded());
}

}  // namespace
}  // namespace forms::testing
