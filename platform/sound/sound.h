// The sound call: a wave file named by a DOS path or a WIN.INI [sounds] entry,
// played by whatever player the display backend installed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/win16.h"

constexpr UINT SND_SYNC = 0x0000;
constexpr UINT SND_ASYNC = 0x0001;
constexpr UINT SND_NODEFAULT = 0x0002;
constexpr UINT SND_MEMORY = 0x0004;
constexpr UINT SND_LOOP = 0x0008;
constexpr UINT SND_NOSTOP = 0x0010;

// `soundName` is an entry of the [sounds] section of WIN.INI or a file: a bare
// name is looked for in the current directory, the Windows directory and its
// SYSTEM directory, with ".WAV" added when it has no extension. A sound that
// cannot be found plays the SystemDefault entry instead, unless
// SND_NODEFAULT, and the call returns FALSE. NULL stops the sound playing.
// An image in memory (SND_MEMORY) has no file to hand over and is refused.
BOOL sndPlaySound(const char* soundName, UINT flags);

namespace sound {

// The largest sound file played, 16 MiB: over a minute and a half of CD
// quality stereo, far past any event sound. A larger file counts as missing,
// so that naming a huge file never loads it into memory.
constexpr std::uint64_t MaxSoundSize = 16u << 20;

struct Call {
  std::string name;   // as passed (CP932); empty for NULL
  bool stop = false;  // the name was NULL
  UINT flags = 0;
  std::string hostPath;  // what the player was given; empty when nothing was found
  BOOL result = FALSE;
};

const std::vector<Call>& calls();
void clearCalls();

// Plays `hostPath` with the SND_ flags; an empty path stops the sound playing.
// SND_SYNC returns when the sound has ended. Returns whether it played.
using Player = std::function<bool(const std::string& hostPath, UINT flags)>;
// Without a player (headless) a sound that was found counts as played.
void setPlayer(Player player);
// Forgets the calls and the player.
void reset();

}  // namespace sound
