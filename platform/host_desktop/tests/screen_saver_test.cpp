// The host's screen saver as the X server's extension and the buses tell it: a real Xvfb
// with its own screen saver, and private buses where a small service of the test answers
// as a desktop's screen saver and logind do.
#include <gtest/gtest.h>

#include "platform/base/testing/temp_dir.h"
#include "platform/host_desktop/gio/gio_handles.h"
#include "platform/host_desktop/screen_saver.h"
#include "platform/host_desktop/tests/host_session.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace host_desktop {
namespace {

// "1" or "0" in the file: what the service answers.
bool stateIn(const std::string& file) {
  std::ifstream in(file);
  return in.get() == '1';
}

void method(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* name, GVariant*,
            GDBusMethodInvocation* invocation, gpointer file) {
  bool on = stateIn(static_cast<const char*>(file));
  if (std::string(name) == "GetActive") g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", on));
  else  // Properties.Get of LockedHint
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", g_variant_new_boolean(on)));
}

// Serves `name` at `path` with `xml`'s interface on the bus at `address` until killed.
pid_t serve(const std::string& address, const char* name, const char* path, const char* xml, const std::string& file) {
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid != 0) return pid;
  GError* error = nullptr;
  GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
      address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  if (!bus) _exit(1);
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(xml, &error);
  static const GDBusInterfaceVTable vtable{method, nullptr, nullptr, {}};
  g_dbus_connection_register_object(bus, path, node->interfaces[0], &vtable, const_cast<char*>(file.c_str()), nullptr,
                                    &error);
  VariantPtr owned(g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                               "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", name, 4u),
                                               nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error));
  if (!owned) _exit(1);
  g_main_loop_run(g_main_loop_new(nullptr, FALSE));
  _exit(0);
}

constexpr const char* kSaverXml =
    "<node><interface name='org.freedesktop.ScreenSaver'><method name='GetActive'>"
    "<arg type='b' direction='out'/></method></interface></node>";
constexpr const char* kPropertiesXml =
    "<node><interface name='org.freedesktop.DBus.Properties'><method name='Get'>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='v' direction='out'/>"
    "</method></interface></node>";

class HostScreenSaver : public ::testing::Test {
 protected:
  base::testing::TempDir home;
  // No display and no bus but the test's own.
  std::map<std::string, std::string> env{{"HOME", home.path()},
                                         {"XDG_RUNTIME_DIR", home.path()},
                                         {"DISPLAY", ""},
                                         {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (home / "no-bus")},
                                         {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + (home / "no-bus")}};
  std::vector<pid_t> services;

  void TearDown() override {
    for (pid_t pid : services) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  void set(const std::string& file, bool on) { std::ofstream(file) << (on ? '1' : '0'); }
  // The answers of ScreenSaver::running in a child with `env`, one a step.
  std::string answers(const std::vector<std::function<void()>>& steps) {
    std::string file = home / "answers";
    int status = testing::inChild(env, [&] {
      ScreenSaver saver;
      std::ofstream out(file);
      for (const auto& step : steps) {
        step();
        out << (saver.running() ? '1' : '0') << std::flush;
      }
    });
    EXPECT_EQ(status, 0);
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// `xset s activate` turns the X server's own screen saver on; a key or `xset s reset` ends it.
TEST_F(HostScreenSaver, TheXServersScreenSaverCounts) {
  testing::XServer x = testing::startXvfb("320x240x24");
  env["DISPLAY"] = x.display;
  auto force = [&](int mode) {
    return [&x, mode] {
      Display* d = XOpenDisplay(x.display.c_str());
      XForceScreenSaver(d, mode);
      XSync(d, False);
      XCloseDisplay(d);
    };
  };
  EXPECT_EQ(answers({[] {}, force(ScreenSaverActive), [] {}, force(ScreenSaverReset)}), "0110");
}

// The session's org.freedesktop.ScreenSaver, and logind's LockedHint on the system bus.
TEST_F(HostScreenSaver, TheBusesSaverAndLockCount) {
  if (!testing::programExists("dbus-daemon")) GTEST_SKIP() << "dbus-daemon is not installed";
  testing::SessionBus session = testing::startSessionBus(env), system = testing::startSessionBus(env);
  env["DBUS_SESSION_BUS_ADDRESS"] = session.address;
  env["DBUS_SYSTEM_BUS_ADDRESS"] = system.address;
  std::string saverFile = home / "saver", lockFile = home / "locked";
  set(saverFile, false);
  set(lockFile, false);
  services.push_back(
      serve(session.address, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", kSaverXml, saverFile));
  services.push_back(serve(system.address, "org.freedesktop.login1", "/org/freedesktop/login1/session/auto",
                           kPropertiesXml, lockFile));
  // Until the services own their names nothing answers: the first question waits for both.
  for (int i = 0; i < 100 && answers({[] {}}) != "0"; ++i) usleep(20000);
  EXPECT_EQ(answers({[] {}, [&] { set(saverFile, true); }, [&] { set(saverFile, false); }, [&] { set(lockFile, true); },
                     [&] { set(lockFile, false); }}),
            "01010");
}

// A bus that takes the question and never answers (its daemon stopped) counts as no saver,
// within the bound, and the program goes on.
TEST_F(HostScreenSaver, ABusThatDoesNotAnswerCountsAsNoSaver) {
  if (!testing::programExists("dbus-daemon")) GTEST_SKIP() << "dbus-daemon is not installed";
  testing::SessionBus session = testing::startSessionBus(env);
  env["DBUS_SESSION_BUS_ADDRESS"] = session.address;
  env["DBUS_SYSTEM_BUS_ADDRESS"] = session.address;
  kill(session.daemon->pid(), SIGSTOP);
  EXPECT_EQ(answers({[] {}, [] {}}), "00");
  kill(session.daemon->pid(), SIGCONT);
}

}  // namespace
}  // namespace host_desktop
