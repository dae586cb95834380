#include "platform/gdi/bgr_pixels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace gdi {

namespace {

void widenPlain(const std::uint8_t* bgr, std::uint32_t* out, int count) {
  for (int i = 0; i < count; ++i, bgr += 3)
    out[i] = static_cast<std::uint32_t>(bgr[0]) | static_cast<std::uint32_t>(bgr[1]) << 8 |
             static_cast<std::uint32_t>(bgr[2]) << 16;
}

#if defined(__x86_64__) || defined(__i386__)
// Four pixels a step with one byte shuffle; a wallpaper's millions of pixels
// are widened on every paint.
__attribute__((target("ssse3"))) void widenShuffled(const std::uint8_t* bgr, std::uint32_t* out, int count) {
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  int i = 0;
  // Each step reads 16 bytes from 3 * i: the last two pixels are left to the plain loop.
  for (; i + 6 <= count; i += 4) {
    __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr + 3 * i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_shuffle_epi8(in, spread));
  }
  widenPlain(bgr + 3 * i, out + i, count - i);
}

const bool kShuffles = __builtin_cpu_supports("ssse3");
#endif

}  // namespace

void widenBgr(const std::uint8_t* bgr, std::uint32_t* out, int count) {
#if defined(__x86_64__) || defined(__i386__)
  if (kShuffles) return widenShuffled(bgr, out, count);
#endif
  widenPlain(bgr, out, count);
}

void narrowToBgr(const std::uint32_t* pixels, std::uint8_t* bgr, int count) {
  for (int i = 0; i < count; ++i, bgr += 3) {
    bgr[0] = static_cast<std::uint8_t>(pixels[i]);
    bgr[1] = static_cast<std::uint8_t>(pixels[i] >> 8);
    bgr[2] = static_cast<std::uint8_t>(pixels[i] >> 16);
  }
}

}  // namespace gdi
