// The Microsoft C runtime functions the family calls, with the Microsoft semantics: the "secure"
// (_s) copies and printf forms, the counted _snwprintf forms, number <-> text conversions and the
// case-insensitive comparisons. Every printf form follows the Windows rules of duvrak/WinFormat.h
// (%s wide in wide formats, %S narrow, %ld 32-bit, %I64d 64-bit, ...).
//
// Errors follow the runtime's documented results with its invalid-parameter handler returning
// (never aborting): a secure function that fails sets errno, empties the destination when it
// has one and returns EINVAL / ERANGE (or -1 for the printf forms).
// Functions that glibc already provides under the same name with the same meaning (wcslen,
// wcscmp, wcstol, ...) are glibc's; none of these names is declared by glibc.
#pragma once

#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdlib>
#include <cwchar>

#include "windef.h"

#ifndef __int64
#define __int64 long long
#endif

typedef int errno_t;

#ifndef _TRUNCATE
#define _TRUNCATE (static_cast<size_t>(-1))
#endif
#ifndef STRUNCATE
#define STRUNCATE 80
#endif
#ifndef _NLSCMPERROR
#define _NLSCMPERROR 2147483647
#endif

extern "C" {

// printf forms, wide
int swprintf_s(wchar_t* buffer, size_t sizeOfBuffer, const wchar_t* format, ...);
int vswprintf_s(wchar_t* buffer, size_t sizeOfBuffer, const wchar_t* format, va_list args);
int _snwprintf(wchar_t* buffer, size_t count, const wchar_t* format, ...);
int _vsnwprintf(wchar_t* buffer, size_t count, const wchar_t* format, va_list args);
int _snwprintf_s(wchar_t* buffer, size_t sizeOfBuffer, size_t count, const wchar_t* format, ...);
int _vsnwprintf_s(wchar_t* buffer, size_t sizeOfBuffer, size_t count, const wchar_t* format, va_list args);
int _scwprintf(const wchar_t* format, ...);
int _vscwprintf(const wchar_t* format, va_list args);

// printf forms, narrow (ANSI code page)
int sprintf_s(char* buffer, size_t sizeOfBuffer, const char* format, ...);
int vsprintf_s(char* buffer, size_t sizeOfBuffer, const char* format, va_list args);
int _snprintf(char* buffer, size_t count, const char* format, ...);
int _vsnprintf(char* buffer, size_t count, const char* format, va_list args);
int _snprintf_s(char* buffer, size_t sizeOfBuffer, size_t count, const char* format, ...);
int _vsnprintf_s(char* buffer, size_t sizeOfBuffer, size_t count, const char* format, va_list args);
int _scprintf(const char* format, ...);
int _vscprintf(const char* format, va_list args);

// Text to numbers (the "C" locale: '.' is the decimal point). Out-of-range integers saturate
// and set errno to ERANGE; a null text gives 0 and errno EINVAL.
double _wtof(const wchar_t* text);
int _wtoi(const wchar_t* text);
LONG _wtol(const wchar_t* text);
long long _wtoi64(const wchar_t* text);
long long _wcstoi64(const wchar_t* text, wchar_t** end, int base);

// Numbers to text, radix 2..36, lower-case digits; a negative value is signed only in radix 10.
wchar_t* _itow(int value, wchar_t* buffer, int radix);
wchar_t* _ltow(LONG value, wchar_t* buffer, int radix);
wchar_t* _ultow(ULONG value, wchar_t* buffer, int radix);
wchar_t* _i64tow(long long value, wchar_t* buffer, int radix);
wchar_t* _ui64tow(unsigned long long value, wchar_t* buffer, int radix);
errno_t _itow_s(int value, wchar_t* buffer, size_t sizeInCharacters, int radix);
errno_t _i64tow_s(long long value, wchar_t* buffer, size_t sizeInCharacters, int radix);

// Strings
wchar_t* _wcsdup(const wchar_t* text);  // free() the copy
wchar_t* _wcsrev(wchar_t* text);
// Case-insensitive comparisons: wide text folds over the whole of Unicode, narrow text over
// the ANSI code page. A null argument gives _NLSCMPERROR and errno EINVAL.
int _wcsicmp(const wchar_t* a, const wchar_t* b);
int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t count);
int _stricmp(const char* a, const char* b);
int _strnicmp(const char* a, const char* b, size_t count);
wchar_t* _wcslwr(wchar_t* text);
wchar_t* _wcsupr(wchar_t* text);
errno_t _wcslwr_s(wchar_t* text, size_t sizeInCharacters);
errno_t _wcsupr_s(wchar_t* text, size_t sizeInCharacters);

