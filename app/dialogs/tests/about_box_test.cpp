// The About box: the product's texts and the system's figures when it opened.
#include <string>

#include "app/dialogs/tests/dialogs_fixture.h"

namespace app::testing {
namespace {

class AboutBox : public DialogsTest {};

TEST(FreeMemoryText, KilobytesRoundedHalfToEvenWithThousandsSeparators) {
  // The count is divided by 1024 and halves go to the even neighbour: 1536 is 1.5 and gives 2,
  // 2560 is 2.5 and also gives 2, 3584 is 3.5 and gives 4. A result of zero shows no digit at all,
  // which is why 512 (0.5, rounded to 0) leaves only the unit.
  const std::pair<std::uint32_t, const char*> cases[] = {
      {0, " KB 使用可能"},
      {511, " KB 使用可能"},
      {512, " KB 使用可能"},
      {1536, "2 KB 使用可能"},
      {2560, "2 KB 使用可能"},
      {3584, "4 KB 使用可能"},
      {1024 * 1234, "1,234 KB 使用可能"},
      {0xFFFFFFFFu, "4,194,304 KB 使用可能"},
  };
  for (const auto& [bytes, shown] : cases) EXPECT_EQ(FreeMemoryText(bytes), shown) << bytes;
}

TEST_F(AboutBox, ShowsTheProductAndTheSystemAsItWasWhenOpened) {
  AppSettings.AboutAppVersion = "Ver 1.05";
  kernel::SystemInfo::system().setMode(kernel::WindowsMode::Standard);
  kernel::SystemInfo::system().setFreeSpace(1536);
  // Queued before ShowAboutBox, which does not return until the box closes; the checks run from
  // inside its modal loop.
  then([] {
    FrmAbout& a = frmAbout();
    EXPECT_EQ(robot::windowText(a.hWnd()), "Tessivo のバージョン情報");
    EXPECT_EQ(a.lblAppname.Caption.get(), "Tessivo");
    EXPECT_EQ(a.lblAppVersion.Caption.get(), "Ver 1.05");
    EXPECT_EQ(a.lblCopyright.Caption.get(), CopyrightNotice);
    EXPECT_EQ(a.lblModeField.Caption.get(), "スタンダード モード");
    EXPECT_EQ(a.lblMemoryField.Caption.get(), "2 KB 使用可能");
    std::string resources = a.lblResourcesField.Caption;
    EXPECT_TRUE(resources.ends_with("% 使用可能"));
    EXPECT_EQ(resources, std::to_string(GetFreeSystemResources(0)) + "% 使用可能");
    // Read once, when loaded.
    kernel::SystemInfo::system().setFreeSpace(0);
    // Lets pending messages run after the free space drops to 0, so a label that followed the
    // system would have changed by now.
    robot::runUntilIdle();
    EXPECT_EQ(a.lblMemoryField.Caption.get(), "2 KB 使用可能");
    robot::key("escape");
    robot::runUntilIdle();
  });
  ShowAboutBox();
  EXPECT_FALSE(frmAbout().loaded());

  // The free space is still 0 from the first opening, so the second one must show the new mode and
  // a blank count, which proves that loading reads the figures afresh.
  kernel::SystemInfo::system().setMode(kernel::WindowsMode::Enhanced);
  then([] {
    EXPECT_EQ(frmAbout().lblModeField.Caption.get(), "エンハンスド モード");
    EXPECT_EQ(frmAbout().lblMemoryField.Caption.get(), " KB 使用可能");
    clickOn(frmAbout().cmdOk);
  });
  ShowAboutBox();
}

TEST_F(AboutBox, EnterEscapeAndSpaceCloseItFromItsFocusedOkButton) {
  // Each key closes the box, so each needs an opening of its own.
  for (const char* key : {"enter", "escape", "space"}) {
    SCOPED_TRACE(key);
    then([key] {
      EXPECT_EQ(GetFocus(), frmAbout().cmdOk.hWnd());
      robot::key(key);
      robot::runUntilIdle();
    });
    ShowAboutBox();
    EXPECT_FALSE(frmAbout().loaded());
  }
}

TEST_F(AboutBox, AlwaysOnTopComesBackWhenItCloses) {
  // The flag alone does not move the window; ApplyAlwaysOnTop puts it on top, so that there is a
  // state to lift and restore.
  AppSettings.EnvWinAlwaysForwardIndicate = FlagOn;
  ApplyAlwaysOnTop();
  then([] {
    EXPECT_FALSE(mainOnTop());
    clickOn(frmAbout().cmdOk);
  });
  ShowAboutBox();
  EXPECT_TRUE(mainOnTop());
  EXPECT_TRUE(onTopItemChecked());
}

}  // namespace
}  // namespace app::testing
