/*
 * Gives an AcCmColor its display text, rebuilt on every call into a cached member: "r,g,b" for a
 * true colour, Italian words for None, Foreground and the named indexes, and the bare index number
 * otherwise.
 */
#include <string>

#include "ColorNames.h"
#include "dbcolor.h"

// The display name is a cache of the colour; a copy makes its own.
AcCmColor::AcCmColor(const AcCmColor& other) : mColor(other.mColor) {}

// Only the colour is copied; the target keeps its own display cache.
AcCmColor& AcCmColor::operator=(const AcCmColor& other) {
  mColor = other.mColor;
  return *this;
}

// The returned pointer stays valid only until the next call on the same object.
const wchar_t* AcCmColor::colorNameForDisplay() const {
  switch (colorMethod()) {
    case AcCmEntityColor::kByColor:
      mDisplayName = std::to_wstring(red()) + L',' + std::to_wstring(green()) + L',' + std::to_wstring(blue());
      break;
    case AcCmEntityColor::kNone: mDisplayName = L"Nessuno"; break;
    case AcCmEntityColor::kForeground: mDisplayName = L"Primo piano"; break;
    default: {
      const int index = colorIndex();
      const wchar_t* name = duvrak::cm::displayNameOfIndex(index);
      // Example: index 1 gives "rosso", and an index with no name, such as 42, gives "42".
      mDisplayName = name ? name : std::to_wstring(index);
    }
  }
  return mDisplayName.c_str();
}
