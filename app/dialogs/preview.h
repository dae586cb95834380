// The preview window beside the main window.
#pragma once

namespace app {

// Shows the picture and file name of the group list's selected entry in the
// preview window, "Tessivo" with no picture when none is selected, and
// "壁紙が見つかりません" when the picture cannot be loaded ("壁紙が大きすぎます" when it
// is past the sizes shown). Never shows the window.
void UpdatePreview();

// Shows the preview window where the settings place it while the main
// window's view item is checked; otherwise stores its position and closes it.
void ToggleViewWindow();

}  // namespace app
