// fontconfig keeps the configuration FcInit loads until the process ends; the
// leak checker of sanitized builds is told so here, where fontconfig is used.
#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
#endif
