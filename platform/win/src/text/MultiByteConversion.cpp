// MultiByteToWideChar / WideCharToMultiByte over the code pages the platform knows.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>

#include "duvrak/CodePage.h"
#include "duvrak/Utf.h"
#include "text/Windows1252.h"

namespace {

// The only ANSI code page these functions know; GetACP reports it and every ANSI pseudo code page
// maps to it.
constexpr UINT kAnsiCodePage = 1252;

enum class Encoding { Windows1252, Utf8 };

// Maps a code page to one of the two converters; the ANSI pseudo code pages and 1252 share one,
// and any other code page yields nothing so both conversions fail with ERROR_INVALID_PARAMETER.
std::optional<Encoding> encodingOf(UINT codePage) {
  switch (codePage) {
    case CP_ACP:
    case CP_OEMCP:
    case CP_THREAD_ACP:
    case kAnsiCodePage: return Encoding::Windows1252;
    case CP_UTF8: return Encoding::Utf8;
    default: return std::nullopt;
  }
}

// Returns 0 so that callers can `return fail(...)` and give the Windows result for failure in the
// same step.
int fail(DWORD error) {
  SetLastError(error);
  return 0;
}

// Rejects values above 0x10FFFF and the surrogate range D800-DFFF; each unit is tested on its own,
// so any surrogate unit fails the check.
bool isUnicodeScalar(wchar_t c) {
  const auto value = static_cast<char32_t>(c);
  return value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
}

// Hands a converted text to the caller the Windows way: size 0 asks for the size needed, a
// buffer too small fails with ERROR_INSUFFICIENT_BUFFER.
template <typename Char>
int deliver(const std::basic_string<Char>& converted, Char* out, int outSize) {
  // A result longer than INT_MAX cannot be counted in the int return value, so it fails instead of
  // being truncated.
  if (converted.size() > static_cast<size_t>(INT_MAX)) return fail(ERROR_INVALID_PARAMETER);
  const int needed = static_cast<int>(converted.size());
  if (outSize == 0) return needed;
  // Example: a 5-unit result with outSize 0 returns 5 and writes nothing; with outSize 3 it
  // returns 0 with ERROR_INSUFFICIENT_BUFFER; with outSize 8 it copies 5 units and returns 5.
  if (needed > outSize) return fail(ERROR_INSUFFICIENT_BUFFER);
  std::copy(converted.begin(), converted.end(), out);
  return needed;
}

// Counts the buffers as overlapping only when both start at the same non-null address.
bool overlaps(const void* a, const void* b) { return a != nullptr && a == b; }

}  // namespace

extern "C" UINT GetACP() { return kAnsiCodePage; }

// The pseudo code pages are reported as not valid here, even though both conversions accept them.
extern "C" BOOL IsValidCodePage(UINT codePage) {
  return codePage != CP_ACP && codePage != CP_OEMCP && codePage != CP_THREAD_ACP && encodingOf(codePage).has_value();
}

extern "C" int MultiByteToWideChar(UINT codePage, DWORD flags, LPCCH multiByteStr, int cbMultiByte, LPWSTR wideCharStr,
                                   int cchWideChar) {
  // A length of 0 and any length below -1 are refused. An output size of 0 is a size query, and
  // only then may the output buffer be null.
  if (multiByteStr == nullptr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
      (cchWideChar > 0 && wideCharStr == nullptr) || overlaps(multiByteStr, wideCharStr)) {
    return fail(ERROR_INVALID_PARAMETER);
  }
  const auto encoding = encodingOf(codePage);
  if (!encoding) return fail(ERROR_INVALID_PARAMETER);

  // With -1 the terminating NUL is counted as input; "abc" gives a length of 4.
  const size_t length = cbMultiByte == -1 ? std::strlen(multiByteStr) + 1 : static_cast<size_t>(cbMultiByte);
  const std::string_view input(multiByteStr, length);
  if (*encoding == Encoding::Utf8) {
    // UTF-8 accepts MB_ERR_INVALID_CHARS alone; without it the input reaches fromUtf8 unchecked.
    if ((flags & ~DWORD{MB_ERR_INVALID_CHARS}) != 0) return fail(ERROR_INVALID_FLAGS);
    if ((flags & MB_ERR_INVALID_CHARS) && !duvrak::isValidUtf8(input)) {
      return fail(ERROR_NO_UNICODE_TRANSLATION);
    }
    return deliver(duvrak::fromUtf8(input), wideCharStr, cchWideChar);
  }
  constexpr DWORD kAnsiFlags = MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS;
  // The four ANSI flags are only checked, with PRECOMPOSED and COMPOSITE refused together; none of
  // them is passed to fromAnsi.
  if ((flags & ~kAnsiFlags) != 0 || ((flags & MB_PRECOMPOSED) && (flags & MB_COMPOSITE))) {
    return fail(ERROR_INVALID_FLAGS);
  }
  // Every byte of Windows-1252 is a character, so there is nothing invalid to report.
  return deliver(duvrak::fromAnsi(input), wideCharStr, cchWideChar);
}

extern "C" int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWCH wideCharStr, int cchWideChar, LPSTR multiByteStr,
                                   int cbMultiByte, LPCCH lpDefaultChar, LPBOOL lpUsedDefaultChar) {
  if (wideCharStr == nullptr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
      (cbMultiByte > 0 && multiByteStr == nullptr) || overlaps(wideCharStr, multiByteStr)) {
    return fail(ERROR_INVALID_PARAMETER);
  }
  const auto encoding = encodingOf(codePage);
  if (!encoding) return fail(ERROR_INVALID_PARAMETER);

  const size_t length = cchWideChar == -1 ? std::wcslen(wideCharStr) + 1 : static_cast<size_t>(cchWideChar);
  const std::wstring_view input(wideCharStr, length);
  if (*encoding == Encoding::Utf8) {
    // UTF-8 holds every character: a default character makes no sense there.
    if (lpDefaultChar != nullptr || lpUsedDefaultChar != nullptr) return fail(ERROR_INVALID_PARAMETER);
    if ((flags & ~DWORD{WC_ERR_INVALID_CHARS}) != 0) return fail(ERROR_INVALID_FLAGS);
    if (flags & WC_ERR_INVALID_CHARS) {
      for (wchar_t c : input) {
        if (!isUnicodeScalar(c)) return fail(ERROR_NO_UNICODE_TRANSLATION);
      }
    }
    return deliver(duvrak::toUtf8(input), multiByteStr, cbMultiByte);
  }
  // These flags are accepted but never passed on: encodeWindows1252 gets only the default
  // character.
  constexpr DWORD kAnsiFlags = WC_COMPOSITECHECK | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR | WC_NO_BEST_FIT_CHARS;
  if ((flags & ~kAnsiFlags) != 0) return fail(ERROR_INVALID_FLAGS);
  // No best-fit mapping: a character outside the code page always takes the default character.
  bool replaced = false;
  // Only the first character of lpDefaultChar is used; without one, '?' replaces what the code
  // page cannot hold.
  const char defaultChar = lpDefaultChar != nullptr ? *lpDefaultChar : '?';
  const std::string converted = duvrak::text::encodeWindows1252(input, defaultChar, &replaced);
  // This flag is written before delivery, so it is set even when delivery then fails on a small
  // buffer.
  if (lpUsedDefaultChar != nullptr) *lpUsedDefaultChar = replaced ? TRUE : FALSE;
  return deliver(converted, multiByteStr, cbMultiByte);
}
