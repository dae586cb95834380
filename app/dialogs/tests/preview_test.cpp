// The preview window: what it shows for the selected entry, and where it stays.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/dialogs/preview.h"
#include "app/dialogs/tests/dialogs_fixture.h"
#include "app/settings/app_constants.h"
#include "app/wallpaper/apply_wallpaper.h"
#include "platform/gdi/screen.h"
#include "platform/user/desktop/desktop.h"
#include "platform/kernel/profile.h"
#include "platform/gdi/tests/dib_fixture.h"
#include "platform/text/cp932.h"
#include "platform/gdi/tests/picture_files.h"

namespace app::testing {
namespace {

class Preview : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    makeDir("PICS");
    writeBitmap("PICS/A.BMP");
    writeFile("PICS/BROKEN.BMP", "not a bitmap");
    setGroupLines({"[S]c:\\pics\\A.Bmp", "[C] C:\\PICS\\GONE.BMP", "[C]c:\\pics\\broken.bmp"}, -1);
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

TEST_F(Preview, ShowsTheSelectedPictureInItsFrameWithItsName) {
  AppSettings.ViewPosX = 0;
  AppSettings.ViewPosY = 0;
  showView(true);
  ASSERT_TRUE(frmView().loaded());
  EXPECT_EQ(robot::windowText(frmView().hWnd()), "Tessivo View");
  select(0);
  EXPECT_TRUE(hasPicture());
  EXPECT_EQ(name(), "a.bmp");
  // The 2 x 2 picture stretched over the screen fills the frame: blue and
  // white above, red and green below.
  EXPECT_EQ(framePixel(0.2, 0.2), 0x0000FFu);
  EXPECT_EQ(framePixel(0.8, 0.2), 0xFFFFFFu);
  EXPECT_EQ(framePixel(0.2, 0.8), 0xFF0000u);
  EXPECT_EQ(framePixel(0.8, 0.8), 0x00FF00u);
  RECT frame = robot::screenRect(frmView().imgViewField.hWnd());
  EXPECT_EQ(frame.right - frame.left, 205);
  EXPECT_EQ(frame.bottom - frame.top, 199);
}

// The frame shows the 640 x 480 screen in miniature as each mode would show a
// wide (12 x 4: red, green, blue columns) and a tall (4 x 12: rows) picture.
TEST_F(Preview, EachModeShowsTheScreenInMiniature) {
  ASSERT_EQ(gdi::Screen::system().surface().width, 640);
  ASSERT_EQ(gdi::Screen::system().surface().height, 480);
  constexpr std::uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, D = 0xC0C0C0;
  std::vector<std::uint32_t> bands;
  for (std::uint32_t c : {R, G, B}) bands.insert(bands.end(), 4, c);
  writeFile("PICS/WIDE.BMP", gdi::testing::bmpOfRows(std::vector<std::vector<std::uint32_t>>(4, bands)));
  std::vector<std::vector<std::uint32_t>> tall;
  for (std::uint32_t c : bands) tall.emplace_back(4, c);
  writeFile("PICS/TALL.BMP", gdi::testing::bmpOfRows(tall));
  struct Sample {
    double x, y;
    std::uint32_t colour;
  };
  struct Case {
    const char* line;
    std::vector<Sample> samples;
  };
  const Case cases[] = {
      // Its own size in the middle: a few pixels of the frame.
      {"[C]c:\\pics\\wide.bmp", {{0.5, 0.5, G}, {0.1, 0.5, D}, {0.5, 0.1, D}}},
      {"[C]c:\\pics\\tall.bmp", {{0.5, 0.5, G}, {0.5, 0.4, D}, {0.4, 0.5, D}}},
      // Tiled from the corner: red down the first column, where the centred one has none.
      {"[T]c:\\pics\\wide.bmp", {{0.0, 0.0, R}, {0.0, 0.5, R}, {0.0, 0.95, R}}},
      // Covering: the wide one's sides cut to the last red and the first blue
      // columns (enlarged, blending into green), the tall one all green.
      {"[F]c:\\pics\\wide.bmp", {{0.0, 0.5, R}, {0.5, 0.05, G}, {0.5, 0.95, G}, {0.995, 0.5, B}}},
      {"[F]c:\\pics\\tall.bmp", {{0.05, 0.05, G}, {0.95, 0.95, G}}},
      // Whole: the wide one in a band a third of the height, the tall one a third of the width.
      {"[M]c:\\pics\\wide.bmp", {{0.1, 0.5, R}, {0.5, 0.5, G}, {0.9, 0.5, B}, {0.5, 0.2, D}, {0.5, 0.8, D}}},
      {"[M]c:\\pics\\tall.bmp", {{0.5, 0.1, R}, {0.5, 0.5, G}, {0.5, 0.9, B}, {0.3, 0.5, D}, {0.7, 0.5, D}}},
      {"[S]c:\\pics\\wide.bmp", {{0.1, 0.1, R}, {0.5, 0.9, G}, {0.9, 0.5, B}}},
      {"[S]c:\\pics\\tall.bmp", {{0.1, 0.1, R}, {0.9, 0.5, G}, {0.5, 0.9, B}}},
      {"[W]c:\\pics\\wide.bmp", {{0.0, 0.5, R}, {0.5, 0.5, G}, {0.995, 0.5, B}}},
      {"[W]c:\\pics\\tall.bmp", {{0.05, 0.05, G}, {0.95, 0.95, G}}},
  };
  AppSettings.ViewPosX = 0;
  AppSettings.ViewPosY = 0;
  showView(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(text::toUtf8(c.line));
    setGroupLines({c.line}, -1);
    select(0);
    ASSERT_TRUE(hasPicture()) << name();
    for (const Sample& s : c.samples)
      for (int shift : {0, 8, 16})
        EXPECT_NEAR(framePixel(s.x, s.y) >> shift & 0xFF, s.colour >> shift & 0xFF, 6) << s.x << "," << s.y;
  }
}

// The desktop's own picture stands in for the file only while it holds all
// of it as the file is now: not the middle a centred picture keeps, not a
// picture changed since.
TEST_F(Preview, TheDesktopsPictureIsUsedOnlyWholeAndAsTheFileIsNow) {
  constexpr std::uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF;
  // 2000 x 500: red, green and blue thirds; centred, the desktop keeps only its green middle.
  std::vector<std::uint32_t> row(2000, G);
  std::fill(row.begin(), row.begin() + 667, R);
  std::fill(row.begin() + 1334, row.end(), B);
  writeFile("PICS/WIDE.BMP", gdi::testing::bmpOfRows(std::vector<std::vector<std::uint32_t>>(500, row)));
  WriteProfileString("Desktop", "TileWallpaper", "0");
  std::string path = "C:\\PICS\\WIDE.BMP";
  ASSERT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, path.data(), 0));
  AppSettings.ViewPosX = 0;
  AppSettings.ViewPosY = 0;
  showView(true);
  setGroupLines({"[S]c:\\pics\\wide.bmp"}, -1);
  select(0);
  EXPECT_EQ(framePixel(0.05, 0.5), R);
  EXPECT_EQ(framePixel(0.95, 0.5), B);
  // Stretched, the desktop holds it all; then the file changes to all blue
  // (a row more, so that it differs however coarse the file times).
  WriteProfileString("Desktop", "WallpaperStyle", "2");
  ASSERT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, path.data(), 0));
  writeFile("PICS/WIDE.BMP",
            gdi::testing::bmpOfRows(std::vector<std::vector<std::uint32_t>>(501, std::vector<std::uint32_t>(2000, B))));
  select(0);
  EXPECT_EQ(framePixel(0.05, 0.5), B);
}

