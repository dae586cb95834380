/*
 * Checks that 200 windows lower the free USER figure, that the system figure is then no higher,
 * and that destroying them restores it exactly; at 96 bytes plus a four-letter title each, they
 * take 20000 of 65536 bytes.
 */
#include "platform/kernel/system_info.h"
#include "platform/user/tests/user_fixture.h"

namespace user::testing {
namespace {

using Resources = UserTest;

TEST_F(Resources, WindowsUseUpTheUserFigureAndGiveItBack) {
  UINT before = GetFreeSystemResources(GFSR_USERRESOURCES);
  std::vector<HWND> windows;
  for (int i = 0; i < 200; ++i) windows.push_back(create("many", WS_POPUP, 0, 0, 10, 10));
  UINT during = GetFreeSystemResources(GFSR_USERRESOURCES);
  EXPECT_LT(during, before);
  EXPECT_LE(GetFreeSystemResources(GFSR_SYSTEMRESOURCES), during);
  for (HWND w : windows) DestroyWindow(w);
  EXPECT_EQ(GetFreeSystemResources(GFSR_USERRESOURCES), before);
}

}  // namespace
}  // namespace user::testing
