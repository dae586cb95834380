#include "platform/gdi/pictures/picture_decoder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/testing/temp_dir.h"
#include "platform/gdi/bgr_pixels.h"
#include "platform/gdi/image_compare.h"
#include "platform/gdi/tests/dib_fixture.h"
#include "platform/gdi/tests/picture_files.h"

namespace gdi::testing {
namespace {

using base::testing::TempDir;

// `{in}` and `{out}` of a command template replaced.
std::string expand(std::string command, const std::string& in, const std::string& out) {
  for (auto [key, value] : {std::pair<std::string, std::string>{"{in}", in}, {"{out}", out}})
    for (std::size_t at; (at = command.find(key)) != std::string::npos;) command.replace(at, key.size(), value);
  return command;
}

// The JPEG's frame (the first with this marker) made to claim width x height.
std::vector<std::uint8_t> claiming(std::vector<std::uint8_t> jpeg, std::uint8_t frame, int width, int height) {
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == frame) {
      // After the marker, the length and the precision.
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8), jpeg[i + 6] = static_cast<std::uint8_t>(height);
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8), jpeg[i + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  return jpeg;
}

std::vector<std::uint8_t> bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Pixels further than `margin` from the quarters' edges match within `tolerance`.
void expectQuarters(const Surface& actual, const Surface& expected, int tolerance, int margin,
                    const std::string& what) {
  ASSERT_EQ(actual.width, expected.width) << what;
  ASSERT_EQ(actual.height, expected.height) << what;
  int wrong = 0;
  for (int y = 0; y < actual.height; ++y)
    for (int x = 0; x < actual.width; ++x) {
      const int dx = std::abs(x - actual.width / 2), dy = std::abs(y - actual.height / 2);
      if (margin > 0 && (dx < margin || dy < margin || x < margin || y < margin || x >= actual.width - margin ||
                         y >= actual.height - margin))
        continue;
      const std::uint32_t a = actual.at(x, y), e = expected.at(x, y);
      for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((e >> shift) & 0xFF)) > tolerance) {
          if (wrong++ == 0)
            ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << std::hex << a << ", not " << e;
          break;
        }
    }
  EXPECT_EQ(wrong, 0) << what;
}

struct Form {
  const char* name;
  const char* make;  // from {in} (a PNG of the reference) to {out}
  const char* file;
  int tolerance;  // per channel; lossy forms also skip the quarters' edges
};

const Form kForms[] = {
    {"BMP, 24 bits", "convert {in} BMP3:{out}", "p.bmp", 0},
    {"BMP, 32 bits with alpha", "convert {in} -alpha on -define bmp:format=bmp4 BMP:{out}", "p.bmp", 0},
    {"BMP, 8 bits run-length", "convert {in} -colors 4 -compress RLE BMP3:{out}", "p.bmp", 0},
    {"JPEG, baseline", "convert {in} -quality 95 {out}", "p.jpg", 24},
    {"JPEG, progressive", "convert {in} -quality 95 -interlace Plane {out}", "p.jpg", 24},
    {"JPEG, CMYK", "convert {in} -colorspace CMYK -quality 95 {out}", "p.jpg", 32},
    {"PNG, 8 bits", "convert {in} PNG24:{out}", "p.png", 0},
    {"PNG, 16 bits", "convert {in} -depth 16 PNG48:{out}", "p.png", 0},
    {"PNG, palette", "convert {in} PNG8:{out}", "p.png", 0},
    {"PNG, interlaced", "convert {in} -interlace PNG PNG24:{out}", "p.png", 0},
    {"GIF", "convert {in} {out}", "p.gif", 0},
    {"GIF, interlaced", "convert {in} -interlace GIF {out}", "p.gif", 0},
    {"WebP, lossless", "cwebp -quiet -lossless -exact {in} -o {out}", "p.webp", 0},
    {"WebP, lossy", "cwebp -quiet -q 95 {in} -o {out}", "p.webp", 32},
    {"HEIC", "heif-enc -q 95 {in} -o {out}", "p.heic", 32},
    {"AVIF", "avifenc -s 8 --min 0 --max 8 {in} {out}", "p.avif", 32},
    {"AVIF, 10 bits", "avifenc -d 10 -s 8 --min 0 --max 8 {in} {out}", "p.avif", 32},
    {"JPEG XL, lossless", "cjxl -d 0 {in} {out}", "p.jxl", 0},
    {"JPEG XL, lossy", "cjxl -d 0.5 {in} {out}", "p.jxl", 48},  // pure colours ring near the edges
    {"TIFF, strips", "convert {in} -compress lzw TIFF:{out}", "p.tif", 0},
    {"TIFF, tiles", "convert {in} -define tiff:tile-geometry=16x16 -compress zip TIFF:{out}", "p.tif", 0},
};

