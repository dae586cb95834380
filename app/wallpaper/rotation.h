// Choosing the wallpaper: the selected entry, the next or previous one, or a
// file of the file list; and taking the wallpaper away.
#pragma once

#include <cstdint>
#include <string_view>

namespace app {

// Applies the selected group-list entry, or, after asking, the file selected
// in the file list. Asks first while OtherMsgWPChange is on. While each
// monitor has its own entry, the selected one goes to the primary and those
// after it to the others (by their shape with EnvWPMonitorOrientation); a
// file of the file list to the monitor holding the main window.
void PasteWallpaper();
// Selects the following entry (the first after the last) and pastes it; then
// refreshes the caption and the preview, also when nothing is selected. It
// moves by the number of monitors while each has its own entry, and through
// the shuffled order while EnvWPShuffle is on.
void NextWallpaper();
// As NextWallpaper, towards the first entry (the last before the first);
// shuffled, back through what was shown, then on in the list's order.
void PreviousWallpaper();
// A file that is not an entry (of the file list, dropped): while each monitor
// has its own entry, to the monitor holding the main window alone.
void ApplyFileWallpaper(std::string_view path, std::int16_t mode);
// While each monitor has its own entry, shows them again on the monitors as
// they are now (one came, went or changed): without asking, without the sound.
void ShowAgainOnMonitors();
// Sets the desktop without wallpaper.
void RemoveWallpaper();

}  // namespace app
