// The names of a dictionary's entries as the dictionary holds them: the name as written, in UTF-8
// extended to every wide value (a lone surrogate too, so any name comes back exactly as it was set),
// compared as the platform folds case. A name of up to 15 bytes then needs no storage of its own.
#pragma once

#include <string>
#include <string_view>

namespace duvrak::db {

// `name` holds no character below U+0020 nor above 0x7FFFFFFF (entry names never do).
std::string encodeEntryName(std::wstring_view name);
std::wstring decodeEntryName(std::string_view bytes);

// Negative, zero or positive as `a` sorts before, with or after `b` when both are folded to upper
// case and compared by code point: duvrak::compareNoCase's order.
int compareEntryNames(std::string_view a, std::string_view b);
int compareEntryNames(std::string_view a, std::wstring_view b);

}  // namespace duvrak::db
