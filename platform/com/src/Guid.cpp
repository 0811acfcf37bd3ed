// GUID text: "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}".
#include <cwchar>

#include "objbase.h"

namespace {

int hexValue(OLECHAR c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// Reads `digits` hex digits at text[position], moving past them.
bool readHex(LPCOLESTR text, size_t& position, int digits, unsigned long long& value) {
  value = 0;
  for (int i = 0; i < digits; ++i) {
    const int digit = hexValue(text[position]);
    if (digit < 0) return false;
    // Digits accumulate most significant first: "1A" gives 0x1, then 0x1A.
    value = value << 4 | static_cast<unsigned>(digit);
    ++position;
  }
  return true;
}

bool parseGuid(LPCOLESTR text, GUID& guid) {
  // CHARS_IN_GUID counts the terminator, so the text must be exactly one character shorter, with a
  // brace at each end.
  if (!text || std::wcslen(text) != CHARS_IN_GUID - 1 || text[0] != L'{' || text[37] != L'}') return false;
  size_t position = 1;
  unsigned long long value;
  // This advances past the character even when it is not a dash; the caller then fails anyway.
  auto dash = [&] { return text[position++] == L'-'; };
  if (!readHex(text, position, 8, value) || !dash()) return false;
  guid.Data1 = static_cast<DWORD>(value);
  if (!readHex(text, position, 4, value) || !dash()) return false;
  guid.Data2 = static_cast<WORD>(value);
  if (!readHex(text, position, 4, value) || !dash()) return false;
  guid.Data3 = static_cast<WORD>(value);
  for (int i = 0; i < 8; ++i) {
    // A dash is expected only after the first two Data4 bytes, giving the 4-then-12 digit grouping
    // of the last part.
    if (i == 2 && !dash()) return false;
    if (!readHex(text, position, 2, value)) return false;
    guid.Data4[i] = static_cast<BYTE>(value);
  }
  return true;
}

}  // namespace

extern "C" {

HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid) {
  if (!pclsid) return E_INVALIDARG;
  GUID guid{};
  // On failure, *pclsid is left unchanged.
  if (!parseGuid(lpsz, guid)) return CO_E_CLASSSTRING;
  *pclsid = guid;
  return S_OK;
}

HRESULT IIDFromString(LPCOLESTR lpsz, LPIID lpiid) { return CLSIDFromString(lpsz, lpiid); }

int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax) {
  // The buffer needs room for the whole text plus its terminator. The result counts the
  // terminator, or is 0 when the buffer is too small; digits are written in uppercase.
  if (!lpsz || cchMax < CHARS_IN_GUID) return 0;
  std::swprintf(lpsz, static_cast<size_t>(cchMax), L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(rguid.Data1), rguid.Data2, rguid.Data3, rguid.Data4[0], rguid.Data4[1],
                rguid.Data4[2], rguid.Data4[3], rguid.Data4[4], rguid.Data4[5], rguid.Data4[6], rguid.Data4[7]);
  return CHARS_IN_GUID;
}

}  // extern "C"
