#include "platform/display/sdl/sdl_drops.h"

#include <SDL_syswm.h>

#include <string_view>

#include "platform/shell/shell.h"
#include "platform/user/input/input.h"

namespace display {

namespace {

// SDL decodes a dropped file: URI's "%00" into a zero byte, which ends the
// name it hands on: another file's name. The drop's raw list is read as it
// arrives, before SDL takes it, and the names such URIs were cut to are
// refused.
std::vector<std::string>& cutNames() {
  static std::vector<std::string> names;
  return names;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A URI line decoded as far as its first "%00"; false when it holds none.
bool cutAtZero(std::string_view uri, std::string& decoded) {
  decoded.clear();
  for (std::size_t i = 0; i < uri.size(); ++i) {
    int high = uri[i] == '%' && i + 2 < uri.size() ? hexDigit(uri[i + 1]) : -1;
    int low = high >= 0 ? hexDigit(uri[i + 2]) : -1;
    if (low < 0) {
      decoded += uri[i];
      continue;
    }
    if (high == 0 && low == 0) return true;
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return false;
}

void noteCutNames(const XSelectionEvent& selection) {
  if (selection.property == None) return;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* bytes = nullptr;
  if (XGetWindowProperty(selection.display, selection.requestor, selection.property, 0, 1 << 20, False, AnyPropertyType,
                         &type, &format, &count, &after, &bytes) != Success ||
      !bytes)
    return;
  std::string_view list(reinterpret_cast<const char*>(bytes), format == 8 ? count : 0);
  std::string decoded;
  while (!list.empty()) {
    std::size_t end = list.find_first_of("\r\n");
    if (cutAtZero(list.substr(0, end), decoded)) cutNames().push_back(decoded);
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
  }
  XFree(bytes);
}

// Called by SDL as it receives each host event, before it handles it; the
// host's own events are not queued.
int watchHostEvents(void*, SDL_Event* e) {
  if (e->type != SDL_SYSWMEVENT) return 1;
  const SDL_SysWMmsg* msg = e->syswm.msg;
  if (msg && msg->subsystem == SDL_SYSWM_X11 && msg->msg.x11.event.type == SelectionNotify)
    noteCutNames(msg->msg.x11.event.xselection);
  return 0;
}

// True when `file` is what SDL made of a URI cut at its "%00".
bool wasCut(const std::string& file) {
  for (const std::string& name : cutNames())
    if (!file.empty() && name.ends_with(file)) return true;
  return false;
}

}  // namespace

SdlDrops::SdlDrops() {
  SDL_SetEventFilter(watchHostEvents, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

SdlDrops::~SdlDrops() {
  SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
  SDL_SetEventFilter(nullptr, nullptr);
  cutNames().clear();
}

bool SdlDrops::handle(const SDL_Event& e, const std::function<POINT()>& pointer) {
  switch (e.type) {
    case SDL_DROPBEGIN: files_.clear(); return true;
    case SDL_DROPFILE:
      if (e.drop.file) {
        if (wasCut(e.drop.file))
          shell::tellDropNotice(
              std::string("a dropped name holds %00, a zero byte no file name has, and is refused (") + e.drop.file +
              "...)");
        else files_.emplace_back(e.drop.file);
        SDL_free(e.drop.file);
      }
      return true;
    case SDL_DROPCOMPLETE:
      cutNames().clear();
      if (!files_.empty()) {
        POINT at = pointer();
        user::input::mouseMove(at.x, at.y);
        shell::dropFiles(at, files_);
        files_.clear();
      }
      return true;
    default: return false;
  }
}

}  // namespace display