// Secure copies: EINVAL for a null destination or size 0 (or a null source, emptying the
// destination), ERANGE when the result does not fit (the destination is emptied); with
// count == _TRUNCATE the ...ncpy_s forms copy what fits and return STRUNCATE.
errno_t wcscpy_s(wchar_t* dest, size_t sizeInCharacters, const wchar_t* source);
errno_t wcsncpy_s(wchar_t* dest, size_t sizeInCharacters, const wchar_t* source, size_t count);
errno_t wcscat_s(wchar_t* dest, size_t sizeInCharacters, const wchar_t* source);
errno_t strcpy_s(char* dest, size_t sizeInBytes, const char* source);
errno_t strncpy_s(char* dest, size_t sizeInBytes, const char* source, size_t count);
errno_t strcat_s(char* dest, size_t sizeInBytes, const char* source);

}  // extern "C"

// The runtime's C++ overloads that take the destination's size from an array.
extern "C++" {

template <size_t N>
int swprintf_s(wchar_t (&buffer)[N], const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = vswprintf_s(buffer, N, format, args);
  va_end(args);
  return result;
}
template <size_t N>
int vswprintf_s(wchar_t (&buffer)[N], const wchar_t* format, va_list args) {
  return vswprintf_s(buffer, N, format, args);
}
template <size_t N>
int _snwprintf_s(wchar_t (&buffer)[N], size_t count, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = _vsnwprintf_s(buffer, N, count, format, args);
  va_end(args);
  return result;
}
template <size_t N>
int sprintf_s(char (&buffer)[N], const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = vsprintf_s(buffer, N, format, args);
  va_end(args);
  return result;
}
template <size_t N>
int _snprintf_s(char (&buffer)[N], size_t count, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = _vsnprintf_s(buffer, N, count, format, args);
  va_end(args);
  return result;
}
template <size_t N>
errno_t wcscpy_s(wchar_t (&dest)[N], const wchar_t* source) {
  return wcscpy_s(dest, N, source);
}
template <size_t N>
errno_t wcsncpy_s(wchar_t (&dest)[N], const wchar_t* source, size_t count) {
  return wcsncpy_s(dest, N, source, count);
}
template <size_t N>
errno_t wcscat_s(wchar_t (&dest)[N], const wchar_t* source) {
  return wcscat_s(dest, N, source);
}
template <size_t N>
errno_t strcpy_s(char (&dest)[N], const char* source) {
  return strcpy_s(dest, N, source);
}
template <size_t N>
errno_t strncpy_s(char (&dest)[N], const char* source, size_t count) {
  return strncpy_s(dest, N, source, count);
}
template <size_t N>
errno_t strcat_s(char (&dest)[N], const char* source) {
  return strcat_s(dest, N, source);
}
template <size_t N>
errno_t _itow_s(int value, wchar_t (&buffer)[N], int radix) {
  return _itow_s(value, buffer, N, radix);
}
template <size_t N>
errno_t _wcslwr_s(wchar_t (&text)[N]) {
  return _wcslwr_s(text, N);
}
template <size_t N>
errno_t _wcsupr_s(wchar_t (&text)[N]) {
  return _wcsupr_s(text, N);
}

}  // extern "C++"
