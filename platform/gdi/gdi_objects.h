// The drawing layer's objects behind their 16-bit handles: pens, brushes,
// fonts, bitmaps, regions, icons and device contexts share one table, so a
// handle of one kind is never taken for another.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/base/handle_table.h"
#include "platform/base/win16.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace gdi {

enum class ObjectKind { Pen, Brush, Font, Bitmap, Region, Icon, DC };

struct GdiObject {
  explicit GdiObject(ObjectKind k) : kind(k) {}
  virtual ~GdiObject() = default;
  const ObjectKind kind;
  bool stock = false;  // stock objects are never deleted
  int selections = 0;  // how many DCs have it selected; deleting waits until none
};

struct PenObject : GdiObject {
  static constexpr ObjectKind Kind = ObjectKind::Pen;
  explicit PenObject(const LOGPEN& l) : GdiObject(Kind), log(l) {}
  LOGPEN log;
};

// An 8 x 8 pattern; a monochrome one takes the DC's text and background
// colours (0 bits text colour, 1 bits background) when it is used.
struct BrushPattern {
  std::array<std::uint32_t, 64> pixels{};
  bool monochrome = false;
};

struct BrushObject : GdiObject {
  static constexpr ObjectKind Kind = ObjectKind::Brush;
  explicit BrushObject(const LOGBRUSH& l) : GdiObject(Kind), log(l) {}
  LOGBRUSH log;
  BrushPattern pattern;  // BS_PATTERN and BS_HATCHED
};

struct FontObject : GdiObject {
  static constexpr ObjectKind Kind = ObjectKind::Font;
  explicit FontObject(const LOGFONT& l) : GdiObject(Kind), log(l) {}
  LOGFONT log;
  // Whatever the text renderer builds for this font, kept with it and
  // released with it.
  std::shared_ptr<void> realized;
};

struct BitmapObject : GdiObject {
  static constexpr ObjectKind Kind = ObjectKind::Bitmap;
  BitmapObject(int w, int h, bool mono, BYTE bitsPixel)
      : GdiObject(Kind), pixels(w, h, mono ? kBlackPixel : 0), monochrome(mono), bitsPixel(bitsPixel) {}
  Surface pixels;  // a monochrome bitmap holds only black and white
  bool monochrome;
  BYTE bitsPixel;  // as GetObject reports it (a file's own depth)
};

struct RegionObject : GdiObject {
  static constexpr ObjectKind Kind = ObjectKind::Region;
  explicit RegionObject(Region r) : GdiObject(Kind), region(std::move(r)) {}
  Region region;
};

// Drawn as (destination AND mask) XOR colour: mask white where the
// destination shows through, colour black there.
struct IconObject : GdiObject {
  static constexpr ObjectKind Kind = ObjectKind::Icon;
  IconObject(Surface c, Surface m) : GdiObject(Kind), color(std::move(c)), mask(std::move(m)) {}
  Surface color;
  Surface mask;
  POINT hotSpot;  // for cursors made from icons
};

class DeviceContext;

class Objects {
 public:
  static Objects& system();

  // Drops every object and makes the stock objects again (for tests).
  void reset();

  // 0 when the table is full.
  HGDIOBJ add(std::unique_ptr<GdiObject> object);
  GdiObject* find(HGDIOBJ h) const { return table_.find(h); }
  template <class T>
  T* find(HGDIOBJ h) const {
    GdiObject* o = table_.find(h);
    return o && o->kind == T::Kind ? static_cast<T*>(o) : nullptr;
  }
  // Removes a non-stock, unselected object; false otherwise.
  bool destroy(HGDIOBJ h);

  // The handle of a stock object id (WHITE_BRUSH ... SYSTEM_FIXED_FONT), 0 if none.
  HGDIOBJ stock(int id) const;
  // The 1 x 1 monochrome bitmap every new memory DC starts with.
  HBITMAP defaultBitmap() const { return defaultBitmap_; }
  // Objects alive besides the stock ones, DCs included.
  std::size_t liveCount() const { return table_.size() - stockCount_; }

  // The 16-bit system kept these objects in one 64 KB local heap; this is
  // what they would take there, as the free-resources figure reports it.
  static constexpr std::size_t kHeapBytes = 0x10000;
  std::size_t heapBytesUsed() const;

 private:
  Objects();
  void makeStock();
  void reportToKernel();
  base::HandleTable<GdiObject> table_;
  std::array<HGDIOBJ, 17> stock_{};
  HBITMAP defaultBitmap_ = 0;
  std::size_t stockCount_ = 0;
};

// The LOGFONT of a font handle, nullptr if it is not a live font.
const LOGFONT* fontLog(HFONT font);
FontObject* findFont(HFONT font);

}  // namespace gdi
