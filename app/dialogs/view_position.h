// The preview window's position in the settings record (ViewPosX, ViewPosY).
#pragma once

namespace app {

// Preview window -> record: its left and top in twips. Only while it is loaded.
void CaptureViewPos();
// Record -> preview window.
void ApplyViewPos();

}  // namespace app
