// Copies of result-buffer chains, each item with its own string or bytes.
#pragma once

#include "duvrak/ResultBufferValue.h"

namespace duvrak::db {

// A copy of the items from `first` up to (not including) `end`; null for an empty range or when
// memory runs out.
ResbufChain copyResbufChain(const resbuf* first, const resbuf* end = nullptr);

}  // namespace duvrak::db
