// The robot presses the 3D controls pack's check boxes and option buttons by caption ("&" removed),
// as a script's `press` does.
#include <vector>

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

}  // namespace
}  // namespace forms::testing
