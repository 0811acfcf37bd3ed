/*
 * Formats one floating-point value with snprintf while ScopedCLocale holds this thread in the "C"
 * locale, restoring the previous locale when digits returns. Short results come from a 64-byte
 * stack buffer; longer ones are formatted a second time into a string of the exact length.
 */
#include "text/FloatDigits.h"

#include <cstdio>

#include "text/PosixLocales.h"

namespace duvrak::text {

namespace {

// Switches this thread to the "C" locale for the lifetime of the object.
class ScopedCLocale {
 public:
  ScopedCLocale() : previous_(uselocale(cLocale())) {}
  ~ScopedCLocale() { uselocale(previous_); }
  ScopedCLocale(const ScopedCLocale&) = delete;
  ScopedCLocale& operator=(const ScopedCLocale&) = delete;

 private:
  locale_t previous_;
};

template <typename Value>
std::string digits(const std::string& conversion, Value value) {
  ScopedCLocale cNumbers;
  char small[64];
  const int length = std::snprintf(small, sizeof small, conversion.c_str(), value);
  if (length < 0) return {};
  if (static_cast<size_t>(length) < sizeof small) return std::string(small, length);
  // The first snprintf returned the full length, so the second call is given that length plus room
  // for its NUL.
  std::string text(static_cast<size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, conversion.c_str(), value);
  return text;
}

}  // namespace

std::string floatDigits(const std::string& conversion, double value) { return digits(conversion, value); }

std::string floatDigits(const std::string& conversion, long double value) { return digits(conversion, value); }

}  // namespace duvrak::text
