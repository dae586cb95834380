// Each monitor its own entry: which entry each monitor's picture is, read from
// what the desktop tells the host's desktop.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/settings/app_constants.h"
#include "app/wallpaper/rotation.h"
#include "app/wallpaper/tests/wallpaper_fixture.h"
#include "platform/gdi/tests/dib_fixture.h"
#include "platform/sound/sound.h"
#include "platform/user/desktop/monitors.h"

namespace app::testing {
namespace {

using Names = std::vector<std::string>;

// Entries by colour: a wide picture each, but for the portrait one.
const std::map<std::uint32_t, std::string> Colours = {
    {0xFF0000, "a"}, {0x00FF00, "b"}, {0x0000FF, "c"}, {0xFFFF00, "d"}, {0x00FFFF, "p"}};

class MonitorRotation : public WallpaperTest {
 protected:
  void SetUp() override {
    WallpaperTest::SetUp();
    for (const auto& [colour, name] : Colours) writePicture(name, colour, name == "p" ? 2 : 4, name == "p" ? 4 : 2);
    user::setWallpaperWatcher([this](const user::WallpaperChange& c) { told = c; });
    AppSettings.EnvWPEachMonitor = FlagOn;
  }
  void TearDown() override {
    user::setWallpaperWatcher({});
    WallpaperTest::TearDown();
  }

  void writePicture(const std::string& name, std::uint32_t colour, int width, int height) const {
    gdi::testing::DibSpec dib;
    dib.width = width;
    dib.height = height;
    dib.bitCount = 24;
    dib.bits = gdi::testing::packRows(
        std::vector<std::vector<std::uint32_t>>(static_cast<std::size_t>(height),
                                                std::vector<std::uint32_t>(static_cast<std::size_t>(width), colour)),
        24);
    auto bytes = gdi::testing::bmpFile(dib);
    writeFile("WINDOWS/" + name + ".bmp", std::string(bytes.begin(), bytes.end()));
  }

  static std::string line(const std::string& name) { return "[C]c:\\windows\\" + name + ".bmp"; }
  void setEntries(const Names& names, int selected) const {
    std::vector<std::string> lines;
    for (const std::string& n : names) lines.push_back(line(n));
    setGroupLines(lines, selected);
  }

  // Landscape 640 x 480 primary (the screen), a portrait one right of it, more of 640 x 480 after.
  static void setMonitors(int count) {
    std::vector<user::HostMonitor> list;
    int left = 0;
    for (int i = 0; i < count; ++i) {
      const int width = i == 1 ? 480 : 640, height = i == 1 ? 640 : 480;
      user::HostMonitor m;
      m.name = "M" + std::to_string(i);
      m.rect = RECT{static_cast<std::int16_t>(left), 0, static_cast<std::int16_t>(left + width),
                    static_cast<std::int16_t>(height)};
      m.host = user::HostArea{left, 0, width, height};
      m.primary = i == 0;
      list.push_back(m);
      left += width;
    }
    user::setHostMonitors(list);
    user::runUntilIdle();
  }

  // The entry on each monitor, as the host is told; one name for all when they share one.
  Names shown() {
    told = {};
    user::tellWallpaperWatcher();
    Names names;
    auto nameOf = [](const gdi::PictureRows& p) -> std::string {
      if (!p) return "none";
      std::vector<std::uint32_t> row(static_cast<std::size_t>(p.width()));
      p.readRow(0, row.data());
      auto it = Colours.find(row[0]);
      return it == Colours.end() ? "?" : it->second;
    };
    if (told.monitors.empty()) return {"all " + nameOf(told.picture)};
    for (const user::MonitorPicture& m : told.monitors) names.push_back(nameOf(m.picture));
    return names;
  }
  int selection() const { return frmMain().lstGroupList.ListIndex; }

