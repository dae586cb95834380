#include "platform/host_desktop/sway_backend.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "platform/host_desktop/mode_table.h"
#include "platform/host_desktop/output_picture.h"
#include "platform/host_desktop/safe_files.h"

namespace host_desktop {

namespace {

constexpr char kMagic[] = "i3-ipc";
constexpr std::uint32_t kRunCommand = 0;
constexpr std::uint32_t kGetOutputs = 3;
constexpr std::uint32_t kGetConfig = 9;

// Each wait on the compositor is bounded: one that stops answering is a failure, not a freeze.
constexpr int kAnswerMs = 2000;

long long nowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

class Socket {
 public:
  Socket() {
    const char* path = std::getenv("SWAYSOCK");
    if (!path || !*path) throw Failure("SWAYSOCK is not set");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::strlen(path) >= sizeof address.sun_path) throw Failure("SWAYSOCK is too long");
    std::strcpy(address.sun_path, path);
    fd_.reset(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    // A UNIX socket connects at once or not at all (EAGAIN: its queue is full).
    if (fd_.get() < 0 || connect(fd_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      throw Failure(std::string("cannot reach the compositor at ") + path + ": " + std::strerror(errno));
    deadline_ = nowMs() + kAnswerMs;
  }
  void send(const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
      await(POLLOUT);
      ssize_t n = ::send(fd_.get(), bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) throw Failure(std::string("the compositor's socket: ") + std::strerror(errno));
      done += static_cast<std::size_t>(n);
    }
  }
  std::string receive(std::size_t count) {
    std::string bytes(count, '\0');
    for (std::size_t done = 0; done < count;) {
      await(POLLIN);
      ssize_t n = recv(fd_.get(), bytes.data() + done, count - done, 0);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) throw Failure("the compositor closed its socket without an answer");
      done += static_cast<std::size_t>(n);
    }
    return bytes;
  }

 private:
  void await(short events) {
    for (;;) {
      const long long left = deadline_ - nowMs();
      pollfd p{fd_.get(), events, 0};
      int n = left > 0 ? poll(&p, 1, static_cast<int>(left)) : 0;
      if (n > 0) return;
      if (n < 0 && errno == EINTR) continue;
      throw Failure("the compositor did not answer within " + std::to_string(kAnswerMs / 1000) + " s");
    }
  }

  // Closed however the constructor ends: a socket that failed to connect is not kept.
  class OwnedFd {
   public:
    OwnedFd() = default;
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    ~OwnedFd() { reset(-1); }
    void reset(int fd) {
      if (fd_ >= 0) close(fd_);
      fd_ = fd;
    }
    int get() const { return fd_; }

   private:
    int fd_ = -1;
  };

