/*
 * Keeps one shared flag raised while the outermost of nested guard objects lives.
 */
#include "app/wallpaper/change_in_progress.h"

namespace app {

namespace {

bool inProgress = false;

}  // namespace

bool WallpaperChangeInProgress() { return inProgress; }

// outer_ must take the old flag before the body raises it.
WallpaperChange::WallpaperChange() : outer_(!inProgress) { inProgress = true; }

WallpaperChange::~WallpaperChange() {
  if (outer_) inProgress = false;
}

}  // namespace app
