/*
 * Paints a bar for one owner-draw request: the action decides whether the picture is drawn or just
 * the focus rectangle, the bar's state picks the picture, and the picture's kind decides how it is
 * drawn. Painting can also resize the window, to a bitmap's size or an icon's.
 */
#include "controls/pushbar/paint_item.h"

#include <algorithm>

#include "controls/pushbar/control_data.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

namespace pushbar {
namespace {

constexpr UINT kResizeOnly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;  // 0x0016
constexpr int kIconSide = 32;

// Later lines override earlier ones: EnabledPic wins over the pressed state, and a missing
// PictureDown or PictureEnabled falls back to PictureUp. The option bar goes by its Value, not by
// the mouse button.
HPIC choosePicture(const ControlData& d, UINT itemState) {
  bool down = kOptionBar ? d.value != 0 : (itemState & ODS_SELECTED) != 0;
  HPIC chosen = down ? d.pictureDown : d.pictureUp;
  if (d.pictureDown == 0) chosen = d.pictureUp;
  if (d.enabledPic) chosen = d.pictureEnabled ? d.pictureEnabled : d.pictureUp;
  return chosen;
}

// The parent's control-colour brush over the DC's clip box.
void fillBackground(const DRAWITEMSTRUCT& item) {
  // The brush stays the parent's, so it is not deleted here.
  auto brush = static_cast<HBRUSH>(
      SendMessage(GetParent(item.hwndItem), WM_CTLCOLOR, item.hDC, MAKELPARAM(item.hwndItem, 0)));
  RECT clip;
  GetClipBox(item.hDC, &clip);
  FillRect(item.hDC, &clip, brush);
}

void drawBitmap(const ControlData& d, const DRAWITEMSTRUCT& item, HWND hwnd, HBITMAP bitmap) {
  int itemWidth = item.rcItem.right - item.rcItem.left;
  int itemHeight = item.rcItem.bottom - item.rcItem.top;
  BITMAP bm;
  GetObject(bitmap, sizeof bm, &bm);
  HDC memory = CreateCompatibleDC(item.hDC);
  SelectObject(memory, bitmap);
  auto copy = [&] {
    StretchBlt(item.hDC, 0, 0, itemWidth, itemHeight, memory, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
  };
  if (d.pictureDown == 0 && (item.itemState & ODS_SELECTED)) {
    // The pressed look: the inside inverted in the host's bitmap for the copy, then restored.
    PatBlt(memory, 1, 1, bm.bmWidth - 2, bm.bmHeight - 2, DSTINVERT);
    copy();
    // Inverting twice gives the old bits back only if both calls cover the same rectangle.
    PatBlt(memory, 1, 1, bm.bmWidth - 2, bm.bmHeight - 2, DSTINVERT);
  } else {
    // Without Stretch the window takes the bitmap's size. The copy still fills the rectangle of
    // this request, measured before the resize.
    if (!d.stretch) SetWindowPos(hwnd, 0, 0, 0, bm.bmWidth, bm.bmHeight, kResizeOnly);
    copy();
  }
  // The bitmap is the host's and stays; only the memory DC was made here.
  DeleteDC(memory);
}

void drawPicture(const ControlData& d, const DRAWITEMSTRUCT& item, HWND hwnd) {
  PIC pic;
  VBGetPic(choosePicture(d, item.itemState), &pic);
  switch (pic.picType) {
    case PICTYPE_NONE: fillBackground(item); break;
    case PICTYPE_BITMAP: drawBitmap(d, item, hwnd, pic.handle); break;
    case PICTYPE_ICON:
      SetWindowPos(hwnd, 0, 0, 0, kIconSide, kIconSide, kResizeOnly);
      // An icon can have transparent parts, so the background goes under it first.
      fillBackground(item);
      DrawIcon(item.hDC, 0, 0, pic.handle);
      break;
    default: break;
  }
}

void drawFocus(const ControlData& d, const DRAWITEMSTRUCT& item) {
  if (!(item.itemState & ODS_FOCUS)) return;
  RECT r = item.rcItem;
  int width = r.right - r.left, height = r.bottom - r.top;
  // A fifth of the shorter side plus one, at most 3: a height of 10 gives 11 / 5 = 2, and 14 or
  // more gives 3.
  int inset = std::min(std::min(height + 1, width + 1) / 5, 3);
  InflateRect(&r, -inset, -inset);
  if (d.drawFocus) DrawFocusRect(item.hDC, &r);
}

}  // namespace

void paintItem(HCTL hctl, const DRAWITEMSTRUCT* item, HWND hwnd) {
  const ControlData& d = dataOf(hctl);
  switch (item->itemAction) {
    case ODA_DRAWENTIRE:
    case ODA_SELECT:
      drawPicture(d, *item, hwnd);
      // After the picture, which would otherwise cover the rectangle.
      drawFocus(d, *item);
      break;
    case ODA_FOCUS: drawFocus(d, *item); break;
    default: break;
  }
}

}  // namespace pushbar
