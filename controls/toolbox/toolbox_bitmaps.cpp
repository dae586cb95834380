#include "controls/toolbox/toolbox_bitmaps.h"

#include <array>
#include <cstring>

namespace toolbox {
namespace {

// The 16 colours, by index.
constexpr std::array<std::uint32_t, 16> kPalette{0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                 0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
enum Colour : BYTE {
  Black = 0,
  DarkRed = 1,
  DarkGreen = 2,
  DarkBlue = 4,
  LightGrey = 7,
  DarkGrey = 8,
  Green = 10,
  Yellow = 11,
  Cyan = 14,
  White = 15
};

class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}
  int width() const { return width_; }
  int height() const { return height_; }

  // Pixels outside the canvas are dropped, so shapes may overhang its edges. Reading with at() has
  // no such check.
  void set(int x, int y, BYTE c) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[static_cast<std::size_t>(y * width_ + x)] = c;
  }
  BYTE at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
  // Right and bottom excluded.
  void fill(int left, int top, int right, int bottom, BYTE c) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) set(x, y, c);
  }
  // The lines are one pixel thick and lie inside the rectangle, whose right and bottom are
  // excluded.
  void frame(int left, int top, int right, int bottom, BYTE c) {
    fill(left, top, right, top + 1, c);
    fill(left, bottom - 1, right, bottom, c);
    fill(left, top, left + 1, bottom, c);
    fill(right - 1, top, right, bottom, c);
  }
  // Keeps the points with x*x + y*y <= r*r: radius 2 gives rows of 1, 3, 5, 3 and 1 pixels.
  void disc(int cx, int cy, int r, BYTE c) {
    for (int y = -r; y <= r; ++y)
      for (int x = -r; x <= r; ++x)
        if (x * x + y * y <= r * r) set(cx + x, cy + y, c);
  }

  // A 4-bit .bmp file: file header, info header, palette, rows bottom-up padded to 32 bits.
  std::vector<BYTE> bmpFile() const {
    const std::uint32_t rowBytes = static_cast<std::uint32_t>((width_ * 4 + 31) / 32 * 4);
    const std::uint32_t headers = 14 + 40 + 16 * 4;
    const std::uint32_t size = headers + rowBytes * static_cast<std::uint32_t>(height_);
    std::vector<BYTE> out;
    auto put16 = [&](std::uint32_t v) {
      out.push_back(static_cast<BYTE>(v));
      out.push_back(static_cast<BYTE>(v >> 8));
    };
    auto put32 = [&](std::uint32_t v) {
      put16(v & 0xFFFF);
      put16(v >> 16);
    };
    out.push_back('B');
    out.push_back('M');
    put32(size);
    put32(0);
    put32(headers);
    put32(40);
    put32(static_cast<std::uint32_t>(width_));
    put32(static_cast<std::uint32_t>(height_));
    put16(1);
    put16(4);
    put32(0);
    put32(rowBytes * static_cast<std::uint32_t>(height_));
    put32(0);
    put32(0);
    put32(16);
    put32(0);
    for (std::uint32_t rgb : kPalette) {
      out.push_back(static_cast<BYTE>(rgb));        // blue
      out.push_back(static_cast<BYTE>(rgb >> 8));   // green
      out.push_back(static_cast<BYTE>(rgb >> 16));  // red
      out.push_back(0);
    }
    for (int y = height_ - 1; y >= 0; --y) {
      std::vector<BYTE> row(rowBytes, 0);
      for (int x = 0; x < width_; ++x)
        row[static_cast<std::size_t>(x / 2)] |= static_cast<BYTE>(at(x, y) << (x % 2 ? 0 : 4));
      out.insert(out.end(), row.begin(), row.end());
    }
    return out;
  }

 private:
  int width_, height_;
  std::vector<BYTE> pixels_;
};

// A button face with a raised or pressed bevel.
void button(Canvas& c, bool pressed) {
  int w = c.width(), h = c.height();
  c.fill(0, 0, w, h, LightGrey);
  c.frame(0, 0, w, h, Black);
  // Swapping the two edge colours makes the face look sunken. The dark strips are drawn last and
  // so own the corners they share with the light ones.
  BYTE light = pressed ? DarkGrey : White, dark = pressed ? White : DarkGrey;
  c.fill(1, 1, w - 1, 2, light);
  c.fill(1, 1, 2, h - 1, light);
  c.fill(1, h - 2, w - 1, h - 1, dark);
  c.fill(w - 2, 1, w - 1, h - 1, dark);
}

