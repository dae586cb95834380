// Marks the time during which a wallpaper change runs: its question or its
// hint waits in a message box of its own, in which Timer1 keeps ticking.
#pragma once

namespace app {

// True while a paste or an apply runs, from whatever command or tick it came.
bool WallpaperChangeInProgress();

// Sets the mark for its lifetime; nested changes keep it until the outer one ends.
class WallpaperChange {
 public:
  WallpaperChange();
  ~WallpaperChange();
  WallpaperChange(const WallpaperChange&) = delete;
  WallpaperChange& operator=(const WallpaperChange&) = delete;

 private:
  bool outer_;
};

}  // namespace app
