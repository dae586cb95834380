/*
 * Swaps Xlib's process-wide error handler for an empty one and restores the former, so overlapping
 * instances must end in reverse order.
 */
#include "platform/display/x11/x_errors_ignored.h"

#include <X11/Xlib.h>

namespace display {
namespace {

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

XErrorsIgnored::XErrorsIgnored() : previous_(reinterpret_cast<void*>(XSetErrorHandler(ignoreErrors))) {}

XErrorsIgnored::~XErrorsIgnored() { XSetErrorHandler(reinterpret_cast<XErrorHandler>(previous_)); }

}  // namespace display
