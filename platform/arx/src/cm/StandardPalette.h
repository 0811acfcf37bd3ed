// The standard 256-colour palette of CAD hosts (the colour index table).
#pragma once

#include <array>
#include <cstdint>

namespace duvrak::cm {

struct Rgb {
  std::uint8_t red, green, blue;
};

// Index 0 (ByBlock) is black; 1-9 the named colours and two greys; 10-249 the hue grid; 250-255 greys.
const std::array<Rgb, 256>& standardPalette();

}  // namespace duvrak::cm
