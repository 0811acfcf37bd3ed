// Registry strings are stored as the bytes Windows holds: UTF-16 little-endian code units.
// Wide text here is UTF-32; characters above U+FFFF become surrogate pairs and lone surrogates are
// kept as single units, so any unit sequence survives a round trip.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace duvrak::registry {

std::vector<uint8_t> toUtf16Bytes(std::wstring_view text);

// Whole code units of `bytes` as wide text; an odd final byte is left out.
std::wstring fromUtf16Bytes(std::span<const uint8_t> bytes);

// The text of a well-formed string value: an even number of bytes ending with one NUL unit, no
// other NUL, no lone surrogate and no line break (so that it can be written as quoted text).
std::optional<std::wstring> wellFormedStringText(std::span<const uint8_t> bytes);

}  // namespace duvrak::registry
