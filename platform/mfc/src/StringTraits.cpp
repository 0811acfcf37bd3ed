/*
 * Implements the per-character-type operations. Wide text uses the C runtime's wide functions
 * directly; narrow text goes through the ANSI code page and converts to wide and back where a wide
 * operation is needed. Narrow case mapping uses two 256-entry byte tables, each built once from
 * the wide case functions. Resource strings are always read as wide and converted for the narrow
 * traits.
 */
#include "StringTraits.h"

#include <array>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "duvrak/CodePage.h"
#include "duvrak/WinFormat.h"

namespace duvrak::mfc {
namespace {

// Case mapping of the 256 ANSI bytes, through the wide runtime's mapping; a byte whose other
// case is not in the code page keeps its own.
using ByteMap = std::array<char, 256>;

ByteMap makeByteMap(wchar_t* (*mapWide)(wchar_t*)) {
  ByteMap map{};
  for (int byte = 0; byte < 256; ++byte) {
    const char original = static_cast<char>(byte);
    std::wstring wide = fromAnsi(std::string_view(&original, 1));
    mapWide(wide.data());
    bool lossy = false;
    const std::string mapped = toAnsi(wide, &lossy);
    // A byte keeps its own value when the round trip loses it or yields anything but one byte, so
    // the table never changes a string's length.
    map[byte] = (lossy || mapped.size() != 1) ? original : mapped[0];
  }
  return map;
}

// The string resource read in place (LoadStringW with no buffer gives the text and its length).
bool loadResourceString(HINSTANCE instance, UINT id, std::wstring& text) {
  const wchar_t* resource = nullptr;
  // The resource text is not NUL-terminated, so only the returned length is copied; an empty or
  // missing string counts as failure.
  const int length = LoadStringW(instance, id, reinterpret_cast<LPWSTR>(&resource), 0);
  if (length <= 0 || resource == nullptr) return false;
  text.assign(resource, static_cast<size_t>(length));
  return true;
}

void mapBytes(std::string& text, const ByteMap& map) {
  // The unsigned cast keeps bytes 128 to 255 from indexing below the table when char is signed.
  for (char& ch : text) ch = map[static_cast<unsigned char>(ch)];
}

}  // namespace

std::wstring StringTraits<wchar_t>::fromOther(std::string_view text) { return fromAnsi(text); }

wchar_t StringTraits<wchar_t>::fromOther(char ch) {
  const std::wstring wide = fromAnsi(std::string_view(&ch, 1));
  // A byte that yields no wide character becomes '?'; when the result is longer, only its first
  // character is kept.
  return wide.empty() ? L'?' : wide[0];
}

bool StringTraits<wchar_t>::isSpace(wchar_t ch) { return iswspace(static_cast<wint_t>(ch)) != 0; }

// Both functions map in place up to the first NUL, so characters after an embedded NUL keep their
// case.
void StringTraits<wchar_t>::makeUpper(std::wstring& text) { _wcsupr(text.data()); }
void StringTraits<wchar_t>::makeLower(std::wstring& text) { _wcslwr(text.data()); }

int StringTraits<wchar_t>::compare(const wchar_t* a, const wchar_t* b) { return wcscmp(a, b); }
int StringTraits<wchar_t>::compareNoCase(const wchar_t* a, const wchar_t* b) { return _wcsicmp(a, b); }
int StringTraits<wchar_t>::collate(const wchar_t* a, const wchar_t* b) { return wcscoll(a, b); }

std::wstring StringTraits<wchar_t>::format(const wchar_t* format, va_list args) { return formatWide(format, args); }

DWORD StringTraits<wchar_t>::formatMessage(const wchar_t* format, wchar_t** allocated, va_list* args) {
  // The format string is the message text itself, and FormatMessage allocates the result with
  // LocalAlloc, which is why the caller frees it with LocalFree.
  return FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, format, 0, 0,
                        reinterpret_cast<LPWSTR>(allocated), 0, args);
}

bool StringTraits<wchar_t>::loadString(HINSTANCE instance, UINT id, std::wstring& text) {
  return loadResourceString(instance, id, text);
}

std::string StringTraits<char>::fromOther(std::wstring_view text) { return toAnsi(text); }

char StringTraits<char>::fromOther(wchar_t ch) {
  const std::string narrow = toAnsi(std::wstring_view(&ch, 1));
  // A character the code page cannot give becomes '?'; only the first byte of a longer result is
  // kept.
  return narrow.empty() ? '?' : narrow[0];
}

// The runtime's "C" locale: the ASCII controls 9 to 13 and the blank.
bool StringTraits<char>::isSpace(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

void StringTraits<char>::makeUpper(std::string& text) {
  // The table is built on the first call and shared by every later call.
  static const ByteMap upper = makeByteMap(&_wcsupr);
  mapBytes(text, upper);
}

void StringTraits<char>::makeLower(std::string& text) {
  static const ByteMap lower = makeByteMap(&_wcslwr);
  mapBytes(text, lower);
}

int StringTraits<char>::compare(const char* a, const char* b) { return strcmp(a, b); }
int StringTraits<char>::compareNoCase(const char* a, const char* b) { return _stricmp(a, b); }
int StringTraits<char>::collate(const char* a, const char* b) { return strcoll(a, b); }

std::string StringTraits<char>::format(const char* format, va_list args) { return formatNarrow(format, args); }

DWORD StringTraits<char>::formatMessage(const char* format, char** allocated, va_list* args) {
  return FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, format, 0, 0,
                        reinterpret_cast<LPSTR>(allocated), 0, args);
}

bool StringTraits<char>::loadString(HINSTANCE instance, UINT id, std::string& text) {
  std::wstring wide;
  if (!loadResourceString(instance, id, wide)) return false;
  text = toAnsi(wide);
  return true;
}

}  // namespace duvrak::mfc
