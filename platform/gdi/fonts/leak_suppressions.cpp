// Leaks inside system libraries, which the leak checker of sanitized builds
// is told to ignore. The checker reads one such list a process, so it is this
// one, in the library every program and window test links.
#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return
      // fontconfig keeps the configuration FcInit loads until the process ends.
      "leak:libfontconfig.so\n"
      // SDL opens a D-Bus connection when it starts its video or audio, and
      // libdbus keeps its buffers until dbus_shutdown, which SDL never calls.
      "leak:libdbus-1.so\n"
      // On a server without RandR, libXrandr's record of the display is
      // never freed: the display's close has no hook for a missing extension.
      "leak:libXrandr.so\n";
}
#endif
