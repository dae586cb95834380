// WAV files played through the host's audio, one sound at a time.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/base/win16.h"

namespace display {

class SdlAudio {
 public:
  SdlAudio() = default;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio();

  // The sound player behind sndPlaySound: an empty path stops the sound.
  // Synchronous unless SND_ASYNC; SND_LOOP repeats until the next call;
  // SND_NOSTOP refuses while a sound plays. False when the file is no
  // playable WAV or the host has no audio.
  bool play(const std::string& hostPath, UINT flags);
  // Keeps a looping sound going; called from the event wait.
  void service();
  bool playing() const;
  // Milliseconds after which service() must run again, -1 when never.
  std::int32_t serviceInterval() const;

 private:
  void stop();
  bool openFor(const SDL_AudioSpec& desc);

  struct FreeWav {
    void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
  };

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  // The loaded sound as SDL read it, kept for the loop; the queue holds its own copy.
  std::unique_ptr<Uint8, FreeWav> samples_;
  Uint32 length_ = 0;
  bool looping_ = false;
  bool initialised_ = false;
};

}  // namespace display
