// Mouse, keyboard, dropped files and the clock.
#include "platform/kernel/deferred_writes.h"
#include "platform/robot/keys.h"
#include "platform/robot/robot.h"
#include "platform/shell/shell.h"
#include "platform/user/desktop/desktop.h"
#include "platform/user/input/input.h"
#include "platform/user/messages/message_loop.h"

namespace robot {

namespace {

using user::input::Button;

// The pointer is moved first, so that the button events happen at the point. A double click is two
// plain down and up pairs; nothing in the queued input marks it as double.
void clickAt(int x, int y, Button button, int times) {
  move(x, y);
  for (int i = 0; i < times; ++i) {
    user::input::mouseButton(button, true);
    user::input::mouseButton(button, false);
  }
}

}  // namespace

void move(int x, int y) { user::input::mouseMove(x, y); }

void click(int x, int y) { clickAt(x, y, Button::Left, 1); }

void rightClick(int x, int y) { clickAt(x, y, Button::Right, 1); }

void doubleClick(int x, int y) { clickAt(x, y, Button::Left, 2); }

void drag(int x1, int y1, int x2, int y2) {
  constexpr int kSteps = 4;
  move(x1, y1);
  user::input::mouseButton(Button::Left, true);
  // Multiplying before dividing keeps the steps even and makes the last one land exactly on the
  // end point: from 10 to 50 the moves go to 20, 30, 40 and 50.
  for (int i = 1; i <= kSteps; ++i) move(x1 + (x2 - x1) * i / kSteps, y1 + (y2 - y1) * i / kSteps);
  user::input::mouseButton(Button::Left, false);
}

void key(std::string_view chord) {
  auto parsed = parseKeyChord(chord);
  // Checked before anything is queued, so an unknown name leaves no modifier held down.
  if (!parsed) throw Failure("unknown key \"" + std::string(chord) + "\"");
  for (WORD m : parsed->modifiers) user::input::key(m, true);
  user::input::key(parsed->key, true);
  if (auto typed = typedCharacter(*parsed)) user::input::character(*typed);
  user::input::key(parsed->key, false);
  // Released in reverse: "ctrl+shift+tab" presses Ctrl, Shift, Tab and lets go of Tab, Shift,
  // Ctrl.
  for (auto m = parsed->modifiers.rbegin(); m != parsed->modifiers.rend(); ++m) user::input::key(*m, false);
}

void type(std::string_view cp932) {
  // A double-byte character goes in as two calls, lead byte first. The cast keeps bytes from 0x80
  // up from turning negative.
  for (char c : cp932) user::input::character(static_cast<BYTE>(c));
}

void drop(int x, int y, const std::vector<std::string>& hostPaths) {
  move(x, y);
  POINT at{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  shell::dropFiles(at, hostPaths);
}

void runUntilIdle() {
  // Comes first, so that writes made while handling the queued input can be part of the flush
  // below.
  user::runUntilIdle();
  // The system would wait for input now: the wallpaper's watcher is told, and
  // what it holds reaches the disk.
  user::tellWallpaperWatcher();
  kernel::flushHeldWrites();
}

void advanceClock(std::uint32_t ms) { user::advanceVirtualTime(ms); }

}  // namespace robot
