/*
 * Fills, shows and closes the preview window from the entry selected in the main window's group
 * list. Ticking the view item loads the form, applies its stored position, fills it and only then
 * shows it; unticking captures the position and unloads it. An update returns at once while the
 * form is not loaded, so it can be called whether or not the window is open.
 */
#include "app/dialogs/preview.h"

#include "app/dialogs/frm_view.h"
#include "app/dialogs/view_position.h"
#include "app/mainwindow/frm_main.h"
#include "app/settings/app_constants.h"
#include "app/settings/display_modes.h"
#include "app/settings/group_entry.h"
#include "app/settings/path_text.h"
#include "forms/conversions.h"
#include "forms/program.h"
#include "forms/runtime_error.h"

namespace app {

namespace {

constexpr const char* ViewCaption = "Tessivo View";
constexpr const char* PictureMissing = "壁紙が見つかりません";
constexpr const char* PictureTooLarge = "壁紙が大きすぎます";

// The picture frame's size in pixels: the picture is decoded at the size it is shown.
SIZE frameSize(const forms::Image& image) {
  RECT r{};
  GetClientRect(image.hWnd(), &r);
  return SIZE{r.right, r.bottom};
}

}  // namespace

void UpdatePreview() {
  if (!ViewFormLoaded()) return;
  FrmView& view = frmView();
  // A runtime error raised while the entry is read or its picture loaded goes to the second
  // function, so a bad file ends as a caption in the preview.
  forms::onError(
      [&] {
        forms::ListBox& list = frmMain().lstGroupList;
        if (list.ListIndex >= 0) {
          std::string entry = forms::Trim(list.Text.get());
          const GroupEntry parsed = ParseEntry(entry);
          // The screen in miniature as the entry's mode would show it; an
          // entry of no mode, the picture stretched into the frame.
          const DisplayMode* mode = DisplayModeOfMark(parsed.mark);
          view.imgViewField.Picture = mode ? forms::LoadWallpaperPreview(parsed.path, mode->placement,
                                                                         frameSize(view.imgViewField))
                                           : forms::LoadPictureStretched(parsed.path, frameSize(view.imgViewField));
          view.pnlViewName.Caption = forms::LCase(FileNamePart(entry));
        } else {
          view.imgViewField.Picture = forms::Picture();
          view.pnlViewName.Caption = AppName;
        }
      },
      [&](const forms::RuntimeError& e) {
        // The picture shown before is cleared too, or it would stand above a caption saying that
        // none could be loaded.
        view.imgViewField.Picture = forms::Picture();
        view.pnlViewName.Caption = e.number() == forms::rt::OutOfMemory ? PictureTooLarge : PictureMissing;
      });
}

void ToggleViewWindow() {
  forms::Screen().MousePointer = forms::vbHourglass;
  if (frmMain().menu("mnuIndicateView").Checked) {
    FrmView& view = LoadFrmView();
    view.Caption = ViewCaption;
    ApplyViewPos();
    UpdatePreview();
    view.Show(forms::vbModeless);
  } else if (ViewFormLoaded()) {
    // Captured before Unload, while the window still has a position to read.
    CaptureViewPos();
    frmView().Unload();
  }
  forms::Screen().MousePointer = forms::vbDefault;
}

}  // namespace app
