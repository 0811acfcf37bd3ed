// Keywords of a command's options: each has a local (Italian) name and a global name. A typed
// "_NAME" names a keyword by its global name only; any other text by its local name, else its
// global name. A keyword is named by the whole word or by a beginning of it that no other keyword
// of the same kind shares, without case.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace duvrak::host {

struct Keyword {
  std::wstring_view local;
  std::wstring_view global;
};

// The index of the keyword `typed` names; nothing for none (or an ambiguous beginning).
std::optional<std::size_t> matchKeyword(std::wstring_view typed, std::span<const Keyword> keywords);

}  // namespace duvrak::host
