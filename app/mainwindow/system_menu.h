// The main window's system-menu commands, always on top, the right-click
// action on its frame or icon, and files dropped on it, seen through the
// subclass control uvekDragDrop.
#pragma once

#include <cstdint>

#include "platform/base/win16.h"

namespace forms {
class EventArgs;
}

namespace app {

// The codes the message handler asks AfterMsg to act on.
enum PostCode : std::int16_t {
  PostNone = 0,
  PostAlwaysOnTop = 1,
  PostOtherSettings = 2,
  PostEnvSettings = 3,
  PostNextWallpaper = 4,
  PostPreviousWallpaper = 5,
  PostDroppedFile = 10,
  PostDisplayChange = 11,
  PostRightClick = 20,
};

// The program's system-menu commands.
inline constexpr UINT SysCmdPreviousWallpaper = 0xEFFB;
inline constexpr UINT SysCmdNextWallpaper = 0xEFFC;
inline constexpr UINT SysCmdEnvSettings = 0xEFFD;
inline constexpr UINT SysCmdOtherSettings = 0xEFFE;
inline constexpr UINT SysCmdAlwaysOnTop = 0xEFFF;

// Adds the program's items before the system's Close item; once, at start-up.
void BuildSystemMenu();
// Switches always on top and writes the environment settings.
void ToggleAlwaysOnTop();

// BeforMsg (hwindow, msg, wp, lp, post, Retcod) and AfterMsg (post, wp, lp) of uvekDragDrop.
void HookBeforeMessage(forms::EventArgs& args);
void HookAfterMessage(forms::EventArgs& args);

// The actions AfterMsg runs.
void DroppedFile(HDROP drop);
void RightClickAction();
void ToggleCentreTile();

}  // namespace app
