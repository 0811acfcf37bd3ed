#include "text/PosixLocales.h"

#include <initializer_list>

namespace duvrak::text {

namespace {

// Locale objects live for the whole process: the C library's functions may use them from any
// thread until exit.
locale_t makeUnicodeCtype() {
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8", "it_IT.UTF-8"}) {
    if (locale_t l = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr))) return l;
  }
  return nullptr;
}

}  // namespace

locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

locale_t unicodeCtypeLocale() {
  static const locale_t locale = makeUnicodeCtype();
  return locale;
}

}  // namespace duvrak::text