  OwnedFd fd_;
  long long deadline_ = 0;
};

std::string header(std::uint32_t length, std::uint32_t type) {
  // The length 6 leaves out the closing zero of kMagic. The two numbers follow in the machine's
  // own byte order, as the i3 protocol has them, which makes 14 bytes in all.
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
  // Copied rather than read through a pointer, because offset 6 is not aligned for a 32-bit
  // number.
  std::memcpy(&length, h.data() + 6, 4);
  // The limit of 16 MiB is checked before receive() allocates that many bytes.
  if (length > (1u << 24)) throw Failure("the compositor's answer is too long");
  return socket.receive(length);
}

// Runs one command; throws unless the compositor answers that it succeeded.
void run(const std::string& command) {
  std::string reply = ask(kRunCommand, command);
  // The answer can hold a result for each of several commands, so one false anywhere fails the
  // whole call. An answer with no "success" at all counts as a failure as well.
  if (reply.find("\"success\": false") != std::string::npos || reply.find("\"success\":false") != std::string::npos ||
      reply.find("\"success\"") == std::string::npos)
    throw Failure("the compositor refused \"" + command + "\": " + reply);
}

// The JSON string value that follows `"config":` in the answer, unescaped.
std::string configText(const std::string& reply) {
  std::size_t at = reply.find("\"config\"");
  // A missing key, colon or quote each ends as npos, so the one test below covers all three.
  // Otherwise `at` is the opening quote of the value.
  at = at == std::string::npos ? at : reply.find('"', reply.find(':', at));
  if (at == std::string::npos) throw Failure("the compositor's configuration is not in its answer");
  std::string text;
  // Stops at the first quote that is not escaped; an escaped one is consumed together with its
  // backslash. The raw text a\"b\nc becomes a"b, a line break and c.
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
    // Escaping keeps a quote in a file name from ending the argument early: a"b is sent as "a\"b".
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// An output as the compositor lays it out: its rectangle in logical pixels and
// the scale of the buffers drawn for it.
struct Output {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  int scale = 1;
};

// The objects of the answer's top-level array, as text.
std::vector<std::string> topLevelObjects(const std::string& json) {
  std::vector<std::string> objects;
  int depth = 0;
  bool inString = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' && depth++ == 1) {
      start = i;
    } else if (c == '}' && --depth == 1) {
      objects.push_back(json.substr(start, i - start + 1));
    } else if (c == '[' && depth == 0) {
      depth = 1;
    }
  }
  return objects;
}

// The number after `"key":` within `text`, from `from` on; `fallback` when absent.
double numberAfter(const std::string& text, const std::string& key, std::size_t from, double fallback) {
  std::size_t at = text.find("\"" + key + "\":", from);
  return at == std::string::npos ? fallback : std::strtod(text.c_str() + text.find(':', at) + 1, nullptr);
}

// Where the value of `"key":` begins in `text` (past blanks); npos when absent.
std::size_t valueOf(const std::string& text, const std::string& key) {
  std::size_t at = text.find("\"" + key + "\":");
  if (at == std::string::npos) return at;
  at += key.size() + 3;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}

// The string value of `"key":` without escapes in it; false when there is none.
bool stringAfter(const std::string& text, const std::string& key, std::string& value) {
  const std::size_t at = valueOf(text, key);
  if (at >= text.size() || text[at] != '"') return false;
  const std::size_t end = text.find_first_of("\"\\", at + 1);
  if (end == std::string::npos || text[end] != '"') return false;
  value = text.substr(at + 1, end - at - 1);
  return true;
}

bool trueAfter(const std::string& text, const std::string& key) {
  const std::size_t at = valueOf(text, key);
  return at != std::string::npos && text.compare(at, 4, "true") == 0;
}

// The active outputs: name, "rect" and "scale" of each.
std::vector<Output> activeOutputs() {
  std::vector<Output> outputs;
  for (const std::string& o : topLevelObjects(ask(kGetOutputs, ""))) {
    const std::size_t rect = o.find("\"rect\":");
    std::string name;
    if (!stringAfter(o, "name", name) || !trueAfter(o, "active") || rect == std::string::npos) continue;
    Output out;
    out.name = name;
    out.x = static_cast<int>(numberAfter(o, "x", rect, 0));
    out.y = static_cast<int>(numberAfter(o, "y", rect, 0));
    out.width = static_cast<int>(numberAfter(o, "width", rect, 0));
    out.height = static_cast<int>(numberAfter(o, "height", rect, 0));
    // Buffers are drawn at the whole scale above a fractional one.
    out.scale = std::max(1, static_cast<int>(std::ceil(numberAfter(o, "scale", 0, 1) - 1e-6)));
    if (out.width > 0 && out.height > 0) outputs.push_back(out);
  }
  if (outputs.empty()) throw Failure("the compositor reports no active output");
  return outputs;
}

bool composed(const HostWallpaper& wallpaper) {
  return wallpaper.picture && modeSetting(Desktop::Sway, wallpaper.mode).composed;
}

// The command of a configuration line "output NAME bg|background ...", without
// the blanks around it; empty for any other line. One pass: any length works.
std::string backgroundCommand(const std::string& line) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::size_t first = 0, last = line.size();
  while (first < last && blank(line[first])) ++first;
  while (last > first && blank(line[last - 1])) --last;
  std::vector<std::string> words;
  std::size_t at = first;
  while (words.size() < 3 && at < last) {
    std::size_t end = at;
    while (end < last && !blank(line[end])) ++end;
    words.push_back(line.substr(at, end - at));
    at = end;
    while (at < last && blank(line[at])) ++at;
  }
  if (words.size() < 3 || at == last || words[0] != "output" || (words[2] != "bg" && words[2] != "background"))
    return {};
  return line.substr(first, last - first);
}

