/*
 * Draws a set of pictures by arithmetic and writes them as BMP files into a directory. Each draw
 * function fills a BmpPicture with palette indices or, when its palette is empty, with 0xRRGGBB
 * colours. The table in sampleWallpapers pairs it with a file name and a form, and
 * writeSampleWallpapers encodes and writes each entry in turn. Files that already exist are left
 * alone, and the first failure ends the run.
 */
#include "platform/boot/sample_wallpapers.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace boot {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Pixels start at 0, which is the first palette entry, or black when there is no palette.
BmpPicture blank(int width, int height, std::vector<std::uint32_t> palette = {}) {
  BmpPicture p;
  p.width = width;
  p.height = height;
  p.palette = std::move(palette);
  p.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  return p;
}

// Rows run from the top. Nothing checks the range, so callers must keep x and y inside the picture
// or wrap them first.
std::uint32_t& at(BmpPicture& p, int x, int y) { return p.pixels[static_cast<std::size_t>(y) * p.width + x]; }

// A fixed sequence, so every fresh drive gets the same pictures.
class Noise {
 public:
  // The seed must not be 0: shifts and exclusive-ors would then give 0 for ever.
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // 24 bits over 2^24 give 0 up to but not including 1, so unit() * width cut to an int is at most
  // width - 1.
  double unit() { return (next() & 0xFFFFFF) / double(0x1000000); }

 private:
  std::uint32_t state_;
};

std::uint32_t rgb(double r, double g, double b) {
  // Clamped before rounding, so 255 becomes 255.5 and is cut back to 255 without spilling into the
  // next channel.
  auto channel = [](double v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0) + 0.5); };
  return channel(r) << 16 | channel(g) << 8 | channel(b);
}

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
  auto c = [&](int shift) { return ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t; };
  return rgb(c(16), c(8), c(0));
}

// Overlapping fans of rings, each row of fans half covering the row above.
BmpPicture drawWaves() {
  constexpr int radius = 24;
  constexpr int rowStep = radius / 2;
  std::vector<std::uint32_t> palette;
  for (int i = 0; i < 64; ++i) palette.push_back(mix(0x1B2A5C, 0xDDE8F4, i / 63.0));
  // The height holds two row steps of 12, and odd rows are shifted by half the width, so the
  // pattern meets itself on every edge when tiled.
  BmpPicture p = blank(2 * radius, radius, palette);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      // Starts at the lowest fan that could reach this pixel and goes up; the first hit wins,
      // which is what lets lower rows cover upper ones.
      for (int row = (y + radius) / rowStep; row >= 0; --row) {
        int cy = row * rowStep;
        int cx = row % 2 ? radius : 0;
        // Distance to the nearest centre across the tile's edge, from -24 to 23. With cx = 0, x =
        // 40 gives 112 % 48 - 24 = -8: 8 pixels left of the next tile's centre.
        int dx = ((x - cx) % (2 * radius) + 3 * radius) % (2 * radius) - radius;
        double d = std::hypot(dx, cy - y);
        if (d >= radius || cy < y) continue;
        // Five rings per fan. 12 pixels straight above a centre, 12 * 5 / 24 = 2.5 is ring 2, edge
        // 0.5; its shade is 12 + 4 = 16. The outer 18 percent of a ring is the light line, capped
        // at 63, the last palette entry.
        int ring = static_cast<int>(d * 5 / radius);
        double edge = d * 5 / radius - ring;
        int shade = ring % 2 ? 40 : 12;
        if (edge > 0.82) shade = 63;
        at(p, x, y) = static_cast<std::uint32_t>(std::min(63, shade + (cy - y) * 8 / radius));
        break;
      }
    }
  }
  return p;
}

// Paper with soft fibres: smooth noise on a grid that wraps around.
BmpPicture drawPaper() {
  constexpr int side = 64;
  constexpr int cells = 8;
  // Grid, grain and fibres draw from this one sequence, so a change in the order or number of
  // calls changes the picture from there on.
  Noise noise(0x5EED1234);
  double grid[cells][cells];
  for (auto& row : grid)
    for (double& v : row) v = noise.unit();
  BmpPicture p = blank(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      double gx = x * cells / double(side), gy = y * cells / double(side);
      int x0 = static_cast<int>(gx), y0 = static_cast<int>(gy);
      double tx = gx - x0, ty = gy - y0;
      // Eases the weight so that the slope is flat at the grid points; plain linear weights would
      // show creases along the cells.
      tx = tx * tx * (3 - 2 * tx);
      ty = ty * ty * (3 - 2 * ty);
      // The modulo makes column 8 read column 0, so the right and bottom edges run on into the
      // left and top ones.
      auto g = [&](int i, int j) { return grid[j % cells][i % cells]; };
      double v = (g(x0, y0) * (1 - tx) + g(x0 + 1, y0) * tx) * (1 - ty) +
                 (g(x0, y0 + 1) * (1 - tx) + g(x0 + 1, y0 + 1) * tx) * ty;
      double grain = (noise.unit() - 0.5) * 10;
      double light = (v - 0.5) * 22 + grain;
      at(p, x, y) = rgb(238 + light, 230 + light, 212 + light);
    }
  }
  for (int fibre = 0; fibre < 14; ++fibre) {
    double x = noise.unit() * side, y = noise.unit() * side, angle = noise.unit() * kPi;
    for (int step = 0; step < 12; ++step) {
      // Adding `side` before the modulo keeps a fibre that leaves on the left from giving a
      // negative index.
      int px = (static_cast<int>(x + std::cos(angle) * step) + side) % side;
      int py = (static_cast<int>(y + std::sin(angle) * step) + side) % side;
      at(p, px, py) = mix(at(p, px, py), 0xB8A888, 0.35);
    }
  }
  return p;
}

