/*
 * Drives buttons, combo box, label, timer and image box through a real form, using simulated keys
 * and a simulated clock, and checks the events raised, the focus and the pixels on the screen. The
 * tests build a DialogForm, whose handlers append to one log of strings or count ticks, so a
 * single comparison shows both which events came and in what order. Input and painting are handled
 * by messages, so the tests let the queue run until idle before they look at the result. Picture
 * tests first write their own bitmap files into the directory that the program sees as drive C.
 */
#include <cstdint>
#include <fstream>
#include <functional>
#include <vector>

#include "forms/combo_box.h"
#include "forms/command_button.h"
#include "forms/label.h"
#include "forms/picture_box.h"
#include "forms/runtime_error.h"
#include "forms/tests/forms_fixture.h"
#include "forms/text_box.h"
#include "forms/timer.h"

namespace forms::testing {
namespace {

// A 24-bit .bmp of w x h pixels, of one colour or of colour(x, y) (0xRRGGBB, top row first).
void writeBitmap(const std::filesystem::path& path, int w, int h,
                 const std::function<std::uint32_t(int, int)>& colour = {}) {
  // Rows of a .bmp are padded to a multiple of 4 bytes: 301 pixels take 903 bytes, so a row is
  // 904.
  int row = (w * 3 + 3) / 4 * 4;
  // The pixels start at byte 54, after a 14-byte file header and a 40-byte info header.
  std::vector<std::uint8_t> b(54 + static_cast<std::size_t>(row * h), 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<std::uint32_t>(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(w));
  put32(22, static_cast<std::uint32_t>(h));
  b[26] = 1;
  b[28] = 24;
  // Without a colour function this fill stays, and each pixel reads back as 0x808080.
  for (std::size_t i = 54; i < b.size(); ++i) b[i] = 0x80;
  // An empty colour function ends the loop before its first pass. Rows are stored bottom up, so y
  // = 0 lands in the last row of the file, and each pixel is stored blue byte first.
  for (int y = 0; colour && y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c)
        b[54 + static_cast<std::size_t>((h - 1 - y) * row + x * 3 + c)] = static_cast<std::uint8_t>(colour(x, y) >>
                                                                                                    (8 * c));
  // The temporary stream closes at the end of this statement, so the file is complete when the
  // caller loads it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A dialog with a default and a cancel button. The controls are members initialised by add, so
// they exist before the constructor body sets them up. That body sets the tab order explicitly,
// because txtName is added before lblName but must follow it for the label's access key to reach
// it.
class DialogForm : public Form {
 public:
  DialogForm() : Form("frmDialog") {
    Move(0, 0, 6000, 4000);
    txtName.Move(150, 150, 2000, 400);
    cmdOk.Move(150, 900, 1200, 450);
    cmdOk.Default = true;
    cmdOk.Click = [this] { pressed.push_back("ok"); };
    cmdCancel.Move(1500, 900, 1200, 450);
    cmdCancel.Cancel = true;
    cmdCancel.Click = [this] { pressed.push_back("cancel"); };
    imgPicture.Move(3000, 150, 2000, 2000);
    lblName.Move(150, 2200, 300, 300);
    lblName.TabIndex = 0;
    lblName.AutoSize = true;
    txtName.TabIndex = 1;
    cmdOk.TabIndex = 2;
    cmbType.Move(150, 1600, 2500, 400);
    cmbType.Click = [this] { pressed.push_back("type " + cmbType.Text.get()); };
    tmrTick.Interval = 1000;
    tmrTick.OnTimer = [this] { ticks++; };
  }
  TextBox& txtName = add<TextBox>("txtName");
  Label& lblName = add<Label>("lblName");
  CommandButton& cmdOk = add<CommandButton>("cmdOk");
  CommandButton& cmdCancel = add<CommandButton>("cmdCancel");
  Image& imgPicture = add<Image>("imgPicture");
  ComboBox& cmbType = add<ComboBox>("cmbType");
  Timer& tmrTick = add<Timer>("tmrTick");
  std::vector<std::string> pressed;
  int ticks = 0;
};

class ControlsTest : public FormsTest {};

// The LostFocus handler logs "left", so the first comparison also proves that neither key took the
// focus away from the text box, not even for a moment. In the second part "left" comes from moving
// the focus to cmdCancel, and Enter then presses that button although cmdOk is the default.
TEST_F(ControlsTest, EnterAndEscPressTheDefaultAndCancelButtonsWithTheFocusLeftWhereItIs) {
  DialogForm form;
  form.txtName.LostFocus = [&] { form.pressed.push_back("left"); };
  form.Show();
  form.txtName.SetFocus();
  robot::runUntilIdle();
  for (const char* key : {"enter", "esc"}) {
    robot::key(key);
    robot::runUntilIdle();
    EXPECT_EQ(GetFocus(), form.txtName.hWnd()) << key;
  }
  EXPECT_EQ(form.pressed, (std::vector<std::string>{"ok", "cancel"}));

  // Enter on a focused button presses that one.
  form.pressed.clear();
  form.cmdCancel.SetFocus();
  robot::runUntilIdle();
  robot::key("enter");
  robot::runUntilIdle();
  EXPECT_EQ(form.pressed, (std::vector<std::string>{"left", "cancel"}));
}

TEST_F(ControlsTest, ADropDownListRaisesClickWhenItsChoiceChanges) {
  DialogForm form;
  form.cmbType.AddItem("Edit Files (*.exe)");  // loads the form, as using its control does
  EXPECT_TRUE(form.loaded());
  form.Show();
  form.cmbType.AddItem("Other Files (*.*)");
  EXPECT_EQ(form.cmbType.ListCount.get(), 2);
  EXPECT_EQ(form.cmbType.ListIndex.get(), -1);
  // Setting the index from code raises Click just as a user's pick does, so the log gets one entry
  // here and one from the pick below.
  form.cmbType.ListIndex = 1;
  form.cmbType.ListIndex = 1;  // no change, no Click
  robot::pick(form.hWnd(), "Edit Files (*.exe)", false);
  robot::runUntilIdle();
  EXPECT_EQ(form.pressed, (std::vector<std::string>{"type Other Files (*.*)", "type Edit Files (*.exe)"}));
  // With two entries the last valid index is 1.
  EXPECT_THROW(form.cmbType.ListIndex = 2, RuntimeError);
}

TEST_F(ControlsTest, ALabelSizesToItsCaptionAndItsAccessKeyFocusesTheNextControl) {
  DialogForm form;
  form.Show();
  form.lblName.Caption = "&Name";
  int narrow = form.lblName.Width.get();
  form.lblName.Caption = "&Name of the list";
  EXPECT_GT(form.lblName.Width.get(), narrow);
  EXPECT_GT(form.lblName.Height.get(), 0);
  // The focus starts away from txtName, so the access key has to move it. The label takes no focus
  // itself and passes it to the next control in tab order.
  form.cmdOk.SetFocus();
  robot::key("alt+n");
  robot::runUntilIdle();
  EXPECT_EQ(GetFocus(), form.txtName.hWnd());
  EXPECT_TRUE(form.pressed.empty());
}

TEST_F(ControlsTest, TimersFireEveryIntervalWhileEnabled) {
  DialogForm form;
  form.Show();
  // Ticks fall at 1000, 2000 and 3000 ms; the remaining 500 ms complete no interval.
  robot::advanceClock(3500);
  EXPECT_EQ(form.ticks, 3);
  form.tmrTick.Enabled = false;
  robot::advanceClock(3000);
  EXPECT_EQ(form.ticks, 3);
  form.tmrTick.Enabled = true;
  // The new interval applies to the timer already running: 1000 ms now give two ticks, 3 + 2 = 5,
  // where the old interval would give one.
  form.tmrTick.Interval = 500;
  robot::advanceClock(1000);
  EXPECT_EQ(form.ticks, 5);
  form.Unload();
  robot::advanceClock(3000);
  EXPECT_EQ(form.ticks, 5);
}

TEST_F(ControlsTest, LoadPictureIntoAnImageBox) {
  writeBitmap(root / "LEAVES.BMP", 16, 8);
  std::ofstream(root / "NOTE.TXT") << "not a picture";
  DialogForm form;
  form.Show();
  Picture picture = LoadPicture("c:\\leaves.bmp");
  EXPECT_EQ(picture.kind(), PictureKind::Bitmap);
  form.imgPicture.Picture = picture;
  // Sizes are in twips, 15 to a pixel, so the 16 x 8 picture makes the box 240 x 120.
  EXPECT_EQ(form.imgPicture.Width.get(), 16 * 15);  // not stretched: the picture's size
  EXPECT_EQ(form.imgPicture.Height.get(), 8 * 15);
  form.imgPicture.Stretch = true;
  form.imgPicture.Move(3000, 150, 1500, 1500);
  robot::runUntilIdle();
  POINT origin{0, 0};
  ClientToScreen(form.imgPicture.hWnd(), &origin);
  // The box is now 1500 / 15 = 100 pixels wide and high. The point (90, 90) lies far outside the
  // unstretched 16 x 8 picture, so it is grey only if the picture was stretched.
  EXPECT_EQ(gdi::Screen::system().surface().at(origin.x + 90, origin.y + 90), 0x808080u);  // stretched over the box
  EXPECT_FALSE(LoadPicture(""));
  auto error = [](const char* path) {
    try {
      LoadPicture(path);
    } catch (const RuntimeError& e) {
      return e.number();
    }
    return 0;
  };
  // A file that isn't there and a file that is no picture raise different errors; the second is
  // rt::InvalidPicture.
  EXPECT_EQ(error("c:\\missing.bmp"), 53);
  EXPECT_EQ(error("c:\\note.txt"), 481);
}

// A picture decoded at the size a stretching Image shows it looks the same
// as the whole picture stretched there, shrunk or enlarged.
TEST_F(ControlsTest, APictureLoadedStretchedShowsAsTheWholePictureStretched) {
  // The colour changes from pixel to pixel, so a scaler that picks other source pixels shows up in
  // the comparison. Products beyond 24 bits do no harm, as writeBitmap stores only the low three
  // bytes.
  writeBitmap(root / "STRIPES.BMP", 301, 97,
              [](int x, int y) { return static_cast<std::uint32_t>(x * 0x10301 ^ y * 0x1F); });
  DialogForm form;
  form.Show();
  form.imgPicture.Stretch = true;
  // Reads the box's pixels from the screen, row by row, after pending painting is done. The right
  // and bottom edges of the window rectangle are exclusive.
  auto shown = [&] {
    robot::runUntilIdle();
    RECT r;
    GetWindowRect(form.imgPicture.hWnd(), &r);
    std::vector<std::uint32_t> pixels;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) pixels.push_back(gdi::Screen::system().surface().at(x, y));
    return pixels;
  };
  // Against the 301 x 97 source, the first size shrinks the width but enlarges the height, the
  // second shrinks both and the third enlarges both.
  for (SIZE size : {SIZE{205, 199}, SIZE{37, 13}, SIZE{330, 120}}) {
    SCOPED_TRACE(size.cx);
    form.imgPicture.Move(150, 150, size.cx * 15, size.cy * 15);
    robot::runUntilIdle();
    form.imgPicture.Picture = LoadPicture("c:\\stripes.bmp");
    // The full-size picture, stretched by the control as it paints, is the reference for the one
    // decoded at the target size.
    std::vector<std::uint32_t> whole = shown();
    Picture stretched = LoadPictureStretched("c:\\stripes.bmp", size);
    EXPECT_EQ(stretched.size(), size);
    form.imgPicture.Picture = stretched;
    EXPECT_EQ(shown(), whole);
  }
  // A zero size asks for no scaling and gives the picture's own size.
  EXPECT_EQ(LoadPictureStretched("c:\\stripes.bmp", SIZE{}).size(), (SIZE{301, 97}));
}

}  // namespace
}  // namespace forms::testing
