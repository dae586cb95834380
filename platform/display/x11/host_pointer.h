// Where the host's pointer is on the X screen, asked of the server itself: the
// positions SDL keeps are those of the last events, which lag behind a window
// that has just been moved under the pointer.
#pragma once

#include <memory>

namespace display {

class HostPointer {
 public:
  HostPointer();
  ~HostPointer();
  // False when the X server cannot be reached, or did not answer within its bound
  // (from then on for the run).
  bool where(int& x, int& y) const;

 private:
  struct Connection;
  std::unique_ptr<Connection> x_;
};

}  // namespace display