TEST(PictureDecoderTest, EveryFormShowsThePictureDrawnHere) {
  TempDir dir;
  const Surface reference = quarters(64, 48);
  const std::string in = referencePng(dir, reference);
  for (const Form& f : kForms) {
    const std::string out = dir / f.file;
    if (!run(expand(f.make, in, out))) continue;
    Surface decoded;
    DecodedPicture info;
    ASSERT_EQ(readPicture(out, {}, decoded, &info), ImageError::None) << f.name;
    EXPECT_EQ(info.pictureWidth, 64) << f.name;
    EXPECT_EQ(info.reduction, 1) << f.name;
    expectQuarters(decoded, reference, f.tolerance, f.tolerance ? 4 : 0, f.name);
  }
}

TEST(PictureDecoderTest, GreyscaleJpegAndAvifAndTheFirstFrameOfAnAnimatedGif) {
  TempDir dir;
  const Surface grey = quarters(64, 48, 0x202020, 0x606060, 0xA0A0A0, 0xE0E0E0);
  const std::string greyPng = referencePng(dir, grey, "grey.png");
  ASSERT_TRUE(run(expand("convert {in} -colorspace Gray -type Grayscale -quality 95 {out}", greyPng, dir / "g.jpg")));
  Surface decoded;
  ASSERT_TRUE(run(expand("avifenc --yuv 400 -s 8 --min 0 --max 0 {in} {out}", greyPng, dir / "g.avif")));
  for (const char* name : {"g.jpg", "g.avif"}) {
    ASSERT_EQ(readPicture(dir / name, {}, decoded), ImageError::None) << name;
    expectQuarters(decoded, grey, 8, 4, std::string("greyscale ") + name);
  }

  const Surface first = quarters(64, 48);
  const std::string firstPng = referencePng(dir, first, "first.png");
  const std::string secondPng = referencePng(dir, quarters(64, 48, kWhite, kBlue, kGreen, kRed), "second.png");
  ASSERT_TRUE(run("convert -delay 10 " + firstPng + " " + secondPng + " -loop 0 " + dir / "a.gif"));
  ASSERT_TRUE(run("img2webp -lossless " + firstPng + " " + secondPng + " -o " + dir / "a.webp"));
  for (const char* name : {"a.gif", "a.webp"}) {
    ASSERT_EQ(readPicture(dir / name, {}, decoded), ImageError::None) << name;
    expectQuarters(decoded, first, 0, 0, name);
  }
}

// A stored picture that needs orientation N to stand upright, as ImageMagick
// makes it from the upright one.
const char* const kStoredFor[9] = {
    "", "", "-flop", "-rotate 180", "-flip", "-transpose", "-rotate 270", "-transverse", "-rotate 90"};

