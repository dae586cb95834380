#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/gdi/tests/dib_fixture.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/tests/scratch_drive.h"
#include "platform/user/desktop/desktop.h"
#include "platform/user/tests/paint_recorder.h"
#include "platform/user/tests/user_fixture.h"

namespace user::testing {
namespace {

constexpr std::uint32_t kDesktop = 0xC0C0C0;

class Wallpaper : public UserTest {
 protected:
  kernel::testing::ScratchDrive drive;

  void SetUp() override {
    UserTest::SetUp();
    gdi::Screen::system().resize(8, 6);
    runUntilIdle();
  }

  // A 3 x 2 bitmap with six colours: 1 2 3 over 4 5 6 (stored bottom row first).
  void writeBitmap(const std::string& name) {
    gdi::testing::DibSpec desc;
    desc.width = 3;
    desc.height = 2;
    desc.bitCount = 24;
    desc.bits = gdi::testing::packRows({{0x000004, 0x000005, 0x000006}, {0x000001, 0x000002, 0x000003}}, 24);
    auto bytes = gdi::testing::bmpFile(desc);
    drive.write(name, std::string(bytes.begin(), bytes.end()));
  }

  std::vector<std::string> screenRows() {
    std::vector<std::string> rows;
    for (int y = 0; y < 6; ++y) {
      std::string row;
      for (int x = 0; x < 8; ++x) {
        std::uint32_t p = pixel(x, y);
        row += p == kDesktop ? '.' : p <= 6 ? static_cast<char>('0' + p) : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(Wallpaper, CentredOrTiledOverTheDesktopColour) {
  writeBitmap("WINDOWS/LEAVES.BMP");
  char path[] = "c:\\windows\\leaves.bmp";
  WriteProfileString("Desktop", "TileWallpaper", "0");
  ASSERT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, path, 0));
  runUntilIdle();
  EXPECT_EQ(screenRows(),
            (std::vector<std::string>{"........", "........", "..123...", "..456...", "........", "........"}));
  WriteProfileString("Desktop", "TileWallpaper", "1");
  ASSERT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, path, 0));
  runUntilIdle();
  EXPECT_EQ(screenRows(),
            (std::vector<std::string>{"12312312", "45645645", "12312312", "45645645", "12312312", "45645645"}));
  EXPECT_EQ(wallpaperMode(), gdi::WallpaperMode::Tile);
  EXPECT_EQ(wallpaperPath(), path);

  // Without a name the system takes the one WIN.INI holds, as it does when it starts.
  WriteProfileString("Desktop", "Wallpaper", path);
  WriteProfileString("Desktop", "TileWallpaper", "0");
  SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, nullptr, 0);
  runUntilIdle();
  EXPECT_EQ(screenRows()[2], "..123...");
}

// A picture larger than the screen: the desktop keeps only the part it shows,
// and shows the same pixels as the whole picture would, also once the screen
// has grown (the part is read again) or the file has gone meanwhile (the old
// part stays where it belongs).
TEST_F(Wallpaper, APictureLargerThanTheScreenShowsAsTheWholePictureWould) {
  constexpr int kW = 11, kH = 9;
  auto picturePixel = [](int x, int y) { return static_cast<std::uint32_t>(0x100000 + (x << 8) + y); };
  gdi::testing::DibSpec desc;
  desc.width = kW;
  desc.height = kH;
  desc.bitCount = 24;
  std::vector<std::vector<std::uint32_t>> stored;
  for (int r = 0; r < kH; ++r) {
    stored.emplace_back();
    for (int x = 0; x < kW; ++x) stored.back().push_back(picturePixel(x, kH - 1 - r));
  }
  desc.bits = gdi::testing::packRows(stored, 24);
  auto bytes = gdi::testing::bmpFile(desc);
  drive.write("BIG.BMP", std::string(bytes.begin(), bytes.end()));
  char path[] = "C:\\BIG.BMP";

  // Screen pixels that differ from the picture placed centred or tiled; within
  // `shown` (screen coordinates) the picture, elsewhere the desktop colour.
  auto wrongPixels = [&](bool tiled, RECT shown) {
    const gdi::Surface& screen = gdi::Screen::system().surface();
    int left = tiled ? 0 : (screen.width - kW) / 2, top = tiled ? 0 : (screen.height - kH) / 2, wrong = 0;
    for (int y = 0; y < screen.height; ++y)
      for (int x = 0; x < screen.width; ++x) {
        int px = tiled ? x % kW : x - left, py = tiled ? y % kH : y - top;
        bool inPicture = px >= 0 && py >= 0 && px < kW && py < kH;
        bool inShown = x >= shown.left && y >= shown.top && x < shown.right && y < shown.bottom;
        wrong += screen.at(x, y) != (inPicture && inShown ? picturePixel(px, py) : kDesktop);
      }
    return wrong;
  };
  const RECT everywhere{0, 0, 1000, 1000};
  for (bool tiled : {false, true}) {
    SCOPED_TRACE(tiled ? "tiled" : "centred");
    gdi::Screen::system().resize(8, 6);
    WriteProfileString("Desktop", "TileWallpaper", tiled ? "1" : "0");
    ASSERT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, path, 0));
    runUntilIdle();
    EXPECT_EQ(wrongPixels(tiled, everywhere), 0);
    gdi::Screen::system().resize(25, 20);
    runUntilIdle();
    EXPECT_EQ(wrongPixels(tiled, everywhere), 0);
  }
  gdi::Screen::system().resize(8, 6);
  WriteProfileString("Desktop", "TileWallpaper", "0");
  ASSERT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, path, 0));
  std::remove(drive.host("BIG.BMP").c_str());
  gdi::Screen::system().resize(25, 20);
  runUntilIdle();
  // The 8 x 6 that showed before, at the picture's place on the new screen.
  EXPECT_EQ(wrongPixels(false, RECT{8, 6, 16, 12}), 0);
  EXPECT_EQ(wallpaperPath(), path);
}

