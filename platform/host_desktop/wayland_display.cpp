/*
 * Connects to a Wayland compositor and records which interfaces it announces and how its outputs
 * are laid out. The constructor makes two round trips: the first collects the globals and binds
 * the outputs, the second gathers their properties, from which the list of usable outputs is built
 * once. Listener callbacks write into the shared State and its OutputProxy entries, and they run
 * only while roundtrip() or wait() dispatches events. Later removals are therefore noticed only
 * through those calls, and they change hasOutput() but not outputs(). A lost connection or a late
 * answer is thrown as Failure.
 */
#include "platform/host_desktop/wayland_display.h"

#include <poll.h>
#include <time.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/host_desktop/backend.h"
#include "platform/kernel/xdg_folders.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace host_desktop {

namespace {

// Longest wait for one answer of the compositor.
constexpr int kAnswerMs = 2000;

// The monotonic clock keeps deadlines right when the wall clock is changed. 5 s and 250000000 ns
// give 5250.
long long nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

// An unset or empty WAYLAND_DISPLAY means wayland-0, and an absolute path is taken as it is. Other
// names are joined to the runtime directory: wayland-1 in /run/user/1000 gives
// /run/user/1000/wayland-1. Without a runtime directory the result is empty.
std::string waylandSocketPath() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  std::string display = name && *name ? name : "wayland-0";
  if (display[0] == '/') return display;
  std::string runtime = kernel::xdgRuntimeDir();
  return runtime.empty() ? "" : runtime + "/" + display;
}

// Listeners hold a raw pointer to this object, so it lives behind a unique_ptr and keeps its
// address while the vector of outputs grows.
struct OutputProxy {
  WaylandOutput output;
  wl_output* proxy = nullptr;
  zxdg_output_v1* logical = nullptr;
  // Size of the current mode in the panel's own pixels, before rotation and scale; used only when
  // no logical size arrives.
  int modeWidth = 0, modeHeight = 0;
  bool sideways = false;  // turned a quarter, so that the mode's sides swap
  bool hasLogicalSize = false;
};

struct WaylandDisplay::State {
  // The proxies belong to the connection and must be destroyed before it is closed. The null
  // checks cover a constructor that threw early and a compositor without the logical output
  // manager.
  ~State() {
    for (auto& o : outputs) {
      if (o->logical) zxdg_output_v1_destroy(o->logical);
      wl_output_destroy(o->proxy);
    }
    if (logicalManager) zxdg_output_manager_v1_destroy(logicalManager);
    if (registry) wl_registry_destroy(registry);
  }
  std::set<std::string> interfaces;
  std::vector<std::unique_ptr<OutputProxy>> outputs;
  std::vector<WaylandOutput> laidOut;
  // Holds the numeric names of all removed globals, whatever their interface.
  std::set<std::uint32_t> removed;
  wl_registry* registry = nullptr;
  zxdg_output_manager_v1* logicalManager = nullptr;
};

namespace {

using State = WaylandDisplay::State;

void outputGeometry(void* data, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
                    int32_t transform) {
  // In wl_output's transform values the odd ones, 1, 3, 5 and 7, are the turns by 90 or 270
  // degrees, mirrored or not.
  static_cast<OutputProxy*>(data)->sideways = transform % 2 == 1;
}
void outputMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
  auto* o = static_cast<OutputProxy*>(data);
  if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
  o->modeWidth = width;
  o->modeHeight = height;
}
void outputDone(void*, wl_output*) {}
void outputScale(void* data, wl_output*, int32_t factor) {
  // At least 1, because the constructor divides by it.
  static_cast<OutputProxy*>(data)->output.scale = std::max(1, factor);
}
void outputName(void* data, wl_output*, const char* name) { static_cast<OutputProxy*>(data)->output.name = name; }
void outputDescription(void*, wl_output*, const char*) {}
// The handlers stand in the order of the protocol's events, and the six of them cover wl_output up
// to version 4.
const wl_output_listener kOutputListener{outputGeometry, outputMode, outputDone,
                                         outputScale,    outputName, outputDescription};

void logicalPosition(void* data, zxdg_output_v1*, int32_t x, int32_t y) {
  auto* o = static_cast<OutputProxy*>(data);
  o->output.x = x;
  o->output.y = y;
}
void logicalSize(void* data, zxdg_output_v1*, int32_t width, int32_t height) {
  auto* o = static_cast<OutputProxy*>(data);
  o->output.width = width;
  o->output.height = height;
  o->hasLogicalSize = true;
}
void logicalDone(void*, zxdg_output_v1*) {}
void logicalName(void* data, zxdg_output_v1*, const char* name) {
  auto* o = static_cast<OutputProxy*>(data);
  // The name from wl_output takes precedence: it is kept if it came first and overwrites this one
  // if it comes later.
  if (o->output.name.empty()) o->output.name = name;
}
void logicalDescription(void*, zxdg_output_v1*, const char*) {}
const zxdg_output_v1_listener kLogicalListener{logicalPosition, logicalSize, logicalDone, logicalName,
                                               logicalDescription};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  auto* state = static_cast<State*>(data);
  state->interfaces.insert(interface);
  if (std::strcmp(interface, wl_output_interface.name) == 0) {
    auto o = std::make_unique<OutputProxy>();
    o->output.global = name;
    // Binds no higher than the compositor offers, nor than kOutputListener has handlers for.
    o->proxy = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 4u)));
    wl_output_add_listener(o->proxy, &kOutputListener, o.get());
    state->outputs.push_back(std::move(o));
  } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0 && version >= 2) {
    // The name event that logicalName relies on came with version 2, so a version 1 manager is
    // left unbound and sizes come from the mode.
    state->logicalManager = static_cast<zxdg_output_manager_v1*>(
        wl_registry_bind(registry, name, &zxdg_output_manager_v1_interface, std::min(version, 3u)));
  }
}
void globalRemove(void* data, wl_registry*, uint32_t name) { static_cast<State*>(data)->removed.insert(name); }
const wl_registry_listener kRegistryListener{global, globalRemove};

