#include "app/mainwindow/main_tool_bar.h"

#include "app/resources/pictures.h"

namespace app {

namespace {

constexpr COLORREF LightGrey = RGB(192, 192, 192);
constexpr COLORREF DarkGrey = RGB(128, 128, 128);
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF PaleYellow = RGB(255, 255, 192);
constexpr int ButtonWidth = 360;
constexpr int ButtonHeight = 330;
constexpr int PushBarTop = 60;
// Two twips lower than the push bars.
constexpr int OptionBarTop = 62;
constexpr int PopUpDelay = 1000;

// One button: its control name, its left edge in twips on the button strip, and its caption.
struct ButtonSpec {
  const char* name;
  int left;
  const char* caption;
};

constexpr ButtonSpec Buttons[18] = {
    {"cmdNewFile", 135, "グループリストを新規に作成します"},
    {"cmdFileOpen", 480, "グループリストを開きます"},
    {"cmdFileSave", 825, "グループリストを保存します"},
    {"cmdFileListLoad", 1305, "グループリストに壁紙を登録します"},
    {"cmdFileListDelete", 1650, "グループリストから壁紙を削除します"},
    {"cmdIndicatePaste", 2115, "壁紙を貼り付けます"},
    {"cmdIndicateRemove", 2460, "壁紙をはがします"},
    {"cmdIndicatePrev", 2925, "前の壁紙を貼り付けます"},
    {"cmdIndicateNext", 3270, "次の壁紙を貼り付けます"},
    {"optIndicateCenter", 3735, "壁紙を中央に配置します"},
    {"optIndicateTile", 4080, "壁紙を並べて配置します"},
    {"optIndicateFill", 4425, "壁紙で画面を埋めます (はみ出した部分は切り取ります)"},
    {"optIndicateFit", 4770, "壁紙全体を画面に収めます"},
    {"optIndicateStretch", 5115, "壁紙を画面の大きさに伸縮します"},
    {"optIndicateSpan", 5460, "壁紙を全モニタにまたがって配置します"},
    {"cmdItemSetting", 5925, "環境の設定ウインドウを開きます"},
    {"cmdSettingOther", 6270, "その他の設定ウインドウを開きます"},
    {"cmdHelpCommand", 6735, "ヘルプを表示します"},
};

// Relies on the naming in the table: option bars begin with "opt", push bars with "cmd".
bool isOptionBar(const ButtonSpec& desc) { return desc.name[0] == 'o'; }

// All strips share one name and are told apart by their index; without a container they lie
// directly on the form.
forms::PictureBox& strip(forms::Form& form, int index, int align, COLORREF colour) {
  forms::PictureBox& box = form.add<forms::PictureBox>("picToolBer", nullptr, index);
  box.Align = align;
  box.BorderStyle = 0;
  box.BackColor = colour;
  return box;
}

// The strips are declared before the buttons that sit on strip 1; the white
// line first, which puts it in front of the strip it crosses.
forms::PictureBox& makeStrips(forms::Form& form, std::array<forms::PictureBox*, 4>& boxes) {
  // This strip is not aligned to an edge, so it needs a full position; its width of 9405 reaches
  // beyond the client width of 5865. The three aligned strips get just a height, together 510
  // twips, which is where pnlMain begins.
  boxes[0] = &strip(form, 0, forms::vbAlignNone, White);
  boxes[0]->Move(0, 0, 9405, 15);
  boxes[1] = &strip(form, 1, forms::vbAlignTop, LightGrey);
  boxes[1]->Height = 450;
  boxes[2] = &strip(form, 2, forms::vbAlignTop, DarkGrey);
  boxes[2]->Height = 15;
  boxes[3] = &strip(form, 3, forms::vbAlignTop, LightGrey);
  boxes[3]->Height = 45;
  return *boxes[1];
}

forms::CustomControl& button(forms::Form& form, forms::PictureBox& container, const ButtonSpec& desc) {
  forms::CustomControl& b = form.add<forms::CustomControl>(desc.name, &container);
  b.ClassName = isOptionBar(desc) ? "UVEKOptionBar" : "UVEKPushBar";
  b.Move(desc.left, isOptionBar(desc) ? OptionBarTop : PushBarTop, ButtonWidth, ButtonHeight);
  b.BackColor = PaleYellow;
  b.TabStop = false;
  b.Caption = desc.caption;
  return b;
}

}  // namespace

MainToolBar::MainToolBar(forms::Form& form)
    : cmdNewFile(button(form, makeStrips(form, picToolBer), Buttons[0])),
      cmdFileOpen(button(form, *picToolBer[1], Buttons[1])),
      cmdFileSave(button(form, *picToolBer[1], Buttons[2])),
      cmdFileListLoad(button(form, *picToolBer[1], Buttons[3])),
      cmdFileListDelete(button(form, *picToolBer[1], Buttons[4])),
      cmdIndicatePaste(button(form, *picToolBer[1], Buttons[5])),
      cmdIndicateRemove(button(form, *picToolBer[1], Buttons[6])),
      cmdIndicatePrev(button(form, *picToolBer[1], Buttons[7])),
      cmdIndicateNext(button(form, *picToolBer[1], Buttons[8])),
      optIndicateCenter(button(form, *picToolBer[1], Buttons[9])),
      optIndicateTile(button(form, *picToolBer[1], Buttons[10])),
      optIndicateFill(button(form, *picToolBer[1], Buttons[11])),
      optIndicateFit(button(form, *picToolBer[1], Buttons[12])),
      optIndicateStretch(button(form, *picToolBer[1], Buttons[13])),
      optIndicateSpan(button(form, *picToolBer[1], Buttons[14])),
      cmdItemSetting(button(form, *picToolBer[1], Buttons[15])),
      cmdSettingOther(button(form, *picToolBer[1], Buttons[16])),
      cmdHelpCommand(button(form, *picToolBer[1], Buttons[17])) {}

std::vector<forms::CustomControl*> MainToolBar::buttons() const {
  return {&cmdNewFile,       &cmdFileOpen,       &cmdFileSave,     &cmdFileListLoad,    &cmdFileListDelete,
          &cmdIndicatePaste, &cmdIndicateRemove, &cmdIndicatePrev, &cmdIndicateNext,    &optIndicateCenter,
          &optIndicateTile,  &optIndicateFill,   &optIndicateFit,  &optIndicateStretch, &optIndicateSpan,
          &cmdItemSetting,   &cmdSettingOther,   &cmdHelpCommand};
}

forms::CustomControl& MainToolBar::optionBar(std::int16_t mode) const {
  // The option bars follow one another in the modes' order, from optIndicateCenter.
  return *buttons()[9 + static_cast<std::size_t>(mode)];
}

void MainToolBar::applyButtonSettings() {
  for (forms::CustomControl* b : buttons()) {
    // The pictures are looked up by control name, so renaming a button in the table affects this
    // lookup too.
    ButtonFaces faces = ToolBarButtonFaces(b->name());
    b->set("PictureUp", faces.up);
    b->set("PictureDown", faces.down);
    // As with Value elsewhere, -1 is true and 0 is false.
    b->set("Stretch", -1);
    b->set("EnabledPic", 0);
    b->set("DrawFocus", 0);
    b->set("Delay", PopUpDelay);
    b->set("DelayFast", PopUpDelay);
    b->set("ParActive", 0);
    b->set("PopX", 0);
    b->set("PopY", 0);
  }
}

}  // namespace app
