/*
 * Plays a WAV by queueing its samples on an SDL device opened without a callback. The device stays
 * open between sounds and is reopened only for another format. A loop lives on the event wait:
 * serviceInterval says when to wake, and service queues the next round.
 */
#include "platform/display/sdl/sdl_audio.h"

namespace display {

namespace {
constexpr UINT kSndAsync = 0x0001;
constexpr UINT kSndLoop = 0x0008;
constexpr UINT kSndNoStop = 0x0010;
}  // namespace

SdlAudio::~SdlAudio() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::playing() const { return device_ && SDL_GetQueuedAudioSize(device_) > 0; }

void SdlAudio::stop() {
  looping_ = false;
  if (device_) SDL_ClearQueuedAudio(device_);
}

bool SdlAudio::openFor(const SDL_AudioSpec& desc) {
  if (device_ && desc.freq == spec_.freq && desc.format == spec_.format && desc.channels == spec_.channels) return true;
  if (device_) SDL_CloseAudioDevice(device_);
  // Cleared at once, so a failure below leaves no closed device behind.
  device_ = 0;
  if (!initialised_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    initialised_ = true;
  }
  SDL_AudioSpec wanted = desc;
  wanted.callback = nullptr;
  // No format changes are allowed, so SDL converts and `spec_` matches the file for the next
  // comparison.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, 0);
  if (!device_) return false;
  // SDL opens devices paused.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

bool SdlAudio::play(const std::string& hostPath, UINT flags) {
  if (hostPath.empty()) {
    stop();
    return true;
  }
  if ((flags & kSndNoStop) && playing()) return false;
  SDL_AudioSpec desc{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // Loaded before stop(), so an unreadable file leaves the current sound playing.
  if (!SDL_LoadWAV(hostPath.c_str(), &desc, &buffer, &length)) return false;
  stop();
  samples_.reset(buffer);
  length_ = length;
  if (!openFor(desc)) return false;
  SDL_QueueAudio(device_, samples_.get(), length_);
  looping_ = (flags & kSndLoop) && (flags & kSndAsync);
  if (!(flags & kSndAsync)) {
    while (SDL_GetQueuedAudioSize(device_) > 0) SDL_Delay(10);
  }
  return true;
}

void SdlAudio::service() {
  // Queue the next round while the current one still plays, so a loop has no gap.
  if (looping_ && device_ && SDL_GetQueuedAudioSize(device_) < length_ / 2)
    SDL_QueueAudio(device_, samples_.get(), length_);
}

std::int32_t SdlAudio::serviceInterval() const {
  if (!looping_ || !spec_.freq) return -1;
  // A quarter of the sound's length, at least every 50 ms.
  // In 64 bits: a header may claim any rate, and the device takes it.
  std::int64_t bytesPerSecond = std::int64_t{spec_.freq} * spec_.channels * (SDL_AUDIO_BITSIZE(spec_.format) / 8);
  // 352800 bytes at 176400 a second last 2000 ms, giving 500. As service refills below half, a
  // quarter is still queued at a punctual wake.
  std::int64_t ms = bytesPerSecond ? static_cast<std::int64_t>(length_) * 1000 / bytesPerSecond / 4 : 50;
  return static_cast<std::int32_t>(ms < 50 ? 50 : ms);
}

}  // namespace display
