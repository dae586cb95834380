#include "platform/sound/sound.h"

#include <sys/stat.h>

#include <optional>

#include "platform/kernel/profile.h"
#include "platform/kernel/tasks.h"
#include "platform/kernel/windows_dir.h"
#include "platform/text/cp932.h"

namespace sound {

namespace {

struct State {
  std::vector<Call> calls;
  Player player;
};

State& state() {
  static State s;
  return s;
}

// The file of a [sounds] entry ("file,description"), when there is one.
std::optional<std::string> soundsEntry(const std::string& name) {
  if (name.empty()) return std::nullopt;
  char buffer[256];
  int n = GetProfileString("sounds", name.c_str(), "", buffer, sizeof buffer);
  if (n <= 0) return std::nullopt;
  std::string value(buffer, static_cast<std::size_t>(n));
  std::size_t comma = text::findChar(value, ',');
  std::string file = text::trim(value.substr(0, comma));
  if (file.empty()) return std::nullopt;
  return file;
}

// The host file of a sound, counted as missing unless it is a regular file
// of at most MaxSoundSize: a player reading a pipe or a device would wait on
// it, or never finish, and a huge file would fill the memory.
std::optional<std::string> playableFile(const std::string& file) {
  std::optional<std::string> hostPath = kernel::findSystemFile(file, ".WAV", kernel::currentTaskId()).hostPath;
  struct stat st {};
  if (!hostPath || ::stat(hostPath->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  if (static_cast<std::uint64_t>(st.st_size) > MaxSoundSize) return std::nullopt;
  return hostPath;
}

std::optional<std::string> findSound(const std::string& name) { return playableFile(soundsEntry(name).value_or(name)); }

std::optional<std::string> defaultSound() {
  auto file = soundsEntry("SystemDefault");
  if (!file) return std::nullopt;
  return playableFile(*file);
}

bool play(const std::string& hostPath, UINT flags) {
  const Player& player = state().player;
  return player ? player(hostPath, flags) : true;
}

}  // namespace

const std::vector<Call>& calls() { return state().calls; }
void clearCalls() { state().calls.clear(); }
void setPlayer(Player player) { state().player = std::move(player); }

void reset() {
  state().calls.clear();
  state().player = nullptr;
}

}  // namespace sound

BOOL sndPlaySound(const char* soundName, UINT flags) {
  sound::Call call;
  call.flags = flags;
  if (!soundName) {
    call.stop = true;
    call.result = sound::play("", flags) ? TRUE : FALSE;
  } else if (!(flags & SND_MEMORY)) {
    call.name = soundName;
    if (auto found = sound::findSound(call.name)) {
      call.hostPath = *found;
      call.result = sound::play(call.hostPath, flags) ? TRUE : FALSE;
    } else if (!(flags & SND_NODEFAULT)) {
      if (auto fallback = sound::defaultSound()) {
        call.hostPath = *fallback;
        sound::play(call.hostPath, flags & ~SND_LOOP);
      }
    }
  }
  sound::state().calls.push_back(call);
  return call.result;
}