TEST(PictureDecoderTest, EveryOrientationComesUpright) {
  TempDir dir;
  const Surface reference = quarters(64, 48);
  const std::string in = referencePng(dir, reference);
  struct Tagged {
    const char* name;
    const char* make;  // from the stored picture {in} to {out}, tagged with exiftool after
    int tolerance;
  };
  const Tagged formats[] = {
      {"JPEG", "convert {in} -quality 95 {out}.jpg", 24},
      {"PNG", "convert {in} PNG24:{out}.png", 0},
      {"WebP", "cwebp -quiet -lossless -exact {in} -o {out}.webp", 0},
      {"TIFF", "convert {in} TIFF:{out}.tif", 0},
  };
  for (int n = 1; n <= 8; ++n) {
    const std::string stored = dir / ("stored" + std::to_string(n) + ".png");
    ASSERT_TRUE(run("convert " + in + " " + kStoredFor[n] + " PNG24:" + stored));
    for (const Tagged& t : formats) {
      const std::string base = dir / ("o" + std::to_string(n));
      const std::string file = base + expand(t.make, "", "").substr(expand(t.make, "", "").rfind('.'));
      if (!run(expand(t.make, stored, base)) ||
          !run("exiftool -q -overwrite_original -n -Orientation=" + std::to_string(n) + " " + file))
        continue;
      Surface decoded;
      ASSERT_EQ(readPicture(file, {}, decoded), ImageError::None) << t.name << " " << n;
      expectQuarters(decoded, reference, t.tolerance, t.tolerance ? 4 : 0,
                     std::string(t.name) + " orientation " + std::to_string(n));
    }
    // JPEG XL keeps the orientation of a JPEG it is made from in its own header.
    const std::string jpeg = dir / ("o" + std::to_string(n) + ".jpg"), jxl = dir / ("o" + std::to_string(n) + ".jxl");
    if (run("cjxl " + jpeg + " " + jxl)) {
      Surface decoded;
      ASSERT_EQ(readPicture(jxl, {}, decoded), ImageError::None) << "JPEG XL " << n;
      expectQuarters(decoded, reference, 24, 4, "JPEG XL orientation " + std::to_string(n));
    }
  }
  // AVIF and HEIC carry turns and mirrors as transforms of the library's.
  const std::string turned = dir / "turned.png";
  ASSERT_TRUE(run("convert " + in + " -rotate 90 PNG24:" + turned));  // irot 1 turns it back anticlockwise
  ASSERT_TRUE(run("avifenc -s 8 --min 0 --max 8 --irot 1 " + turned + " " + dir / "t.avif"));
  const std::string flopped = dir / "flopped.png";
  ASSERT_TRUE(run("convert " + in + " -flop PNG24:" + flopped));
  ASSERT_TRUE(run("avifenc -s 8 --min 0 --max 8 --imir 1 " + flopped + " " + dir / "m.avif"));
  for (const char* name : {"t.avif", "m.avif"}) {
    Surface decoded;
    ASSERT_EQ(readPicture(dir / name, {}, decoded), ImageError::None) << name;
    expectQuarters(decoded, reference, 32, 4, name);
  }
}

TEST(PictureDecoderTest, TransparencyIsCompositedOverTheBackground) {
  TempDir dir;
  const std::uint32_t background = 0x336699;
  const std::string in = referencePng(dir, quarters(64, 48));
  // White becomes transparent: the bottom-right quarter shows the background.
  const Surface expected = quarters(64, 48, kRed, kGreen, kBlue, background);
  const Form forms[] = {
      {"PNG, palette with tRNS", "convert {in} -transparent white PNG8:{out}", "t.png", 0},
      {"PNG, RGBA", "convert {in} -transparent white PNG32:{out}", "t.png", 0},
      {"GIF", "convert {in} -transparent white {out}", "t.gif", 0},
      {"WebP", "convert {in} -transparent white PNG32:{out}.png && cwebp -quiet -lossless -exact {out}.png -o {out}",
       "t.webp", 0},
      {"BMP, 32 bits", "convert {in} -transparent white -define bmp:format=bmp4 BMP:{out}", "t.bmp", 0},
      {"TIFF", "convert {in} -transparent white TIFF:{out}", "t.tif", 1},
      {"JPEG XL", "convert {in} -transparent white PNG32:{out}.png && cjxl -d 0 {out}.png {out}", "t.jxl", 0},
      {"AVIF", "convert {in} -transparent white PNG32:{out}.png && avifenc -s 8 --min 0 --max 0 {out}.png {out}",
       "t.avif", 8},
  };
  auto over = [&](int, int) { return PictureRequest{{}, 0, 0, background}; };
  for (const Form& f : forms) {
    const std::string out = dir / f.file;
    if (!run(expand(f.make, in, out))) continue;
    Surface decoded;
    ASSERT_EQ(readPicture(out, over, decoded), ImageError::None) << f.name;
    expectQuarters(decoded, expected, f.tolerance, 0, f.name);
  }
}

