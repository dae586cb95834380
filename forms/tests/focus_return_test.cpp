// A form activated again gives the focus back to the control that had it.
#include "forms/command_button.h"
#include "forms/tests/forms_fixture.h"

namespace forms::testing {
namespace {

class TwoButtons : public Form {
 public:
  explicit TwoButtons(std::string name) : Form(std::move(name)) {
    Move(1500, 1500, 4500, 3000);
    cmdFirst.Move(300, 300, 1500, 450);
    cmdFirst.Caption = "First";
    cmdBrowse.Move(300, 900, 1500, 450);
    cmdBrowse.Caption = "参照";
  }
  // Default member initializers run before the constructor body, so both buttons exist when the
  // body places them.
  CommandButton& cmdFirst = add<CommandButton>("cmdFirst");
  CommandButton& cmdBrowse = add<CommandButton>("cmdBrowse");
};

using FocusReturn = FormsTest;

TEST_F(FocusReturn, AfterAModalFormTheFocusIsBackOnTheControlThatOpenedIt) {
  TwoButtons settings("frmSettings"), browse("frmBrowse");
  settings.Show();
  settings.cmdBrowse.Click = [&] { browse.Show(vbModal); };
  // Queued beforehand because browse.Show does not return until the form is hidden; its modal loop
  // runs this step when it goes idle.
  steps.push_back([&] {
    EXPECT_TRUE(IsChild(browse.hWnd(), GetFocus()));
    // Hiding ends the modal loop, and the click handler then returns.
    browse.Hide();
  });
  clickOn(settings.cmdBrowse);
  robot::runUntilIdle();
  EXPECT_EQ(GetFocus(), settings.cmdBrowse.hWnd());
}

}  // namespace
}  // namespace forms::testing
