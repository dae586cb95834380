// The preview window beside the main window.
#pragma once

namespace app {

// Shows the selected entry's picture in the preview window when it is open.
void UpdatePreview();

}  // namespace app
