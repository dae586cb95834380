// The program's own pictures: the window icon, the drag pictures of the
// lists and the tool-bar button faces.
#pragma once

#include <string_view>

#include "forms/picture.h"

namespace app {

// 32 x 32, 16 colours: a sheet pinned at its corners, crossed by a brush's
// stripes of yellow, light blue and red.
forms::Picture MainIcon();

// 32 x 32 drag pictures: a hand over a sheet (the group list's), a sheet
// with an arrow cursor (the directory list's).
forms::Picture GroupListDragIcon();
forms::Picture DirListDragIcon();

// 24 x 22, 16 colours: a tool-bar button's face by the button's control name,
// raised or pressed; no picture for an unknown name.
struct ButtonFaces {
  forms::Picture up;
  forms::Picture down;
};
ButtonFaces ToolBarButtonFaces(std::string_view buttonName);

}  // namespace app
