// Whether a Wayland client has shown its first picture, read from the
// protocol log libwayland-client writes with WAYLAND_DEBUG=client: once the
// compositor answers a request made after a buffer was attached and
// committed (the buffer's release, or the deletion of the buffer destroyed
// after the commit), it has taken that commit, so the surface is on screen.
#pragma once

#include <string>
#include <string_view>

namespace host_desktop {

class FirstFrame {
 public:
  // Takes the next part of the log; lines may arrive cut anywhere.
  void read(std::string_view text);
  bool shown() const { return shown_; }

 private:
  void line(std::string_view text);
  std::string partial_;
  std::string attached_;   // "wl_buffer@N" of the last attach
  std::string committed_;  // the buffer of the last commit
  std::string destroyed_;  // "N", once the committed buffer was destroyed
  bool shown_ = false;
};

// A log file followed as the client writes it.
class FirstFrameLog {
 public:
  explicit FirstFrameLog(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }
  // Reads what was added since the last call.
  bool shown();

 private:
  std::string path_;
  long long offset_ = 0;
  FirstFrame frame_;
};

}  // namespace host_desktop
