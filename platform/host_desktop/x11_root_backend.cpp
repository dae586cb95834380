#include "platform/host_desktop/x11_root_backend.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/png_file.h"
#include "platform/host_desktop/root_picture.h"
#include "platform/host_desktop/safe_files.h"
#include "platform/host_desktop/x_connection.h"

namespace host_desktop {

namespace {

// Draws rows firstRow to firstRow + rows - 1 of the root (0x00RRGGBB), `stride` pixels a row.
using RootDrawing = std::function<void(XConnection& x, int firstRow, int rows, std::uint32_t* out, std::size_t stride)>;

// The root goes to the server a band of rows at a time: a band's memory, not
// the whole root's, is all the client holds.
constexpr int kBandRows = 64;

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

// An image whose pixels belong to someone else: freed without them, however
// the drawing ends (a server gone midway throws from check()).
struct BorrowingImageFree {
  void operator()(XImage* image) const {
    image->data = nullptr;
    XDestroyImage(image);
  }
};
using BorrowingImage = std::unique_ptr<XImage, BorrowingImageFree>;

void putPlain(XConnection& x, Pixmap pixmap, GC gc, Visual* visual, int depth, int width, int height,
              const RootDrawing& draw) {
  Display* d = x.display();
  const int bandRows = std::min(kBandRows, height);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * bandRows);
  BorrowingImage owned(XCreateImage(d, visual, depth, ZPixmap, 0, nullptr, width, bandRows, 32, 0));
  if (!owned) throw Failure("cannot make an image for the X server");
  XImage* image = owned.get();
  std::vector<char> bytes(static_cast<std::size_t>(image->bytes_per_line) * bandRows);
  image->data = bytes.data();
  const bool asIs = holdsPixelsAsIs(d, visual, image);
  for (int first = 0; first < height; first += bandRows) {
    const int rows = std::min(bandRows, height - first);
    draw(x, first, rows, pixels.data(), static_cast<std::size_t>(width));
    for (int y = 0; y < rows; ++y) {
      const std::uint32_t* row = &pixels[static_cast<std::size_t>(y) * width];
      if (asIs)
        std::copy_n(reinterpret_cast<const char*>(row), width * 4,
                    bytes.data() + static_cast<std::size_t>(y) * image->bytes_per_line);
      else
        for (int x0 = 0; x0 < width; ++x0) XPutPixel(image, x0, y, toVisual(row[x0], visual));
    }
    XPutImage(d, pixmap, gc, image, 0, 0, 0, first, width, rows);
    x.check("the picture");  // a band at a time: each is an answer within the bound
  }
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

}  // namespace

struct X11RootBackend::SharedSegment {
  int id = -1;
  void* memory = nullptr;
  std::size_t size = 0;
  XConnection* attachedTo = nullptr;
  XShmSegmentInfo info{};

