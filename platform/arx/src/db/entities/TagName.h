// The rule for attribute tags: a name with no blank in it.
#pragma once

#include <cwctype>

#include "AdAChar.h"

namespace duvrak::db {

inline bool isValidTag(const ACHAR* tag) {
  if (tag == nullptr || *tag == L'\0') return false;
  for (const ACHAR* c = tag; *c != L'\0'; ++c) {
    if (std::iswspace(static_cast<wint_t>(*c))) return false;
  }
  return true;
}

}  // namespace duvrak::db
