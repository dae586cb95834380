// Pictures for tests, drawn here and turned into files of every format by
// the Debian encoders the tests run (a missing encoder fails the test).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/base/testing/temp_dir.h"
#include "platform/gdi/png_file.h"
#include "platform/gdi/surface.h"

namespace gdi::testing {

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// Four flat quarters, red, green / blue, white: any turn or mirror moves them.
inline Surface quarters(int width, int height, std::uint32_t topLeft = kRed, std::uint32_t topRight = kGreen,
                        std::uint32_t bottomLeft = kBlue, std::uint32_t bottomRight = kWhite) {
  Surface s(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool right = x >= width / 2, bottom = y >= height / 2;
      s.at(x, y) = bottom ? (right ? bottomRight : bottomLeft) : (right ? topRight : topLeft);
    }
  return s;
}

// Quarters with a ramp over them, so that a row or column out of place shows too.
inline Surface rampedQuarters(int width, int height) {
  Surface s = quarters(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) s.at(x, y) ^= static_cast<std::uint32_t>((x * 7 + y * 3) & 0x7F) * 0x010101u;
  return s;
}

// Runs a shell command; false (and a test failure naming it) when it fails.
inline bool run(const std::string& command) {
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  EXPECT_EQ(status, 0) << "failed: " << command;
  return status == 0;
}

// The picture as a PNG in `dir`, for the encoders to start from.
inline std::string referencePng(const base::testing::TempDir& dir, const Surface& picture,
                                const std::string& name = "reference.png") {
  const std::string path = dir / name;
  EXPECT_TRUE(writePng(picture, path));
  return path;
}

}  // namespace gdi::testing
