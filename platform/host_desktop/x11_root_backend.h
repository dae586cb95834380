// Any X11 session whose desktop draws no background of its own: Tessivo sets
// the root window's background pixmap itself, as the root setters do.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/host_desktop/backend.h"

namespace host_desktop {

class XConnection;

class X11RootBackend : public Backend {
 public:
  X11RootBackend();
  ~X11RootBackend() override;
  bool readsFile() const override { return false; }
  // "root": a PNG of the root's pixmap, or "none" when it had none.
  Settings current(const std::string& folder) override;
  void show(const HostWallpaper& wallpaper, const std::string& file) override;
  void restore(const Settings& saved) override;

 private:
  struct SharedSegment;
  using Drawing = std::function<void(XConnection&, int firstRow, int rows, std::uint32_t* out, std::size_t stride)>;
  XConnection& link();
  void setRoot(const Drawing& draw);
  void setRootOnce(const Drawing& draw, bool mayReuse);
  bool putShared(XConnection& x, unsigned long pixmap, void* gc, const Drawing& draw);

  // One connection and one shared segment of a band's size, attached once, serve every change.
  std::unique_ptr<XConnection> link_;
  std::unique_ptr<SharedSegment> segment_;
  // The root pixmap this process made last; while the root still shows it,
  // a change draws into it again rather than making another.
  unsigned long ours_ = 0;
};

}  // namespace host_desktop
