#include "afxtempl.h"

namespace duvrak::mfc {
namespace {

// FNV-1a over the text's code units.
template <typename Char>
UINT fnv1a(const Char* text) {
  uint32_t hash = 2166136261u;
  for (; *text != 0; ++text) {
    hash ^= static_cast<uint32_t>(static_cast<std::make_unsigned_t<Char>>(*text));
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace

UINT hashText(const wchar_t* text) { return fnv1a(text); }
UINT hashText(const char* text) { return fnv1a(text); }

}  // namespace duvrak::mfc
