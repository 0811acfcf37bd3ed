// The runtime's string functions: duplicates, case mapping and comparison without case, and the
// secure copies.
#include <mscrt.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "text/BoundedLength.h"
#include "text/CaseFolding.h"

namespace {

using duvrak::text::boundedLength;

// The count of the plain copies: the whole source (_TRUNCATE, the largest count, means "what fits").
constexpr size_t kWholeSource = _TRUNCATE - 1;

// Sets errno and returns the same code, for the functions whose result is an errno_t.
errno_t fail(errno_t error) {
  errno = error;
  return error;
}

// Both folds give non-negative values, the ANSI one through the unsigned byte, so the difference
// taken in compareFolded orders bytes by their unsigned value.
int foldedWide(wchar_t c) { return static_cast<int>(duvrak::lowerChar(c)); }
int foldedAnsi(char c) { return duvrak::text::lowerAnsi(static_cast<unsigned char>(c)); }

// Compares at most `count` characters after folding both to lower case.
template <typename Char, typename Fold>
int compareFolded(const Char* a, const Char* b, size_t count, Fold fold) {
  if (a == nullptr || b == nullptr) {
    errno = EINVAL;
    return _NLSCMPERROR;
  }
  for (size_t i = 0; i < count; ++i) {
    const int left = fold(a[i]);
    const int right = fold(b[i]);
    // Stops at the first difference or at a shared NUL, so the SIZE_MAX count of the unbounded
    // forms never runs past the strings; a count of 0 compares equal.
    if (left != right || left == 0) return left - right;
  }
  return 0;
}

template <typename Map>
wchar_t* mapInPlace(wchar_t* text, Map map) {
  if (text == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  for (wchar_t* p = text; *p != L'\0'; ++p) *p = map(*p);
  return text;
}

// The secure form: the text must end within its buffer (else it is emptied, EINVAL).
template <typename Map>
errno_t mapInPlaceSecure(wchar_t* text, size_t size, Map map) {
  if (text == nullptr || size == 0) return fail(EINVAL);
  // A length equal to the size means there is no NUL anywhere within the buffer.
  if (boundedLength(text, size) == size) {
    text[0] = L'\0';
    return fail(EINVAL);
  }
  mapInPlace(text, map);
  return 0;
}

template <typename Char>
void copyTerminated(Char* dest, const Char* source, size_t count) {
  std::copy_n(source, count, dest);
  dest[count] = Char(0);
}

// wcscpy_s / strcpy_s and, with a `count`, wcsncpy_s / strncpy_s.
template <typename Char>
errno_t copySecure(Char* dest, size_t size, const Char* source, size_t count) {
  if (dest == nullptr || size == 0) return fail(EINVAL);
  if (source == nullptr) {
    dest[0] = Char(0);
    return fail(EINVAL);
  }
  // With _TRUNCATE the copy keeps what fits: size 4 and "abcdef" copy "abc" and return STRUNCATE,
  // without setting errno.
  if (count == _TRUNCATE) {
    const size_t length = boundedLength(source, size);
    if (length < size) {
      copyTerminated(dest, source, length);
      return 0;
    }
    copyTerminated(dest, source, size - 1);
    return STRUNCATE;
  }
  // Otherwise at most `count` characters are taken and they must fit with the NUL: size 4 takes
  // "abc" but fails "abcd" with ERANGE, emptying the destination.
  const size_t length = boundedLength(source, count);
  if (length >= size) {
    dest[0] = Char(0);
    return fail(ERANGE);
  }
  copyTerminated(dest, source, length);
  return 0;
}

template <typename Char>
errno_t appendSecure(Char* dest, size_t size, const Char* source) {
  if (dest == nullptr || size == 0) return fail(EINVAL);
  if (source == nullptr) {
    dest[0] = Char(0);
    return fail(EINVAL);
  }
  // The append starts at the existing NUL, which must lie within `size`.
  const size_t existing = boundedLength(dest, size);
  if (existing == size) {  // the destination is not a terminated string
    dest[0] = Char(0);
    return fail(EINVAL);
  }
  const size_t length = std::char_traits<Char>::length(source);
  // The room left includes the NUL: size 8 holding "abc" takes at most 4 more characters.
  if (length >= size - existing) {
    dest[0] = Char(0);
    return fail(ERANGE);
  }
  copyTerminated(dest + existing, source, length);
  return 0;
}

}  // namespace

extern "C" {

wchar_t* _wcsdup(const wchar_t* text) {
  if (text == nullptr) return nullptr;
  // The byte count includes the NUL, which memcpy copies along with the text.
  const size_t size = (std::wcslen(text) + 1) * sizeof(wchar_t);
  auto* copy = static_cast<wchar_t*>(std::malloc(size));  // released by the caller with free()
  if (copy == nullptr) {
    errno = ENOMEM;
    return nullptr;
  }
  std::memcpy(copy, text, size);
  return copy;
}

wchar_t* _wcsrev(wchar_t* text) {
  if (text == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  // Reverses only the characters before the NUL, leaving the NUL in place.
  std::reverse(text, text + std::wcslen(text));
  return text;
}

// Comparison folds to lower case, so ASCII characters lying between the upper- and lower-case
// letters, such as '_', sort before the letters.
int _wcsicmp(const wchar_t* a, const wchar_t* b) { return compareFolded(a, b, SIZE_MAX, foldedWide); }
int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t count) { return compareFolded(a, b, count, foldedWide); }
int _stricmp(const char* a, const char* b) { return compareFolded(a, b, SIZE_MAX, foldedAnsi); }
int _strnicmp(const char* a, const char* b, size_t count) { return compareFolded(a, b, count, foldedAnsi); }

// The unsecured forms map up to the NUL, relying on the text being terminated.
wchar_t* _wcslwr(wchar_t* text) { return mapInPlace(text, duvrak::lowerChar); }
wchar_t* _wcsupr(wchar_t* text) { return mapInPlace(text, duvrak::upperChar); }
errno_t _wcslwr_s(wchar_t* text, size_t size) { return mapInPlaceSecure(text, size, duvrak::lowerChar); }
errno_t _wcsupr_s(wchar_t* text, size_t size) { return mapInPlaceSecure(text, size, duvrak::upperChar); }

errno_t wcscpy_s(wchar_t* dest, size_t size, const wchar_t* source) {
  // kWholeSource is one below _TRUNCATE, so plain copies take the strict branch: a source too long
  // for the buffer is an error, not truncated.
  return copySecure(dest, size, source, kWholeSource);
}
errno_t wcsncpy_s(wchar_t* dest, size_t size, const wchar_t* source, size_t count) {
  // Any other null destination or zero size still fails with EINVAL in copySecure.
  if (count == 0 && dest == nullptr && size == 0) return 0;  // copying nothing nowhere is allowed
  return copySecure(dest, size, source, count);
}
errno_t wcscat_s(wchar_t* dest, size_t size, const wchar_t* source) { return appendSecure(dest, size, source); }

errno_t strcpy_s(char* dest, size_t size, const char* source) { return copySecure(dest, size, source, kWholeSource); }
errno_t strncpy_s(char* dest, size_t size, const char* source, size_t count) {
  if (count == 0 && dest == nullptr && size == 0) return 0;
  return copySecure(dest, size, source, count);
}
errno_t strcat_s(char* dest, size_t size, const char* source) { return appendSecure(dest, size, source); }

}  // extern "C"
