// Where hatch patterns come from: the host's catalogue (acad.pat) for predefined patterns, a file
// of the pattern's own name for custom ones, both found with acedFindFile. A file is read again
// only when it changed since it was last read.
#pragma once

#include <string_view>

#include "acadstrc.h"
#include "duvrak/HatchPatternFile.h"

namespace duvrak::db {

inline constexpr std::wstring_view kPatternCatalogueFile = L"acad.pat";

// The pattern of that name in the file of that name: eFileNotFound when the file is not found,
// eInvalidInput when it is malformed, eKeyNotFound when it has no such pattern.
Acad::ErrorStatus findHatchPattern(std::wstring_view fileName, std::wstring_view patternName,
                                   HatchPattern& pattern);

}  // namespace duvrak::db
