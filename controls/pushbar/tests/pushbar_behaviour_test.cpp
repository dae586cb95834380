#include <dlfcn.h>

#include <cstring>

#include "controls/pushbar/tests/pushbar_fixture.h"
#include "controls/toolbox/resource_table.h"
#include "forms/runtime_error.h"
#include "platform/user/controls/button.h"

namespace pushbar::testing {
namespace {

using forms::ControlHost;

// The result is used unchecked, so the class has to be registered already; the tests load a form
// first.
const MODEL& modelOf(const char* cls) { return *ControlHost::system().findModel(cls)->model; }

TEST_F(PushBarTest, BothModelsAsTheHostRegistersThem) {
  ToolForm form;
  form.Load();
  for (const char* cls : {"UVEKPushBar", "UVEKOptionBar"}) {
    SCOPED_TRACE(cls);
    const MODEL& m = modelOf(cls);
    EXPECT_EQ(m.usVersion, 0x0200);
    EXPECT_EQ(m.fl, 0x06u);
    EXPECT_EQ(m.fsClassStyle, 3);
    EXPECT_EQ(m.flWndStyle, 0x0Bu);
    EXPECT_EQ(m.cbCtlExtra, 26);
    EXPECT_EQ(m.idBmpPalette, 8000);
    EXPECT_STREQ(m.npszParentClassName, "Button");
    EXPECT_EQ(m.nDefProp, 11);
    EXPECT_EQ(m.nDefEvent, 0);
    EXPECT_EQ(m.nValueProp, 11);
    const LISTENTRY standard[] = {0xFFFF, 0xFFFE, 0xFFEB, 0xFFFC, 0xFFFA, 0xFFF9, 0xFFF8, 0xFFF7,
                                  0xFFF6, 0xFFF5, 0xFFF4, 0xFFF3, 0xFFF2, 0xFFED, 0xFFF1, 0xFFF0,
                                  0xFFEF, 0xFFEE, 0xFFEA, 0xFFE9, 0xFFEC, 0xFFE7, 0xFFE6};
    for (int i = 0; i < 23; ++i) EXPECT_EQ(m.npproplist[i], standard[i]) << i;
    EXPECT_EQ(m.npproplist[25], 0xFFFDu);
    EXPECT_EQ(m.npproplist[26], 0xFFE0u);
    EXPECT_EQ(m.npproplist[37], 0u);
    const LISTENTRY events[] = {0xFFFD, 0xFFFC, 0xFFFB, 0xFFFA, 0xFFF9, 0xFFF8, 0xFFF7, 0xFFF5, 0};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(m.npeventlist[i + 1], events[i]) << i;
    const auto& click = *reinterpret_cast<const EVENTINFO*>(m.npeventlist[0]);
    EXPECT_STREQ(click.npszName, "Click");
    EXPECT_EQ(click.cParms, 1);
    EXPECT_EQ(click.cwParms, 2);
    EXPECT_EQ(click.npParmTypes[0], ET_SD);
    EXPECT_STREQ(click.npszParmProf, "ButtonCaption as String");
    EXPECT_EQ(click.fl, 0u);
  }
  EXPECT_STREQ(modelOf("UVEKPushBar").npszDefCtlName, "PicCommand");
  EXPECT_STREQ(modelOf("UVEKOptionBar").npszDefCtlName, "PicOption");

  struct Record {
    int index;
    const char* name;
    DWORD flags;
    int pushOffset, optionOffset;
  };
  const Record records[] = {
      {23, "PictureUp", 0x1A20C, 0, 0}, {24, "PictureDown", 0x1A20C, 2, 2},  {27, "PictureEnabled", 0x1A20C, 4, 4},
      {28, "Stretch", 0x12404, 8, 8},   {29, "EnabledPic", 0x12404, 10, 10}, {30, "DrawFocus", 0x12404, 12, 12},
  };
  const Record pushTail[] = {{31, "DelayFast", 0x12402, 14, 0}, {32, "Delay", 0x12402, 16, 0},
                             {33, "ParActive", 0x12404, 18, 0}, {34, "PopX", 0x12402, 20, 0},
                             {35, "PopY", 0x12402, 22, 0},      {36, "Value", 0x12404, 24, 0}};
  const Record optionTail[] = {{31, "Value", 0x12404, 0, 14}, {32, "DelayFast", 0x12402, 0, 16},
                               {33, "Delay", 0x12402, 0, 18}, {34, "ParActive", 0x12404, 0, 20},
                               {35, "PopX", 0x12402, 0, 22},  {36, "PopY", 0x12402, 0, 24}};
  auto check = [](const MODEL& m, const Record& r, int offset) {
    const auto& p = *reinterpret_cast<const PROPINFO*>(m.npproplist[r.index]);
    EXPECT_STREQ(p.npszName, r.name) << r.index;
    EXPECT_EQ(p.fl, r.flags) << r.name;
    EXPECT_EQ(p.offsetData, offset) << r.name;
    EXPECT_EQ(p.dataDefault, 0) << r.name;
    EXPECT_EQ(p.npszEnumList, nullptr) << r.name;
  };
  for (const Record& r : records) {
    check(modelOf("UVEKPushBar"), r, r.pushOffset);
    check(modelOf("UVEKOptionBar"), r, r.optionOffset);
  }
  for (const Record& r : pushTail) check(modelOf("UVEKPushBar"), r, r.pushOffset);
  for (const Record& r : optionTail) check(modelOf("UVEKOptionBar"), r, r.optionOffset);
}

TEST_F(PushBarTest, EachLibraryHoldsItsOwnToolboxPictures) {
  ToolForm form;
  form.Load();
  std::vector<std::vector<BYTE>> raised;
  for (const char* path : {UVEKCMD_PATH, UVEKOPT_PATH}) {
    // RTLD_NOLOAD only finds a library that is already in memory, which is why the form is loaded
    // first; otherwise the handle is null.
    void* library = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    auto table = reinterpret_cast<PFN_RESOURCETABLE>(dlsym(library, "RESOURCETABLE"));
    // This gives back just the reference taken above. The host still has the library loaded, so
    // the function found in it can be called afterwards.
    dlclose(library);
    ASSERT_NE(table, nullptr);
    const RESOURCEENTRY* t = table();
    EXPECT_EQ(t[0].id, 8000);
    EXPECT_EQ(t[1].id, 8001);
    EXPECT_EQ(t[2].id, 8003);
    EXPECT_EQ(t[3].id, 8006);
    // An entry of type 0 closes the table after the four bitmaps.
    EXPECT_EQ(t[4].type, 0);
    raised.emplace_back(t[0].bytes, t[0].bytes + t[0].size);
  }
  EXPECT_NE(raised[0], raised[1]);  // one panel and three
}

// The form is loaded but not shown, so these values come from the control's creation and not from
// painting or input.
TEST_F(PushBarTest, ANewControlIsPaleYellowAndDrawsItsFocus) {
  ToolForm form;
  form.Load();
  for (CustomControl* c : {&form.cmdOpen, &form.optLeft}) {
    EXPECT_EQ(c->getNumber("BackColor"), 0x00C0FFFF);
    EXPECT_NE(c->getNumber("DrawFocus"), 0);
    EXPECT_EQ(c->getNumber("Stretch"), 0);
    EXPECT_EQ(c->getNumber("Value"), 0);
    EXPECT_EQ(c->getNumber("Delay"), 0);
  }
}

// A push bar's click does not go through Value, so exactly one Click is expected.
TEST_F(PushBarTest, AClickOnAPushBarRaisesClickOnceWithTheCaption) {
  ToolForm form;
  recordClicks(form.cmdOpen);
  form.Show();
  clickOn(form.cmdOpen);
  EXPECT_EQ(clicks[&form.cmdOpen], (std::vector<std::string>{"開く"}));
}

TEST_F(PushBarTest, AClickOnAnOptionBarRaisesClickTwiceAndResetsOnlyItsGroup) {
  ToolForm form;
  for (CustomControl* c : {&form.optLeft, &form.optRight, &form.optOutside, &form.cmdInFrame}) recordClicks(*c);
  form.Show();
  // Both setters raise Click themselves, so the map is emptied before the click under test.
  form.optRight.set("Value", -1);
  form.optOutside.set("Value", -1);
  clicks.clear();

  clickOn(form.optLeft);
  // The first Click comes from Value being set to true, the second from the click itself.
  EXPECT_EQ(clicks[&form.optLeft], (std::vector<std::string>{"左", "左"}));
  EXPECT_NE(form.optLeft.getNumber("Value"), 0);
  // Setting a neighbour to 0 raises no Click, as the empty list for optRight confirms further
  // down.
  EXPECT_EQ(form.optRight.getNumber("Value"), 0);
  // Another container and another class are left alone: no Value change, no Click.
  EXPECT_EQ(form.optOutside.getNumber("Value"), 255);
  EXPECT_TRUE(clicks[&form.optRight].empty());
  EXPECT_TRUE(clicks[&form.optOutside].empty());
  EXPECT_TRUE(clicks[&form.cmdInFrame].empty());
}

TEST_F(PushBarTest, ValueSetFromTheProgram) {
  ToolForm form;
  for (CustomControl* c : {&form.optLeft, &form.optRight, &form.cmdOpen}) recordClicks(*c);
  form.Show();
  form.optLeft.set("Value", -1);
  EXPECT_EQ(clicks[&form.optLeft].size(), 1u);
  EXPECT_EQ(form.optLeft.getNumber("Value"), 255);  // the low 8 bits

  // True resets the others and raises Click; false, or low 8 bits 0, stores 0 and raises nothing.
  form.optRight.set("Value", 1);
  EXPECT_EQ(clicks[&form.optRight].size(), 1u);
  EXPECT_EQ(form.optLeft.getNumber("Value"), 0);
  // 0x100 is not zero, but its low 8 bits are, so it clears the Value of 1 set before. The count
  // of Clicks stays at 1 through this and the next assignment.
  form.optRight.set("Value", 0x100);
  EXPECT_EQ(form.optRight.getNumber("Value"), 0);
  form.optRight.set("Value", 0);
  EXPECT_EQ(clicks[&form.optRight].size(), 1u);

  // A push bar raises Click for true and false alike and stores nothing.
  form.cmdOpen.set("Value", -1);
  form.cmdOpen.set("Value", 0);
  EXPECT_EQ(clicks[&form.cmdOpen], (std::vector<std::string>{"開く", "開く"}));
  EXPECT_EQ(form.cmdOpen.getNumber("Value"), 0);
}

TEST_F(PushBarTest, AMetafileIsRefusedWith380AndABitmapOrIconAccepted) {
  ToolForm form;
  form.Show();
  // The number need not be a real metafile, since checkPicture decides by the picture's type.
  forms::Picture metafile = forms::Picture::fromMetafile(0x1234);
  forms::Picture bitmap = framedBitmap(8, 8, 0xFF0000, 0);
  forms::Picture icon = forms::Picture::fromIcon(gdi::createIcon(gdi::Surface(32, 32, 0xFF), gdi::Surface(32, 32, 0)));
  for (const char* property : {"PictureUp", "PictureDown", "PictureEnabled"}) {
    SCOPED_TRACE(property);
    // Stays 0 when nothing is thrown, so an accepted metafile fails the comparison with 380.
    int error = 0;
    try {
      form.cmdOpen.set(property, metafile);
    } catch (const forms::RuntimeError& e) {
      error = e.number();
    }
    EXPECT_EQ(error, 380);
    EXPECT_FALSE(form.cmdOpen.getPicture(property));
    // Empties the update region first, so the one found below can only come from setting the
    // bitmap.
    ValidateRect(form.cmdOpen.hWnd(), nullptr);
    form.cmdOpen.set(property, bitmap);
    EXPECT_TRUE(form.cmdOpen.getPicture(property) == bitmap);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(form.cmdOpen.hWnd(), &update, FALSE));  // repainted
    // The icon goes to an option bar, so the second library's check is exercised too.
    form.optLeft.set(property, icon);
    EXPECT_TRUE(form.optLeft.getPicture(property) == icon);
  }
}

TEST_F(PushBarTest, KeepsTheHostsFontAndReleasesItsPicturesWithItsWindow) {
  ToolForm form;
  form.Show();
  CustomControl& c = form.cmdOpen;
  // The instance data's first words: PictureUp, PictureDown, PictureEnabled, the font.
  const auto* words = static_cast<const WORD*>(c.instanceData());
  // The font is the fourth word, at offset 6, after the three picture handles.
  EXPECT_NE(words[3], 0);
  EXPECT_EQ(SendMessage(c.hWnd(), WM_GETFONT, 0, 0), words[3]);

  forms::Picture up = framedBitmap(8, 8, 0xFF0000, 0), down = framedBitmap(8, 8, 0xFF, 0),
                 enabled = framedBitmap(8, 8, 0xFF00, 0);
  c.set("PictureUp", up);
  c.set("PictureDown", down);
  c.set("PictureEnabled", enabled);
  // The handles are copied out because the instance data goes away with the window, while the
  // counts are checked afterwards.
  const HPIC held[] = {words[0], words[1], words[2]};
  for (HPIC h : held) EXPECT_EQ(ControlHost::system().holds(h), 1);
  // WM_DESTROY is where the control frees its three pictures, which takes each count from 1 to 0.
  c.destroyWindow();
  for (HPIC h : held) EXPECT_EQ(ControlHost::system().holds(h), 0);
}

TEST_F(PushBarTest, LongCaptionsAreCutWithoutSplittingACharacter) {
  struct Case {
    std::string caption;
    std::size_t stored, clicked;
  };
  // Every character is two bytes, 300 in all, and the second byte equals a backslash, so a cut in
  // the middle of one would leave a stray lead byte.
  std::string kanji;
  for (int i = 0; i < 150; ++i) kanji += "表";  // 0x95 0x5C each
  // Limits of 255 and 199 bytes fall inside a character when all are two bytes wide, giving 127
  // characters or 254 bytes, and 99 or 198. One "a" in front shifts the boundaries, so 1 + 254 and
  // 1 + 198 use the limits in full.
  const Case cases[] = {{std::string(300, 'a'), 255, 199}, {kanji, 254, 198}, {"a" + kanji, 255, 199}};
  ToolForm form;
  recordClicks(form.cmdOpen);
  form.Show();
  for (const Case& c : cases) {
    form.cmdOpen.Caption = c.caption;
    std::string stored = form.cmdOpen.getText("Caption");
    EXPECT_EQ(stored, c.caption.substr(0, c.stored));
    // The map is emptied for each case, so exactly one entry belongs to the click that follows.
    clicks.clear();
    clickOn(form.cmdOpen);
    ASSERT_EQ(clicks[&form.cmdOpen].size(), 1u);
    EXPECT_EQ(clicks[&form.cmdOpen][0], c.caption.substr(0, c.clicked));
  }
}

TEST_F(PushBarTest, OnlyBnClickedAndTheAccessKeyClick) {
  ToolForm form;
  recordClicks(form.cmdOpen);
  // The &O in the caption is what makes alt+o reach this control at the end of the test.
  form.cmdOpen.Caption = "開く(&O)";
  form.Show();
  HWND button = form.cmdOpen.hWnd();
  // The codes are sent to the parent, as a real button does, and the host passes them back to the
  // control. Only the code differs from the BN_CLICKED message sent next.
  for (WORD code : {BN_HILITE, BN_UNHILITE, BN_DOUBLECLICKED})
    SendMessage(GetParent(button), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(button)), MAKELPARAM(button, code));
  EXPECT_TRUE(clicks[&form.cmdOpen].empty());
  SendMessage(GetParent(button), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(button)), MAKELPARAM(button, BN_CLICKED));
  EXPECT_EQ(clicks[&form.cmdOpen].size(), 1u);
  // The access key arrives as VBM_MNEMONIC, not as a button notification, and adds one more Click.
  robot::key("alt+o");
  robot::runUntilIdle();
  EXPECT_EQ(clicks[&form.cmdOpen].size(), 2u);
}

}  // namespace
}  // namespace pushbar::testing
