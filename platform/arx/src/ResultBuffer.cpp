// Result buffers and their strings live in the C heap: the system's code may also hand a buffer a
// string made by _wcsdup, and acutRelRb frees both kinds alike.
#include "acutmem.h"
#include "duvrak/ResultBufferValue.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

extern "C" resbuf* acutNewRb(int type) {
  auto* item = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
  if (item != nullptr) {
    item->restype = static_cast<short>(type);
  }
  return item;
}

extern "C" int acutRelRb(resbuf* chain) {
  while (chain != nullptr) {
    resbuf* next = chain->rbnext;
    switch (duvrak::resbufValueKind(chain->restype).value_or(duvrak::ResbufValueKind::None)) {
      case duvrak::ResbufValueKind::String: std::free(chain->resval.rstring); break;
      case duvrak::ResbufValueKind::Binary: std::free(chain->resval.rbinary.buf); break;
      default: break;
    }
    std::free(chain);
    chain = next;
  }
  return RTNORM;
}

Acad::ErrorStatus acutNewString(const ACHAR* text, ACHAR*& copy) {
  copy = nullptr;
  if (text == nullptr) {
    return Acad::eOk;
  }
  const std::size_t size = (std::wcslen(text) + 1) * sizeof(ACHAR);
  copy = static_cast<ACHAR*>(std::malloc(size));
  if (copy == nullptr) {
    return Acad::eOutOfMemory;
  }
  std::memcpy(copy, text, size);
  return Acad::eOk;
}

void acutDelString(ACHAR*& text) {
  std::free(text);
  text = nullptr;
}
