// The length of a string that may not be terminated within `limit` characters.
#pragma once

#include <cstddef>

namespace duvrak::text {

template <typename Char>
size_t boundedLength(const Char* text, size_t limit) {
  size_t length = 0;
  while (length < limit && text[length] != Char(0)) ++length;
  return length;
}

}  // namespace duvrak::text