  user::WallpaperChange told;
};

TEST_F(MonitorRotation, PasteNextAndPreviousMoveByTheMonitorsWrappingAtTheEnd) {
  setMonitors(2);
  setEntries({"a", "b", "c", "d", "p"}, 0);
  struct Step {
    void (*step)();
    int selected;
    Names monitors;
  } steps[] = {
      {PasteWallpaper, 0, {"a", "b"}}, {NextWallpaper, 2, {"c", "d"}},     {NextWallpaper, 4, {"p", "a"}},
      {NextWallpaper, 1, {"b", "c"}},  {PreviousWallpaper, 4, {"p", "a"}}, {PreviousWallpaper, 2, {"c", "d"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << "to " << s.selected);
    s.step();
    EXPECT_EQ(selection(), s.selected);
    EXPECT_EQ(shown(), s.monitors);
  }
  // The primary is the desktop's own wallpaper, and WIN.INI's.
  EXPECT_EQ(wallpaper(), "c:\\windows\\c.bmp");
  EXPECT_TRUE(boxes.shown().empty());

  // One change, one sound, however many monitors it reaches.
  AppSettings.OtherSoundWPChange = FlagOn;
  AppSettings.OtherSoundWPChangeNameField = "c:\\windows\\chime.wav";
  sound::clearCalls();
  NextWallpaper();
  EXPECT_EQ(sound::calls().size(), 1u);
}

TEST_F(MonitorRotation, MoreMonitorsThanEntriesRepeatThemAndOneMonitorIsAsEver) {
  setMonitors(3);
  setEntries({"a", "b"}, 1);
  PasteWallpaper();
  EXPECT_EQ(shown(), (Names{"b", "a", "b"}));
  NextWallpaper();  // all of them show already: on by one
  EXPECT_EQ(selection(), 0);
  EXPECT_EQ(shown(), (Names{"a", "b", "a"}));
  setEntries({"c"}, 0);
  NextWallpaper();
  EXPECT_EQ(shown(), (Names{"c", "c", "c"}));

  setMonitors(1);
  setEntries({"a", "b"}, 0);
  NextWallpaper();
  EXPECT_EQ(shown(), (Names{"all b"}));
  setMonitors(2);
  AppSettings.EnvWPEachMonitor = FlagOff;
  NextWallpaper();
  EXPECT_EQ(shown(), (Names{"all a"}));
}

TEST_F(MonitorRotation, WithTheShapeRuleThePortraitEntryGoesToThePortraitMonitor) {
  AppSettings.EnvWPMonitorOrientation = FlagOn;
  setMonitors(3);
  struct Case {
    Names entries;
    int selected;
    Names monitors;
  } cases[] = {
      {{"a", "b", "p", "c"}, 0, {"a", "p", "b"}},
      {{"p", "a", "b"}, 0, {"a", "p", "b"}},
      // Of one shape only: in the list's order.
      {{"a", "b", "c"}, 0, {"a", "b", "c"}},
      // A missing file counts as neither shape; its monitor keeps what it showed.
      {{"gone", "p", "a"}, 0, {"a", "p", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.entries));
    setEntries(c.entries, c.selected);
    PasteWallpaper();
    EXPECT_EQ(shown(), c.monitors);
  }
}

TEST_F(MonitorRotation, AMonitorThatComesShowsTheNextEntryAndOneThatGoesLosesNothing) {
  setMonitors(2);
  setEntries({"a", "b", "c", "d"}, 0);
  PasteWallpaper();
  EXPECT_EQ(shown(), (Names{"a", "b"}));
  setMonitors(3);
  EXPECT_EQ(shown(), (Names{"a", "b", "c"}));
  EXPECT_EQ(selection(), 0);
  setMonitors(1);
  EXPECT_EQ(shown(), (Names{"a"}));
  setMonitors(2);
  EXPECT_EQ(shown(), (Names{"a", "b"}));
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(MonitorRotation, AFileOfTheFileListGoesToTheMonitorOfTheMainWindow) {
  setMonitors(2);
  setEntries({"a", "b"}, 0);
  PasteWallpaper();
  setGroupLines({}, -1);
  setFileList("c:\\windows", {"c.bmp"}, 0);
  AppSettings.MainIndicateType = IndicateCenter;
  SetWindowPos(frmMain().hWnd(), 0, 700, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  boxes.answer(Yes);
  PasteWallpaper();
  EXPECT_EQ(shown(), (Names{"a", "c"}));
  SetWindowPos(frmMain().hWnd(), 0, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  boxes.answer(Yes);
  setFileList("c:\\windows", {"d.bmp"}, 0);
  PasteWallpaper();
  EXPECT_EQ(shown(), (Names{"d", "c"}));
}

TEST_F(MonitorRotation, ShuffledEachRoundShowsEveryEntryOnceAcrossTheMonitors) {
  AppSettings.EnvWPShuffle = FlagOn;
  setMonitors(2);
  setEntries({"a", "b", "c", "d"}, 0);
  Names seen{"a"};
  for (int i = 0; i < 2; ++i) {
    NextWallpaper();
    Names both = shown();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(both[0], both[1]);
    seen.insert(seen.end(), both.begin(), both.end());
  }
  // From a, the rest of the first round, then the first of the next.
  Names firstRound(seen.begin(), seen.begin() + 4);
  std::sort(firstRound.begin(), firstRound.end());
  EXPECT_EQ(firstRound, (Names{"a", "b", "c", "d"}));
  PreviousWallpaper();
  EXPECT_EQ(shown(), (Names{seen[1], seen[2]}));
}

}  // namespace
}  // namespace app::testing
