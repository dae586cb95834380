// Backends built into a library of their own beside the launcher, loaded only
// when one of them is chosen, so that what they link stays out of every other run.
#pragma once

#include <memory>
#include <string>

#include "platform/host_desktop/backend.h"

namespace host_desktop {

// The library of the desktops spoken to through GIO, an entry a kind of them
// (each is given the backend's name).
constexpr char kGioLibrary[] = "libtessivo_host_gio.so";
constexpr char kGsettingsEntry[] = "tessivo_host_gio_gsettings";
constexpr char kXfconfEntry[] = "tessivo_host_gio_xfconf";
constexpr char kPlasmaEntry[] = "tessivo_host_gio_plasma";
// int (): the screen saver as the session bus and logind tell it (see screen_saver.h).
constexpr char kGioScreenSaverEntry[] = "tessivo_host_gio_screen_saver";
extern "C" {
using LibraryEntry = Backend* (*)(const char* name);
}

// `name`'s backend from the library `file` (a bare name: the one beside the
// launcher). One that cannot be loaded fails every call, saying why.
std::unique_ptr<Backend> libraryBackend(const std::string& file, const char* entry, const std::string& name);

}  // namespace host_desktop
