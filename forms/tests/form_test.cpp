/*
 * Drives whole forms through the robot's mouse and keyboard and checks the order of their events,
 * their modal loops, placement, dragging, key handling, menus and message boxes. Small form
 * classes wire handlers that log to a vector or counter, and the tests compare these with the
 * expected sequence. What must happen inside a modal loop is queued in steps before the call that
 * starts the loop, because that call does not return until the loop ends. Input is only queued by
 * the robot, so a test pumps the messages before it looks at the result.
 */
#include <string>
#include <vector>

#include "forms/command_button.h"
#include "forms/list_box.h"
#include "forms/program.h"
#include "forms/runtime_error.h"
#include "forms/text_box.h"
#include "forms/threed.h"
#include "forms/tests/forms_fixture.h"
#include "platform/help/help.h"
#include "platform/gdi/bitmap_files.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/input.h"
#include "platform/user/menus/menu.h"

namespace forms::testing {
namespace {

// Shared by the forms of a test, so that the order of events across several forms can be compared
// in one go. FormTest::SetUp empties it.
std::vector<std::string> events;

// A form with one button; its click runs `onClick`.
class ButtonForm : public Form {
 public:
  explicit ButtonForm(std::string name) : Form(name) {
    Caption = name;
    // Sizes are in twips, 15 to a pixel on this screen: the form is 300 by 200 pixels, placed at
    // (100, 100).
    Move(1500, 1500, 4500, 3000);
    cmdGo.Move(300, 300, 1500, 450);
    cmdGo.Caption = "Go";
    // onClick is looked up at the time of the click, so a test may set it after the form is built,
    // and an empty one makes the click do nothing.
    cmdGo.Click = [this] {
      if (onClick) onClick();
    };
  }
  void Form_QueryUnload(std::int16_t& Cancel, std::int16_t UnloadMode) override {
    // The mode tells who asked: 0 when the window got WM_CLOSE, 1 when code called Unload().
    events.push_back(name() + ".QueryUnload " + std::to_string(UnloadMode));
    // Any nonzero Cancel would refuse; -1 is the Basic True. After a refusal here Form_Unload is
    // not called.
    Cancel = refuseQuery ? -1 : 0;
  }
  void Form_Unload(std::int16_t& Cancel) override {
    events.push_back(name() + ".Unload");
    Cancel = refuseUnload ? -1 : 0;
  }
  // Default member initializers run before the constructor body, so cmdGo already refers to a live
  // control when the body places it.
  CommandButton& cmdGo = add<CommandButton>("cmdGo");
  std::function<void()> onClick;
  bool refuseQuery = false;
  bool refuseUnload = false;
};

class FormTest : public FormsTest {
 protected:
  void SetUp() override {
    // The base fixture resets the window system and empties steps, so it has to run before the
    // state of this suite is cleared.
    FormsTest::SetUp();
    events.clear();
    help::reset();
  }
};

// The three steps run at different depths. The click on main opens first, whose loop runs step
// one; that step clicks first's button and so opens second, whose loop runs step two. Closing
// second lets step one finish, and only then does first's loop reach step three, which hides
// first.
TEST_F(FormTest, AModalFormInsideAModalFormTakesTheInputFromTheOthers) {
  ButtonForm main("frmMain"), first("frmFirst"), second("frmSecond");
  main.Show();
  main.onClick = [&] {
    first.Show(vbModal);
    events.push_back("first returned");
  };
  first.onClick = [&] {
    second.Show(vbModal);
    events.push_back("second returned");
  };
  steps.push_back([&] {
    // Inside the first dialog's loop.
    EXPECT_FALSE(IsWindowEnabled(main.hWnd()));
    EXPECT_TRUE(IsWindowEnabled(first.hWnd()));
    EXPECT_TRUE(first.isModal());
    // Does not return until second has closed, so "back in first" is logged after "second
    // returned".
    clickOn(first.cmdGo);
    events.push_back("back in first");
  });
  steps.push_back([&] {
    // Inside the second one, nested.
    EXPECT_FALSE(IsWindowEnabled(main.hWnd()));
    EXPECT_FALSE(IsWindowEnabled(first.hWnd()));
    // A click on a disabled form does nothing.
    clickOn(first.cmdGo);
    SendMessage(second.hWnd(), WM_CLOSE, 0, 0);
  });
  // Hiding a modal form ends its loop just as unloading does, but the form stays loaded.
  steps.push_back([&] { first.Hide(); });
  clickOn(main.cmdGo);
  EXPECT_EQ(events, (std::vector<std::string>{"frmSecond.QueryUnload 0", "frmSecond.Unload", "second returned",
                                              "back in first", "first returned"}));
  EXPECT_TRUE(IsWindowEnabled(main.hWnd()));
  EXPECT_TRUE(first.loaded());
  EXPECT_FALSE(IsWindowVisible(first.hWnd()));
  EXPECT_FALSE(second.loaded());
  try {
    // main is already visible, and a visible form cannot be shown again as modal: error 400.
    main.Show(vbModal);
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), 400);
  }
}

