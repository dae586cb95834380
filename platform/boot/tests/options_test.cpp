/*
 * Hands argument lists to parseOptions and checks the two things it returns: the options read and
 * an error text, empty when the line was accepted. Full lines, an empty line and refused lines are
 * covered in turn. The last test ties the parser, the usage text and the refusal to the backend
 * table, so a row added there must show up in each.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/boot/options.h"
#include "platform/host_desktop/backend_table.h"

namespace boot {
namespace {

TEST(LauncherOptions, EveryOptionAndTheProgram) {
  // Options and program share one list: the bare word OTHER is the program. A repeated --drive
  // adds to the list in order, and its letter is stored upper case, so c=/tmp/c gives 'C'.
  ParsedOptions p = parseOptions({"--headless", "--screen", "800x600", "--scale", "2", "--drive", "c=/tmp/c", "--drive",
                                  "D=/srv/pics", "--clock-start", "4294967000", "--script", "s.txt",
                                  "--host-wallpaper=xfce", "OTHER"});
  ASSERT_EQ(p.error, "");
  const Options& o = p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.screenWidth, 800);
  EXPECT_EQ(o.screenHeight, 600);
  EXPECT_EQ(o.scale, 2);
  ASSERT_EQ(o.drives.size(), 2u);
  EXPECT_EQ(o.drives[0], (std::pair<char, std::string>{'C', "/tmp/c"}));
  EXPECT_EQ(o.drives[1], (std::pair<char, std::string>{'D', "/srv/pics"}));
  // 4294967000 is above the signed 32-bit limit of 2147483647, so the value has to be read as
  // unsigned.
  EXPECT_EQ(o.clockStart, 4294967000u);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.program, "OTHER");
  EXPECT_EQ(o.hostWallpaper, "xfce");
  EXPECT_EQ(parseOptions({"--host-wallpaper", "off"}).options.hostWallpaper, "off");
  EXPECT_TRUE(parseOptions({"--restore-host-wallpaper"}).options.restoreHostWallpaper);
  EXPECT_TRUE(o.screenGiven);
  EXPECT_EQ(parseOptions({"--windows=desktop"}).options.windows, "desktop");
  EXPECT_EQ(parseOptions({"--windows", "seamless"}).options.windows, "seamless");
  EXPECT_TRUE(parseOptions({"--version"}).options.version);
  EXPECT_TRUE(parseOptions({"--at-login"}).options.atLogin);
  EXPECT_EQ(parseOptions({"--autostart=off"}).options.autostart, "off");
  // The value after a blank must take exactly one word, or the option behind it would be lost.
  ParsedOptions autostart = parseOptions({"--autostart", "on", "--host-wallpaper=off"});
  EXPECT_EQ(autostart.options.autostart, "on");
  EXPECT_EQ(autostart.options.hostWallpaper, "off");
}

TEST(LauncherOptions, Defaults) {
  ParsedOptions p = parseOptions({});
  ASSERT_EQ(p.error, "");
  EXPECT_FALSE(p.options.headless);
  EXPECT_EQ(p.options.screenWidth, 1024);
  EXPECT_EQ(p.options.screenHeight, 768);
  EXPECT_EQ(p.options.scale, 0);  // the host's
  EXPECT_FALSE(p.options.screenGiven);
  EXPECT_EQ(p.options.windows, "");
  // The default size depends on the mode, 1024x768 in a window and 640x480 headless, but a size
  // given by --screen wins over both.
  ParsedOptions headless = parseOptions({"--headless"});
  EXPECT_EQ(headless.options.screenWidth, 640);
  EXPECT_EQ(headless.options.screenHeight, 480);
  EXPECT_EQ(parseOptions({"--headless", "--screen", "800x600"}).options.screenWidth, 800);
  EXPECT_FALSE(p.options.clockStart);
  EXPECT_EQ(p.options.program, "TESSIVOW");
}

TEST(LauncherOptions, Refusals) {
  // Each row holds one mistake. Scale 0 is refused although it is the default, so it cannot be
  // asked for by hand. --windowsx and --screenx catch matching by prefix, and --screen=640x480
  // shows that not every option takes the equals form.
  std::vector<std::vector<std::string>> cases = {
      {"--screen", "640"},
      {"--screen", "10x10"},
      {"--scale", "0"},
      {"--scale"},
      {"--drive", "C:/x"},
      {"--drive", "1=/x"},
      {"--clock-start", "-5"},
      {"--bogus"},
      {"A", "B"},
      {"--host-wallpaper=windows"},
      {"--host-wallpaper="},
      {"--host-wallpaper"},
      {"--windows=on"},
      {"--windows"},
      {"--windowsx=desktop"},
      {"--screenx", "640x480"},
      {"--screen=640x480"},
      {"--autostart=yes"},
      {"--autostart"},
  };
  for (const auto& args : cases) EXPECT_NE(parseOptions(args).error, "") << args[0];
}

// The usage text and the refusal name every backend of the table, and the usage still fits 80 columns.
TEST(LauncherOptions, TheHostWallpaperModesComeFromTheBackendTable) {
  const std::string text = usage(), refusal = parseOptions({"--host-wallpaper=windows"}).error;
  std::string expected = "auto|off";
  for (const host_desktop::BackendRow& row : host_desktop::backendTable()) {
    expected += std::string("|") + row.name;
    EXPECT_NE(refusal.find(row.name), std::string::npos) << row.name;
    EXPECT_EQ(parseOptions({std::string("--host-wallpaper=") + row.name}).error, "") << row.name;
  }
  // 18 is the length of "[--host-wallpaper=", so the slice starts at the first mode and stops
  // before the closing bracket.
  const std::size_t from = text.find("[--host-wallpaper=") + 18, to = text.find(']', from);
  std::string listed;
  // The usage breaks the list over lines; blanks and line ends are dropped so it compares as one
  // string.
  for (char c : text.substr(from, to - from))
    if (c != ' ' && c != '\n') listed += c;
  EXPECT_EQ(listed, expected);
  // Only the text up to that bracket is measured, and there only the option's own line and the
  // deeply indented ones that carry it on.
  std::istringstream lines(text.substr(0, to));
  for (std::string line; std::getline(lines, line);) {
    if (line.find("--host-wallpaper") != std::string::npos || line.starts_with("                 ")) {
      EXPECT_LE(line.size(), 80u) << line;
    }
  }
}

}  // namespace
}  // namespace boot