// Where the backend can show the screen at once, a new wallpaper is painted
// and shown before the call returns, ahead of what the program does next.
TEST_F(Wallpaper, ANewWallpaperIsShownBeforeTheCallReturns) {
  writeBitmap("WINDOWS/LEAVES.BMP");
  std::vector<std::vector<std::string>> shown;
  setScreenPresenter([&] { shown.push_back(screenRows()); });
  struct Forget {
    ~Forget() { setScreenPresenter({}); }
  } forget;
  char path[] = "c:\\windows\\leaves.bmp";
  WriteProfileString("Desktop", "TileWallpaper", "0");
  ASSERT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, path, 0));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0],
            (std::vector<std::string>{"........", "........", "..123...", "..456...", "........", "........"}));
}

void writePicture(kernel::testing::ScratchDrive& drive, const std::string& name,
                  const std::vector<std::vector<std::uint32_t>>& rows) {
  drive.write(name, gdi::testing::bmpOfRows(rows));
}

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// The screen as letters: r, g, b for those colours exactly, "." the desktop
// colour, "~" a blend (where the picture's colours meet after scaling).
std::vector<std::string> colourRows() {
  const gdi::Surface& screen = gdi::Screen::system().surface();
  std::vector<std::string> rows;
  for (int y = 0; y < screen.height; ++y) {
    std::string row;
    for (int x = 0; x < screen.width; ++x) {
      const std::uint32_t p = screen.at(x, y);
      row += p == kRed ? 'r' : p == kGreen ? 'g' : p == kBlue ? 'b' : p == kDesktop ? '.' : '~';
    }
    rows.push_back(row);
  }
  return rows;
}

void setStyle(const char* tile, const char* style) {
  WriteProfileString("Desktop", "TileWallpaper", tile);
  WriteProfileString("Desktop", "WallpaperStyle", style);
}

