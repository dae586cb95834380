// The decoders of the formats whose libraries are loaded when first needed.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/base/program_folder.h"
#include "platform/base/testing/temp_dir.h"
#include "platform/gdi/pictures/format_sources.h"

namespace gdi::pictures {
namespace {

// A TIFF header whose first directory lies past the end.
constexpr std::uint8_t kBrokenTiff[] = {'I', 'I', 42, 0, 0xF0, 0xFF, 0, 0};

ImageError opened(std::unique_ptr<PictureSource> source) {
  PictureInput input{std::span<const std::uint8_t>(kBrokenTiff)};
  StoredPicture picture;
  if (ImageError e = input.open(); e != ImageError::None) return e;
  return source->open(input, picture);
}

// The loaded decoder reads the picture and finds it broken; without its library
// or its entry, every picture of the format is refused as one this system does not read.
TEST(LoadedFormats, AMissingLibraryOrEntryRefusesThePicturesAsUnsupported) {
  base::testing::TempDir empty;
  EXPECT_EQ(opened(makeTiffSource()), ImageError::Damaged);
  // The tests lie beside gdi's library, and the formats' library with it.
  EXPECT_EQ(opened(loadedSource(base::programFolder(), "tessivo_picture_tiff")), ImageError::Damaged);
  EXPECT_EQ(opened(loadedSource(base::programFolder(), "tessivo_picture_none")), ImageError::Unsupported);
  EXPECT_EQ(opened(loadedSource(empty.path(), "tessivo_picture_tiff")), ImageError::Unsupported);
}

}  // namespace
}  // namespace gdi::pictures