// Asked again for the same entry (each key released in the list asks), the
// preview is the one made last only while nothing it shows has changed: the
// desktop colour, the entry's mode, the file.
TEST_F(Preview, AskedAgainItFollowsTheColourTheModeAndTheFile) {
  constexpr std::uint32_t R = 0xFF0000, B = 0x0000FF, D = 0xC0C0C0;
  writeFile("PICS/RED.BMP", gdi::testing::bmpOfRows(std::vector<std::vector<std::uint32_t>>(4, {R, R, R, R})));
  AppSettings.ViewPosX = 0;
  AppSettings.ViewPosY = 0;
  showView(true);
  setGroupLines({"[C]c:\\pics\\red.bmp"}, -1);
  for (int again = 0; again < 2; ++again) {
    select(0);
    EXPECT_EQ(framePixel(0.5, 0.5), R);
    EXPECT_EQ(framePixel(0.1, 0.1), D);
  }
  const int element = COLOR_BACKGROUND;
  const COLORREF blue = RGB(0, 0, 255);
  SetSysColors(1, &element, &blue);
  select(0);
  EXPECT_EQ(framePixel(0.1, 0.1), B);
  setGroupLines({"[T]c:\\pics\\red.bmp"}, -1);
  select(0);
  EXPECT_EQ(framePixel(0.1, 0.1), R);
  // A row more, so that it differs however coarse the file times.
  writeFile("PICS/RED.BMP", gdi::testing::bmpOfRows(std::vector<std::vector<std::uint32_t>>(5, {B, B, B, B})));
  select(0);
  EXPECT_EQ(framePixel(0.1, 0.1), B);
}

