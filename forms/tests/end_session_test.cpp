// The end of the session asks every form in load order, whichever window hears of it.
#include <string>
#include <vector>

#include "forms/tests/forms_fixture.h"

namespace forms::testing {
namespace {

// Shared by the forms, so one list shows the order between them; the test clears it before each
// round.
std::vector<std::string> asked;

class AskedForm : public Form {
 public:
  explicit AskedForm(std::string name) : Form(std::move(name)) { Move(0, 0, 3000, 2000); }
  void Form_QueryUnload(std::int16_t& Cancel, std::int16_t UnloadMode) override {
    asked.push_back(name() + " " + std::to_string(UnloadMode) + (Program::system().sessionEnding() ? " ending" : ""));
    Cancel = refuse ? -1 : 0;
  }
  bool refuse = false;
};

using EndSession = FormsTest;

TEST_F(EndSession, EveryFormIsAskedInLoadOrderAndOneMayRefuse) {
  asked.clear();
  AskedForm main("frmMain"), view("frmView");
  main.Show();
  view.Show();  // in front
  main.refuse = true;
  // The message goes to view, yet main was loaded first and is asked first. Its refusal ends the
  // round at once, so view is not asked.
  EXPECT_EQ(SendMessage(view.hWnd(), WM_QUERYENDSESSION, 0, 0), 0);
  EXPECT_EQ(asked, (std::vector<std::string>{"frmMain 2"}));
  EXPECT_TRUE(view.loaded());

  asked.clear();
  main.refuse = false;
  // With no refusal the forms are also unloaded before the answer 1 comes back.
  EXPECT_EQ(SendMessage(view.hWnd(), WM_QUERYENDSESSION, 0, 0), 1);
  EXPECT_EQ(asked, (std::vector<std::string>{"frmMain 2", "frmView 2"}));
  EXPECT_FALSE(main.loaded());
  EXPECT_FALSE(view.loaded());
}

// Without a query before it, the end of the session cannot be refused: a form
// that refuses stops no other from being unloaded, and each is told that
// nobody is there to answer.
TEST_F(EndSession, AnEndThatNoQueryPrecededUnloadsEveryForm) {
  asked.clear();
  AskedForm main("frmMain"), view("frmView");
  main.Show();
  view.Show();
  main.refuse = true;
  EXPECT_EQ(SendMessage(view.hWnd(), WM_ENDSESSION, FALSE, 0), 0);
  EXPECT_TRUE(asked.empty());
  SendMessage(view.hWnd(), WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(asked, (std::vector<std::string>{"frmMain 2 ending", "frmView 2 ending"}));
  EXPECT_FALSE(view.loaded());
  EXPECT_FALSE(Program::system().sessionEnding());
}

}  // namespace
}  // namespace forms::testing
