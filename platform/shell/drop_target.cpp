/*
 * Turns host files dropped at a screen point into a posted WM_DROPFILES. dropFiles looks for the
 * accepting window first, then splits the existing files into those already on a drive and those
 * outside, and builds the handle last. No drive is mapped on this path: an outside file travels as
 * its host path.
 */
#include "platform/kernel/drives.h"
#include "platform/kernel/global_memory.h"
#include "platform/shell/shell.h"
#include "platform/user/messages/messages.h"
#include "platform/user/windows/window.h"

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  if (!IsWindow(hwnd)) return;
  DWORD exStyle = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
  exStyle = accept ? (exStyle | WS_EX_ACCEPTFILES) : (exStyle & ~WS_EX_ACCEPTFILES);
  SetWindowLong(hwnd, GWL_EXSTYLE, static_cast<LONG>(exStyle));
}

namespace shell {

HWND dropTarget(POINT screenPoint) {
  for (HWND hwnd = WindowFromPoint(screenPoint); hwnd; hwnd = GetParent(hwnd)) {
    if (static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE)) & WS_EX_ACCEPTFILES) return hwnd;
  }
  return 0;
}

bool dropFiles(POINT screenPoint, const std::vector<std::string>& hostPaths) {
  HWND target = dropTarget(screenPoint);
  if (!target) return false;
  std::vector<DroppedFile> files;
  for (const auto& hostPath : hostPaths) {
    std::string file = existingFile(hostPath);
    if (file.empty()) continue;
    if (auto dosPath = kernel::Drives::system().toDosPath(file)) files.push_back({*dosPath, ""});
    else files.push_back({"", file});
  }
  if (files.empty()) return false;
  POINT client = screenPoint;
  ScreenToClient(target, &client);
  RECT area{};
  GetClientRect(target, &area);
  // The right and bottom edges are exclusive: in an area 100 pixels wide, x = 99 is inside and x =
  // 100 is not.
  bool inNonClient = client.x < area.left || client.y < area.top || client.x >= area.right || client.y >= area.bottom;
  HDROP drop = makeDropOf(client, inNonClient, files);
  if (!drop) return false;
  if (!PostMessage(target, WM_DROPFILES, drop, 0)) {
    // With no message posted there is no receiver to finish the drop, so the handle is released
    // here.
    DragFinish(drop);
    return false;
  }
  return true;
}

}  // namespace shell