// The desktop's own copy of a picture it scales is reduced for its mode: once
// the desktop takes the picture in another, the preview made from the copy
// before is not the one asked for.
TEST_F(Preview, AskedAgainAfterTheDesktopReducedThePictureAnotherWay) {
  std::vector<std::vector<std::uint32_t>> rows(500, std::vector<std::uint32_t>(2000));
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 2000; ++x) rows[y][x] = (static_cast<std::uint32_t>(x) * 7919u + y * 104729u) & 0xFFFFFF;
  writeFile("PICS/FINE.BMP", gdi::testing::bmpOfRows(rows));
  std::string path = "C:\\PICS\\FINE.BMP";
  WriteProfileString("Desktop", "TileWallpaper", "0");
  auto desktopIn = [&](const char* style) {
    WriteProfileString("Desktop", "WallpaperStyle", style);
    ASSERT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, path.data(), 0));
  };
  auto frame = [] {
    RECT r = robot::screenRect(frmView().imgViewField.hWnd());
    const gdi::Surface& screen = gdi::Screen::system().surface();
    std::vector<std::uint32_t> pixels;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) pixels.push_back(screen.at(x, y));
    return pixels;
  };
  AppSettings.ViewPosX = 0;
  AppSettings.ViewPosY = 0;
  showView(true);
  setGroupLines({"[S]c:\\pics\\fine.bmp"}, -1);
  desktopIn("6");  // fitted: the desktop keeps it reduced
  select(0);
  const std::vector<std::uint32_t> fromReduced = frame();
  desktopIn("2");  // stretched over the screen: the desktop keeps all of it
  select(0);
  const std::vector<std::uint32_t> asked = frame();
  // Made anew: the desktop colour changed and back.
  const int element = COLOR_BACKGROUND;
  const COLORREF before = GetSysColor(COLOR_BACKGROUND), other = RGB(1, 2, 3);
  SetSysColors(1, &element, &other);
  select(0);
  SetSysColors(1, &element, &before);
  select(0);
  const std::vector<std::uint32_t> anew = frame();
  ASSERT_NE(fromReduced, anew) << "the two copies make the same preview: this test would show nothing";
  EXPECT_EQ(asked, anew);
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

// A phone photo stored turned, with its EXIF orientation, shows upright,
// read for the preview or, once it is the wallpaper (larger than the
// screen), from the copy the desktop had made of it; one past the sizes
// shown is said to be too large, not missing.
TEST_F(Preview, APhotoShowsUprightAndOneTooLargeIsSaidToBe) {
  using namespace gdi::testing;
  base::testing::TempDir scratch;
  const std::string reference = referencePng(scratch, quarters(1600, 1200));
  const std::string photo = host("PICS/PHOTO.JPG");
  ASSERT_TRUE(run("convert " + reference + " -rotate 270 -quality 92 " + photo));
  ASSERT_TRUE(run("exiftool -q -overwrite_original -n -Orientation=6 " + photo));
  const std::string other = referencePng(scratch, quarters(1600, 1200, kWhite, kBlue, kGreen, kRed), "other.png");
  ASSERT_TRUE(run("convert " + other + " -quality 92 " + host("PICS/OTHER.JPG")));
  std::string huge = smallBitmap();
  huge[18] = '\x40', huge[19] = '\x9C';  // 40000 pixels wide
  writeFile("PICS/HUGE.BMP", huge);
  setGroupLines({"[C]c:\\pics\\photo.jpg", "[C]c:\\pics\\huge.bmp", "[C]c:\\pics\\other.jpg"}, -1);
  AppSettings.ViewPosX = 0;
  AppSettings.ViewPosY = 0;
  showView(true);
  auto near = [](std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24) return false;
    return true;
  };
  for (bool pasted : {false, true}) {
    SCOPED_TRACE(pasted ? "the wallpaper" : "read for the preview");
    if (pasted) ApplyWallpaper("c:\\pics\\photo.jpg", IndicateCenter);
    select(-1);
    select(0);
    EXPECT_EQ(name(), "photo.jpg");
    EXPECT_PRED2(near, framePixel(0.25, 0.25), kRed);
    EXPECT_PRED2(near, framePixel(0.75, 0.25), kGreen);
    EXPECT_PRED2(near, framePixel(0.25, 0.75), kBlue);
    EXPECT_PRED2(near, framePixel(0.75, 0.75), kWhite);
  }
  // Another photo than the wallpaper is its own, not the wallpaper's copy.
  select(2);
  EXPECT_EQ(name(), "other.jpg");
  EXPECT_PRED2(near, framePixel(0.25, 0.25), kWhite);
  EXPECT_PRED2(near, framePixel(0.75, 0.75), kRed);
  // The wallpaper's file rewritten since: its copy is not taken for it.
  ASSERT_TRUE(run("cp " + host("PICS/OTHER.JPG") + " " + photo));
  select(0);
  EXPECT_PRED2(near, framePixel(0.25, 0.25), kWhite);
  select(1);
  EXPECT_EQ(name(), "壁紙が大きすぎます");
  EXPECT_FALSE(hasPicture());
}

}  // namespace
}  // namespace app::testing