// Sky, sun, ground and a plant inside the frame (left, top)-(right, bottom).
void landscape(Canvas& c, int left, int top, int right, int bottom) {
  // The ground takes the lower third: with top 5 and bottom 23 it starts at row 17.
  int groundTop = top + (bottom - top) * 2 / 3;
  c.fill(left, top, right, groundTop, Cyan);
  c.fill(left, groundTop, right, bottom, Green);
  c.disc(right - 5, top + 4, 2, Yellow);
  int stemX = left + 4;
  c.fill(stemX, top + 5, stemX + 1, groundTop + 1, DarkGreen);
  c.fill(stemX - 2, top + 6, stemX, top + 7, DarkGreen);
  c.fill(stemX + 1, top + 8, stemX + 3, top + 9, DarkGreen);
  c.frame(left - 1, top - 1, right + 1, bottom + 1, Black);
}

void subject(Canvas& c, Subject s, int shift) {
  int left = 5 + shift, top = 5 + shift, right = c.width() - 5 + shift, bottom = c.height() - 5 + shift;
  switch (s) {
    case Subject::Landscape: landscape(c, left, top, right, bottom); break;
    case Subject::LandscapeInThree: {
      landscape(c, left, top, right, bottom);
      int third = (right - left) / 3;
      for (int cut : {left + third, left + 2 * third}) c.fill(cut, top, cut + 1, bottom, LightGrey);
      break;
    }
    case Subject::HookedWindow: {
      c.fill(left, top, right, bottom, White);
      c.fill(left, top, right, top + 3, DarkBlue);
      c.frame(left - 1, top - 1, right + 1, bottom + 1, Black);
      int x = (left + right) / 2;
      c.fill(x, top - 3, x + 2, bottom - 3, DarkRed);
      c.fill(x - 4, bottom - 4, x + 2, bottom - 2, DarkRed);
      c.fill(x - 4, bottom - 7, x - 2, bottom - 3, DarkRed);
      break;
    }
  }
}

Canvas draw(Subject s, int height, bool pressed) {
  Canvas c(28, height);
  button(c, pressed);
  subject(c, s, pressed ? 1 : 0);
  return c;
}

// Black or white by the colour's brightness.
Canvas monochrome(const Canvas& colour) {
  Canvas mono(colour.width(), colour.height());
  for (int y = 0; y < colour.height(); ++y)
    for (int x = 0; x < colour.width(); ++x) {
      std::uint32_t rgb = kPalette[colour.at(x, y)];
      // Weights of 30, 59 and 11 percent for red, green and blue: cyan gives 178 and turns white,
      // dark green gives 75 and turns black. Dark grey gives exactly 128 and still counts as
      // white.
      int brightness = static_cast<int>(((rgb >> 16) & 0xFF) * 30 + ((rgb >> 8) & 0xFF) * 59 + (rgb & 0xFF) * 11) / 100;
      mono.set(x, y, brightness >= 128 ? White : Black);
    }
  return mono;
}

}  // namespace

ToolboxBitmaps::ToolboxBitmaps(Subject s) {
  files_[0] = draw(s, 28, false).bmpFile();
  files_[1] = draw(s, 28, true).bmpFile();
  files_[2] = monochrome(draw(s, 28, false)).bmpFile();
  files_[3] = draw(s, 22, false).bmpFile();
  const WORD ids[4] = {kRaised, kPressed, kMonochrome, kLowResolution};
  // Entries hold raw pointers into files_, so they are filled only once the four files are final,
  // and they are valid only while this object lives.
  for (int i = 0; i < 4; ++i)
    entries_[i] = RESOURCEENTRY{RT_BITMAP, ids[i], files_[i].data(), static_cast<DWORD>(files_[i].size())};
  entries_[4] = RESOURCEENTRY{};
}

}  // namespace toolbox