// A target that takes rows as three bytes a pixel gets the very pixels of one
// that takes them widened, whether the file's rows come straight or need
// blending, reduction or a palette: for the whole picture, a part, and a
// part at a reduced size.
TEST(PictureDecoderTest, RowsTakenAsStoredAreThePixelsOfTheWidenedOnes) {
  TempDir dir;
  const std::uint32_t background = 0x336699;
  const std::string in = referencePng(dir, rampedQuarters(64, 48));
  std::vector<std::pair<std::string, std::string>> files;
  const Form forms[] = {
      {"BMP, 24 bits", "convert {in} BMP3:{out}", "a.bmp", 0},
      {"BMP, 16 bits", "convert {in} -define bmp:subtype=RGB565 BMP:{out}", "b.bmp", 0},
      {"BMP, 8 bits run-length", "convert {in} -colors 4 -compress RLE BMP3:{out}", "c.bmp", 0},
      {"BMP, 32 bits, white transparent", "convert {in} -transparent white -define bmp:format=bmp4 BMP:{out}", "d.bmp",
       0},
      {"PNG", "convert {in} PNG24:{out}", "e.png", 0},
      {"JPEG", "convert {in} -quality 90 {out}", "g.jpg", 0},
      {"JPEG, greyscale", "convert {in} -colorspace Gray -quality 90 {out}", "h.jpg", 0},
      {"JPEG, CMYK", "convert {in} -colorspace CMYK -quality 90 {out}", "i.jpg", 0},
  };
  for (const Form& f : forms)
    if (run(expand(f.make, in, dir / f.file))) files.emplace_back(f.name, dir / f.file);
  // Stored top-down, which ImageMagick does not write.
  DibSpec topDown;
  topDown.width = 5;
  topDown.height = -3;
  topDown.bitCount = 24;
  topDown.bits = packRows({{0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F},
                           {0x111213, 0x141516, 0x171819, 0x1A1B1C, 0x1D1E1F},
                           {0x212223, 0x242526, 0x272829, 0x2A2B2C, 0x2D2E2F}},
                          24);
  writeBytes(dir / "f.bmp", bmpFile(topDown));
  files.emplace_back("BMP, 24 bits top-down", dir / "f.bmp");
  const PictureRequest requests[] = {
      {{}, 0, 0, background},
      {{1, 1, 3, 2}, 0, 0, background},
      {{}, 2, 1, background},  // reduced, where the picture is large enough
  };
  int width = 0;  // of the last decode
  auto decode = [&](const std::string& path, const PictureRequest& request, bool asStored) {
    std::vector<std::uint8_t> bgr;
    PictureTarget target;
    target.choose = [&](int, int) { return request; };
    target.begin = [&](const DecodedPicture& d) {
      width = d.width;
      bgr.assign(static_cast<std::size_t>(d.width) * d.height * 3, 0xEE);
    };
    target.row = [&](int y, const std::uint32_t* pixels) {
      narrowToBgr(pixels, &bgr[static_cast<std::size_t>(y) * width * 3], width);
    };
    if (asStored) target.bgrRow = [&](int y) { return &bgr[static_cast<std::size_t>(y) * width * 3]; };
    DecodedPicture decoded;
    EXPECT_EQ(decodePicture(path, target, decoded), ImageError::None);
    EXPECT_NE(decoded.bitsPixel, 0) << "the file's depth is known from its header";
    return bgr;
  };
  for (const auto& [name, path] : files) {
    for (const PictureRequest& request : requests) {
      SCOPED_TRACE(name + ", part " + std::to_string(request.region.width) + ", at least " +
                   std::to_string(request.minWidth));
      const std::vector<std::uint8_t> widened = decode(path, request, false);
      ASSERT_FALSE(widened.empty());
      EXPECT_EQ(decode(path, request, true), widened);
    }
    // The part is the whole picture's pixels there: the rows above it and the
    // columns left of it skipped, not shifted in.
    SCOPED_TRACE(name);
    const PictureRect& at = requests[1].region;
    const std::vector<std::uint8_t> whole = decode(path, requests[0], true);
    std::vector<std::uint8_t> cut;
    for (int y = at.top; y < at.top + at.height; ++y) {
      const auto row = whole.begin() + (static_cast<std::ptrdiff_t>(y) * width + at.left) * 3;
      cut.insert(cut.end(), row, row + at.width * 3);
    }
    EXPECT_EQ(decode(path, requests[1], true), cut);
  }
}