// A wide picture (12 x 4: four columns each of red, green, blue) and a tall one
// (4 x 12: four rows each) on the 8 x 6 screen in each mode, as WIN.INI names it.
TEST_F(Wallpaper, EachModeOfWinIniPlacesAWideAndATallPicture) {
  std::vector<std::uint32_t> bands;
  for (std::uint32_t c : {kRed, kGreen, kBlue}) bands.insert(bands.end(), 4, c);
  writePicture(drive, "WIDE.BMP", std::vector<std::vector<std::uint32_t>>(4, bands));
  std::vector<std::vector<std::uint32_t>> tall;
  for (std::uint32_t c : bands) tall.emplace_back(4, c);
  writePicture(drive, "TALL.BMP", tall);
  struct Case {
    const char* tile;
    const char* style;
    gdi::WallpaperMode mode;
    std::vector<std::string> wide, tall;
  };
  const Case cases[] = {
      {"0",
       "0",
       gdi::WallpaperMode::Centre,
       {"........", "rrggggbb", "rrggggbb", "rrggggbb", "rrggggbb", "........"},
       {"..rrrr..", "..gggg..", "..gggg..", "..gggg..", "..gggg..", "..bbbb.."}},
      {"1",
       "0",
       gdi::WallpaperMode::Tile,
       {"rrrrgggg", "rrrrgggg", "rrrrgggg", "rrrrgggg", "rrrrgggg", "rrrrgggg"},
       {"rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "gggggggg", "gggggggg"}},
      // Covering: the wide one enlarged to 18 x 6 and cut 5 left and 5 right (the
      // colours blend over a source pixel's width), the tall one 8 x 24 cut 9 above and below.
      {"0",
       "10",
       gdi::WallpaperMode::Fill,
       {"~~gggg~~", "~~gggg~~", "~~gggg~~", "~~gggg~~", "~~gggg~~", "~~gggg~~"},
       {"gggggggg", "gggggggg", "gggggggg", "gggggggg", "gggggggg", "gggggggg"}},
      // Whole: the wide one 8 x 3 from the second row, the tall one 2 x 6 from the fourth column.
      {"0",
       "6",
       gdi::WallpaperMode::Fit,
       {"........", "rr~gg~bb", "rr~gg~bb", "rr~gg~bb", "........", "........"},
       {"...rr...", "...rr...", "...gg...", "...gg...", "...bb...", "...bb..."}},
      {"0",
       "2",
       gdi::WallpaperMode::Stretch,
       {"rr~gg~bb", "rr~gg~bb", "rr~gg~bb", "rr~gg~bb", "rr~gg~bb", "rr~gg~bb"},
       {"rrrrrrrr", "rrrrrrrr", "gggggggg", "gggggggg", "bbbbbbbb", "bbbbbbbb"}},
      // One screen: spanned is filled.
      {"0",
       "22",
       gdi::WallpaperMode::Span,
       {"~~gggg~~", "~~gggg~~", "~~gggg~~", "~~gggg~~", "~~gggg~~", "~~gggg~~"},
       {"gggggggg", "gggggggg", "gggggggg", "gggggggg", "gggggggg", "gggggggg"}},
      // A style the system does not know, and a tiled one: TileWallpaper decides.
      {"0",
       "7",
       gdi::WallpaperMode::Centre,
       {"........", "rrggggbb", "rrggggbb", "rrggggbb", "rrggggbb", "........"},
       {"..rrrr..", "..gggg..", "..gggg..", "..gggg..", "..gggg..", "..bbbb.."}},
      {"1",
       "10",
       gdi::WallpaperMode::Tile,
       {"rrrrgggg", "rrrrgggg", "rrrrgggg", "rrrrgggg", "rrrrgggg", "rrrrgggg"},
       {"rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "gggggggg", "gggggggg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("TileWallpaper=") + c.tile + " WallpaperStyle=" + c.style);
    setStyle(c.tile, c.style);
    for (auto [name, expected] : {std::pair{"C:\\WIDE.BMP", &c.wide}, {"C:\\TALL.BMP", &c.tall}}) {
      std::string path = name;
      ASSERT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, path.data(), 0));
      runUntilIdle();
      EXPECT_EQ(wallpaperMode(), c.mode);
      EXPECT_EQ(colourRows(), *expected) << name;
    }
  }
}

// A scaled wallpaper follows the screen's size, and the desktop colour around it.
TEST_F(Wallpaper, AScaledPictureFollowsTheScreenAndTheDesktopColour) {
  writePicture(drive, "RED.BMP", {{kRed, kRed}});
  setStyle("0", "6");
  char path[] = "C:\\RED.BMP";
  ASSERT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, path, 0));
  runUntilIdle();
  EXPECT_EQ(colourRows(),
            (std::vector<std::string>{"........", "rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "........"}));
  gdi::Screen::system().resize(4, 6);
  runUntilIdle();
  EXPECT_EQ(colourRows(), (std::vector<std::string>{"....", "....", "rrrr", "rrrr", "....", "...."}));
  const int element = COLOR_BACKGROUND;
  const COLORREF blue = RGB(0, 0, 255);
  SetSysColors(1, &element, &blue);
  runUntilIdle();
  EXPECT_EQ(colourRows(), (std::vector<std::string>{"bbbb", "bbbb", "rrrr", "rrrr", "bbbb", "bbbb"}));
}

// A single pixel and a 30000 x 1 line in every mode: the screen shows their
// colours where the mode puts them, without failing.
TEST_F(Wallpaper, ExtremePicturesWorkInEveryMode) {
  writePicture(drive, "DOT.BMP", {{kGreen}});
  std::vector<std::uint32_t> line(30000, kRed);
  std::fill(line.begin() + 15000, line.end(), kBlue);
  writePicture(drive, "LINE.BMP", {line});
  struct Case {
    const char *tile, *style;
    std::string dotRow0, lineRow0, lineRow2;
  };
  const Case cases[] = {
      {"0", "0", "........", "........", "rrrrbbbb"},
      {"1", "0", "gggggggg", "rrrrrrrr", "rrrrrrrr"},
      // Filled, one source pixel is six screen pixels wide: red and blue blend between.
      {"0", "10", "gggggggg", "r~~~~~~b", "r~~~~~~b"},
      {"0", "6", ".gggggg.", "........", "rrrrbbbb"},
      {"0", "2", "gggggggg", "rrrrbbbb", "rrrrbbbb"},
      {"0", "22", "gggggggg", "r~~~~~~b", "r~~~~~~b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("TileWallpaper=") + c.tile + " WallpaperStyle=" + c.style);
    setStyle(c.tile, c.style);
    std::string dot = "C:\\DOT.BMP", lineName = "C:\\LINE.BMP";
    ASSERT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, dot.data(), 0));
    runUntilIdle();
    EXPECT_EQ(colourRows()[0], c.dotRow0);
    ASSERT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, lineName.data(), 0));
    runUntilIdle();
    EXPECT_EQ(colourRows()[0], c.lineRow0);
    EXPECT_EQ(colourRows()[2], c.lineRow2);
  }
}

