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

void run(fuzz::Bytes bytes) {
  static Audio setup;
  fuzz::Input input(bytes);
  const unsigned naming = input.below(3);
  const UINT flags = SND_ASYNC | SND_NODEFAULT | (input.byte() & 1 ? SND_LOOP : 0);
  setup.drive.write("WINDOWS/FUZZ.WAV", input.rest());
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
    {"sounds", run, 1 << 16, {"RIFF", "WAVE", "fmt ", "data", "LIST", "fact", std::string("\x10\0\0\0", 4),
                              std::string("\x01\0", 2), std::string("\x02\0", 2), std::string("\x11\0", 2),
                              std::string("\x40\x1F\0\0", 4), std::string("\x08\0", 2), std::string("\x10\0", 2)}});

}  // namespace