TEST(PictureDecoderTest, APartAtAReducedSizeIsReadOfTheUprightPicture) {
  TempDir dir;
  // 800 x 600 quarters, stored turned, tagged 6: upright it is 800 x 600 again.
  const Surface reference = quarters(800, 600);
  const std::string in = referencePng(dir, reference);
  const std::string stored = dir / "stored.png";
  ASSERT_TRUE(run("convert " + in + " -rotate 270 PNG24:" + stored));
  struct Case {
    const char* file;
    const char* make;
    int tolerance;
  };
  const Case cases[] = {
      {"r.jpg", "convert {in} -quality 95 {out} && {tag} {out}", 24},               // the library's own DCT scaling
      {"r.png", "convert {in} PNG24:{out} && {tag} {out}", 0},                      // averaged here
      {"r.webp", "cwebp -quiet -lossless -exact {in} -o {out} && {tag} {out}", 0},  // the library's scaling
      // Averaged as the library hands the pixels over; the JPEG's tag is kept.
      {"r.jxl", "convert {in} -quality 95 {out}.jpg && {tag} {out}.jpg && cjxl {out}.jpg {out}", 24},
  };
  for (const Case& c : cases) {
    const std::string out = dir / c.file;
    std::string make = c.make;
    for (std::size_t at; (at = make.find("{tag}")) != std::string::npos;)
      make.replace(at, 5, "exiftool -q -overwrite_original -n -Orientation=6");
    if (!run(expand(make, stored, out))) continue;
    // The right half, at a quarter of its size or more.
    Surface decoded;
    DecodedPicture info;
    auto rightHalf = [](int width, int height) {
      return PictureRequest{{width / 2, 0, width / 2, height}, 100, 150, 0};
    };
    ASSERT_EQ(readPicture(out, rightHalf, decoded, &info), ImageError::None) << c.file;
    EXPECT_EQ(info.pictureWidth, 800) << c.file;
    EXPECT_EQ(info.pictureHeight, 600) << c.file;
    EXPECT_EQ(info.reduction, 4) << c.file;
    EXPECT_EQ((PictureRect{400, 0, 400, 600}), info.region) << c.file;
    EXPECT_EQ(decoded.width, 100) << c.file;
    EXPECT_EQ(decoded.height, 150) << c.file;
    expectQuarters(decoded, quarters(100, 150, kGreen, kGreen, kWhite, kWhite), c.tolerance, 0, c.file);
    // Far smaller is asked for than any factor the library has: it is averaged on from there.
    auto tiny = [](int width, int height) { return PictureRequest{{0, 0, width, height}, 20, 0, 0}; };
    ASSERT_EQ(readPicture(out, tiny, decoded, &info), ImageError::None) << c.file;
    EXPECT_EQ(info.reduction, 40) << c.file;
    expectQuarters(decoded, quarters(20, 15), c.tolerance, 2, std::string(c.file) + " at 1/40");
  }
}