// A new wallpaper repaints the desktop where it shows, not the windows over it.
TEST_F(Wallpaper, ANewWallpaperLeavesTheWindowsOverItAlone) {
  writeBitmap("WINDOWS/LEAVES.BMP");
  HWND w = create("", WS_POPUP | WS_VISIBLE, 0, 0, 4, 3);
  PaintRecorder paints;
  handlers[w] = paints.handler();
  runUntilIdle();
  paints.painted.clear();
  WriteProfileString("Desktop", "TileWallpaper", "1");
  char path[] = "C:\\WINDOWS\\LEAVES.BMP";
  ASSERT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, path, 0));
  runUntilIdle();
  EXPECT_TRUE(paints.painted.empty());
  EXPECT_EQ(screenRows(),
            (std::vector<std::string>{"????2312", "????5645", "????2312", "45645645", "12312312", "45645645"}));
}

TEST_F(Wallpaper, WritesTheProfileAndTellsTheWindows) {
  writeBitmap("WINDOWS/LEAVES.BMP");
  HWND w = create("", WS_POPUP, 0, 0, 1, 1);
  char path[] = "C:\\WINDOWS\\LEAVES.BMP";
  ASSERT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, path, SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE));
  char value[64];
  GetProfileString("Desktop", "Wallpaper", "", value, sizeof value);
  EXPECT_STREQ(value, path);
  EXPECT_EQ(count(w, WM_WININICHANGE), 1);

  char none[] = "(なし)";
  ASSERT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, none, SPIF_UPDATEINIFILE));
  runUntilIdle();
  EXPECT_EQ(screenRows(), std::vector<std::string>(6, "........"));
  GetProfileString("Desktop", "Wallpaper", "", value, sizeof value);
  EXPECT_STREQ(value, none);
  EXPECT_EQ(wallpaperPath(), "");
  EXPECT_EQ(count(w, WM_WININICHANGE), 1);
}

TEST_F(Wallpaper, AnUnreadableFileFailsAndLeavesNoWallpaper) {
  writeBitmap("WINDOWS/LEAVES.BMP");
  drive.write("WINDOWS/BROKEN.BMP", "BM not a bitmap");
  char good[] = "C:\\WINDOWS\\LEAVES.BMP";
  ASSERT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, good, SPIF_UPDATEINIFILE));
  for (const char* bad : {"C:\\WINDOWS\\BROKEN.BMP", "C:\\WINDOWS\\MISSING.BMP", "Q:\\LEAVES.BMP"}) {
    std::string p = bad;
    EXPECT_FALSE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, p.data(), SPIF_UPDATEINIFILE)) << bad;
    runUntilIdle();
    EXPECT_EQ(screenRows(), std::vector<std::string>(6, "........")) << bad;
    char value[64];
    GetProfileString("Desktop", "Wallpaper", "", value, sizeof value);
    EXPECT_STREQ(value, good) << bad;
  }
}

