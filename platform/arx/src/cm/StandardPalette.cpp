#include "StandardPalette.h"

namespace duvrak::cm {

namespace {

// The standard palette. Indexes 10-249 are 24 hues 15 degrees apart, ten entries each: five
// brightness levels (255, 0.65, 0.5, 0.3 and 0.15 of it), each fully saturated then half saturated
// (the weakest channel at half the level). Channels are the exact values truncated, as the standard
// table has them; the arithmetic runs in 1/32 units so that nothing depends on rounding.
constexpr int kLevelQuarters[5] = {1020, 663, 510, 306, 153};  // 255, 165.75, 127.5, 76.5, 38.25 in 1/4

constexpr Rgb hueGridColor(int index) {
  const int hue = (index - 10) / 10;  // 0-23, in steps of 15 degrees
  const int variant = (index - 10) % 10;
  const int level4 = kLevelQuarters[variant / 2];
  const bool halfSaturated = variant % 2 != 0;
  // A channel at fraction f (in quarters, 0-4) between the weakest and the strongest, in 1/32.
  auto channel = [&](int quarters) {
    const int low32 = halfSaturated ? level4 * 4 : 0;
    const int high32 = level4 * 8;
    return static_cast<std::uint8_t>((low32 + (high32 - low32) * quarters / 4) / 32);
  };
  // Within each 60-degree sector one channel is strongest, one weakest and one moves (4 steps).
  const int sector = hue / 4, step = hue % 4;
  const int rising = step, falling = 4 - step;
  switch (sector) {
    case 0: return {channel(4), channel(rising), channel(0)};
    case 1: return {channel(falling), channel(4), channel(0)};
    case 2: return {channel(0), channel(4), channel(rising)};
    case 3: return {channel(0), channel(falling), channel(4)};
    case 4: return {channel(rising), channel(0), channel(4)};
    default: return {channel(4), channel(0), channel(falling)};
  }
}

constexpr std::array<Rgb, 256> makePalette() {
  std::array<Rgb, 256> palette{};
  const Rgb named[10] = {{0, 0, 0},   {255, 0, 0},   {255, 255, 0},   {0, 255, 0},     {0, 255, 255},
                         {0, 0, 255}, {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
  for (int i = 0; i < 10; ++i) palette[i] = named[i];
  for (int i = 10; i < 250; ++i) palette[i] = hueGridColor(i);
  const std::uint8_t greys[6] = {51, 80, 105, 130, 190, 255};
  for (int i = 0; i < 6; ++i) palette[250 + i] = {greys[i], greys[i], greys[i]};
  return palette;
}

constexpr std::array<Rgb, 256> kPalette = makePalette();

}  // namespace

const std::array<Rgb, 256>& standardPalette() { return kPalette; }

}  // namespace duvrak::cm