// Checks with a bevel on each square.
BmpPicture drawChecks() {
  // The order must match the palette, and each base colour must be followed by its light and then
  // its shadow, since the bevel adds 1 or 2 to it.
  enum : std::uint32_t { Dark, DarkLight, DarkShadow, Light, LightLight, LightShadow };
  BmpPicture p = blank(32, 32, {0x2E5E4E, 0x4C7F6C, 0x1A3A30, 0xC9D6A3, 0xE4EDC8, 0xA3B27E});
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      bool dark = (x / 16 + y / 16) % 2 == 0;
      int u = x % 16, v = y % 16;
      std::uint32_t base = dark ? Dark : Light;
      if (u == 0 || v == 0) base += 1;
      else if (u == 15 || v == 15) base += 2;
      at(p, x, y) = base;
    }
  }
  return p;
}

// A net of diagonal lines.
BmpPicture drawNet() {
  BmpPicture p = blank(16, 16, {0xFFFFFF, 0x000000});
  // Both diagonals repeat every 16 pixels, the picture's side, so the lines join when tiled. The
  // comparison itself is the palette index, and + 16 keeps x - y from going negative.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) at(p, x, y) = (x + y) % 16 == 0 || (x - y + 16) % 16 == 0;
  return p;
}

// The sun going down over the sea.
BmpPicture drawSunset() {
  constexpr int width = 320, height = 200, horizon = 130;
  constexpr double sunX = 160, sunY = 118, sunR = 28;
  BmpPicture p = blank(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t c;
      if (y < horizon) {
        double t = y / double(horizon);
        // Both halves use the same middle colour at 0.6, so the sky has no seam there.
        c = t < 0.6 ? mix(0x2B1B4F, 0xB0456A, t / 0.6) : mix(0xB0456A, 0xF59A3C, (t - 0.6) / 0.4);
        double d = std::hypot(x - sunX, y - sunY);
        // The sun reaches down to row 146 but is drawn only above the horizon at 130, so it looks
        // partly sunk. Its glow fades from 0.45 at the rim to nothing at 84 pixels.
        if (d < sunR) c = mix(0xFFE3A0, 0xFFC060, d / sunR);
        else if (d < sunR * 3) c = mix(c, 0xFFC878, 0.45 * (1 - (d - sunR) / (sunR * 2)));
      } else {
        double t = (y - horizon) / double(height - horizon);
        c = mix(0x5A3A5E, 0x0E1628, t);
        // Half the width of the reflection, from 33.6 pixels at the horizon to about 14 at the
        // bottom. Every third row stays unlit, which breaks it into streaks.
        double reach = sunR * (1.2 - 0.7 * t);
        double ripple = std::sin(y * 1.7) * 0.5 + 0.5;
        if (std::abs(x - sunX) < reach * (0.6 + 0.4 * ripple) && (y % 3) != 0)
          c = mix(c, 0xFFC060, 0.75 * (1 - t) * (1 - std::abs(x - sunX) / reach));
      }
      at(p, x, y) = c;
    }
  }
  return p;
}

// Layers of mountains under a banded sky, in flat colours.
BmpPicture drawMountains() {
  constexpr int width = 256, height = 160;
  const std::vector<std::uint32_t> palette = {0x4A78B8, 0x6A92C8, 0x8CAED6, 0xB4CCE4, 0xD8E6F2,
                                              0xF4F8FC, 0x8A9BB4, 0x56708A, 0x2F5A45, 0x1E3A2C};
  BmpPicture p = blank(width, height, palette);
  auto ridge = [](int layer, int x) {
    double base[] = {70, 98, 124};
    double a = x / 256.0 * 2 * kPi;
    // Rows count downwards, so subtracting raises the ridge; the last term adds a peak to the
    // farthest layer around x = 150.
    return base[layer] - 26 * std::sin(a * (layer + 1) * 0.8 + layer) - 9 * std::sin(a * (3 + 2 * layer) + 1.3) -
           (layer == 0 ? 30 * std::exp(-std::pow((x - 150) / 38.0, 2)) : 0);
  };
  for (int x = 0; x < width; ++x) {
    double far = ridge(0, x), middle = ridge(1, x), near = ridge(2, x);
    for (int y = 0; y < height; ++y) {
      std::uint32_t index = static_cast<std::uint32_t>(std::min(4, y / 16));
      // Nearest layer first, so that it hides those behind. Index 5 is a near-white cap of seven
      // rows, given only where the far ridge rises above row 52.
      if (y >= near) index = 9;
      else if (y >= middle) index = 8;
      else if (y >= far) index = y < far + 7 && far < 52 ? 5 : 6;
      else if (y >= far - 1) index = 7;
      at(p, x, y) = index;
    }
  }
  return p;
}

