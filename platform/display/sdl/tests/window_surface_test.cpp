// Runs where an X display is available (for instance under xvfb-run); skipped elsewhere.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/display/sdl/testing/x_pixels.h"
#include "platform/display/sdl/window_surface.h"

namespace display {
namespace {

void fill(gdi::Surface& s, std::uint32_t pixel) { std::fill(s.pixels.begin(), s.pixels.end(), pixel); }

// What show() sends is forgotten once sent: a second show sends only what was
// copied after the first, so a pixel painted on the server meanwhile stays
// wherever nothing new was copied.
TEST(WindowSurface, EachShowSendsOnlyWhatWasCopiedSinceTheLast) {
  const char* x11 = std::getenv("DISPLAY");
  if (!x11 || !*x11) GTEST_SKIP() << "no X display";
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("surface", 0, 0, 80, 60, SDL_WINDOW_SHOWN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  for (int i = 0; i < 10; ++i) {
    SDL_PumpEvents();
    SDL_Delay(10);
  }
  constexpr std::uint32_t red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;
  {
    WindowSurface surface(window, 2);
    gdi::Surface screen(40, 30);
    fill(screen, red);
    ASSERT_TRUE(surface.copy(screen, RECT{0, 0, 40, 30}, POINT{0, 0}));
    ASSERT_TRUE(surface.show());
    EXPECT_EQ(serverPixel(window, 70, 50), red);

    paintOnServer(window, blue);
    fill(screen, green);
    ASSERT_TRUE(surface.copy(screen, RECT{0, 0, 5, 5}, POINT{2, 3}));
    ASSERT_TRUE(surface.show());
    EXPECT_EQ(serverPixel(window, 2 * 2, 2 * 3), green);
    EXPECT_EQ(serverPixel(window, 2 * 7 - 1, 2 * 8 - 1), green);
    EXPECT_EQ(serverPixel(window, 2 * 7, 2 * 8), blue);
    EXPECT_EQ(serverPixel(window, 70, 50), blue);

    ASSERT_TRUE(surface.show());  // nothing copied: nothing sent
    EXPECT_EQ(serverPixel(window, 70, 50), blue);
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace display
