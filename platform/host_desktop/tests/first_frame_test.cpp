/*
 * Feeds FirstFrame hand-written Wayland client logs and checks when it reports a background
 * program's picture as shown: once the compositor has released or deleted the very buffer that was
 * attached and committed. Each log goes through two separate readers, one given it whole and one
 * in pieces, and both must agree.
 */
#include "platform/host_desktop/first_frame.h"

#include <gtest/gtest.h>

namespace host_desktop {
namespace {

// Lines as libwayland-client writes them for a background program's first frame.
constexpr char kAttached[] =
    "[ 527124.118]  -> wl_shm_pool@10.create_buffer(new id wl_buffer@12, 0, 1280, 720, 5120, 0)\n"
    "[ 527124.121]  -> wl_shm_pool@10.destroy()\n"
    "[ 527126.194]  -> wl_surface@3.attach(wl_buffer@12, 0, 0)\n"
    "[ 527126.196]  -> wl_surface@3.damage_buffer(0, 0, 2147483647, 2147483647)\n";
// Kept apart from the attach lines so that a case can leave the commit out or put it after the
// destruction.
constexpr char kCommitted[] = "[ 527126.198]  -> wl_surface@3.commit()\n";
constexpr char kDestroyed[] = "[ 527126.199]  -> wl_buffer@12.destroy()\n";

TEST(FirstFrame, ShownOnceTheCompositorAnswersAfterTheCommit) {
  struct Case {
    const char* what;
    std::string log;
    bool shown;
  };
  const std::string before = std::string(kAttached) + kCommitted + kDestroyed;
  // The refused logs differ in one detail each: id 120 merely starts with 12, and an arrow marks a
  // request by the client, not an event from the compositor.
  const Case cases[] = {
      {"the committed buffer deleted", before + "[ 527127.244] wl_display@1.delete_id(12)\n", true},
      {"the committed buffer released", std::string(kAttached) + kCommitted + "[ 1.0] wl_buffer@12.release()\n", true},
      {"a later format: objects as interface#id",
       "[1.0] {Default Queue}  -> wl_surface#3.attach(wl_buffer#12, 0, 0)\n[1.1]  -> wl_surface#3.commit()\n"
       "[1.2]  -> wl_buffer#12.destroy()\n[1.3] {Default Queue} wl_display#1.delete_id(12)\n",
       true},
      {"only the pool deleted", before + "[ 527127.239] wl_display@1.delete_id(10)\n", false},
      {"another buffer deleted", before + "[ 5.0] wl_display@1.delete_id(120)\n", false},
      // A deletion answers the request that destroyed, which came after the commit only if the commit came first.
      {"destroyed before any commit",
       std::string(kAttached) + kDestroyed + "[ 5.0] wl_display@1.delete_id(12)\n" + kCommitted, false},
      {"the buffer attached, never committed", std::string(kAttached) + "[ 5.0] wl_display@1.delete_id(12)\n", false},
      {"a request that only looks like the answer", before + "[ 5.0]  -> wl_display@1.delete_id(12)\n", false},
  };
  for (const Case& c : cases) {
    // Seven bytes is shorter than any line here, so the second reader must carry unfinished lines
    // over between reads.
    FirstFrame whole, cut;
    whole.read(c.log);
    // The same log arriving a few bytes at a time.
    for (std::size_t at = 0; at < c.log.size(); at += 7) cut.read(std::string_view(c.log).substr(at, 7));
    EXPECT_EQ(whole.shown(), c.shown) << c.what;
    EXPECT_EQ(cut.shown(), c.shown) << c.what << ", in pieces";
  }
}

}  // namespace
}  // namespace host_desktop