  ~SharedSegment() {
    if (memory) shmdt(memory);
  }
  // Memory of at least `bytes`, attached to the server of `x`; false when
  // either refuses (a server on another machine does).
  bool reserve(XConnection& x, std::size_t bytes) {
    if (size >= bytes && attachedTo == &x) return true;
    if (size < bytes) {
      if (attachedTo == &x) XShmDetach(x.display(), &info);
      attachedTo = nullptr;
      if (memory) shmdt(memory);
      memory = nullptr;
      size = 0;
      id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
      if (id < 0) return false;
      void* at = shmat(id, nullptr, 0);
      // Removed at once: it goes when the last process detaches, even after a crash.
      shmctl(id, IPC_RMID, nullptr);
      if (at == reinterpret_cast<void*>(-1)) return false;
      memory = at;
      size = bytes;
    }
    info = XShmSegmentInfo{};
    info.shmid = id;
    info.shmaddr = static_cast<char*>(memory);
    info.readOnly = True;
    if (!XShmAttach(x.display(), &info) || x.sync() != 0) return false;
    attachedTo = &x;
    return true;
  }
};

X11RootBackend::X11RootBackend() : segment_(std::make_unique<SharedSegment>()) {}
X11RootBackend::~X11RootBackend() = default;

XConnection& X11RootBackend::link() {
  if (!link_ || link_->lost()) {
    segment_->attachedTo = nullptr;
    link_.reset();
    link_ = std::make_unique<XConnection>();
  }
  return *link_;
}

// Through the shared segment, where the server takes one: each band is drawn
// straight into it, and the server has read it before the next is drawn
// there. False when the server offers none.
bool X11RootBackend::putShared(XConnection& x, unsigned long pixmap, void* gc, const Drawing& draw) {
  Display* d = x.display();
  if (!XShmQueryExtension(d)) return false;
  const int screen = DefaultScreen(d), width = x.width(), height = x.height();
  Visual* visual = DefaultVisual(d, screen);
  const int bandRows = std::min(kBandRows, height);
  BorrowingImage owned(
      XShmCreateImage(d, visual, DefaultDepth(d, screen), ZPixmap, nullptr, &segment_->info, width, bandRows));
  if (!owned) return false;
  XImage* image = owned.get();
  const bool usable = holdsPixelsAsIs(d, visual, image) &&
                      segment_->reserve(x, static_cast<std::size_t>(image->bytes_per_line) * bandRows);
  if (usable) {
    image->data = static_cast<char*>(segment_->memory);
    for (int first = 0; first < height; first += bandRows) {
      const int rows = std::min(bandRows, height - first);
      draw(x, first, rows, reinterpret_cast<std::uint32_t*>(image->data),
           static_cast<std::size_t>(image->bytes_per_line) / 4);
      XShmPutImage(d, pixmap, static_cast<GC>(gc), image, 0, 0, 0, first, width, rows, False);
      x.check("the picture");
    }
  }
  return usable;
}

// One pixmap for the whole root, made by a connection of its own that the
// server keeps after it closes; the previous setter's is freed. While the root
// still shows the one made last, it is drawn again in place.
void X11RootBackend::setRoot(const Drawing& draw) {
  try {
    setRootOnce(draw, true);
  } catch (const ServerGone&) {
    throw;
  } catch (const Failure&) {
    // Another instance on this display may have freed the pixmap between the
    // look and the drawing: once more, into a pixmap of its own.
    if (!ours_) throw;
    ours_ = 0;
    setRootOnce(draw, false);
  }
}

void X11RootBackend::setRootOnce(const Drawing& draw, bool mayReuse) {
  XErrorTrap trap;
  try {
    XConnection& x = link();
    x.readRootSize();  // the kept connection outlives a resize of the root
    Display* d = x.display();
    const int screen = DefaultScreen(d), width = x.width(), height = x.height(), depth = DefaultDepth(d, screen);
    Visual* visual = DefaultVisual(d, screen);
    if (visual->c_class != TrueColor && visual->c_class != DirectColor)
      throw Failure("the X screen has no true-colour visual");
    char rootPmap[] = "_XROOTPMAP_ID", esetroot[] = "ESETROOT_PMAP_ID";
    char* names[] = {rootPmap, esetroot};
    Atom atoms[2];
    XInternAtoms(d, names, 2, False, atoms);
    x.check("the root's properties");
    Pixmap pixmap = 0;
    if (mayReuse && ours_ && x.rootPixmap(atoms[0]) == ours_ && x.rootPixmap(atoms[1]) == ours_) {
      Window root;
      int px, py;
      unsigned w = 0, h = 0, border, pixmapDepth = 0;
      if (XGetGeometry(d, ours_, &root, &px, &py, &w, &h, &border, &pixmapDepth) && x.sync() == 0 &&
          static_cast<int>(w) == width && static_cast<int>(h) == height && static_cast<int>(pixmapDepth) == depth)
        pixmap = ours_;
    }
    std::unique_ptr<XConnection> keeper;  // the client whose pixmap the server keeps
    if (!pixmap) {
      keeper = std::make_unique<XConnection>();
      pixmap = XCreatePixmap(keeper->display(), keeper->root(), width, height, depth);
      keeper->check("a pixmap of the root's size");
    }
    {
      // Freed however the drawing ends: a server gone midway throws from check().
      std::unique_ptr<std::remove_pointer_t<GC>, std::function<void(GC)>> gc(XCreateGC(d, pixmap, 0, nullptr),
                                                                             [d](GC g) { XFreeGC(d, g); });
      x.check("drawing on the root's pixmap");
      if (!putShared(x, pixmap, gc.get(), draw)) putPlain(x, pixmap, gc.get(), visual, depth, width, height, draw);
    }
    if (keeper) endPreviousSetter(x);
    // Replaced even when unchanged: compositors reload the picture when told.
    for (Atom property : atoms)
      XChangeProperty(d, x.root(), property, XA_PIXMAP, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&pixmap), 1);
    XSetWindowBackgroundPixmap(d, x.root(), pixmap);
    XClearWindow(d, x.root());
    x.check("the root's background");
    if (keeper) {
      XSetCloseDownMode(keeper->display(), RetainPermanent);
      keeper->check("keeping the root's pixmap");
    }
    ours_ = pixmap;
  } catch (const Failure&) {
    link_.reset();
    segment_->attachedTo = nullptr;
    throw;
  }
}

Settings X11RootBackend::current(const std::string& folder) {
  XErrorTrap trap;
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
  replaceWithPng(file, picture);
  return {{"root", file}};
}

void X11RootBackend::show(const HostWallpaper& wallpaper, const std::string&) {
  std::vector<Monitor> monitors;
  setRoot([&](XConnection& x, int firstRow, int rows, std::uint32_t* out, std::size_t stride) {
    if (firstRow == 0) monitors = x.monitors();  // asked once a change: the bands come in order
    if (wallpaper.monitors.empty())
      composeRoot(wallpaper.picture, wallpaper.mode, wallpaper.background, monitors, x.width(), x.height(), firstRow,
                  rows, out, stride);
    else
      composeRootEach(wallpaper.monitors, wallpaper.background, monitors, x.width(), x.height(), firstRow, rows, out,
                      stride);
  });
}

void X11RootBackend::restore(const Settings& saved) {
  std::string root = "none";
  for (const auto& [key, value] : saved)
    if (key == "root") root = value;
  if (root == "none") {
    XErrorTrap trap;
    XConnection x;
    Display* d = x.display();
    endPreviousSetter(x);
    XDeleteProperty(d, x.root(), atom(d, "_XROOTPMAP_ID"));
    XDeleteProperty(d, x.root(), atom(d, "ESETROOT_PMAP_ID"));
    XSetWindowBackground(d, x.root(), BlackPixel(d, DefaultScreen(d)));
    XClearWindow(d, x.root());
    x.check("the root's background");
    ours_ = 0;
    return;
  }
  std::optional<gdi::Surface> picture = gdi::readPng(root);
  if (!picture) throw Failure("cannot read the root's saved picture " + root);
  // As it was: from the root's corner, black where the root has grown since.
  const Monitor corner{0, 0, picture->width, picture->height, "", true};
  setRoot([&](XConnection& x, int firstRow, int rows, std::uint32_t* out, std::size_t stride) {
    composeRoot(&*picture, gdi::WallpaperMode::Centre, 0, {corner}, x.width(), x.height(), firstRow, rows, out, stride);
  });
}

}  // namespace host_desktop
