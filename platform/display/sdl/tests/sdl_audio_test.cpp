#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/display/sdl/sdl_audio.h"

namespace display {
namespace {

constexpr UINT kAsync = 0x0001, kNoStop = 0x0010;

// A mono 8-bit PCM wave of `ms` milliseconds at 8000 Hz.
std::string writeWave(const std::string& name, int ms) {
  std::uint32_t samples = 8 * static_cast<std::uint32_t>(ms);
  auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  std::string wav = "RIFF" + u32(36 + samples) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(8000) +
                    u16(1) + u16(8) + "data" + u32(samples) + std::string(samples, char(0x80));
  std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << wav;
  return path;
}

class Audio : public ::testing::Test {
 protected:
  // The dummy driver plays in real time without a sound card; without SDL's
  // signal handlers, SIGTERM ends the test program instead of being queued as
  // a quit event nobody reads.
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
  }
};

TEST_F(Audio, PlaysWavesSyncAndAsyncAndRefusesWhatIsNoWave) {
  SdlAudio audio;
  EXPECT_TRUE(audio.play(writeWave("short.wav", 20), 0));
  EXPECT_FALSE(audio.playing());

  std::string longWave = writeWave("long.wav", 2000);
  EXPECT_TRUE(audio.play(longWave, kAsync));
  EXPECT_TRUE(audio.playing());
  EXPECT_FALSE(audio.play(longWave, kAsync | kNoStop));
  EXPECT_TRUE(audio.play("", 0));  // stops
  EXPECT_FALSE(audio.playing());

  std::string notWave = ::testing::TempDir() + "not.wav";
  std::ofstream(notWave) << "plain text";
  EXPECT_FALSE(audio.play(notWave, kAsync));
  EXPECT_FALSE(audio.play(::testing::TempDir() + "missing.wav", kAsync));
}

}  // namespace
}  // namespace display
