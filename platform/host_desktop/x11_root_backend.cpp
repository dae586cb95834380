#include "platform/host_desktop/x11_root_backend.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <optional>
#include <vector>

#include "platform/gdi/png_file.h"
#include "platform/host_desktop/root_picture.h"
#include "platform/host_desktop/x_connection.h"

namespace host_desktop {

namespace {

// Draws the root's pixels (0x00RRGGBB), `stride` pixels a row.
using RootDrawing = std::function<void(XConnection& x, std::uint32_t* out, std::size_t stride)>;

constexpr int kHostByteOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;

// A visual whose pixels are 0x00RRGGBB in 32 bits, in this machine's byte order.
bool holdsPixelsAsIs(Display* d, Visual* visual, XImage* image) {
  return visual->red_mask == 0xFF0000 && visual->green_mask == 0x00FF00 && visual->blue_mask == 0x0000FF &&
         image->bits_per_pixel == 32 && ImageByteOrder(d) == kHostByteOrder;
}

unsigned long toVisual(std::uint32_t pixel, const Visual* v) {
  auto channel = [](std::uint32_t value8, unsigned long mask) -> unsigned long {
    if (!mask) return 0;
    const int bits = std::popcount(mask), shift = std::countr_zero(mask);
    unsigned long value = bits >= 8 ? static_cast<unsigned long>(value8) << (bits - 8) : value8 >> (8 - bits);
    return value << shift & mask;
  };
  return channel(pixel >> 16 & 0xFF, v->red_mask) | channel(pixel >> 8 & 0xFF, v->green_mask) |
         channel(pixel & 0xFF, v->blue_mask);
}

// Through a shared-memory segment, where the server takes one: the picture is
// drawn straight into it. False when the server offers none.
bool putShared(XConnection& x, Pixmap pixmap, GC gc, Visual* visual, int depth, int width, int height,
               const RootDrawing& draw) {
  Display* d = x.display();
  if (!XShmQueryExtension(d)) return false;
  XShmSegmentInfo info{};
  XImage* image = XShmCreateImage(d, visual, depth, ZPixmap, nullptr, &info, width, height);
  if (!image) return false;
  bool done = false;
  if (holdsPixelsAsIs(d, visual, image)) {
    info.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
    void* memory = info.shmid >= 0 ? shmat(info.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
    if (memory != reinterpret_cast<void*>(-1)) {
      info.shmaddr = image->data = static_cast<char*>(memory);
      info.readOnly = False;
      // A server on another machine refuses the segment.
      const bool attached = XShmAttach(d, &info) && x.sync() == 0;
      if (attached) {
        draw(x, reinterpret_cast<std::uint32_t*>(image->data), static_cast<std::size_t>(image->bytes_per_line) / 4);
        XShmPutImage(d, pixmap, gc, image, 0, 0, 0, 0, width, height, False);
        XShmDetach(d, &info);
        x.check("the picture");
        done = true;
      }
      shmdt(memory);
    }
    if (info.shmid >= 0) shmctl(info.shmid, IPC_RMID, nullptr);
  }
  image->data = nullptr;
  XDestroyImage(image);
  return done;
}

void putPlain(XConnection& x, Pixmap pixmap, GC gc, Visual* visual, int depth, int width, int height,
              const RootDrawing& draw) {
  Display* d = x.display();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  draw(x, pixels.data(), static_cast<std::size_t>(width));
  XImage* image = XCreateImage(d, visual, depth, ZPixmap, 0, nullptr, width, height, 32, 0);
  if (!image) throw Failure("cannot make an image for the X server");
  std::vector<char> bytes(static_cast<std::size_t>(image->bytes_per_line) * height);
  image->data = bytes.data();
  if (holdsPixelsAsIs(d, visual, image)) {
    for (int y = 0; y < height; ++y)
      std::copy_n(reinterpret_cast<const char*>(&pixels[static_cast<std::size_t>(y) * width]), width * 4,
                  bytes.data() + static_cast<std::size_t>(y) * image->bytes_per_line);
  } else {
    for (int y = 0; y < height; ++y)
      for (int x0 = 0; x0 < width; ++x0) XPutPixel(image, x0, y, toVisual(pixels[static_cast<std::size_t>(y) * width + x0], visual));
  }
  XPutImage(d, pixmap, gc, image, 0, 0, 0, 0, width, height);
  x.check("the picture");
  image->data = nullptr;
  XDestroyImage(image);
}

Atom atom(Display* d, const char* name) { return XInternAtom(d, name, False); }

// A pixmap the root setters left (both properties name it) belongs to a
// client kept after it closed: ending that client frees it.
void endPreviousSetter(XConnection& x) {
  Display* d = x.display();
  Pixmap setter = x.rootPixmap(atom(d, "ESETROOT_PMAP_ID"));
  if (setter && setter == x.rootPixmap(atom(d, "_XROOTPMAP_ID"))) XKillClient(d, setter);
  x.sync();  // it may be gone already
}

// One pixmap for the whole root, kept by the server after this connection
// closes; the previous setter's is freed.
void setRoot(const RootDrawing& draw) {
  XConnection x;
  Display* d = x.display();
  const int screen = DefaultScreen(d), width = x.width(), height = x.height(), depth = DefaultDepth(d, screen);
  Visual* visual = DefaultVisual(d, screen);
  if (visual->c_class != TrueColor && visual->c_class != DirectColor)
    throw Failure("the X screen has no true-colour visual");
  Pixmap pixmap = XCreatePixmap(d, x.root(), width, height, depth);
  GC gc = XCreateGC(d, pixmap, 0, nullptr);
  x.check("a pixmap of the root's size");
  if (!putShared(x, pixmap, gc, visual, depth, width, height, draw))
    putPlain(x, pixmap, gc, visual, depth, width, height, draw);
  XFreeGC(d, gc);
  endPreviousSetter(x);
  for (const char* name : {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID"})
    XChangeProperty(d, x.root(), atom(d, name), XA_PIXMAP, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pixmap), 1);
  XSetWindowBackgroundPixmap(d, x.root(), pixmap);
  XClearWindow(d, x.root());
  x.check("the root's background");
  XSetCloseDownMode(d, RetainPermanent);
  x.check("keeping the root's pixmap");
}

}  // namespace

Settings X11RootBackend::current(const std::string& folder) {
  XConnection x;
  Pixmap shown = x.rootPixmap(atom(x.display(), "_XROOTPMAP_ID"));
  Window rootOfPixmap = 0;
  int px = 0, py = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  gdi::Surface picture;
  if (!shown || !XGetGeometry(x.display(), shown, &rootOfPixmap, &px, &py, &width, &height, &border, &depth) ||
      x.sync() || !x.read(shown, static_cast<int>(width), static_cast<int>(height), picture))
    return {{"root", "none"}};
  std::string file = folder + "/saved-x11-root.png";
  if (!gdi::writePng(picture, file)) throw Failure("cannot keep the root's picture in " + file);
  return {{"root", file}};
}

void X11RootBackend::show(const HostWallpaper& wallpaper, const std::string&) {
  setRoot([&](XConnection& x, std::uint32_t* out, std::size_t stride) {
    composeRoot(wallpaper.picture, wallpaper.tiled, wallpaper.background, x.monitors(), x.width(), x.height(), out,
                stride);
  });
}

void X11RootBackend::restore(const Settings& saved) {
  std::string root = "none";
  for (const auto& [key, value] : saved)
    if (key == "root") root = value;
  if (root == "none") {
    XConnection x;
    Display* d = x.display();
    endPreviousSetter(x);
    XDeleteProperty(d, x.root(), atom(d, "_XROOTPMAP_ID"));
    XDeleteProperty(d, x.root(), atom(d, "ESETROOT_PMAP_ID"));
    XSetWindowBackground(d, x.root(), BlackPixel(d, DefaultScreen(d)));
    XClearWindow(d, x.root());
    x.check("the root's background");
    return;
  }
  std::optional<gdi::Surface> picture = gdi::readPng(root);
  if (!picture) throw Failure("cannot read the root's saved picture " + root);
  // As it was: from the root's corner, black where the root has grown since.
  const Monitor corner{0, 0, picture->width, picture->height};
  setRoot([&](XConnection& x, std::uint32_t* out, std::size_t stride) {
    composeRoot(&*picture, false, 0, {corner}, x.width(), x.height(), out, stride);
  });
}

}  // namespace host_desktop