// A PNG chunk of `type` with its CRC.
std::vector<std::uint8_t> pngChunk(const std::string& type, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> out;
  auto be32 = [&](std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
  };
  be32(static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  be32(static_cast<std::uint32_t>(crc32(0, out.data() + 4, static_cast<uInt>(out.size() - 4))));
  return out;
}

TEST(PictureDecoderTest, DamagedAndHostileFilesAreRefused) {
  TempDir dir;
  const std::string in = referencePng(dir, quarters(256, 192));
  struct Made {
    const char* file;
    const char* make;
  };
  const Made made[] = {
      {"d.bmp", "convert {in} BMP3:{out}"},
      {"d.jpg", "convert {in} -quality 90 {out}"},
      {"dp.jpg", "convert {in} -quality 90 -interlace Plane {out}"},
      {"d.png", "convert {in} PNG24:{out}"},
      {"d.gif", "convert {in} {out}"},
      {"d.webp", "cwebp -quiet -q 80 {in} -o {out}"},
      {"d.heic", "heif-enc -q 50 {in} -o {out}"},
      {"d.avif", "avifenc -s 8 {in} {out}"},
      {"d.jxl", "cjxl -d 1 {in} {out}"},
      {"d.tif", "convert {in} TIFF:{out}"},
  };
  struct Case {
    std::string name;
    std::vector<std::uint8_t> bytes;
    ImageError expected;
  };
  std::vector<Case> cases;
  for (const Made& m : made) {
    const std::string out = dir / m.file;
    if (!run(expand(m.make, in, out))) continue;
    const std::vector<std::uint8_t> whole = bytesOf(out);
    // Cut short: within the pixel data (a JPEG ending mid-scan), and just after the header.
    for (double kept : {0.6, 0.1}) {
      std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * kept));
      cases.push_back({std::string(m.file) + " cut to " + std::to_string(kept), cut, ImageError::Damaged});
    }
  }
  // A progressive file cut between two scans ends where a marker could: only
  // the end of the file tells that the rest is missing.
  {
    const std::vector<std::uint8_t> jpeg = bytesOf(dir / "dp.jpg");
    std::size_t lastScan = 0;
    for (std::size_t i = 2; i + 1 < jpeg.size(); ++i)
      if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) lastScan = i;
    cases.push_back({"dp.jpg cut before its last scan",
                     {jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(lastScan)},
                     ImageError::Damaged});
  }
  // Headers claiming far more than the limits.
  {
    std::vector<std::uint8_t> png = bytesOf(dir / "d.png");
    std::vector<std::uint8_t> ihdr(png.begin() + 16, png.begin() + 29);
    for (int i = 0; i < 8; ++i) ihdr[i] = static_cast<std::uint8_t>(100000u >> (24 - 8 * (i % 4)));
    std::vector<std::uint8_t> huge(png.begin(), png.begin() + 8);
    const std::vector<std::uint8_t> chunk = pngChunk("IHDR", ihdr);
    huge.insert(huge.end(), chunk.begin(), chunk.end());
    huge.insert(huge.end(), png.begin() + 33, png.end());
    cases.push_back({"PNG of 100000 x 100000", huge, ImageError::TooLarge});
    // 20000 a side is allowed, 400 megapixels are not.
    for (int i = 0; i < 8; ++i) ihdr[i] = static_cast<std::uint8_t>(20000u >> (24 - 8 * (i % 4)));
    std::vector<std::uint8_t> wide(png.begin(), png.begin() + 8);
    const std::vector<std::uint8_t> wideChunk = pngChunk("IHDR", ihdr);
    wide.insert(wide.end(), wideChunk.begin(), wideChunk.end());
    wide.insert(wide.end(), png.begin() + 33, png.end());
    cases.push_back({"PNG of 20000 x 20000", wide, ImageError::TooLarge});
    // The first IDAT's CRC, after its length, type and data.
    std::vector<std::uint8_t> badCrc = png;
    const std::string idat = "IDAT";
    const std::size_t type = std::search(png.begin(), png.end(), idat.begin(), idat.end()) - png.begin();
    const std::size_t length = (std::size_t{png[type - 4]} << 24) | (png[type - 3] << 16) | (png[type - 2] << 8) |
                               png[type - 1];
    badCrc[type + 4 + length] ^= 0x55;
    cases.push_back({"PNG with a bad CRC", badCrc, ImageError::Damaged});
  }
  {
    std::vector<std::uint8_t> bmp = bytesOf(dir / "d.bmp");
    for (int at : {18, 22}) bmp[at] = 0xA0, bmp[at + 1] = 0x86, bmp[at + 2] = 0x01, bmp[at + 3] = 0;  // 100000
    cases.push_back({"BMP of 100000 x 100000", bmp, ImageError::TooLarge});
  }
  {
    std::vector<std::uint8_t> gif = bytesOf(dir / "d.gif");
    gif[6] = gif[7] = gif[8] = gif[9] = 0xFF;  // the screen 65535 x 65535
    cases.push_back({"GIF of 65535 x 65535", gif, ImageError::TooLarge});
  }
  {
    cases.push_back(
        {"JPEG of 65000 x 65000", claiming(bytesOf(dir / "d.jpg"), 0xC0, 65000, 65000), ImageError::TooLarge});
  }
  // Within the limits, with the data of a far smaller picture: it ends at the
  // end marker, long before the rows do.
  for (auto [file, frame] : {std::pair{"d.jpg", 0xC0}, std::pair{"dp.jpg", 0xC2}})
    cases.push_back({std::string(file) + " claiming 4000 x 3000", claiming(bytesOf(dir / file), frame, 4000, 3000),
                     ImageError::Damaged});
  if (run("cp " + dir / "d.tif " + dir / "h.tif && tiffset -s 256 100000 " + dir / "h.tif && tiffset -s 257 100000 " +
          dir / "h.tif"))
    cases.push_back({"TIFF of 100000 x 100000", bytesOf(dir / "h.tif"), ImageError::TooLarge});
  const std::string ftyp(
      "\0\0\0\x18"
      "ftypheic\0\0\0\0mif1heic",
      24);
  cases.push_back({"HEIC without an image", {ftyp.begin(), ftyp.end()}, ImageError::Damaged});
  const std::string text = "Not a picture at all, only words.\n";
  cases.push_back({"text", {text.begin(), text.end()}, ImageError::NotAnImage});
  cases.push_back({"empty", {}, ImageError::NotAnImage});

  for (const Case& c : cases) {
    const std::string path = dir / "damaged";
    writeBytes(path, c.bytes);
    Surface decoded;
    EXPECT_EQ(readPicture(path, {}, decoded), c.expected) << c.name;
    DecodedPicture info;
    PictureTarget target;
    target.row = [](int, const std::uint32_t*) {};
    EXPECT_EQ(decodePicture(c.bytes, target, info), c.expected) << c.name << " from memory";
  }
}

