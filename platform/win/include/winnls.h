// National language support: code pages and the conversions between them, and the user's
// locale (Italian, 0x0410).
// The ANSI and OEM code pages are both Windows-1252 here; CP_UTF8 is UTF-8. Wide text is one
// wchar_t per character, so every wide count is a count of characters.
#pragma once

#include "windef.h"
#include "winerror.h"
#include "wintext.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_SYMBOL 42
#define CP_UTF7 65000
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008

#define WC_COMPOSITECHECK 0x00000200
#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_NO_BEST_FIT_CHARS 0x00000400

#define LOCALE_NEUTRAL 0x0000
#define LOCALE_INVARIANT 0x007F
#define LOCALE_NOUSEROVERRIDE 0x80000000
#define LOCALE_USE_CP_ACP 0x40000000
#define LOCALE_RETURN_NUMBER 0x20000000

#define LOCALE_ILANGUAGE 0x00000001
#define LOCALE_SLANGUAGE 0x00000002
#define LOCALE_SENGLANGUAGE 0x00001001
#define LOCALE_SENGLISHLANGUAGENAME 0x00001001
#define LOCALE_SNATIVELANGNAME 0x00000004
#define LOCALE_SCOUNTRY 0x00000006
#define LOCALE_SENGCOUNTRY 0x00001002
#define LOCALE_SLIST 0x0000000C
#define LOCALE_IMEASURE 0x0000000D
#define LOCALE_SDECIMAL 0x0000000E
#define LOCALE_STHOUSAND 0x0000000F
#define LOCALE_SGROUPING 0x00000010
#define LOCALE_IDIGITS 0x00000011
#define LOCALE_ILZERO 0x00000012
#define LOCALE_INEGNUMBER 0x00001010
#define LOCALE_SCURRENCY 0x00000014
#define LOCALE_SMONDECIMALSEP 0x00000016
#define LOCALE_SMONTHOUSANDSEP 0x00000017
#define LOCALE_SDATE 0x0000001D
#define LOCALE_STIME 0x0000001E
#define LOCALE_SSHORTDATE 0x0000001F
#define LOCALE_SLONGDATE 0x00000020
#define LOCALE_STIMEFORMAT 0x00001003
#define LOCALE_IDEFAULTCODEPAGE 0x0000000B
#define LOCALE_IDEFAULTANSICODEPAGE 0x00001004
#define LOCALE_SISO639LANGNAME 0x00000059
#define LOCALE_SISO3166CTRYNAME 0x0000005A
#define LOCALE_SNAME 0x0000005C

extern "C" {

UINT GetACP();
BOOL IsValidCodePage(UINT codePage);

// Converts between a code page (CP_ACP, CP_THREAD_ACP, CP_OEMCP, 1252, CP_UTF8) and wide text.
// A length of -1 reads up to and including the terminating NUL; an output size of 0 returns
// the size needed. Fails (returns 0) with ERROR_INSUFFICIENT_BUFFER when the output is too
// small, ERROR_INVALID_PARAMETER for bad arguments or an unknown code page, ERROR_INVALID_FLAGS
// for flags the code page does not take, ERROR_NO_UNICODE_TRANSLATION for invalid input when
// MB_ERR_INVALID_CHARS / WC_ERR_INVALID_CHARS is given (UTF-8 only).
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCCH multiByteStr, int cbMultiByte, LPWSTR wideCharStr,
                        int cchWideChar);
// A character Windows-1252 cannot hold becomes the default character (lpDefaultChar's first
// byte, else '?') and sets *lpUsedDefaultChar; both must be null for CP_UTF8.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWCH wideCharStr, int cchWideChar, LPSTR multiByteStr,
                        int cbMultiByte, LPCCH lpDefaultChar, LPBOOL lpUsedDefaultChar);

LCID GetUserDefaultLCID();
LCID GetSystemDefaultLCID();
LCID GetThreadLocale();
LANGID GetUserDefaultLangID();
LANGID GetSystemDefaultLangID();
LANGID GetUserDefaultUILanguage();

// A locale's text for `type` (LOCALE_SDECIMAL, LOCALE_STHOUSAND, ...). Returns the characters
// written including the NUL, or with cchData 0 the size needed. Fails with
// ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_PARAMETER (unknown locale, bad buffer) or
// ERROR_INVALID_FLAGS (unknown type).
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR lcData, int cchData);
int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR lcData, int cchData);

}  // extern "C"

#define GetLocaleInfo GetLocaleInfoW
