// Which installed font file stands in for a face name the program asks for.
#pragma once

#include <string>
#include <string_view>

namespace gdi::fonts {

struct FaceMatch {
  std::string file;
  int index = 0;       // face index inside the file
  std::string family;  // family fontconfig matched
};

// The font family installed for a face name (UTF-8): the Mincho face for the
// Mincho name, metric-compatible faces for the Latin core fonts, and the Gothic
// face for "System" and for every other name.
std::string familyForFaceName(std::string_view faceNameUtf8);

// The Gothic family, used for the system font and for glyphs a face lacks.
std::string_view gothicFamily();

// Finds a file of `family` through fontconfig. Falls back to the Gothic family
// when `family` is not installed, and to whatever fontconfig offers last.
FaceMatch matchFamily(std::string_view family, bool bold, bool italic);

}  // namespace gdi::fonts
