/*
 * Cuts the log into lines and runs each through a small state machine. The client's own requests,
 * marked by " -> ", move a buffer from attached to committed to destroyed, and the compositor's
 * events then settle the answer. Once true, the answer stays true, and the log is not opened
 * again.
 */
#include "platform/host_desktop/first_frame.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace host_desktop {

namespace {

// The text after `marker` up to the first of `ends`; empty when `marker` is not there.
std::string_view after(std::string_view text, std::string_view marker, std::string_view ends) {
  const std::size_t at = text.find(marker);
  if (at == std::string_view::npos) return {};
  text.remove_prefix(at + marker.size());
  return text.substr(0, text.find_first_of(ends));
}

}  // namespace

void FirstFrame::read(std::string_view text) {
  for (std::size_t end; (end = text.find('\n')) != std::string_view::npos; text.remove_prefix(end + 1)) {
    partial_.append(text.substr(0, end));
    line(partial_);
    partial_.clear();
  }
  partial_.append(text);
}

void FirstFrame::line(std::string_view raw) {
  if (shown_) return;
  // Later libwayland writes objects as interface#id.
  std::string text(raw);
  std::replace(text.begin(), text.end(), '#', '@');
  if (text.find(" -> ") != std::string::npos) {
    if (text.find("wl_surface@") != std::string::npos) {
      if (std::string_view buffer = after(text, ".attach(wl_buffer@", ","); !buffer.empty())
        attached_ = "wl_buffer@" + std::string(buffer);
      else if (text.find(".commit()") != std::string::npos) committed_ = attached_;
    } else if (!committed_.empty() && text.find(" -> " + committed_ + ".destroy()") != std::string::npos) {
      // Keeps the bare number, because delete_id names no interface: "wl_buffer@12" gives "12",
      // matched later by delete_id(12).
      destroyed_ = committed_.substr(committed_.find('@') + 1);
    }
    return;
  }
  if (!committed_.empty() && text.find(committed_ + ".release()") != std::string::npos) shown_ = true;
  if (!destroyed_.empty() && after(text, "wl_display@1.delete_id(", ")") == destroyed_) shown_ = true;
}

bool FirstFrameLog::shown() {
  if (frame_.shown()) return true;
  const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  // A log that cannot be opened yet only means not shown; the next call tries again.
  if (fd < 0) return false;
  char buffer[8192];
  for (ssize_t n; (n = pread(fd, buffer, sizeof buffer, offset_)) > 0; offset_ += n)
    frame_.read(std::string_view(buffer, static_cast<std::size_t>(n)));
  close(fd);
  return frame_.shown();
}

}  // namespace host_desktop
