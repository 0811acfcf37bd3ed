// The copies of strings that entity getters hand out (the caller frees them with acutDelString).
#pragma once

#include "AdAChar.h"
#include "acutmem.h"

namespace duvrak::db {

inline ACHAR* newStringCopy(const ACHAR* text) {
  ACHAR* copy = nullptr;
  acutNewString(text, copy);
  return copy;
}

}  // namespace duvrak::db
