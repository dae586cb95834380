// Bitmaps on the scratch drive and what the desktop and WIN.INI show of them.
#pragma once

#include <string>

#include "app/settings/tests/program_fixture.h"
#include "platform/kernel/profile.h"
#include "platform/user/desktop/desktop.h"

namespace app::testing {

class WallpaperTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    for (const char* name : {"leaves", "a", "b", "c"}) writeBitmap(std::string("WINDOWS/") + name + ".bmp");
    makeDir("ソフト");
    writeBitmap("ソフト/表.bmp");
  }

  static std::string tileWallpaper() {
    char value[16] = {};
    GetProfileString("Desktop", "TileWallpaper", "unset", value, sizeof value);
    return value;
  }
  static std::string wallpaper() { return user::wallpaperPath(); }
  static bool tiled() { return user::wallpaperMode() == gdi::WallpaperMode::Tile; }
};

}  // namespace app::testing
