// Copies of result-buffer chains, each item with its own string or bytes.
#pragma once

#include "duvrak/ResultBufferValue.h"

namespace duvrak::db {

// A copy of the items from `first` up to (not including) `end`; null for an empty range or when
// memory runs out.
ResbufChain copyResbufChain(const resbuf* first, const resbuf* end = nullptr);

// Appends a copy of `chain` to the chain ending at `*tail`, moving `*tail` to the new end.
// False, nothing appended, when memory runs out.
bool appendResbufCopy(resbuf*& head, resbuf*& tail, const resbuf* chain);

}  // namespace duvrak::db