void syncDone(void* data, wl_callback*, uint32_t) { *static_cast<bool*>(data) = true; }
const wl_callback_listener kSyncListener{syncDone};

std::string lostReason(wl_display* display) {
  const int error = wl_display_get_error(display);
  return std::string("the Wayland compositor went away") +
         (error ? std::string(" (") + std::strerror(error) + ")" : "");
}

// Reads and dispatches what arrives within `ms`; false when the compositor is gone.
bool dispatchFor(wl_display* display, int ms) {
  // Reading may only be announced while the queue is empty, so pending events are dispatched until
  // it is. After that, each path must either read or cancel.
  while (wl_display_prepare_read(display) != 0)
    if (wl_display_dispatch_pending(display) < 0) return false;
  // EAGAIN means the socket is full for now; the rest stays buffered and a later flush sends it.
  if (wl_display_flush(display) < 0 && errno != EAGAIN) {
    wl_display_cancel_read(display);
    return false;
  }
  pollfd p{wl_display_get_fd(display), POLLIN, 0};
  const int ready = poll(&p, 1, ms);
  // Input is tested before hang-up, so events sent just before the compositor closed are still
  // read.
  if (ready > 0 && (p.revents & POLLIN)) {
    if (wl_display_read_events(display) < 0) return false;
  } else {
    wl_display_cancel_read(display);
    if (ready > 0) return false;  // hung up or failed
  }
  // True means the connection lives, not that anything arrived: a timeout or an interrupted poll
  // also ends here.
  return wl_display_dispatch_pending(display) >= 0;
}

}  // namespace

void WaylandDisplay::Disconnect::operator()(wl_display* display) const { wl_display_disconnect(display); }

WaylandDisplay::WaylandDisplay(const std::string& socket)
    : display_(wl_display_connect(socket.empty() ? nullptr : socket.c_str())), state_(std::make_unique<State>()) {
  // An empty socket was passed on as null, which makes libwayland look up the display itself;
  // waylandSocketPath() only names it in the message.
  if (!display_)
    throw Failure("no Wayland compositor at " + (socket.empty() ? waylandSocketPath() : socket) + ": " +
                  std::strerror(errno));
  state_->registry = wl_display_get_registry(display_.get());
  wl_registry_add_listener(state_->registry, &kRegistryListener, state_.get());
  roundtrip();  // the globals
  // Waits for the first round trip because the manager may be announced after the outputs.
  if (state_->logicalManager)
    for (auto& o : state_->outputs) {
      o->logical = zxdg_output_manager_v1_get_xdg_output(state_->logicalManager, o->proxy);
      zxdg_output_v1_add_listener(o->logical, &kLogicalListener, o.get());
    }
  roundtrip();  // what each output is
  for (auto& o : state_->outputs) {
    WaylandOutput out = o->output;
    // Without a logical size it is worked out: a 3840x2160 mode turned sideways at scale 2 gives
    // 1080 wide and 1920 high.
    if (!o->hasLogicalSize && out.scale > 0) {
      out.width = (o->sideways ? o->modeHeight : o->modeWidth) / out.scale;
      out.height = (o->sideways ? o->modeWidth : o->modeHeight) / out.scale;
    }
    // An output without a name or a positive size, such as one that reported no current mode, is
    // left out.
    if (!out.name.empty() && out.width > 0 && out.height > 0) state_->laidOut.push_back(out);
  }
}

WaylandDisplay::~WaylandDisplay() = default;

// The compositor answers a sync after the requests sent before it, so once done is set their
// events have been handled too. Unlike wl_display_roundtrip, this wait is bounded.
void WaylandDisplay::roundtrip() {
  bool done = false;
  wl_callback* callback = wl_display_sync(display_.get());
  wl_callback_add_listener(callback, &kSyncListener, &done);
  const long long deadline = nowMs() + kAnswerMs;
  bool alive = true;
  // Each pass gets only the time left, so a stream of other events cannot stretch the wait: after
  // 1500 ms, at most 500 remain.
  for (long long left = kAnswerMs; alive && !done && left > 0; left = deadline - nowMs())
    alive = dispatchFor(display_.get(), static_cast<int>(left));
  // Destroyed before either throw, since the listener points at the local done.
  wl_callback_destroy(callback);
  if (!alive) throw Failure(lostReason(display_.get()));
  if (!done) throw Failure("the Wayland compositor did not answer within 2 s");
}

bool WaylandDisplay::offers(const std::string& interface) const { return state_->interfaces.count(interface) > 0; }

const std::vector<WaylandOutput>& WaylandDisplay::outputs() const { return state_->laidOut; }

// Also true for a number that was never announced; only a removal seen during dispatch makes it
// false.
bool WaylandDisplay::hasOutput(std::uint32_t global) const { return state_->removed.count(global) == 0; }

// Returns as soon as something arrives, which may be before ms has passed; a negative ms waits
// without limit, as poll does.
void WaylandDisplay::wait(int ms) {
  if (!dispatchFor(display_.get(), ms)) throw Failure(lostReason(display_.get()));
}

}  // namespace host_desktop
