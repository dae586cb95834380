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

// A dropped file: its DOS path, or, outside every drive, its host path, which
// gets its drive (dosPathForDrop) only when a program asks for that file, so
// that a drop from many folders adds only the drives of the files taken.
struct DroppedFile {
  std::string dosPath;
  std::string hostPath;  // set for a file outside every drive
};
HDROP makeDropOf(POINT clientPoint, bool inNonClient, const std::vector<DroppedFile>& files);

// The window under the screen point that accepts files, or the nearest
// ancestor that does; 0 when none.
HWND dropTarget(POINT screenPoint);

// Host files dropped at a screen point, as the host's file manager does:
// they reach the target as DOS paths (see dosPathForDrop) in a WM_DROPFILES
// posted with a new drop handle. False when nothing was posted (no target,
// or no file that exists).
bool dropFiles(POINT screenPoint, const std::vector<std::string>& hostPaths);

// The real path of a host file (links and ".." resolved); empty when it does not exist.
std::string existingFile(const std::string& hostPath);

// The DOS path of an existing dropped host file. A file outside every mapped
// drive gets a drive of its own: its folder is mapped to the first free
// letter from D: on (one drive a folder), and the drive-added handler hears
// of it when the file can be read (an unreadable file's drive lasts for the
// session only). Nothing for a missing file, for a file whose folder would be
// the host's root, or when every letter is taken; the last two are told.
std::optional<std::string> dosPathForDrop(const std::string& hostPath);

// Told of each drive dosPathForDrop adds (the launcher keeps it for later
// starts); an empty function forgets the handler.
void setDriveAddedHandler(std::function<void(char letter, const std::string& hostDir)> handler);

// Told, in a line for the user, why a dropped file was not passed on; an
// empty function forgets the handler.
void setDropNoticeHandler(std::function<void(const std::string& line)> handler);
void tellDropNotice(const std::string& line);

}  // namespace shell