// A crescent moon and stars over dark hills, dithered into sixteen colours.
BmpPicture drawMoonlight() {
  constexpr int width = 240, height = 160;
  std::vector<std::uint32_t> palette;
  // Indices 0 to 7 are the sky's shades and 8 to 15 the fixed colours below, used by number
  // further down; sixteen is all that a 4-bit form can hold.
  for (int i = 0; i < 8; ++i) palette.push_back(mix(0x050A1E, 0x2E4478, i / 7.0));
  for (std::uint32_t c : {0x000000u, 0x10141Cu, 0xFFF4C8u, 0xE8D890u, 0xFFFFFFu, 0x9AA8C8u, 0x5A6A90u, 0xC8B870u})
    palette.push_back(c);
  constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  BmpPicture p = blank(width, height, palette);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double level = (1 - y / double(height)) * 0.25 + y / double(height) * 7;
      // Ordered dither: at level 3.5 the 8 cells of 16 with a threshold of 8 or more reach shade 4
      // and the others stay at 3.
      int shade = static_cast<int>(level + bayer[y % 4][x % 4] / 16.0);
      at(p, x, y) = static_cast<std::uint32_t>(std::clamp(shade, 0, 7));
    }
  }
  Noise noise(0x57A45);
  // Stars go in before the moon and the hills, which paint over them.
  for (int star = 0; star < 70; ++star) {
    int x = static_cast<int>(noise.unit() * width), y = static_cast<int>(noise.unit() * 110);
    at(p, x, y) = star % 5 == 0 ? 12 : star % 2 ? 13 : 14;
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double moon = std::hypot(x - 170, y - 48), shadow = std::hypot(x - 180, y - 42);
      // The crescent is what lies within 22 pixels of one centre but not within 20 of a second
      // one, up and to the right. Its outer 2 pixels take the darker yellow.
      if (moon < 22 && shadow >= 20) at(p, x, y) = moon < 20 ? 10 : 11;
      double hill = 132 - 14 * std::sin(x / 40.0) - 8 * std::sin(x / 13.0 + 2);
      if (y >= hill) at(p, x, y) = y < hill + 2 ? 9 : 8;
    }
  }
  return p;
}

bool writeNew(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  // O_EXCL makes the check and the creation one step, so a file that is already there is never
  // overwritten; it counts as success whatever it holds.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) {
    if (errno == EEXIST) return true;
    error = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part of the bytes, so the loop goes on from `done`; an error leaves
    // `done` short, which is noticed below.
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // close stands first so that it runs even after a short write, and because it can itself report
  // a failed write.
  bool ok = close(fd) == 0 && done == bytes.size();
  if (!ok) {
    // A partial file left behind would be taken for an existing one on the next run and never be
    // completed.
    unlink(path.c_str());
    error = "cannot write " + path;
  }
  return ok;
}

}  // namespace

const std::vector<SampleWallpaper>& sampleWallpapers() {
  // The form must have room for the palette that the function makes: 64 colours need 8 bits, 6 or
  // 16 fit in 4, and 2 in 1. Pictures without a palette use Rgb24.
  static const std::vector<SampleWallpaper> samples = {
      {"SEIGAIHA.BMP", BmpForm::Palette8, true, &drawWaves},   {"WASHI.BMP", BmpForm::Rgb24, true, &drawPaper},
      {"ICHIMATU.BMP", BmpForm::Palette4, true, &drawChecks},  {"AMIME.BMP", BmpForm::Palette1, true, &drawNet},
      {"YUUHI.BMP", BmpForm::Rgb24, false, &drawSunset},       {"YAMA.BMP", BmpForm::Rle8, false, &drawMountains},
      {"TSUKI.BMP", BmpForm::Palette4, false, &drawMoonlight},
  };
  return samples;
}

std::string writeSampleWallpapers(const std::string& dir) {
  std::string error;
  for (const SampleWallpaper& sample : sampleWallpapers()) {
    // Files written before a failure stay, and a later call passes over them.
    if (!writeNew(dir + "/" + sample.fileName, encodeBmp(sample.draw(), sample.form), error)) return error;
  }
  return {};
}

}  // namespace boot
