#include "controls/pushbar/tests/pushbar_fixture.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input/input.h"

namespace pushbar::testing {
namespace {

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
constexpr std::uint32_t kPaleYellow = 0xFFFFC0;  // 0x00C0FFFF as the screen holds it

class PaintTest : public PushBarTest {
 protected:
  // Pixel of a control at (x, y) of its window.
  static std::uint32_t at(const CustomControl& c, int x, int y) {
    // The rectangle is read afresh for each sample, because a control may have resized itself
    // since the last one.
    RECT r = screenRectOf(c);
    return screenPixel(r.left + x, r.top + y);
  }
  // The pointer is moved first so that the button event lands on the control. Each press needs a
  // later call with false, or the button stays down for the steps that follow.
  static void hold(const CustomControl& c, bool down) {
    POINT p = centreOf(c);
    user::input::mouseMove(p.x, p.y);
    user::input::mouseButton(user::input::Button::Left, down);
    robot::runUntilIdle();
  }
  static SIZE sizeOf(const CustomControl& c) {
    RECT r = screenRectOf(c);
    // Braces refuse a narrowing conversion from int, so the differences are cast.
    return SIZE{static_cast<std::int16_t>(r.right - r.left), static_cast<std::int16_t>(r.bottom - r.top)};
  }
};

TEST_F(PaintTest, HeldDownWithoutAPressedPictureTheInsideIsInverted) {
  ToolForm form;
  forms::Picture up = framedBitmap(40, 30, kBlue, kRed);
  form.Show();
  form.cmdOpen.set("Stretch", -1);
  form.cmdOpen.set("PictureUp", up);
  robot::runUntilIdle();
  EXPECT_EQ(at(form.cmdOpen, 10, 10), kBlue);
  hold(form.cmdOpen, true);
  EXPECT_EQ(at(form.cmdOpen, 10, 10), kBlue ^ kWhite);
  EXPECT_EQ(at(form.cmdOpen, 1, 1), kBlue ^ kWhite);
  EXPECT_EQ(at(form.cmdOpen, 0, 0), kRed);  // the frame stays
  EXPECT_EQ(at(form.cmdOpen, 39, 29), kRed);
  // The host's bitmap is as it was.
  HDC memory = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(memory, up.handle());
  EXPECT_EQ(GetPixel(memory, 10, 10), RGB(0, 0, 255));
  SelectObject(memory, old);
  DeleteDC(memory);
  hold(form.cmdOpen, false);
  EXPECT_EQ(at(form.cmdOpen, 10, 10), kBlue);
}

TEST_F(PaintTest, WhichPictureShows) {
  ToolForm form;
  // Edge and inside share a colour, so a sample at any point names the picture.
  forms::Picture up = framedBitmap(40, 30, kBlue, kBlue), down = framedBitmap(40, 30, kGreen, kGreen),
                 enabled = framedBitmap(40, 30, kRed, kRed);
  form.Show();
  for (CustomControl* c : {&form.cmdOpen, &form.optOutside}) {
    c->set("Stretch", -1);
    c->set("PictureUp", up);
    c->set("PictureDown", down);
  }
  robot::runUntilIdle();
  // A push bar shows PictureDown while held.
  hold(form.cmdOpen, true);
  EXPECT_EQ(at(form.cmdOpen, 10, 10), kGreen);
  hold(form.cmdOpen, false);
  EXPECT_EQ(at(form.cmdOpen, 10, 10), kBlue);
  // An option bar by its Value, not by being held.
  form.optOutside.set("Value", -1);
  robot::runUntilIdle();
  EXPECT_EQ(at(form.optOutside, 10, 10), kGreen);
  form.optOutside.set("Value", 0);
  robot::runUntilIdle();
  hold(form.optOutside, true);
  EXPECT_EQ(at(form.optOutside, 10, 10), kBlue);
  hold(form.optOutside, false);
  // EnabledPic: PictureEnabled, or PictureUp when there is none.
  form.cmdOpen.set("EnabledPic", -1);
  robot::runUntilIdle();
  EXPECT_EQ(at(form.cmdOpen, 10, 10), kBlue);
  form.cmdOpen.set("PictureEnabled", enabled);
  robot::runUntilIdle();
  EXPECT_EQ(at(form.cmdOpen, 10, 10), kRed);
  // EnabledPic outranks the held state: red stays, although PictureDown is set and would be green.
  hold(form.cmdOpen, true);
  EXPECT_EQ(at(form.cmdOpen, 10, 10), kRed);
  hold(form.cmdOpen, false);
}

TEST_F(PaintTest, StretchFalseShrinksTheControlToTheBitmap) {
  ToolForm form;
  form.cmdOpen.set("PictureUp", framedBitmap(16, 16, kGreen, kRed));
  form.Show();
  robot::runUntilIdle();
  EXPECT_EQ(sizeOf(form.cmdOpen), (SIZE{16, 16}));
  EXPECT_EQ(at(form.cmdOpen, 8, 8), kGreen);
  // The last pixel of a 16 x 16 bitmap is on its red frame, so the picture is shown whole and
  // unscaled.
  EXPECT_EQ(at(form.cmdOpen, 15, 15), kRed);
  // Stretched, the picture covers the control.
  form.optOutside.set("Stretch", -1);
  form.optOutside.set("PictureUp", framedBitmap(16, 16, kGreen, kRed));
  robot::runUntilIdle();
  EXPECT_EQ(sizeOf(form.optOutside), (SIZE{40, 30}));
  EXPECT_EQ(at(form.optOutside, 20, 15), kGreen);
}

TEST_F(PaintTest, AnIconMakesTheControl32By32OverTheControlColour) {
  ToolForm form;
  gdi::Surface colour(32, 32, kBlue), mask(32, 32, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 16; x < 32; ++x) {
      // White in the mask keeps what lies behind the icon, and the colour must be 0 there so that
      // nothing is mixed into it.
      mask.at(x, y) = kWhite;  // the right half shows the background
      colour.at(x, y) = 0;
    }
  form.Show();
  form.cmdOpen.set("Stretch", -1);
  form.cmdOpen.set("PictureUp", forms::Picture::fromIcon(gdi::createIcon(colour, mask)));
  form.optOutside.set("Stretch", -1);  // no picture
  robot::runUntilIdle();
  // Stretch is on, yet the icon's size wins over the control's 40 x 30.
  EXPECT_EQ(sizeOf(form.cmdOpen), (SIZE{32, 32}));
  EXPECT_EQ(at(form.cmdOpen, 4, 4), kBlue);
  EXPECT_EQ(at(form.cmdOpen, 28, 4), kPaleYellow);
  EXPECT_EQ(at(form.optOutside, 20, 15), kPaleYellow);
}

TEST_F(PaintTest, TheFocusRectangleIsInsetByTheItemSize) {
  struct Case {
    int widthTwips, heightTwips;
    bool drawFocus;
    int inset;  // -1: none drawn
  };
  const Case cases[] = {{600, 300, true, 3}, {150, 120, true, 1}, {600, 300, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.widthTwips);
    ToolForm form;
    form.cmdOpen.Move(900, 2250, c.widthTwips, c.heightTwips);
    form.Show();
    form.cmdOpen.set("Stretch", -1);
    form.cmdOpen.set("DrawFocus", c.drawFocus ? -1 : 0);
    form.cmdOpen.set("PictureUp", framedBitmap(8, 8, kWhite, kWhite));
    form.optOutside.SetFocus();
    robot::runUntilIdle();
    SIZE size = sizeOf(form.cmdOpen);
    form.cmdOpen.SetFocus();
    robot::runUntilIdle();
    // Every changed pixel lies on the outline inset by c.inset; the top edge has some.
    int d = c.inset, changedOnTop = 0;
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x) {
        if (at(form.cmdOpen, x, y) == kWhite) continue;
        bool inside = x >= d && y >= d && x < size.cx - d && y < size.cy - d;
        bool outline = inside && (x == d || y == d || x == size.cx - 1 - d || y == size.cy - 1 - d);
        EXPECT_TRUE(d >= 0 && outline) << x << "," << y;
        changedOnTop += y == d;
      }
    if (d >= 0) {
      EXPECT_GT(changedOnTop, 0);
    }
    form.destroyEverything();
  }
}

}  // namespace
}  // namespace pushbar::testing
