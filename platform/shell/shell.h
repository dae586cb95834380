// Files dropped on windows: the drop handle and the calls that read it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/win16.h"

// Sets or clears WS_EX_ACCEPTFILES.
void DragAcceptFiles(HWND hwnd, BOOL accept);
// With index 0xFFFF the number of files. Otherwise copies the index-th DOS
// path into `buffer` (at most size - 1 bytes and a zero, never half a
// character) and returns the bytes copied; with `buffer` NULL the length of
// the path. 0 for an index past the end or a stale handle.
UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size);
// Where the files were dropped, in the target's client coordinates; TRUE when
// inside its client area.
BOOL DragQueryPoint(HDROP drop, POINT* point);
// Releases the drop handle.
void DragFinish(HDROP drop);

namespace shell {

// A drop handle (a shared global memory block, freed by DragFinish) holding
// the point and the DOS paths.
HDROP makeDrop(POINT clientPoint, bool inNonClient, const std::vector<std::string>& dosPaths);

// The window under the screen point that accepts files, or the nearest
// ancestor that does; 0 when none.
HWND dropTarget(POINT screenPoint);

// Host files dropped at a screen point, as the host's file manager does:
// they reach the target as DOS paths (see dosPathForDrop) in a WM_DROPFILES
// posted with a new drop handle. False when nothing was posted (no target,
// or no file that exists).
bool dropFiles(POINT screenPoint, const std::vector<std::string>& hostPaths);

// The DOS path of an existing dropped host file. A file outside every mapped
// drive gets a drive of its own: its folder is mapped to the first free
// letter from D: on (one drive a folder), and the drive-added handler hears
// of it. Nothing for a missing file, or when every letter is taken.
std::optional<std::string> dosPathForDrop(const std::string& hostPath);

// Told of each drive dosPathForDrop adds (the launcher keeps it for later
// starts); an empty function forgets the handler.
void setDriveAddedHandler(std::function<void(char letter, const std::string& hostDir)> handler);

}  // namespace shell