TEST_F(FormTest, AClosingModalFormGivesTheActivationBackToTheWindowActiveBefore) {
  ButtonForm main("frmMain"), view("frmView"), dialog("frmDialog");
  main.Show();
  view.Show();  // loaded later than main: the last window the modal loop disables
  // Makes the window active before the dialog differ from the one loaded last. Without this line
  // view would be active, and the test could not tell which rule picked the window.
  SetActiveWindow(main.hWnd());
  steps.push_back([&] { dialog.Unload(); });
  dialog.Show(vbModal);
  EXPECT_EQ(GetActiveWindow(), main.hWnd());

  // When that window went meanwhile, the latest of the other forms takes the activation.
  ButtonForm other("frmOther");
  other.Show();
  // other was active when the dialog opened, so unloading it inside the loop removes the window
  // that should get the activation back.
  steps.push_back([&] {
    other.Unload();
    dialog.Unload();
  });
  dialog.Show(vbModal);
  EXPECT_EQ(GetActiveWindow(), view.hWnd());
}

TEST_F(FormTest, QueryUnloadAndUnloadMayCancel) {
  ButtonForm form("frmA");
  form.Show();
  form.refuseQuery = true;
  // Refused in QueryUnload, so this attempt and the WM_CLOSE after it leave one event each, with
  // modes 1 and 0.
  EXPECT_FALSE(form.Unload());
  SendMessage(form.hWnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(form.loaded());
  form.refuseQuery = false;
  form.refuseUnload = true;
  // QueryUnload now agrees and Form_Unload refuses: both events are logged, yet the window
  // survives.
  EXPECT_FALSE(form.Unload());
  EXPECT_TRUE(IsWindow(form.hWnd()));
  form.refuseUnload = false;
  EXPECT_TRUE(form.Unload());
  EXPECT_FALSE(form.loaded());
  EXPECT_EQ(events, (std::vector<std::string>{"frmA.QueryUnload 1", "frmA.QueryUnload 0", "frmA.QueryUnload 1",
                                              "frmA.Unload", "frmA.QueryUnload 1", "frmA.Unload"}));
}

TEST_F(FormTest, PlacementAndWindowStateInTwips) {
  ButtonForm form("frmA");
  form.Move(1500, 750, 4500, 3000);
  // Set before the window exists, so Show has to create it minimized and still keep the normal
  // placement for later.
  form.WindowState = vbMinimized;
  form.Show();
  EXPECT_TRUE(IsIconic(form.hWnd()));
  EXPECT_EQ(form.WindowState.get(), vbMinimized);
  form.WindowState = vbNormal;
  RECT r;
  GetWindowRect(form.hWnd(), &r);
  // 1500 / 15 = 100 and 750 / 15 = 50 give the top left corner; adding 4500 / 15 = 300 and 3000 /
  // 15 = 200 gives 400 and 250.
  EXPECT_EQ(r, (RECT{100, 50, 400, 250}));
  EXPECT_EQ(form.Left.get(), 1500);
  form.Top = 1500;
  EXPECT_EQ(form.Top.get(), 1500);
  EXPECT_EQ(form.Height.get(), 3000);
  form.Visible = false;
  EXPECT_FALSE(IsWindowVisible(form.hWnd()));
  EXPECT_FALSE(form.Visible.get());
  form.Visible = true;
  EXPECT_TRUE(form.Visible.get());
}

TEST_F(FormTest, EndLeavesAtOnceWithoutUnloadEvents) {
  ButtonForm form("frmA");
  int result = runProgram({}, [&] {
    form.Show();
    form.onClick = [] { End(); };
    POINT p = centreOf(form.cmdGo);
    // The click is left in the queue without pumping, so End() is called from the message loop of
    // runProgram and has to leave that loop.
    robot::click(p.x, p.y);
  });
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(form.loaded());
  EXPECT_TRUE(events.empty());
}

TEST_F(FormTest, AppPathIsTheProgramsDirectoryOrElseTheTasksCurrentOne) {
  kernel::Tasks::system().start("DEMO");  // in C:\WINDOWS, while task 0 is in the root
  ProgramStart placed;
  placed.path = "C:\\TESSIVO";
  // A path given at the start wins; with the default ProgramStart, Path falls back to the current
  // directory of the running task, not to that of task 0.
  for (const auto& [start, path] : {std::pair{placed, "C:\\TESSIVO"}, std::pair{ProgramStart{}, "C:\\WINDOWS"}}) {
    std::string seen;
    runProgram(start, [&] { seen = App().Path; });
    EXPECT_EQ(seen, path);
  }
}

// Two frames with option buttons: fraA holds the control array optMode with indexes 0 to 2, fraB a
// single option and a check box. Each array element logs its index with the value it was given, so
// a test sees which element was clicked and in what order.
class OptionsForm : public Form {
 public:
  OptionsForm() : Form("frmOptions") {
    Move(0, 0, 6000, 4500);
    fraA.Move(100, 100, 2500, 2000);
    fraB.Move(2800, 100, 2500, 2000);
    for (int i = 0; i < 3; ++i) {
      auto& o = add<SSOption>("optMode", &fraA, i);
      o.Move(100, 300 + i * 450, 2000, 420);
      o.Caption = "Mode " + std::to_string(i);
      o.Click = [this, i](std::int16_t Value) { clicks.push_back({i, Value}); };
    }
    optOther.Move(100, 300, 2000, 420);
    optOther.Caption = "&Other";
    chkFlag.Move(100, 900, 2000, 420);
    chkFlag.Caption = "Flag";
    chkFlag.Click = [this](std::int16_t Value) { flagValues.push_back(Value); };
  }
  // The frames must stay declared before the controls inside them. Members are initialized in
  // declaration order, and optOther and chkFlag are added with &fraB as their container.
  SSFrame& fraA = add<SSFrame>("fraA");
  SSFrame& fraB = add<SSFrame>("fraB");
  SSOption& optOther = add<SSOption>("optOther", &fraB);
  SSCheck& chkFlag = add<SSCheck>("chkFlag", &fraB);
  std::vector<std::pair<int, int>> clicks;
  std::vector<int> flagValues;
  // The cast holds because only SSOption controls are added under this name. The result of
  // control() is dereferenced at once, so i must be an index that was added, 0 to 2.
  SSOption& option(int i) { return static_cast<SSOption&>(*control("optMode", i)); }
};

TEST_F(FormTest, OptionArraysActAsOneChoicePerContainer) {
  OptionsForm form;
  form.Show();
  ASSERT_EQ(form.controlArray("optMode").size(), 3u);
  form.optOther.Value = true;
  form.option(0).Value = true;
  clickOn(form.option(2));
  // Setting Value by code raises Click as the mouse does. Option 0 loses its mark when option 2 is
  // clicked, but gets no Click for that.
  EXPECT_EQ(form.clicks, (std::vector<std::pair<int, int>>{{0, -1}, {2, -1}}));
  EXPECT_FALSE(form.option(0).Value.get());
  EXPECT_TRUE(form.option(2).Value.get());
  EXPECT_TRUE(form.optOther.Value.get());  // another frame keeps its choice
  // The check box passes its new Value with each click, by mouse or by code.
  clickOn(form.chkFlag);
  clickOn(form.chkFlag);
  form.chkFlag.Value = true;
  // On and off by mouse, then on by code; True arrives as -1.
  EXPECT_EQ(form.flagValues, (std::vector<int>{-1, 0, -1}));
}

// Two lists joined by dragging: a press on lstFrom starts the drag, lstTo logs the states it hears
// and swaps the source's drag picture, and a drop adds the source's selected text to lstTo.
// Form_Load fills lstFrom out of order, and Sorted puts a.bmp first.
class ListsForm : public Form {
 public:
  ListsForm() : Form("frmLists") {
    Move(0, 0, 7500, 4500);
    lstFrom.Move(150, 150, 3000, 2400);
    lstTo.Move(3600, 150, 3000, 2400);
    lstFrom.Sorted = true;
    // Every press starts a drag, so even a plain click is a drag that ends where it began.
    lstFrom.MouseDown = [this](std::int16_t, std::int16_t, float, float) { lstFrom.Drag(vbBeginDrag); };
    lstTo.DragOver = [this](Control& source, float, float, std::int16_t state) {
      if (&source == &lstFrom) states.push_back(state);
      // The source borrows a picture while over the target, as the main window's lists do.
      if (state == vbEnter) lstFrom.DragIcon = hand;
      if (state == vbLeave) lstFrom.DragIcon = Picture();
    };
    // The cast to ListBox relies on lstFrom being the only control of this form that starts a
    // drag.
    lstTo.DragDrop = [this](Control& source, float, float) { lstTo.AddItem(static_cast<ListBox&>(source).Text.get()); };
  }
  void Form_Load() override {
    lstFrom.AddItem("b.bmp");
    lstFrom.AddItem("a.bmp");
  }
  ListBox& lstFrom = add<ListBox>("lstFrom");
  ListBox& lstTo = add<ListBox>("lstTo");
  std::vector<int> states;
  Picture hand = Picture::fromIcon(gdi::createIcon(gdi::Surface(32, 32, 0xFF0000), gdi::Surface(32, 32, 0)));
};

TEST_F(FormTest, ADragFromOneListDropsOnTheOther) {
  ListsForm form;
  form.Show();
  EXPECT_EQ(form.lstFrom.List(0), "a.bmp");
  RECT from, to;
  GetWindowRect(form.lstFrom.hWnd(), &from);
  GetWindowRect(form.lstTo.hWnd(), &to);
  // Pressing and releasing on the source drops on the source: nothing is added.
  robot::click(from.left + 20, from.top + 8);
  robot::runUntilIdle();
  EXPECT_EQ(form.lstTo.ListCount.get(), 0);
  EXPECT_EQ(form.lstFrom.Text.get(), "a.bmp");
  robot::advanceClock(2000);  // not a double click
  robot::drag(from.left + 20, from.top + 8, to.left + 30, to.top + 30);
  robot::runUntilIdle();
  ASSERT_EQ(form.lstTo.ListCount.get(), 1);
  EXPECT_EQ(form.lstTo.List(0), "a.bmp");
  ASSERT_GE(form.states.size(), 1u);
  EXPECT_EQ(form.states.front(), vbEnter);
  // A drop ends the drag without a vbLeave, so only vbOver may follow the first state.
  for (std::size_t i = 1; i < form.states.size(); ++i) EXPECT_EQ(form.states[i], vbOver);
  // Over the target and back: the target hears that the drag left, and a drop on the source adds nothing.
  form.states.clear();
  robot::advanceClock(2000);
  // The drag is made by hand and pumped after each move, so the pointer can be checked while the
  // button is still down.
  user::input::mouseMove(from.left + 20, from.top + 8);
  user::input::mouseButton(user::input::Button::Left, true);
  robot::runUntilIdle();
  user::input::mouseMove(to.left + 30, to.top + 30);
  robot::runUntilIdle();
  EXPECT_FALSE(user::currentCursor().isSystem);
  EXPECT_EQ(user::currentCursor().icon, form.hand.handle());
  user::input::mouseMove(from.left + 20, from.top + 30);
  robot::runUntilIdle();
  user::input::mouseButton(user::input::Button::Left, false);
  robot::runUntilIdle();
  EXPECT_EQ(form.lstTo.ListCount.get(), 1);
  ASSERT_FALSE(form.states.empty());
  EXPECT_EQ(form.states.front(), vbEnter);
  EXPECT_EQ(form.states.back(), vbLeave);
}

class EntryForm : public Form {
 public:
  EntryForm() : Form("frmEntry") {
    Move(0, 0, 4500, 3000);
    txtMinutes.Move(150, 150, 1500, 400);
    txtMinutes.MaxLength = 3;
    txtMinutes.TabIndex = 0;
    txtName.Move(150, 700, 1500, 400);
    txtName.TabIndex = 1;
    txtMinutes.KeyPress = [](std::int16_t& KeyAscii) {
      // Setting KeyAscii to 0 discards the key. Code 8 is Backspace, which must pass for the field
      // to be editable. Double-byte characters arrive as negative numbers and fail the first
      // comparison, so they are refused too.
      if (!(KeyAscii >= '0' && KeyAscii <= '9') && KeyAscii != 8) KeyAscii = 0;
    };
    txtName.GotFocus = [this] {
      txtName.SelStart = 0;
      txtName.SelLength = static_cast<int>(txtName.Text.get().size());
    };
  }
  TextBox& txtMinutes = add<TextBox>("txtMinutes");
  TextBox& txtName = add<TextBox>("txtName");
};

TEST_F(FormTest, KeyPressMayDiscardAKeyAndTabFollowsTabIndex) {
  EntryForm form;
  form.Show();
  form.txtMinutes.SetFocus();
  robot::type("1a2.34");
  robot::runUntilIdle();
  EXPECT_EQ(form.txtMinutes.Text.get(), "123");  // letters refused, the fourth digit by MaxLength
  // With KeyPreview the form sees the key first and may discard it for the control.
  form.KeyPreview = true;
  // The form's handler runs before the one of the text box: of "135" the 3 is dropped here, and
  // the digits 1 and 5 then pass the box's own filter.
  form.KeyPress = [](std::int16_t& KeyAscii) {
    if (KeyAscii == '3') KeyAscii = 0;
  };
  form.txtMinutes.Text = "";
  robot::type("135");
  robot::runUntilIdle();
  EXPECT_EQ(form.txtMinutes.Text.get(), "15");
  // A double-byte character arrives as one key press and goes on whole.
  std::vector<int> keys;
  form.KeyPreview = false;
  form.txtName.KeyPress = [&](std::int16_t& KeyAscii) { keys.push_back(KeyAscii); };
  form.txtName.Text = "";
  form.txtName.SetFocus();
  robot::type("表a");
  robot::runUntilIdle();
  // The character is one key with both bytes in it, 0x955C, which is -27300 as a signed 16-bit
  // number.
  EXPECT_EQ(keys, (std::vector<int>{static_cast<std::int16_t>(0x955C), 'a'}));
  EXPECT_EQ(form.txtName.Text.get(), "表a");
  // keys is declared after form and so destroyed before it; a handler left in place would keep a
  // dangling reference.
  form.txtName.KeyPress = {};
  // The focus has to be elsewhere first, or Tab would not bring txtName the GotFocus that selects
  // its text.
  form.txtMinutes.SetFocus();
  form.txtName.Text = "ソフト";
  robot::key("tab");
  robot::runUntilIdle();
  EXPECT_EQ(GetFocus(), form.txtName.hWnd());
  EXPECT_EQ(form.txtName.SelStart.get(), 0);
  // Selection lengths count characters, and ソフト has three.
  EXPECT_EQ(form.txtName.SelLength.get(), 3);
}

class MenuForm : public Form {
 public:
  MenuForm() : Form("frmMenu") {
    Move(0, 0, 4500, 3000);
    // Each row gives name, caption, level, shortcut and help context. A row of level 1 belongs to
    // the level 0 row above it, and the caption "-" makes a separator line.
    setMenus({
        {"mnuFile", "ﾌｧｲﾙ(&F&ﾌ)", 0, "", 5000},
        {"mnuFileOpen", "開く(&O&ﾋ)...", 1, "Ctrl+O", 5001},
        {"mnuFileLine", "-", 1},
        {"mnuFileHidden", "隠す", 1, "", 0, false, true, false},
        {"mnuFileExit", "終了(&X)", 1, "", 5002},
    });
    // Items are looked up by the names in the table, so setMenus has to come first.
    menu("mnuFile").Click = [this] { opened++; };
    menu("mnuFileOpen").Click = [this] { chosen++; };
  }
  int opened = 0;
  int chosen = 0;
};

TEST_F(FormTest, MenusFromATableWithShortcutsAndTheHelpKey) {
  App().HelpFile = "C:\\TESSIVOW.HLP";
  MenuForm form;
  form.Show();
  // The path uses the captions with each & removed. Going through the menu raises Click on mnuFile
  // as it opens and then on the chosen item.
  robot::chooseMenu(form.hWnd(), "ﾌｧｲﾙ(Fﾌ)/開く(Oﾋ)...");
  robot::runUntilIdle();
  EXPECT_EQ(form.opened, 1);
  EXPECT_EQ(form.chosen, 1);
  robot::key("ctrl+o");
  robot::runUntilIdle();
  EXPECT_EQ(form.chosen, 2);
  form.menu("mnuFileOpen").Checked = true;
  EXPECT_EQ(GetMenuState(GetSubMenu(GetMenu(form.hWnd()), 0), 0, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
  // F1 while the first item is highlighted opens its help topic.
  steps.push_back([] { robot::key("f1"); });
  steps.push_back([] {
    HWND box = robot::messageBoxOnTop();
    ASSERT_NE(box, 0);
    EXPECT_EQ(robot::messageBoxText(box), "ヘルプ ファイル c:\\tessivow.hlp が見つかりません。");
    robot::press(box, "OK");
  });
  robot::key("alt+f");
  robot::runUntilIdle();
  ASSERT_EQ(help::calls().size(), 1u);
  EXPECT_EQ(help::calls()[0].command, HELP_CONTEXT);
  EXPECT_EQ(help::calls()[0].context, 5001);
  EXPECT_EQ(help::calls()[0].file, "C:\\TESSIVOW.HLP");
  // F1 asks about the item without choosing it, so the count stays as the shortcut left it.
  EXPECT_EQ(form.chosen, 2);
}

TEST_F(FormTest, MsgBoxIsOwnedByTheActiveFormAndAnswers) {
  App().Title = "Tessivo";
  ButtonForm form("frmA");
  form.Show();
  int answer = 0;
  steps.push_back([&] {
    HWND box = robot::messageBoxOnTop();
    ASSERT_NE(box, 0);
    EXPECT_EQ(robot::messageBoxText(box), "保存しますか？");
    EXPECT_EQ(robot::windowText(box), "Tessivo");
    robot::press(box, "いいえ(N)");  // the box's own loop takes the click
  });
  // Blocks in the loop of the box until the queued step has pressed a button. No title is passed,
  // so the box shows App().Title.
  answer = MsgBox("保存しますか？", vbYesNo + vbQuestion);
  EXPECT_EQ(answer, vbNo);
}

}  // namespace
}  // namespace forms::testing
