#include "registry/NameFolding.h"

#include <locale.h>

#include <clocale>
#include <cwctype>

namespace duvrak::registry {

namespace {

// The C.UTF-8 character classes, whatever the process's own locale is; null when the system has
// none, in which case only ASCII letters fold.
locale_t utf8Locale() {
  static const locale_t locale = [] {
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
      if (locale_t l = ::newlocale(LC_CTYPE_MASK, name, locale_t{})) return l;
    }
    return locale_t{};
  }();
  return locale;
}

}  // namespace

std::wstring foldName(std::wstring_view name) {
  std::wstring folded(name);
  const locale_t locale = utf8Locale();
  for (wchar_t& c : folded) {
    if (c < 0x80) {
      if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    } else if (locale) {
      c = static_cast<wchar_t>(::towupper_l(static_cast<wint_t>(c), locale));
    }
  }
  return folded;
}

}  // namespace duvrak::registry
