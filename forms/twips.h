// Twips (1/1440 inch) and screen pixels.
#pragma once

namespace forms {

// The design screen has 15 twips per pixel in both directions.
constexpr int kTwipsPerPixel = 15;

// To the nearest pixel.
constexpr int twipsToPixels(int twips) {
  return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}
constexpr int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace forms
