#include "platform/display/sdl/sdl_video.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/display/sdl/sdl_audio.h"
#include "platform/display/x11/x_deadline.h"
#include "platform/sound/sound.h"

namespace display {

namespace {

std::atomic<bool> hostSessionGone{false};

// StartupWMClass of data/tessivo.desktop.
constexpr const char* kDesktopEntryClass = "tessivo";

const char* const kClassVariables[] = {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"};

// SDL's video, begun by beginSdlVideo and not yet taken by startSdlVideo: on an
// SDL thread, whose thread-local data SDL frees as the thread ends.
SDL_Thread* videoStarting = nullptr;
bool classNamedForVideo = false;

// SDL names the window's class (X11) and app id (Wayland) from these
// variables as its video starts. They name the desktop entry, so that the
// desktop groups the windows under it, and are taken away again (forgetClassVariables)
// so that host programs started later keep their own. A class the user chose stays.
void nameClassForVideo() {
  classNamedForVideo = !std::getenv(kClassVariables[0]) && !std::getenv(kClassVariables[1]);
  if (classNamedForVideo)
    for (const char* name : kClassVariables) setenv(name, kDesktopEntryClass, 0);
}

void forgetClassVariables() {
  if (classNamedForVideo)
    for (const char* name : kClassVariables) unsetenv(name);
  classNamedForVideo = false;
}

// The hints both window backends need; false, with `error`, when the X server does
// not answer. `server` holds the answered connection until SDL's video has opened its own.
bool prepareSdlVideo(std::unique_ptr<AnsweringDisplay>& server, std::string& error) {
  // SIGTERM and SIGINT are not SDL's: turned into a close, they would wait for a
  // program that may be in a modal loop (the launcher ends the session on one).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The windows' own pixels are drawn directly: no GL is loaded to find out whether it
  // would be faster, and no renderer makes SDL create a window anew (losing what was
  // set on the old one, such as its owner).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // A wallpaper manager leaves the host's screen saver and lock screen to come as they would.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // SDL's video takes X before Wayland, and its opening of the display would wait
  // for ever on a server that has stopped answering.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const char* x11 = std::getenv("DISPLAY");
  const bool onX = driver && *driver ? std::string_view(driver) == "x11" : x11 && *x11;
  if (onX && !(server = std::make_unique<AnsweringDisplay>(x11))->answered()) {
    error = std::string("the X server (DISPLAY=") + (x11 ? x11 : "") + ") did not answer within 2 s";
    return false;
  }
  return true;
}

// SDL's error, kept for the thread that takes the start over (SDL keeps one a thread).
std::string videoError;

int initVideo(std::unique_ptr<AnsweringDisplay> server) {
  const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (result != 0) videoError = SDL_GetError();
  server.reset();
  return result;
}

int SDLCALL initVideoOnThread(void* server) {
  return initVideo(std::unique_ptr<AnsweringDisplay>(static_cast<AnsweringDisplay*>(server)));
}

bool videoStarted(int result, std::string& error) {
  forgetClassVariables();
  if (result == 0) return true;
  error = "the display cannot be opened: " + videoError;
  return false;
}

}  // namespace

bool beginSdlVideo(std::string& error) {
  if (videoStarting || SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // Without a session bus's address SDL's start looks for one by forking
  // dbus-launch; a fork while this thread goes on could hand the child a lock
  // held here, and the start would wait for it for ever. It starts here and now.
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) return startSdlVideo(error);
  // Xlib is called from the starting thread and, meanwhile, from this one.
  XInitThreads();
  std::unique_ptr<AnsweringDisplay> server;
  if (!prepareSdlVideo(server, error)) return false;
  nameClassForVideo();
  AnsweringDisplay* held = server.release();
  videoStarting = SDL_CreateThread(initVideoOnThread, "video start", held);
  // Without a thread the video starts here and now.
  if (!videoStarting) return videoStarted(initVideo(std::unique_ptr<AnsweringDisplay>(held)), error);
  return true;
}

bool startSdlVideo(std::string& error) {
  if (videoStarting) {
    int result = -1;
    SDL_WaitThread(std::exchange(videoStarting, nullptr), &result);
    return videoStarted(result, error);
  }
  std::unique_ptr<AnsweringDisplay> server;
  if (!prepareSdlVideo(server, error)) return false;
  nameClassForVideo();
  return videoStarted(initVideo(std::move(server)), error);
}

void watchHostSession(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  // Instead of Xlib's line and exit(): the system's session ends as the
  // host's did, and Xlib sends nothing more to the server that went.
  XSetIOErrorHandler([](Display*) { return 0; });
  XSetIOErrorExitHandler(
      info.info.x11.display, [](Display*, void*) { hostSessionGone = true; }, nullptr);
}

bool hostSessionEnded() { return hostSessionGone; }

void wakeSdlWait() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
}

void takeHostInput(SdlAudio& audio) {
  SDL_ShowCursor(SDL_DISABLE);
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
  SDL_StartTextInput();
  sound::setPlayer([&audio](const std::string& hostPath, UINT flags) { return audio.play(hostPath, flags); });
}

}  // namespace display
