#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/display/sdl/sdl_audio.h"

namespace display {
namespace {

constexpr UINT kAsync = 0x0001, kNoStop = 0x0010;

// A PCM wave of `ms` milliseconds at `rate` Hz (mono 8-bit unless told), silent.
std::string writeWave(const std::string& name, int ms, std::uint32_t rate = 8000, std::uint16_t channels = 1,
                      std::uint16_t bits = 8) {
  const std::uint32_t frameBytes = channels * bits / 8u;
  const std::uint32_t bytes = static_cast<std::uint32_t>(
                                  std::min<std::uint64_t>(std::uint64_t{rate} * ms / 1000, 64000)) *
                              frameBytes;
  auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  std::string wav = "RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(channels) + u32(rate) +
                    u32(rate * frameBytes) + u16(static_cast<std::uint16_t>(frameBytes)) + u16(bits) + "data" +
                    u32(bytes) + std::string(bytes, char(bits == 8 ? 0x80 : 0));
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

// A quarter of the sound, at least every 50 ms, however many bytes a second
// its header claims.
TEST_F(Audio, ALoopIsServicedOftenEnoughWhateverRateItsHeaderClaims) {
  SdlAudio audio;
  constexpr UINT kLoop = 0x0008;
  struct Case {
    std::uint32_t rate;
    std::uint16_t channels, bits;
    std::int32_t interval;
  } cases[] = {{8000, 1, 8, 250}, {2000000000, 2, 16, 50}};
  for (const Case& c : cases) {
    ASSERT_TRUE(audio.play(writeWave("loop.wav", 1000, c.rate, c.channels, c.bits), kAsync | kLoop)) << c.rate;
    EXPECT_EQ(audio.serviceInterval(), c.interval) << c.rate;
    audio.play("", 0);
  }
}

}  // namespace
}  // namespace display
