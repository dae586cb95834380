#include "app/wallpaper/apply_wallpaper.h"

#include <optional>
#include <string>
#include <utility>

#include "app/settings/app_constants.h"
#include "app/settings/app_messages.h"
#include "app/settings/app_settings.h"
#include "app/settings/display_modes.h"
#include "app/settings/file_search.h"
#include "app/settings/path_text.h"
#include "app/wallpaper/auto_change.h"
#include "app/wallpaper/change_in_progress.h"
#include "forms/conversions.h"
#include "forms/picture.h"
#include "forms/program.h"
#include "forms/runtime_error.h"
#include "platform/kernel/profile.h"
#include "platform/sound/sound.h"
#include "platform/user/desktop/desktop.h"

namespace app {

namespace {

enum class Usable { Yes, TooLarge, No };

// Whether the desktop can show the file: a picture it can read, not another
// kind of file or an icon, nor one past the sizes it shows. Only the
// picture's header and first row are read: a fault further on is found by
// the desktop itself.
Usable usablePicture(const std::string& path) {
  Usable usable = Usable::Yes;
  forms::onError([&] { forms::ProbePicture(path); },
                 [&](const forms::RuntimeError& e) {
                   usable = e.number() == forms::rt::OutOfMemory ? Usable::TooLarge : Usable::No;
                 });
  return usable;
}

// Set once a timed change has said that the wallpaper's directory cannot be
// reached; cleared when a wallpaper is applied again.
bool unreachableTold = false;

void reportUnreachableDirectory() {
  const char* text = "壁紙ファイルのディレクトリが見つかりません. ";
  if (!TimedChangeRunning()) {
    ShowHint(text);
    return;
  }
  // Unattended, each change would fail without a word, or with a box at every
  // interval: a drive gone is told once.
  if (std::exchange(unreachableTold, true)) return;
  AppMsgBox(text, forms::vbExclamation);
}

// A key of WIN.INI's [Desktop]; none when the file does not hold it.
std::optional<std::string> desktopValue(const char* key) {
  char value[64] = {};
  if (GetProfileString("Desktop", key, "\n", value, sizeof value) == 1 && value[0] == '\n') return std::nullopt;
  return std::string(value);
}

bool hasWallpaperStyle() { return desktopValue("WallpaperStyle").has_value(); }

// The arrangement keys as they were, put back when the wallpaper cannot follow them.
struct Arrangement {
  std::optional<std::string> tile, style;
};

Arrangement currentArrangement() { return {desktopValue("TileWallpaper"), desktopValue("WallpaperStyle")}; }

void putBack(const Arrangement& before) {
  const Arrangement now = currentArrangement();
  if (now.tile != before.tile)
    WriteProfileString("Desktop", "TileWallpaper", before.tile ? before.tile->c_str() : nullptr);
  if (now.style != before.style)
    WriteProfileString("Desktop", "WallpaperStyle", before.style ? before.style->c_str() : nullptr);
}

// "TileWallpaper", and "WallpaperStyle" for a scaling mode or where WIN.INI
// has it already: a centre or tile on a WIN.INI without it writes what it always did.
bool writeArrangement(const DisplayMode& mode) {
  if (!WriteProfileString("Desktop", "TileWallpaper", mode.value == IndicateTile ? "1" : "0")) return false;
  if ((mode.value != IndicateCenter && mode.value != IndicateTile) || hasWallpaperStyle())
    return WriteProfileString("Desktop", "WallpaperStyle", mode.wallpaperStyle);
  return true;
}

void applyExisting(std::string_view path, std::int16_t mode, HMONITOR monitor, bool sound) {
  std::string name = forms::Trim(FileNamePart(path));
  if (forms::LCase(DirFileName(path)) != forms::LCase(name)) {
    ShowHint("壁紙ファイルが見つかりません. ");
    return;
  }
  // A file the desktop cannot show would leave "TileWallpaper" rewritten for a
  // wallpaper that never came.
  constexpr const char* Unreadable = "壁紙ファイルを読むことができません. ";
  switch (usablePicture(forms::Trim(path))) {
    case Usable::Yes: break;
    case Usable::TooLarge: ShowHint(PictureTooLargeHint); return;
    case Usable::No: ShowHint(Unreadable); return;
  }
  if (sound && isOn(AppSettings.OtherSoundWPChange))
    sndPlaySound(forms::Trim(AppSettings.OtherSoundWPChangeNameField).c_str(), SND_ASYNC);
  // A WIN.INI that cannot take the change (a write-protected or full disk) is
  // said so once, whichever write meets it, and the wallpaper in force stays:
  // the screen, the host desktop and WIN.INI agree.
  const Arrangement before = currentArrangement();
  if (const DisplayMode* shown = FindDisplayMode(mode)) {
    if (!writeArrangement(*shown) && ReportFailedProfileWrite(kernel::lastProfileWriteError())) return;
  }
  std::string bitmap = forms::Trim(path);
  const UINT flags = SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE;
  const BOOL set = monitor ? SetMonitorWallpaper(monitor, bitmap.c_str(), flags)
                           : SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, bitmap.data(), flags);
  if (!set) {
    const kernel::DosError written = kernel::lastProfileWriteError();
    // Nothing refused in WIN.INI: the picture is damaged past its first row.
    // Either way the arrangement goes back, and WIN.INI holds what it held.
    const bool damaged = written == kernel::DosError::None;
    if (damaged || ReportFailedProfileWrite(written)) {
      putBack(before);
      if (damaged) ShowHint(Unreadable);
      return;
    }
  }
  unreachableTold = false;
}

void apply(std::string_view path, std::int16_t mode, HMONITOR monitor, bool sound) {
  WallpaperChange change;
  forms::onError([&] { applyExisting(path, mode, monitor, sound); },
                 [](const forms::RuntimeError&) { reportUnreachableDirectory(); });
}

}  // namespace

void ApplyWallpaper(std::string_view path, std::int16_t mode) { apply(path, mode, 0, true); }

void ApplyMonitorWallpaper(HMONITOR monitor, std::string_view path, std::int16_t mode, bool sound) {
  apply(path, mode, monitor, sound);
}

}  // namespace app
