// Wave files as the program plays them: named by a DOS path, a bare name or
// a [sounds] entry of WIN.INI, found, handed to the host's audio (SDL's
// dummy driver, so no sound card is needed) and stopped. The file named is
// the file played; the verdict on a file does not change from one play to
// the next; a stop stops it.
#include <stdlib.h>

#include <string>

#include "fuzzing/harness.h"
#include "platform/display/sdl/sdl_audio.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/tests/scratch_drive.h"
#include "platform/sound/sound.h"

namespace {

using fuzz::printable;

struct Audio {
  Audio() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
  }
  kernel::testing::ScratchDrive drive;
  display::SdlAudio audio;
};

// The rate of the first "fmt " chunk, 0 without one.
std::uint32_t claimedRate(const std::string& wave) {
  std::size_t fmt = wave.find("fmt ");
  if (fmt == std::string::npos || fmt + 16 > wave.size()) return 0;
  auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(wave[fmt + 12 + i])); };
  return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

void run(fuzz::Bytes bytes) {
  static Audio setup;
  fuzz::Input input(bytes);
  const unsigned naming = input.below(3);
  const UINT flags = SND_ASYNC | SND_NODEFAULT | (input.byte() & 1 ? SND_LOOP : 0);
  const std::string wave = input.rest();
  // SDL's dummy driver sleeps a period (4096 frames) at a time and closing
  // the device waits for it: at a few frames a second that is hours.
  if (std::uint32_t rate = claimedRate(wave); rate && rate < 1000) return;
  setup.drive.write("WINDOWS/FUZZ.WAV", wave);
  setup.drive.write("WINDOWS/WIN.INI", "[sounds]\r\nFuzz=FUZZ.WAV,a fuzzed sound\r\n");
  const char* names[] = {"C:\\WINDOWS\\FUZZ.WAV", "FUZZ", "Fuzz"};

  sound::reset();
  bool played = false;
  std::string given;
  sound::setPlayer([&](const std::string& hostPath, UINT f) {
    given = hostPath;
    played = setup.audio.play(hostPath, f);
    return played;
  });
  BOOL result = sndPlaySound(names[naming], flags);
  FUZZ_CHECK(given == setup.drive.host("WINDOWS/FUZZ.WAV"), "played " + given + " for " + names[naming]);
  FUZZ_CHECK((result == TRUE) == played, "the call's result is not the player's");
  FUZZ_CHECK(!played || (flags & SND_LOOP ? setup.audio.serviceInterval() >= 50 : setup.audio.serviceInterval() == -1),
             "service interval " + std::to_string(setup.audio.serviceInterval()));
  setup.audio.service();
  FUZZ_CHECK(sndPlaySound(nullptr, 0) == TRUE && !setup.audio.playing(), "the sound goes on after a stop");
  FUZZ_CHECK(setup.audio.play(given, SND_ASYNC) == played, "the same file played once and was refused once");
  setup.audio.play("", 0);
  sound::reset();
}

const bool registered = fuzz::registerHarness(
    {"sounds",
     run,
     1 << 16,
     {"RIFF", "WAVE", "fmt ", "data", "LIST", "fact", std::string("\x10\0\0\0", 4), std::string("\x01\0", 2),
      std::string("\x02\0", 2), std::string("\x11\0", 2), std::string("\x40\x1F\0\0", 4), std::string("\x08\0", 2),
      std::string("\x10\0", 2)}});

}  // namespace
