/*
 * Carries out AcCmEntityColor over one 32-bit word: the colour method in the top byte and a 24-bit
 * value below it, which holds the packed RGB for ByColor, the index for ByACI, and the method's
 * fixed index for ByLayer, ByBlock, Foreground and None. Setters rewrite the whole word through
 * setPacked, and the RGB getters derive components from the method, reading the standard palette
 * for index colours. lookUpACI and lookUpRGB convert between the two forms, and acedGetRGB gives a
 * palette entry in Windows COLORREF byte order.
 */
#include <limits>

#include "StandardPalette.h"
#include "dbcolor.h"

namespace {

// Example: ByColor 10, 20, 30 is stored as (kByColor << 24) | 0x0A141E.
constexpr std::uint32_t kMethodShift = 24;
constexpr std::uint32_t kValueMask = 0x00FFFFFF;

// Accepts method values from kByLayer to kNone inclusive.
bool isKnownMethod(std::uint32_t method) {
  return method >= AcCmEntityColor::kByLayer && method <= AcCmEntityColor::kNone;
}

// The index a method stands for, when it stands for one.
int indexOfMethod(AcCmEntityColor::ColorMethod method) {
  switch (method) {
    case AcCmEntityColor::kByLayer: return AcCmEntityColor::kACIbyLayer;
    case AcCmEntityColor::kByBlock: return AcCmEntityColor::kACIbyBlock;
    case AcCmEntityColor::kForeground: return AcCmEntityColor::kACIforeground;
    case AcCmEntityColor::kNone: return AcCmEntityColor::kACInone;
    default: return -1;
  }
}

// Red in bits 16-23, green in 8-15, blue in 0-7.
std::uint32_t packRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
}

}  // namespace

AcCmEntityColor::AcCmEntityColor() { setPacked(kByLayer, kACIbyLayer); }

// Starts as ByLayer, which stays when setColorMethod rejects the method.
AcCmEntityColor::AcCmEntityColor(ColorMethod method) : AcCmEntityColor() { setColorMethod(method); }

AcCmEntityColor::AcCmEntityColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  setPacked(kByColor, packRgb(red, green, blue));
}

void AcCmEntityColor::setPacked(ColorMethod method, std::uint32_t value) {
  // The mask keeps value bits out of the method byte.
  mRGBM = (static_cast<std::uint32_t>(method) << kMethodShift) | (value & kValueMask);
}

AcCmEntityColor::ColorMethod AcCmEntityColor::colorMethod() const {
  return static_cast<ColorMethod>(mRGBM >> kMethodShift);
}

Acad::ErrorStatus AcCmEntityColor::setColorMethod(ColorMethod method) {
  if (!isKnownMethod(method)) return Acad::eInvalidInput;
  // The current RGB is read before setPacked changes the method. Switching to ByColor keeps the
  // colour as shown, taking the palette RGB of an index colour; switching to ByACI keeps an
  // existing index or picks the nearest one to the current RGB; methods with a fixed index store
  // that index; any other known method keeps the current 24-bit value.
  if (const int index = indexOfMethod(method); index >= 0)
    setPacked(method, index);
  else if (method == kByColor)
    setPacked(method, packRgb(red(), green(), blue()));
  else if (method == kByACI)
    setPacked(method, isByACI() ? colorIndex() : lookUpACI(red(), green(), blue()));
  else
    setPacked(method, mRGBM);
  return Acad::eOk;
}

Acad::ErrorStatus AcCmEntityColor::setColor(std::uint32_t packed) {
  // Only the method byte is checked; the 24-bit value is stored as given.
  if (!isKnownMethod(packed >> kMethodShift)) return Acad::eInvalidInput;
  mRGBM = packed;
  return Acad::eOk;
}

Acad::ErrorStatus AcCmEntityColor::setColorIndex(std::int16_t index) {
  switch (index) {
    // The special indexes select their own methods; 1 to 255 become ByACI, and any other index
    // gives eBadColorIndex and leaves the colour unchanged.
    case kACIbyBlock: setPacked(kByBlock, index); break;
    case kACIbyLayer: setPacked(kByLayer, index); break;
    case kACInone: setPacked(kNone, index); break;
    default:
      if (index < 1 || index > 255) return Acad::eBadColorIndex;
      setPacked(kByACI, static_cast<std::uint32_t>(index));
  }
  return Acad::eOk;
}

std::int16_t AcCmEntityColor::colorIndex() const {
  // A true colour answers the nearest palette index, not a stored one.
  if (isByColor()) return lookUpACI(red(), green(), blue());
  if (const int index = indexOfMethod(colorMethod()); index >= 0) return static_cast<std::int16_t>(index);
  return static_cast<std::int16_t>(mRGBM & 0xFFFF);
}

Acad::ErrorStatus AcCmEntityColor::setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  setPacked(kByColor, packRgb(red, green, blue));
  return Acad::eOk;
}

Acad::ErrorStatus AcCmEntityColor::setRed(std::uint8_t value) { return setRGB(value, green(), blue()); }
Acad::ErrorStatus AcCmEntityColor::setGreen(std::uint8_t value) { return setRGB(red(), value, blue()); }
Acad::ErrorStatus AcCmEntityColor::setBlue(std::uint8_t value) { return setRGB(red(), green(), value); }

std::uint8_t AcCmEntityColor::component(int shift) const {
  switch (colorMethod()) {
    case kByColor: return static_cast<std::uint8_t>(mRGBM >> shift);
    case kByACI:
    // Foreground reads the palette at its fixed index; ByLayer, ByBlock, None and other methods
    // give 0 for every component.
    case kForeground: return static_cast<std::uint8_t>(lookUpRGB(static_cast<std::uint8_t>(colorIndex())) >> shift);
    default: return 0;
  }
}

std::uint8_t AcCmEntityColor::red() const { return component(16); }
std::uint8_t AcCmEntityColor::green() const { return component(8); }
std::uint8_t AcCmEntityColor::blue() const { return component(0); }

std::uint32_t AcCmEntityColor::trueColor() const {
  // Always marked ByColor: an index colour gives its palette RGB.
  return (std::uint32_t{kByColor} << kMethodShift) | packRgb(red(), green(), blue());
}

// The nearest by squared distance in RGB; the lowest index wins a tie.
std::int16_t AcCmEntityColor::lookUpACI(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const auto& palette = duvrak::cm::standardPalette();
  // Scans indexes 1 to 255, so index 0 is never chosen. The strict comparison keeps the lowest
  // index on a tie, and an exact match gives distance 0.
  int best = 1, bestDistance = std::numeric_limits<int>::max();
  for (int index = 1; index < 256; ++index) {
    const int dr = palette[index].red - red, dg = palette[index].green - green, db = palette[index].blue - blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  }
  return static_cast<std::int16_t>(best);
}

std::uint32_t AcCmEntityColor::lookUpRGB(std::uint8_t colorIndex) {
  const duvrak::cm::Rgb& rgb = duvrak::cm::standardPalette()[colorIndex];
  return packRgb(rgb.red, rgb.green, rgb.blue);
}

DWORD acedGetRGB(int colorIndex) {
  // Out-of-range indexes give 0, the same as a black entry. Red sits in the low byte and blue in
  // bits 16-23, the reverse of the packed form used above.
  if (colorIndex < 0 || colorIndex > 255) return 0;
  const duvrak::cm::Rgb& rgb = duvrak::cm::standardPalette()[colorIndex];
  return DWORD{rgb.red} | (DWORD{rgb.green} << 8) | (DWORD{rgb.blue} << 16);
}