// Each output its own picture, found by its name or rectangle: the PNG the
// bridge wrote, or one composed for the output beside it (named after it) in
// the modes the compositor would show otherwise; a spanned picture fills its
// own output.
void showEach(const HostWallpaper& wallpaper, const std::string& colour) {
  std::vector<std::string> files;
  try {
    for (const Output& o : activeOutputs()) {
      const OwnPicture& own = pictureFor(wallpaper.monitors, Monitor{o.x, o.y, o.width, o.height, o.name, false});
      const std::string target = "output " + quoted(o.name) + " bg ";
      if (!own.picture) {
        run(target + colour + " solid_color");
        continue;
      }
      const HostWallpaper alone{own.picture, own.mode, wallpaper.background, {}};
      std::string file = own.file;
      if (composed(alone)) {
        file = own.file.substr(0, own.file.size() - 4) + "-" + fileSafeName(o.name) + ".png";
        files.push_back(file);
        const OutputArea area{o.x, o.y, o.width, o.height, o.scale};
        replaceWithPng(file, outputPicture(alone, area, area));
      }
      run(target + quoted(file) + " " + modeSetting(Desktop::Sway, own.mode).value + " " + colour);
    }
  } catch (const Failure&) {
    for (const std::string& f : files) unlink(f.c_str());
    throw;
  }
}

}  // namespace

bool SwayBackend::readsWholePicture(const HostWallpaper& wallpaper) const { return !composed(wallpaper); }

Settings SwayBackend::current(const std::string&) {
  // The compositor reports no background it shows: the configuration's one-line
  // background commands are what it started with.
  std::istringstream config(configText(ask(kGetConfig, "")));
  Settings saved;
  for (std::string line; std::getline(config, line);)
    if (std::string command = backgroundCommand(line); !command.empty()) saved.emplace_back("command", command);
  if (saved.empty()) saved.emplace_back("command", "output * bg #000000 solid_color");
  return saved;
}

void SwayBackend::show(const HostWallpaper& wallpaper, const std::string& file) {
  const std::string colour = hexColour(wallpaper.background);
  if (!wallpaper.monitors.empty()) {
    showEach(wallpaper, colour);
    return;
  }
  const char* mode = modeSetting(Desktop::Sway, wallpaper.mode).value;
  if (!wallpaper.picture) {
    run("output * bg " + colour + " solid_color");
  } else if (!composed(wallpaper)) {
    run("output * bg " + quoted(file) + " " + mode + " " + colour);
  } else {
    const std::vector<Output> outputs = activeOutputs();
    std::vector<OutputArea> areas;
    for (const Output& o : outputs) areas.push_back(OutputArea{o.x, o.y, o.width, o.height, o.scale});
    const OutputArea layout = layoutOf(areas);
    std::vector<std::string> files;
    try {
      for (std::size_t i = 0; i < outputs.size(); ++i) {
        files.push_back(file.substr(0, file.size() - 4) + "-" + fileSafeName(outputs[i].name) + ".png");
        replaceWithPng(files.back(), outputPicture(wallpaper, areas[i], layout));
      }
      for (std::size_t i = 0; i < outputs.size(); ++i)
        run("output " + quoted(outputs[i].name) + " bg " + quoted(files[i]) + " " + mode + " " + colour);
    } catch (const Failure&) {
      for (const std::string& f : files) unlink(f.c_str());
      throw;
    }
  }
}

void SwayBackend::restore(const Settings& saved) {
  // Saved entries of another kind are skipped. A refused command throws out of run(), so those
  // after it are not run.
  for (const auto& [key, value] : saved)
    if (key == "command" && value.starts_with("output ")) run(value);
}

}  // namespace host_desktop
