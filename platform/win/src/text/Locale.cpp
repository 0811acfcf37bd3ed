// The user's locale: Italian (Italy), 0x0410, for the user, the system and every thread.
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <string_view>

#include "duvrak/CodePage.h"

namespace {

constexpr LANGID kItalian = MAKELANGID(LANG_ITALIAN, SUBLANG_DEFAULT);  // 0x0410

struct LocaleValue {
  LCTYPE type;
  const wchar_t* text;
};

// Searched linearly by lookUp, which returns the first entry with the type; each type appears once
// here, and a type missing from the table ends as ERROR_INVALID_FLAGS.
constexpr LocaleValue kItalianValues[] = {
    {LOCALE_ILANGUAGE, L"0410"},
    {LOCALE_SLANGUAGE, L"Italiano (Italia)"},
    {LOCALE_SENGLANGUAGE, L"Italian"},
    {LOCALE_SNATIVELANGNAME, L"italiano"},
    {LOCALE_SCOUNTRY, L"Italia"},
    {LOCALE_SENGCOUNTRY, L"Italy"},
    {LOCALE_SNAME, L"it-IT"},
    {LOCALE_SISO639LANGNAME, L"it"},
    {LOCALE_SISO3166CTRYNAME, L"IT"},
    {LOCALE_IDEFAULTANSICODEPAGE, L"1252"},
    {LOCALE_IDEFAULTCODEPAGE, L"850"},
    {LOCALE_SLIST, L";"},
    {LOCALE_IMEASURE, L"0"},
    {LOCALE_SDECIMAL, L","},
    {LOCALE_STHOUSAND, L"."},
    {LOCALE_SGROUPING, L"3;0"},
    {LOCALE_IDIGITS, L"2"},
    {LOCALE_ILZERO, L"1"},
    {LOCALE_INEGNUMBER, L"1"},
    {LOCALE_SCURRENCY, L"\u20AC"},
    {LOCALE_SMONDECIMALSEP, L","},
    {LOCALE_SMONTHOUSANDSEP, L"."},
    {LOCALE_SDATE, L"/"},
    {LOCALE_STIME, L":"},
    {LOCALE_SSHORTDATE, L"dd/MM/yyyy"},
    {LOCALE_SLONGDATE, L"dddd d MMMM yyyy"},
    {LOCALE_STIMEFORMAT, L"HH:mm:ss"},
};

// The same types with the invariant locale's values, served only for LOCALE_INVARIANT.
constexpr LocaleValue kInvariantValues[] = {
    {LOCALE_ILANGUAGE, L"007f"},
    {LOCALE_SLANGUAGE, L"Invariant Language (Invariant Country)"},
    {LOCALE_SENGLANGUAGE, L"Invariant Language"},
    {LOCALE_SNATIVELANGNAME, L"Invariant Language"},
    {LOCALE_SCOUNTRY, L"Invariant Country"},
    {LOCALE_SENGCOUNTRY, L"Invariant Country"},
    {LOCALE_SNAME, L""},
    {LOCALE_SISO639LANGNAME, L"iv"},
    {LOCALE_SISO3166CTRYNAME, L"IV"},
    {LOCALE_IDEFAULTANSICODEPAGE, L"1252"},
    {LOCALE_IDEFAULTCODEPAGE, L"437"},
    {LOCALE_SLIST, L","},
    {LOCALE_IMEASURE, L"0"},
    {LOCALE_SDECIMAL, L"."},
    {LOCALE_STHOUSAND, L","},
    {LOCALE_SGROUPING, L"3;0"},
    {LOCALE_IDIGITS, L"2"},
    {LOCALE_ILZERO, L"1"},
    {LOCALE_INEGNUMBER, L"1"},
    {LOCALE_SCURRENCY, L"\u00A4"},
    {LOCALE_SMONDECIMALSEP, L"."},
    {LOCALE_SMONTHOUSANDSEP, L","},
    {LOCALE_SDATE, L"/"},
    {LOCALE_STIME, L":"},
    {LOCALE_SSHORTDATE, L"MM/dd/yyyy"},
    {LOCALE_SLONGDATE, L"dddd, dd MMMM yyyy"},
    {LOCALE_STIMEFORMAT, L"HH:mm:ss"},
};

template <size_t N>
const wchar_t* lookUp(const LocaleValue (&table)[N], LCTYPE type) {
  for (const LocaleValue& value : table) {
    if (value.type == type) return value.text;
  }
  return nullptr;
}

bool isItalian(LCID locale) {
  // The default and neutral pseudo-locales all resolve to the Italian table, as does the Italian
  // identifier itself.
  return locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT || locale == LOCALE_NEUTRAL ||
         locale == kItalian;
}

// The locale's text, or null after setting the Win32 error.
const wchar_t* localeText(LCID locale, LCTYPE type) {
  // The two modifier flags are cleared so that a flagged type finds its plain entry; any other
  // extra bit leaves a type that matches nothing.
  const LCTYPE plainType = type & ~static_cast<LCTYPE>(LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP);
  const wchar_t* text = nullptr;
  if (isItalian(locale)) {
    text = lookUp(kItalianValues, plainType);
  } else if (locale == LOCALE_INVARIANT) {
    text = lookUp(kInvariantValues, plainType);
  } else {
    // Any other locale identifier is rejected outright, before the type is looked at.
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (text == nullptr) SetLastError(ERROR_INVALID_FLAGS);
  return text;
}

// Copies text and its NUL the Windows way (size 0 asks for the size needed).
template <typename Char>
int deliver(std::basic_string_view<Char> text, Char* out, int outSize) {
  // The count includes the NUL: "it-IT" needs 6, so an outSize of 5 fails with
  // ERROR_INSUFFICIENT_BUFFER and writes nothing.
  const int needed = static_cast<int>(text.size()) + 1;
  // Size 0 returns the count without touching `out`, which may then be null.
  if (outSize == 0) return needed;
  if (needed > outSize) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = Char{};
  return needed;
}

// A null buffer is allowed only with size 0, the size query; a negative size is always rejected.
bool isBadBuffer(const void* data, int size) { return size < 0 || (size > 0 && data == nullptr); }

}  // namespace

// Every locale query answers with the Italian identifier, whatever thread or setting asks.
extern "C" LCID GetUserDefaultLCID() { return kItalian; }
extern "C" LCID GetSystemDefaultLCID() { return kItalian; }
extern "C" LCID GetThreadLocale() { return kItalian; }
extern "C" LANGID GetUserDefaultLangID() { return kItalian; }
extern "C" LANGID GetSystemDefaultLangID() { return kItalian; }
extern "C" LANGID GetUserDefaultUILanguage() { return kItalian; }

extern "C" int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR lcData, int cchData) {
  // The buffer check comes first, so an invalid buffer reports ERROR_INVALID_PARAMETER even for an
  // unknown locale or type.
  if (isBadBuffer(lcData, cchData)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const wchar_t* text = localeText(locale, type);
  if (text == nullptr) return 0;
  return deliver(std::wstring_view(text), lcData, cchData);
}

extern "C" int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR lcData, int cchData) {
  if (isBadBuffer(lcData, cchData)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const wchar_t* text = localeText(locale, type);
  if (text == nullptr) return 0;
  // The ANSI form encodes to Windows-1252 before copying, so its counts are in bytes of that
  // encoding and a character the code page lacks arrives as '?'.
  const std::string ansi = duvrak::toAnsi(text);
  return deliver(std::string_view(ansi), lcData, cchData);
}
