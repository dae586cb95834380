#include "platform/host_desktop/library_backend.h"

#include <dlfcn.h>

#include "platform/base/program_folder.h"

namespace host_desktop {

namespace {

// Stands for a backend whose library is missing or broken.
class UnloadedBackend : public Backend {
 public:
  explicit UnloadedBackend(std::string why) : why_(std::move(why)) {}
  // Keeps Bridge from writing a PNG before show() throws, when a restore file already exists and
  // current() is not asked.
  bool readsFile() const override { return false; }
  Settings current(const std::string&) override { throw Failure(why_); }
  void show(const HostWallpaper&, const std::string&) override { throw Failure(why_); }
  void restore(const Settings&) override { throw Failure(why_); }

 private:
  std::string why_;
};

}  // namespace

std::unique_ptr<Backend> libraryBackend(const std::string& file, const char* entry, const std::string& name) {
  // A bare file name is looked for in the program's own folder; one with a slash is used as given.
  const std::string path = file.find('/') == std::string::npos ? base::programFolder() + "/" + file : file;
  // Never closed: GLib's types stay registered for the rest of the process.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return std::make_unique<UnloadedBackend>("cannot load " + path + " (" + dlerror() + ")");
  auto make = reinterpret_cast<LibraryEntry>(dlsym(handle, entry));
  // The entry function returns an object the caller owns, which the unique_ptr below takes over.
  Backend* backend = make ? make(name.c_str()) : nullptr;
  if (!backend) return std::make_unique<UnloadedBackend>(path + " has no backend for " + name);
  return std::unique_ptr<Backend>(backend);
}

}  // namespace host_desktop
