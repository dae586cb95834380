// What every backend that shows host windows through SDL starts the same way.
#pragma once

#include <string>

struct SDL_Window;

namespace display {

class SdlAudio;

// Starts SDL's video with the hints both window backends need (no GL, the
// ending signals left to the process) and the desktop entry's window class; false with
// `error` set when the display cannot be opened. Takes the start beginSdlVideo began.
bool startSdlVideo(std::string& error);
// Checks that the display answers, then starts SDL's video on a thread of its own
// while the caller goes on; false, with `error`, when the display does not answer.
// The caller makes no SDL call until startSdlVideo has returned.
bool beginSdlVideo(std::string& error);

// The host's keys, typed text, dropped files and sounds go to the system;
// the host's pointer is hidden over the windows, where the system draws its own.
void takeHostInput(SdlAudio& audio);

// Once the X server of `window` has gone (the host's session ended),
// hostSessionEnded() is true and the process goes on, where Xlib would end it.
void watchHostSession(SDL_Window* window);
bool hostSessionEnded();

// Ends a wait for input on SDL's events, from any thread; nothing before SDL is started.
void wakeSdlWait();

}  // namespace display
