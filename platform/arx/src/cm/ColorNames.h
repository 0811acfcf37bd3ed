// The names of colours the host reads and shows: the seven standard colours and the ByLayer and
// ByBlock words, in English and Italian.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace duvrak::cm {

// The colour index a name stands for (1-7, 0 for ByBlock, 256 for ByLayer), compared without case.
std::optional<std::int16_t> colorIndexOfName(std::wstring_view name);

// The Italian display name of indexes 0, 1-7 and 256; null for any other index.
const wchar_t* displayNameOfIndex(int colorIndex);

}  // namespace duvrak::cm
