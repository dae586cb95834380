// The sample wallpapers a fresh drive C: receives in its WINDOWS directory:
// small patterns made to tile and larger pictures made to centre, drawn here
// and written in the bitmap forms wallpapers come in.
#pragma once

#include <string>
#include <vector>

#include "platform/boot/bmp_writer.h"

namespace boot {

struct SampleWallpaper {
  const char* fileName;  // 8.3, upper case
  BmpForm form;
  bool tiles;  // made to tile rather than to centre
  BmpPicture (*draw)();
};

const std::vector<SampleWallpaper>& sampleWallpapers();

// Writes every sample into `dir` that is not there yet; a file of the same
// name is never replaced. Returns an error text, empty on success.
std::string writeSampleWallpapers(const std::string& dir);

}  // namespace boot
