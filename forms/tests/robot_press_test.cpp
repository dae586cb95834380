// The robot presses the 3D controls pack's check boxes and option buttons by caption ("&" removed),
// as a script's `press` does.
#include <vector>

#include "forms/command_button.h"
#include "forms/program.h"
#include "forms/threed.h"
#include "forms/tests/forms_fixture.h"

namespace forms::testing {
namespace {

class ChoicesForm : public Form {
 public:
  ChoicesForm() : Form("frmChoices") {
    Move(0, 0, 4500, 3000);
    chkFlag.Move(150, 150, 3000, 420);
    chkFlag.Caption = "手前に表示(&A)";
    chkFlag.Click = [this](std::int16_t Value) { flagValues.push_back(Value); };
    optTile.Move(150, 750, 3000, 420);
    optTile.Caption = "並べる(&T)";
  }
  SSCheck& chkFlag = add<SSCheck>("chkFlag");
  SSOption& optTile = add<SSOption>("optTile");
  std::vector<int> flagValues;
};

using RobotPress = FormsTest;

TEST_F(RobotPress, FindsThreeDCheckBoxesAndOptionButtonsByCaption) {
  ChoicesForm form;
  form.Show();
  robot::press(form.hWnd(), "手前に表示(A)");
  robot::press(form.hWnd(), "並べる(T)");
  robot::runUntilIdle();
  EXPECT_EQ(form.flagValues, (std::vector<int>{-1}));
  EXPECT_TRUE(form.optTile.Value.get());
  EXPECT_THROW(robot::press(form.hWnd(), "ない"), robot::Failure);
}

class CloseForm : public Form {
 public:
  CloseForm() : Form("frmClose") {
    Move(0, 0, 4500, 3000);
    cmdClose.Move(150, 150, 1500, 450);
    cmdClose.Caption = "閉じる";
    cmdClose.Click = [this] { Unload(); };
  }
  CommandButton& cmdClose = add<CommandButton>("cmdClose");
};

// A step that presses and then pumps the queue itself, as a script step does:
// the waiting loops must still see that their window has gone.
TEST_F(RobotPress, APressFollowedByRunUntilIdleEndsTheModalLoopsItCloses) {
  bool waitedAgain = false;
  steps.push_back([] {
    robot::press(robot::messageBoxOnTop(), "OK");
    robot::runUntilIdle();
  });
  steps.push_back([&] { waitedAgain = true; });
  EXPECT_EQ(MsgBox("保存しました", vbOKOnly, "Tessivo"), vbOK);
  EXPECT_FALSE(waitedAgain);
  EXPECT_EQ(robot::messageBoxOnTop(), 0);

  CloseForm form;
  steps.clear();
  steps.push_back([&] {
    robot::press(form.hWnd(), "閉じる");
    robot::runUntilIdle();
  });
  steps.push_back([&] { waitedAgain = true; });
  form.Show(vbModal);
  EXPECT_FALSE(form.loaded());
  EXPECT_FALSE(waitedAgain);
  steps.clear();
}

}  // namespace
}  // namespace forms::testing
