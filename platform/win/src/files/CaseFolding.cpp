#include "files/CaseFolding.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace duvrak::files {

namespace {

// A UTF-8 character-type locale of its own, so that folding never depends on (or changes) the
// process's global locale. Without one, only ASCII letters fold.
locale_t foldingLocale() {
  static const locale_t locale = [] {
    locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return made ? made : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
  }();
  return locale;
}

wchar_t foldChar(wchar_t c, locale_t locale) {
  if (c < 0x80) return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
  return locale ? static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), locale)) : c;
}

}  // namespace

std::wstring foldCase(std::wstring_view text) {
  const locale_t locale = foldingLocale();
  std::wstring folded(text);
  for (wchar_t& c : folded) c = foldChar(c, locale);
  return folded;
}

bool equalsWithoutCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  const locale_t locale = foldingLocale();
  for (size_t i = 0; i < a.size(); ++i) {
    if (foldChar(a[i], locale) != foldChar(b[i], locale)) return false;
  }
  return true;
}

}  // namespace duvrak::files
