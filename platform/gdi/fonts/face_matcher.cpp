/*
 * Maps a requested face name to an installed family and asks fontconfig for a file of it.
 * Fontconfig answers with its closest font even when the family is missing, so matchFamily checks
 * the names on each answer before accepting it. It tries the wanted family, then the Gothic one,
 * and finally settles for the first answer, whatever that was.
 */
#include "platform/gdi/fonts/face_matcher.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

namespace gdi::fonts {
namespace {

struct FamilyAlias {
  std::u8string_view faceName;  // compared without regard to ASCII case
  const char* family;
};

constexpr std::array kAliases{
    FamilyAlias{u8"標準明朝", "IPAMincho"},
    FamilyAlias{u8"Times New Roman", "Liberation Serif"},
    FamilyAlias{u8"Arial", "Liberation Sans"},
    FamilyAlias{u8"Courier New", "Liberation Mono"},
};

constexpr const char* kGothic = "IPAGothic";

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

FcConfig* config() {
  // Fontconfig is started once, on the first query. If that throws, the static stays uninitialised
  // and the next call tries again.
  static FcConfig* const current = [] {
    if (!FcInit()) throw std::runtime_error("fontconfig cannot start");
    return FcConfigGetCurrent();
  }();
  return current;
}

// Names here are UTF-8, so the CP932 helpers do not apply.
bool sameName(std::string_view a, std::string_view b) {
  // Folds only A to Z, leaving the bytes of multi-byte UTF-8 characters alone: "ARIAL" equals
  // "Arial", while Japanese names must match byte for byte.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view asChars(std::u8string_view s) { return {reinterpret_cast<const char*>(s.data()), s.size()}; }

bool hasFamily(FcPattern* font, std::string_view family) {
  FcChar8* name = nullptr;
  // A font can list several family names, for instance one per language, so each is tried until
  // fontconfig reports no more.
  for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
    if (sameName(reinterpret_cast<const char*>(name), family)) return true;
  }
  return false;
}

Pattern query(std::string_view family, bool bold, bool italic) {
  Pattern pattern(FcPatternCreate());
  // The temporary string supplies the NUL that a string_view may lack; fontconfig copies the value
  // into the pattern.
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // Both substitution steps have to run before FcFontMatch, which expects a pattern completed by
  // the configuration and the defaults.
  FcConfigSubstitute(config(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  return Pattern(FcFontMatch(config(), pattern.get(), &result));
}

// Copies the strings out, because those fontconfig returns belong to the pattern and go when it is
// destroyed. A property the pattern lacks leaves its default, such as index 0.
FaceMatch describe(FcPattern* font) {
  FaceMatch match;
  FcChar8* value = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &value) == FcResultMatch) match.file = reinterpret_cast<const char*>(value);
  if (FcPatternGetString(font, FC_FAMILY, 0, &value) == FcResultMatch)
    match.family = reinterpret_cast<const char*>(value);
  FcPatternGetInteger(font, FC_INDEX, 0, &match.index);
  return match;
}

}  // namespace

std::string familyForFaceName(std::string_view faceNameUtf8) {
  for (const FamilyAlias& alias : kAliases) {
    if (sameName(faceNameUtf8, asChars(alias.faceName))) return alias.family;
  }
  return kGothic;
}

std::string_view gothicFamily() { return kGothic; }

FaceMatch matchFamily(std::string_view family, bool bold, bool italic) {
  Pattern font = query(family, bold, italic);
  if (font && hasFamily(font.get(), family)) return describe(font.get());
  // The Gothic query is skipped when it would only repeat the one that just failed.
  if (family != kGothic) {
    Pattern gothic = query(kGothic, bold, italic);
    if (gothic && hasFamily(gothic.get(), kGothic)) return describe(gothic.get());
  }
  if (!font) throw std::runtime_error("fontconfig finds no font at all");
  return describe(font.get());
}

}  // namespace gdi::fonts
