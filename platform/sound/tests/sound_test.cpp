/*
 * Calls sndPlaySound against a recording player and checks both what the player was given and what
 * the call log keeps. The two differ on purpose: a refused or missing sound is logged without
 * reaching the player. The sound state is process-wide, so the fixture resets it around each test.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/kernel/tests/scratch_drive.h"
#include "platform/sound/sound.h"

namespace {

using kernel::testing::ScratchDrive;

class Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    sound::reset();
    // Stands in for the display backend: it notes path and flags in order and answers with
    // playerAnswer, which a test can turn to false. It captures this fixture, so TearDown has to
    // drop it.
    sound::setPlayer([this](const std::string& path, UINT flags) {
      played.emplace_back(path, flags);
      return playerAnswer;
    });
    drive.write("WINDOWS/CHIMES.WAV", "RIFF");
    drive.write("WINDOWS/DING.WAV", "RIFF");
  }
  void TearDown() override { sound::reset(); }

  ScratchDrive drive;
  std::vector<std::pair<std::string, UINT>> played;
  bool playerAnswer = true;
};

// Three ways to name one file: a full DOS path, a bare name that gets .WAV added, and a [sounds]
// entry whose text after the comma is left out. The flags must reach the player unchanged.
TEST_F(Sound, PlaysFilesNamedByPathBareNameOrSoundsEntry) {
  drive.write("WINDOWS/WIN.INI", "[sounds]\r\nSystemStart=chimes.wav,Start\r\n");
  EXPECT_TRUE(sndPlaySound("c:\\windows\\chimes.wav", SND_ASYNC));
  EXPECT_TRUE(sndPlaySound("chimes", SND_SYNC));
  EXPECT_TRUE(sndPlaySound("SystemStart", SND_ASYNC | SND_NODEFAULT));
  const std::string chimes = drive.host("WINDOWS/CHIMES.WAV");
  EXPECT_EQ(played, (std::vector<std::pair<std::string, UINT>>{
                        {chimes, SND_ASYNC}, {chimes, SND_SYNC}, {chimes, SND_ASYNC | SND_NODEFAULT}}));
  ASSERT_EQ(sound::calls().size(), 3u);
  EXPECT_EQ(sound::calls()[1].name, "chimes");
  EXPECT_EQ(sound::calls()[1].hostPath, chimes);
  EXPECT_TRUE(sound::calls()[1].result);
  sound::clearCalls();
  EXPECT_TRUE(sound::calls().empty());
}

// The default sound is played, yet the call still returns FALSE, because the result speaks for the
// sound that was asked for.
TEST_F(Sound, AMissingFileFailsAndPlaysTheDefaultUnlessTold) {
  drive.write("WINDOWS/WIN.INI", "[sounds]\r\nSystemDefault=ding.wav,Default\r\n");
  EXPECT_FALSE(sndPlaySound("c:\\windows\\none.wav", SND_ASYNC | SND_LOOP));
  EXPECT_FALSE(sndPlaySound("", SND_ASYNC));
  EXPECT_FALSE(sndPlaySound("C:\\NODIR\\X.WAV", SND_ASYNC | SND_NODEFAULT));
  const std::string ding = drive.host("WINDOWS/DING.WAV");
  // Two plays for three calls, since SND_NODEFAULT silences the last. SND_LOOP is taken off the
  // first, so a fallback is never repeated without end.
  EXPECT_EQ(played, (std::vector<std::pair<std::string, UINT>>{{ding, SND_ASYNC}, {ding, SND_ASYNC}}));
  ASSERT_EQ(sound::calls().size(), 3u);
  EXPECT_EQ(sound::calls()[2].hostPath, "");
  EXPECT_FALSE(sound::calls()[2].result);
}

TEST_F(Sound, APipeADeviceOrAnOversizedFileNamedLikeASoundCountsAsMissing) {
  drive.write("WINDOWS/WIN.INI", "[sounds]\r\nSystemDefault=ding.wav,Default\r\n");
  ASSERT_EQ(::mkfifo(drive.host("WINDOWS/PIPE.WAV").c_str(), 0666), 0);
  // stat follows the link and sees a device, not a regular file.
  ASSERT_EQ(::symlink("/dev/zero", drive.host("WINDOWS/ZERO.WAV").c_str()), 0);
  // Sparse: 2 GB on paper, nothing on disk.
  drive.write("WINDOWS/HUGE.WAV", "RIFF");
  ASSERT_EQ(::truncate(drive.host("WINDOWS/HUGE.WAV").c_str(), 2'000'000'000), 0);
  drive.write("WINDOWS/LARGE.WAV", "RIFF");
  // Exactly at the limit, 16 MiB or 16777216 bytes, which still plays: only a larger file is
  // refused.
  ASSERT_EQ(::truncate(drive.host("WINDOWS/LARGE.WAV").c_str(), sound::MaxSoundSize), 0);
  for (const char* name : {"c:\\windows\\pipe.wav", "c:\\windows\\zero.wav", "c:\\windows\\huge.wav"})
    EXPECT_FALSE(sndPlaySound(name, SND_ASYNC)) << name;
  EXPECT_TRUE(sndPlaySound("c:\\windows\\large.wav", SND_ASYNC));
  const std::string ding = drive.host("WINDOWS/DING.WAV");
  // Each refused name falls back to the default, which gives three dings before the large file
  // itself.
  EXPECT_EQ(
      played,
      (std::vector<std::pair<std::string, UINT>>{
          {ding, SND_ASYNC}, {ding, SND_ASYNC}, {ding, SND_ASYNC}, {drive.host("WINDOWS/LARGE.WAV"), SND_ASYNC}}));
}

// Shows the outcomes that do not depend on finding a file: a stop passes an empty path to the
// player, and a memory image never gets to it. A sound that is found but declined by the player
// returns FALSE without trying the default.
TEST_F(Sound, StopsRefusesMemoryImagesAndReportsThePlayersAnswer) {
  EXPECT_TRUE(sndPlaySound(nullptr, SND_ASYNC));
  EXPECT_FALSE(sndPlaySound("RIFF....WAVE", SND_MEMORY | SND_ASYNC));
  playerAnswer = false;
  EXPECT_FALSE(sndPlaySound("chimes.wav", SND_ASYNC | SND_NOSTOP));
  EXPECT_EQ(played, (std::vector<std::pair<std::string, UINT>>{
                        {"", SND_ASYNC}, {drive.host("WINDOWS/CHIMES.WAV"), SND_ASYNC | SND_NOSTOP}}));
  EXPECT_TRUE(sound::calls()[0].stop);

  sound::setPlayer(nullptr);  // headless: a sound that exists counts as played
  EXPECT_TRUE(sndPlaySound("chimes.wav", SND_ASYNC));
}

}  // namespace