// A probe reads the first row, unless that costs the whole picture's
// decoding: then the header alone, and the rest is found when the picture is read.
TEST(PictureDecoderTest, AProbeReadsTheFirstRowWhereThatCostsLittle) {
  TempDir dir;
  const std::string in = referencePng(dir, quarters(256, 192));
  struct Case {
    const char* file;
    const char* make;
    ImageError probed;
  };
  const Case cases[] = {
      {"b.jpg", "convert {in} -quality 90 {out}", ImageError::Damaged},
      {"p.jpg", "convert {in} -quality 90 -interlace Plane {out}", ImageError::None},
      {"p.jxl", "cjxl -d 1 {in} {out}", ImageError::None},
      {"p.heic", "heif-enc -q 50 {in} -o {out}", ImageError::Damaged},  // its boxes' sizes tell
  };
  for (const Case& c : cases) {
    const std::string out = dir / c.file;
    if (!run(expand(c.make, in, out))) continue;
    EXPECT_EQ(probePicture(out), ImageError::None) << c.file;
    // Its header whole, little of its data.
    std::vector<std::uint8_t> bytes = bytesOf(out);
    std::size_t header = bytes.size() / 4;
    for (std::size_t i = 2; c.file[0] == 'b' && i + 1 < bytes.size(); ++i)
      if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA) header = i + 2 + (bytes[i + 2] << 8 | bytes[i + 3]);
    bytes.resize(header);
    writeBytes(out, bytes);
    EXPECT_EQ(probePicture(out), c.probed) << c.file << " cut";
    Surface decoded;
    EXPECT_EQ(readPicture(out, {}, decoded), ImageError::Damaged) << c.file << " cut";
  }
}

// Markers the decoder passes over, longer together than the file is read at
// once: the frame after them is found where it is. Their data is end markers
// throughout, so a skip that lands short or long ends the picture.
TEST(PictureDecoderTest, AJpegsMarkersLongerThanAReadArePassedOverWhole) {
  TempDir dir;
  const Surface reference = quarters(64, 48);
  ASSERT_TRUE(run("convert " + referencePng(dir, reference) + " -quality 95 " + dir / "m.jpg"));
  std::vector<std::uint8_t> jpeg = bytesOf(dir / "m.jpg");
  std::vector<std::uint8_t> markers;
  for (int m = 0; m < 6; ++m) {
    markers.insert(markers.end(), {0xFF, 0xE9, 0xFF, 0xFF});
    for (int i = 0; i < 0xFFFF - 2; ++i) markers.push_back(i % 2 ? 0xD9 : 0xFF);
  }
  jpeg.insert(jpeg.begin() + 2, markers.begin(), markers.end());
  writeBytes(dir / "m.jpg", jpeg);
  Surface decoded;
  ASSERT_EQ(readPicture(dir / "m.jpg", {}, decoded), ImageError::None);
  expectQuarters(decoded, reference, 24, 4, "JPEG after 390 KB of markers");
}

