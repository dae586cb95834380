#include "platform/host_desktop/sway_backend.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <sstream>

namespace host_desktop {

namespace {

constexpr char kMagic[] = "i3-ipc";
constexpr std::uint32_t kRunCommand = 0;
constexpr std::uint32_t kGetConfig = 9;

class Socket {
 public:
  Socket() {
    const char* path = std::getenv("SWAYSOCK");
    if (!path || !*path) throw Failure("SWAYSOCK is not set");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::strlen(path) >= sizeof address.sun_path) throw Failure("SWAYSOCK is too long");
    std::strcpy(address.sun_path, path);
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0 || connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      throw Failure(std::string("cannot reach the compositor at ") + path + ": " + std::strerror(errno));
  }
  ~Socket() {
    if (fd_ >= 0) close(fd_);
  }
  void send(const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
      ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throw Failure(std::string("the compositor's socket: ") + std::strerror(errno));
      done += static_cast<std::size_t>(n);
    }
  }
  std::string receive(std::size_t count) {
    std::string bytes(count, '\0');
    for (std::size_t done = 0; done < count;) {
      ssize_t n = recv(fd_, bytes.data() + done, count - done, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throw Failure("the compositor closed its socket without an answer");
      done += static_cast<std::size_t>(n);
    }
    return bytes;
  }

 private:
  int fd_ = -1;
};

std::string header(std::uint32_t length, std::uint32_t type) {
  std::string h(kMagic, 6);
  h.append(reinterpret_cast<const char*>(&length), 4);
  h.append(reinterpret_cast<const char*>(&type), 4);
  return h;
}

// One message and the compositor's answer to it.
std::string ask(std::uint32_t type, const std::string& payload) {
  Socket socket;
  socket.send(header(static_cast<std::uint32_t>(payload.size()), type) + payload);
  std::string h = socket.receive(14);
  if (h.compare(0, 6, kMagic) != 0) throw Failure("the compositor's answer is not its IPC");
  std::uint32_t length = 0;
  std::memcpy(&length, h.data() + 6, 4);
  if (length > (1u << 24)) throw Failure("the compositor's answer is too long");
  return socket.receive(length);
}

// Runs one command; throws unless the compositor answers that it succeeded.
void run(const std::string& command) {
  std::string reply = ask(kRunCommand, command);
  if (reply.find("\"success\": false") != std::string::npos || reply.find("\"success\":false") != std::string::npos ||
      reply.find("\"success\"") == std::string::npos)
    throw Failure("the compositor refused \"" + command + "\": " + reply);
}

// The JSON string value that follows `"config":` in the answer, unescaped.
std::string configText(const std::string& reply) {
  std::size_t at = reply.find("\"config\"");
  at = at == std::string::npos ? at : reply.find('"', reply.find(':', at));
  if (at == std::string::npos) throw Failure("the compositor's configuration is not in its answer");
  std::string text;
  for (std::size_t i = at + 1; i < reply.size() && reply[i] != '"'; ++i) {
    if (reply[i] != '\\' || i + 1 >= reply.size()) {
      text += reply[i];
      continue;
    }
    char c = reply[++i];
    text += c == 'n' ? '\n' : c == 't' ? '\t' : c;  // \uXXXX does not occur in a background line we take
  }
  return text;
}

// A double-quoted argument of a command.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

Settings SwayBackend::current(const std::string&) {
  // The compositor reports no background it shows: the configuration's one-line
  // background commands are what it started with.
  std::istringstream config(configText(ask(kGetConfig, "")));
  Settings saved;
  static const std::regex background(R"(^\s*(output\s+\S+\s+(bg|background)\s+.*\S)\s*$)");
  std::smatch m;
  for (std::string line; std::getline(config, line);)
    if (std::regex_match(line, m, background)) saved.emplace_back("command", m[1]);
  if (saved.empty()) saved.emplace_back("command", "output * bg #000000 solid_color");
  return saved;
}

void SwayBackend::show(const HostWallpaper& wallpaper, const std::string& file) {
  const std::string colour = hexColour(wallpaper.background);
  if (!wallpaper.picture)
    run("output * bg " + colour + " solid_color");
  else
    run("output * bg " + quoted(file) + ((wallpaper.mode == gdi::WallpaperMode::Tile) ? " tile " : " center ") + colour);
}

void SwayBackend::restore(const Settings& saved) {
  for (const auto& [key, value] : saved)
    if (key == "command" && value.starts_with("output ")) run(value);
}

}  // namespace host_desktop
