// Files dropped on windows: the drop handle and the calls that read it.
#pragma once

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
// those that lie on a mapped drive reach the target as DOS paths in a
// WM_DROPFILES posted with a new drop handle. False when nothing was posted
// (no target, or no file on a drive).
bool dropFiles(POINT screenPoint, const std::vector<std::string>& hostPaths);

}  // namespace shell