// A part starting inside a JPEG block row, and a reduction that leaves a
// last block of one column: the pixels are where they belong in both.
TEST(PictureDecoderTest, APartsEdgesAreWhereTheyBelong) {
  TempDir dir;
  Surface halves(256, 64, kRed);
  for (int y = 0; y < 64; ++y)
    for (int x = 120; x < 256; ++x) halves.at(x, y) = kBlue;
  const std::string in = referencePng(dir, halves);
  ASSERT_TRUE(run("convert " + in + " -quality 95 " + dir / "h.jpg"));
  Surface decoded;
  auto part = [](int, int) { return PictureRequest{{110, 0, 30, 64}}; };
  ASSERT_EQ(readPicture(dir / "h.jpg", part, decoded), ImageError::None);
  ASSERT_EQ(decoded.width, 30);
  for (auto [x, colour] : {std::pair{6, kRed}, std::pair{14, kBlue}}) {  // 4 columns either side of the edge
    Surface one(1, 1, colour);
    Surface got(1, 1, decoded.at(x, 32));
    expectQuarters(got, one, 24, 0, "column " + std::to_string(x) + " of the part");
  }
  // 100 columns reduced by 3: the last block holds one column of white.
  const std::string odd = referencePng(dir, quarters(100, 60), "odd.png");
  DecodedPicture info;
  ASSERT_EQ(readPicture(
                odd,
                [](int, int) {
                  return PictureRequest{{}, 30, 20};
                },
                decoded, &info),
            ImageError::None);
  EXPECT_EQ(info.reduction, 3);
  ASSERT_EQ(decoded.width, 34);
  EXPECT_EQ(decoded.at(33, 19), kWhite);
  EXPECT_EQ(decoded.at(0, 0), kRed);
}

// The limit of the process's memory a little above what it holds: the libraries
// that decode whole pictures cannot have what a 24-megapixel one needs.
ImageError decodedWithLittleMemory(const std::string& path, bool probeOnly = false) {
  const pid_t child = fork();
  if (child == 0) {
    struct rlimit limit {};
    getrlimit(RLIMIT_AS, &limit);
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line) && line.rfind("VmSize:", 0) != 0) {
    }
    limit.rlim_cur = std::stoull(line.substr(7)) * 1024 + (100u << 20);
    setrlimit(RLIMIT_AS, &limit);
    Surface decoded;
    auto centre = [](int width, int height) { return PictureRequest{{width / 4, height / 4, width / 2, height / 2}}; };
    _exit(static_cast<int>(probeOnly ? probePicture(path) : readPicture(path, centre, decoded)));
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << path << " ended by signal " << WTERMSIG(status);
  return WIFEXITED(status) ? static_cast<ImageError>(WEXITSTATUS(status)) : ImageError::None;
}

TEST(PictureDecoderTest, APictureTheMemoryCannotHoldIsTooLargeNotACrash) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's own mappings leave no address-space limit to set";
#endif
  TempDir dir;
  ASSERT_TRUE(run("convert -size 6000x4000 xc:#336699 PNG24:" + dir / "big.png"));
  const std::string small = referencePng(dir, quarters(64, 48));
  const Form forms[] = {
      {"JPEG XL", "cjxl -e 1 -d 1 {in} {out}", "m.jxl", 0},
      {"AVIF", "avifenc -s 10 {in} {out}", "m.avif", 0},
      {"JPEG, progressive", "convert {in} -quality 90 -interlace Plane {out}", "m.jpg", 0},  // its coefficients
  };
  for (const Form& f : forms) {
    const std::string big = dir / (std::string("big-") + f.file), fits = dir / f.file;
    if (!run(expand(f.make, dir / "big.png", big)) || !run(expand(f.make, small, fits))) continue;
    EXPECT_EQ(decodedWithLittleMemory(big), ImageError::TooLarge) << f.name;
    EXPECT_EQ(decodedWithLittleMemory(big, true), ImageError::TooLarge) << f.name << ", probed";
    EXPECT_EQ(decodedWithLittleMemory(fits), ImageError::None) << f.name;
  }
  // A progressive frame claiming 200 megapixels over the data of 3,072 pixels
  // is refused as damaged before the library takes memory for its coefficients.
  ASSERT_TRUE(run("convert " + small + " -quality 90 -interlace Plane " + dir / "claim.jpg"));
  writeBytes(dir / "claim.jpg", claiming(bytesOf(dir / "claim.jpg"), 0xC2, 30000, 6666));
  EXPECT_EQ(decodedWithLittleMemory(dir / "claim.jpg"), ImageError::Damaged);
}

TEST(PictureDecoderTest, ARegionOutsideThePictureIsRefused) {
  TempDir dir;
  const std::string in = referencePng(dir, quarters(64, 48));
  Surface decoded;
  for (PictureRect r : {PictureRect{60, 0, 8, 8}, PictureRect{-1, 0, 8, 8}, PictureRect{0, 0, 0, 8}})
    EXPECT_EQ(readPicture(
                  in, [r](int, int) { return PictureRequest{r}; }, decoded),
              ImageError::Unsupported)
        << r.left << "," << r.width;
}

}  // namespace
}  // namespace gdi::testing
