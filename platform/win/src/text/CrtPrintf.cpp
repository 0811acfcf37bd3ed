// The runtime's printf forms into caller buffers, each with its own rule for output that does
// not fit. The text itself comes from the Windows-rules engine.
#include <mscrt.h>

#include <algorithm>
#include <climits>
#include <string>

#include "duvrak/WinFormat.h"

namespace {

std::wstring formatted(const wchar_t* format, va_list args) { return duvrak::formatWide(format, args); }
std::string formatted(const char* format, va_list args) { return duvrak::formatNarrow(format, args); }

int asResult(size_t length) { return static_cast<int>(std::min<size_t>(length, INT_MAX)); }

int invalid(int error) {
  errno = error;
  return -1;
}

template <typename Char>
void copyTerminated(Char* buffer, const std::basic_string<Char>& text, size_t count) {
  std::copy_n(text.begin(), count, buffer);
  buffer[count] = Char(0);
}

// swprintf_s, sprintf_s: output that does not fit is an error, leaving an empty string.
template <typename Char>
int printSecure(Char* buffer, size_t sizeOfBuffer, const Char* format, va_list args) {
  if (buffer == nullptr || sizeOfBuffer == 0) return invalid(EINVAL);
  buffer[0] = Char(0);
  if (format == nullptr) return invalid(EINVAL);
  const std::basic_string<Char> text = formatted(format, args);
  if (text.size() >= sizeOfBuffer) return invalid(ERANGE);
  copyTerminated(buffer, text, text.size());
  return asResult(text.size());
}

// _snwprintf, _snprintf: at most `count` characters; the NUL only when there is room for it;
// -1 when the text was cut. A null buffer with count 0 asks for the length.
template <typename Char>
int printCounted(Char* buffer, size_t count, const Char* format, va_list args) {
  if (format == nullptr || (buffer == nullptr && count != 0)) return invalid(EINVAL);
  const std::basic_string<Char> text = formatted(format, args);
  if (buffer == nullptr) return asResult(text.size());
  std::copy_n(text.begin(), std::min(text.size(), count), buffer);
  if (text.size() < count) buffer[text.size()] = Char(0);
  return text.size() <= count ? asResult(text.size()) : -1;
}

// _snwprintf_s, _snprintf_s: at most `count` characters and always the NUL; with _TRUNCATE
// what fits is kept (returning -1 when cut); otherwise text that needs more than the buffer is
// an error leaving an empty string.
template <typename Char>
int printCountedSecure(Char* buffer, size_t sizeOfBuffer, size_t count, const Char* format, va_list args) {
  if (buffer == nullptr || sizeOfBuffer == 0) return invalid(EINVAL);
  buffer[0] = Char(0);
  if (format == nullptr) return invalid(EINVAL);
  const std::basic_string<Char> text = formatted(format, args);
  if (count == _TRUNCATE) {
    const size_t kept = std::min(text.size(), sizeOfBuffer - 1);
    copyTerminated(buffer, text, kept);
    return kept == text.size() ? asResult(kept) : -1;
  }
  const size_t kept = std::min(text.size(), count);
  if (kept >= sizeOfBuffer) return invalid(ERANGE);
  copyTerminated(buffer, text, kept);
  return kept == text.size() ? asResult(kept) : -1;
}

template <typename Char>
int printLength(const Char* format, va_list args) {
  if (format == nullptr) return invalid(EINVAL);
  return asResult(formatted(format, args).size());
}

}  // namespace

// Each variadic form forwards to its va_list form.
#define DUVRAK_FORWARD_VARIADIC(call, last) \
  va_list args;                             \
  va_start(args, last);                     \
  const int result = call;                  \
  va_end(args);                             \
  return result

extern "C" {

int swprintf_s(wchar_t* buffer, size_t sizeOfBuffer, const wchar_t* format, ...) {
  DUVRAK_FORWARD_VARIADIC(printSecure(buffer, sizeOfBuffer, format, args), format);
}
int vswprintf_s(wchar_t* buffer, size_t sizeOfBuffer, const wchar_t* format, va_list args) {
  return printSecure(buffer, sizeOfBuffer, format, args);
}
int _snwprintf(wchar_t* buffer, size_t count, const wchar_t* format, ...) {
  DUVRAK_FORWARD_VARIADIC(printCounted(buffer, count, format, args), format);
}
int _vsnwprintf(wchar_t* buffer, size_t count, const wchar_t* format, va_list args) {
  return printCounted(buffer, count, format, args);
}
int _snwprintf_s(wchar_t* buffer, size_t sizeOfBuffer, size_t count, const wchar_t* format, ...) {
  DUVRAK_FORWARD_VARIADIC(printCountedSecure(buffer, sizeOfBuffer, count, format, args), format);
}
int _vsnwprintf_s(wchar_t* buffer, size_t sizeOfBuffer, size_t count, const wchar_t* format, va_list args) {
  return printCountedSecure(buffer, sizeOfBuffer, count, format, args);
}
int _scwprintf(const wchar_t* format, ...) { DUVRAK_FORWARD_VARIADIC(printLength(format, args), format); }
int _vscwprintf(const wchar_t* format, va_list args) { return printLength(format, args); }

int sprintf_s(char* buffer, size_t sizeOfBuffer, const char* format, ...) {
  DUVRAK_FORWARD_VARIADIC(printSecure(buffer, sizeOfBuffer, format, args), format);
}
int vsprintf_s(char* buffer, size_t sizeOfBuffer, const char* format, va_list args) {
  return printSecure(buffer, sizeOfBuffer, format, args);
}
int _snprintf(char* buffer, size_t count, const char* format, ...) {
  DUVRAK_FORWARD_VARIADIC(printCounted(buffer, count, format, args), format);
}
int _vsnprintf(char* buffer, size_t count, const char* format, va_list args) {
  return printCounted(buffer, count, format, args);
}
int _snprintf_s(char* buffer, size_t sizeOfBuffer, size_t count, const char* format, ...) {
  DUVRAK_FORWARD_VARIADIC(printCountedSecure(buffer, sizeOfBuffer, count, format, args), format);
}
int _vsnprintf_s(char* buffer, size_t sizeOfBuffer, size_t count, const char* format, va_list args) {
  return printCountedSecure(buffer, sizeOfBuffer, count, format, args);
}
int _scprintf(const char* format, ...) { DUVRAK_FORWARD_VARIADIC(printLength(format, args), format); }
int _vscprintf(const char* format, va_list args) { return printLength(format, args); }

}  // extern "C"
