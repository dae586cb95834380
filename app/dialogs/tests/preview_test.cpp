// The preview window: what it shows for the selected entry, and where it stays.
#include <string>

#include "app/dialogs/preview.h"
#include "app/dialogs/tests/dialogs_fixture.h"
#include "platform/gdi/screen.h"

namespace app::testing {
namespace {

class Preview : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    makeDir("PICS");
    writeBitmap("PICS/A.BMP");
    writeFile("PICS/BROKEN.BMP", "not a bitmap");
    setGroupLines({"[T]c:\\pics\\A.Bmp", "[C] C:\\PICS\\GONE.BMP", "[C]c:\\pics\\broken.bmp"}, -1);
    // Whatever the start-up did with it, the tests begin with the window closed.
    showView(false);
  }
  static void showView(bool shown) {
    frmMain().menu("mnuIndicateView").Checked = shown;
    ToggleViewWindow();
    robot::runUntilIdle();
  }
  static void select(int index) {
    frmMain().lstGroupList.ListIndex = index;
    UpdatePreview();
    robot::runUntilIdle();
  }
  static std::string name() { return frmView().pnlViewName.Caption; }
  static bool hasPicture() { return static_cast<bool>(frmView().imgViewField.Picture.get()); }
  // The screen pixel at a fraction of the picture frame's width and height.
  static std::uint32_t framePixel(double fx, double fy) {
    RECT r = robot::screenRect(frmView().imgViewField.hWnd());
    int x = r.left + static_cast<int>((r.right - r.left) * fx);
    int y = r.top + static_cast<int>((r.bottom - r.top) * fy);
    const gdi::Surface& s = gdi::Screen::system().surface();
    return s.pixels[static_cast<std::size_t>(y) * s.width + x];
  }
};

TEST_F(Preview, ShowsTheSelectedPictureStretchedIntoItsFrameWithItsName) {
  AppSettings.ViewPosX = 0;
  AppSettings.ViewPosY = 0;
  showView(true);
  ASSERT_TRUE(frmView().loaded());
  EXPECT_EQ(robot::windowText(frmView().hWnd()), "Tessivo View");
  select(0);
  EXPECT_TRUE(hasPicture());
  EXPECT_EQ(name(), "a.bmp");
  // The 2 x 2 picture fills the frame: blue and white above, red and green below.
  EXPECT_EQ(framePixel(0.25, 0.25), 0x0000FFu);
  EXPECT_EQ(framePixel(0.75, 0.25), 0xFFFFFFu);
  EXPECT_EQ(framePixel(0.25, 0.75), 0xFF0000u);
  EXPECT_EQ(framePixel(0.75, 0.75), 0x00FF00u);
  RECT frame = robot::screenRect(frmView().imgViewField.hWnd());
  EXPECT_EQ(frame.right - frame.left, 205);
  EXPECT_EQ(frame.bottom - frame.top, 199);
}

TEST_F(Preview, AMissingOrUnreadablePictureAndNoSelection) {
  showView(true);
  const std::pair<int, const char*> cases[] = {
      {0, "a.bmp"}, {1, "壁紙が見つかりません"}, {0, "a.bmp"}, {2, "壁紙が見つかりません"}, {-1, "Tessivo"}};
  for (const auto& [index, shown] : cases) {
    SCOPED_TRACE(index);
    select(index);
    EXPECT_EQ(name(), shown);
    EXPECT_EQ(hasPicture(), index == 0);
  }
  // A file deleted after it was shown.
  select(0);
  std::remove(host("PICS/A.BMP").c_str());
  select(0);
  EXPECT_EQ(name(), "壁紙が見つかりません");
  EXPECT_FALSE(hasPicture());
}

TEST_F(Preview, UpdatingNeverShowsTheWindow) {
  select(0);
  EXPECT_FALSE(frmView().loaded());
  // Showing it brings it up to date.
  showView(true);
  EXPECT_EQ(name(), "a.bmp");
  showView(false);
  EXPECT_FALSE(frmView().loaded());
}

TEST_F(Preview, TheCloseBoxClearsTheCheckMarkAndTheWindowComesBackWhereItWas) {
  AppSettings.ViewPosX = 3000;
  AppSettings.ViewPosY = 1500;
  showView(true);
  EXPECT_EQ(frmView().Left.get(), 3000);
  EXPECT_EQ(frmView().Top.get(), 1500);
  frmView().Move(4500, 2250);
  closeBox(frmView());
  EXPECT_FALSE(frmView().loaded());
  EXPECT_FALSE(frmMain().menu("mnuIndicateView").Checked.get());
  EXPECT_EQ(AppSettings.ViewPosX, 4500);
  EXPECT_EQ(AppSettings.ViewPosY, 2250);

  showView(true);
  EXPECT_EQ(frmView().Left.get(), 4500);
  EXPECT_EQ(frmView().Top.get(), 2250);
  // Hidden from the menu, the position is kept the same way.
  frmView().Move(600, 300);
  showView(false);
  EXPECT_EQ(AppSettings.ViewPosX, 600);
  EXPECT_EQ(AppSettings.ViewPosY, 300);
}

}  // namespace
}  // namespace app::testing
