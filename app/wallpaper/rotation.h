// Choosing the wallpaper: the selected entry, the next or previous one, or a
// file of the file list; and taking the wallpaper away.
#pragma once

namespace app {

// Applies the selected group-list entry, or, after asking, the file selected
// in the file list. Asks first while OtherMsgWPChange is on.
void PasteWallpaper();
// Selects the following entry (the first after the last) and pastes it; then
// refreshes the caption and the preview, also when nothing is selected.
void NextWallpaper();
// As NextWallpaper, towards the first entry (the last before the first).
void PreviousWallpaper();
// Sets the desktop without wallpaper.
void RemoveWallpaper();

}  // namespace app