// The watcher sees each picture whole (also one larger than the screen) with
// its tiling; nothing while no picture has been shown, nothing for a file
// that cannot be read, and a removal once a picture was shown.
TEST_F(Wallpaper, TheWatcherIsToldOfEveryPictureAndOfItsRemoval) {
  writeBitmap("WINDOWS/LEAVES.BMP");
  gdi::testing::DibSpec big;
  big.width = 20;
  big.height = 10;
  big.bitCount = 24;
  big.bits = gdi::testing::packRows(
      std::vector<std::vector<std::uint32_t>>(10, std::vector<std::uint32_t>(20, 0x123456)), 24);
  auto bytes = gdi::testing::bmpFile(big);
  drive.write("BIG.BMP", std::string(bytes.begin(), bytes.end()));
  drive.write("BROKEN.BMP", "BM not a bitmap");
  std::vector<std::string> told;
  setWallpaperWatcher([&](const WallpaperChange& c) {
    if (!c.picture) {
      told.push_back("removed");
      return;
    }
    std::vector<std::uint32_t> top(c.picture.width());
    c.picture.readRow(0, top.data());
    told.push_back(std::to_string(c.picture.width()) + "x" + std::to_string(c.picture.height()) +
                   (c.mode == gdi::WallpaperMode::Tile ? " tiled " : " centred ") + std::to_string(top[0]));
  });
  auto set = [](const char* path, const char* tiled) {
    WriteProfileString("Desktop", "TileWallpaper", tiled);
    std::string p = path;
    SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, p.data(), 0);
    tellWallpaperWatcher();
  };
  set("(なし)", "0");
  set("", "1");
  EXPECT_TRUE(told.empty());
  set("C:\\WINDOWS\\LEAVES.BMP", "1");
  set("C:\\BIG.BMP", "0");
  set("C:\\BROKEN.BMP", "0");
  set("(なし)", "0");
  set("(なし)", "0");
  // Of the 20 x 10 picture, the part the 8 x 6 screen shows: the host gets no more.
  EXPECT_EQ(told, (std::vector<std::string>{"3x2 tiled 1", "8x6 centred " + std::to_string(0x123456), "removed"}));
}

// By the time the watcher (the host desktop, which may be slow) is told, WIN.INI
// holds the change on disk.
TEST_F(Wallpaper, TheWatcherIsToldOnceWinIniIsOnDisk) {
  writeBitmap("WINDOWS/LEAVES.BMP");
  std::string onDisk = "(not told)";
  setWallpaperWatcher([&](const WallpaperChange&) { onDisk = drive.read("WINDOWS/WIN.INI"); });
  std::string p = "C:\\WINDOWS\\LEAVES.BMP";
  ASSERT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, p.data(), SPIF_UPDATEINIFILE));
  runUntilIdle();
  WaitMessage();
  EXPECT_NE(onDisk.find("Wallpaper=C:\\WINDOWS\\LEAVES.BMP"), std::string::npos) << onDisk;
}

// Told when the system asks, of the last of several changes, once.
TEST_F(Wallpaper, TheWatcherIsToldOfTheLastChangeOnce) {
  writeBitmap("WINDOWS/LEAVES.BMP");
  std::vector<bool> told;
  setWallpaperWatcher([&](const WallpaperChange& c) { told.push_back(c.mode == gdi::WallpaperMode::Tile); });
  for (const char* tiled : {"0", "1"}) {
    WriteProfileString("Desktop", "TileWallpaper", tiled);
    std::string p = "C:\\WINDOWS\\LEAVES.BMP";
    SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, p.data(), 0);
  }
  EXPECT_TRUE(told.empty());
  tellWallpaperWatcher();
  EXPECT_EQ(told, std::vector<bool>{true});
  tellWallpaperWatcher();
  EXPECT_EQ(told.size(), 1u);
}

}  // namespace
}  // namespace user::testing
