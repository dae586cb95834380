// Backends in a library of their own: loaded from beside the program when
// chosen; a library that is missing is the backend's failure.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/testing/temp_dir.h"
#include "platform/host_desktop/bridge.h"
#include "platform/host_desktop/library_backend.h"

namespace host_desktop {
namespace {

TEST(LibraryBackend, AMissingLibraryIsOneLineAndTheBridgeRests) {
  base::testing::TempDir home;
  gdi::Surface picture(4, 4, 0x204060);
  Bridge bridge("gnome", libraryBackend(home / "libnone.so", kGsettingsEntry, "gnome"), home / "wallpapers");
  ::testing::internal::CaptureStderr();
  bridge.show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0});
  bridge.show(HostWallpaper{&picture, gdi::WallpaperMode::Tile, 0});
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("cannot load " + home / "libnone.so"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_TRUE(bridge.resting());
}

TEST(LibraryBackend, TheGioDesktopsComeFromTheLibraryBesideTheProgram) {
  for (const char* name : {"gnome", "cinnamon", "mate", "xfce", "kde"}) {
    std::unique_ptr<Backend> backend = makeBackend(name);
    ASSERT_TRUE(backend) << name;
    EXPECT_TRUE(backend->readsFile()) << name << ": " << kGioLibrary << " was not loaded";
  }
  // An entry the library does not hold fails like a missing library.
  EXPECT_THROW(libraryBackend(kGioLibrary, "tessivo_host_gio_none", "sway")->current(""), Failure);
}

}  // namespace
}  // namespace host_desktop
