/*
 * Checks the in-memory form of profile text: parsing, lookup, editing and writing back, with no
 * drive or file involved. Each test parses a literal and compares the results with exact strings.
 * The edit test works on one object throughout, so its removals start from the text its earlier
 * set calls left behind.
 */
#include <gtest/gtest.h>

#include "platform/kernel/profile_text.h"

namespace {

using kernel::ProfileText;

// The spaces around TileWallpaper, the quotes, the remark and the blank lines are all input under
// test; changing one changes the strings expected below.
const char* const kSample =
    "; settings\r\n"
    "[Desktop]\r\n"
    "Pattern=(None)\r\n"
    "  TileWallpaper =  1  \r\n"
    "\r\n"
    "[Tessivo]\r\n"
    "MainPos=1230,885\r\n"
    "; a remark\r\n"
    "Quoted=\"  two words  \"\r\n"
    "OtherSoundStartNameField=  c:\\windows\\ソ表.wav  \r\n"
    "\r\n";

TEST(ProfileText, LooksUpSectionsAndKeysWithoutCaseAndTrimsValues) {
  ProfileText p = ProfileText::parse(kSample);
  struct Case {
    const char* section;
    const char* key;
    const char* expected;  // nullptr: missing
  } cases[] = {
      {"desktop", "tilewallpaper", "1"},
      {"DESKTOP", "Pattern", "(None)"},
      {" Tessivo ", "MAINPOS", "1230,885"},
      {"Tessivo", "Quoted", "  two words  "},
      {"Tessivo", "OtherSoundStartNameField", "c:\\windows\\ソ表.wav"},
      {"Tessivo", "; a remark", nullptr},
      {"Tessivo", "Pattern", nullptr},
      {"Missing", "MainPos", nullptr},
  };
  for (const auto& c : cases) {
    auto v = p.value(c.section, c.key);
    // ASSERT stops the test here, since the next line would otherwise dereference an empty
    // optional.
    if (c.expected) {
      ASSERT_TRUE(v) << c.section << "/" << c.key;
      EXPECT_EQ(*v, c.expected) << c.section << "/" << c.key;
    } else {
      EXPECT_FALSE(v) << c.section << "/" << c.key;
    }
  }
  // Names come back in file order with the file's spelling, and the remark between the keys is not
  // listed.
  EXPECT_EQ(p.keys("tessivo"), (std::vector<std::string>{"MainPos", "Quoted", "OtherSoundStartNameField"}));
  EXPECT_EQ(p.sections(), (std::vector<std::string>{"Desktop", "Tessivo"}));
}

TEST(ProfileText, EditsKeepEveryOtherLineInItsPlace) {
  ProfileText p = ProfileText::parse(kSample);
  p.set("DESKTOP", "tilewallpaper", "0");                // replaced in place, the file's spelling of the key kept
  p.set("desktop", "Wallpaper", "c:\\windows\\貼.bmp");  // new key: end of the section, before the blank line
  p.set("New", "Key", " spaced ");                       // new section at the end
  // Only the replaced line loses its indent and padding: "  TileWallpaper =  1  " becomes
  // "TileWallpaper=0", while the untouched sound line keeps its spaces.
  EXPECT_EQ(p.serialize(),
            "; settings\r\n"
            "[Desktop]\r\n"
            "Pattern=(None)\r\n"
            "TileWallpaper=0\r\n"
            "Wallpaper=c:\\windows\\貼.bmp\r\n"
            "\r\n"
            "[Tessivo]\r\n"
            "MainPos=1230,885\r\n"
            "; a remark\r\n"
            "Quoted=\"  two words  \"\r\n"
            "OtherSoundStartNameField=  c:\\windows\\ソ表.wav  \r\n"
            "\r\n"
            "[New]\r\n"
            "Key= spaced \r\n");
  EXPECT_TRUE(p.removeKey("tessivo", "quoted"));
  EXPECT_FALSE(p.removeKey("tessivo", "quoted"));
  // Takes the keys and the blank line up to the next header; the remark above the header stays.
  EXPECT_TRUE(p.removeSection("DESKTOP"));
  EXPECT_FALSE(p.removeSection("Desktop"));
  EXPECT_EQ(p.serialize(),
            "; settings\r\n"
            "[Tessivo]\r\n"
            "MainPos=1230,885\r\n"
            "; a remark\r\n"
            "OtherSoundStartNameField=  c:\\windows\\ソ表.wav  \r\n"
            "\r\n"
            "[New]\r\n"
            "Key= spaced \r\n");
}

TEST(ProfileText, ReadsLfLinesAndStopsAtCtrlZ) {
  ProfileText p = ProfileText::parse("[a]\nx=1\ny=2\x1A[b]\nz=3\n");
  EXPECT_EQ(p.value("b", "z"), std::nullopt);
  // An edit lands before the end mark; what lies behind it is written back untouched.
  p.set("a", "w", "4");
  // Lines before the mark gain CR LF, even y=2, which had no line end; those behind it keep their
  // bare LF.
  EXPECT_EQ(p.serialize(), "[a]\r\nx=1\r\ny=2\r\nw=4\r\n\x1A[b]\nz=3\n");
  // "ゾ" ends in the byte of "]": the header's name is the whole character.
  ProfileText dbcs = ProfileText::parse("[ゾ]\r\nk=v\r\n");
  EXPECT_EQ(dbcs.value("ゾ", "k"), "v");
  EXPECT_EQ(dbcs.sections(), std::vector<std::string>{"ゾ"});
}

}  // namespace
