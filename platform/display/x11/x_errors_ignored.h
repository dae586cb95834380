// While it lives, X protocol errors (a window destroyed while it is read) are
// ignored instead of ending the process, as Xlib's default handler does.
#pragma once

namespace display {

class XErrorsIgnored {
 public:
  XErrorsIgnored();
  ~XErrorsIgnored();
  XErrorsIgnored(const XErrorsIgnored&) = delete;
  XErrorsIgnored& operator=(const XErrorsIgnored&) = delete;

 private:
  void* previous_;
};

}  // namespace display
