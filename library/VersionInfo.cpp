/*
 * Reads named strings from a file's version resource. The whole block is sized and loaded, and the
 * first language and code page pair is taken from its translation table. Then
 * "\StringFileInfo\<language><code page>\<name>" is queried for each table entry, and each value
 * is copied and trimmed. Every failure goes to the caller's report function, with the system's
 * error text where a Windows call failed.
 */
#include "VersionInfo.h"

#include <winstring.h>

#include <cstdlib>
#include <cwctype>

namespace {

// One entry of "\VarFileInfo\Translation".
struct LANGANDCODEPAGE {
  WORD wLanguage;
  WORD wCodePage;
};

void trimTrailingBlanks(LPWSTR pszText) {
  // Trims only from the end, so a value made only of blanks becomes empty.
  int nLength = lstrlen(pszText);
  while (nLength > 0 && iswspace(static_cast<wint_t>(pszText[nLength - 1]))) pszText[--nLength] = L'\0';
}

}  // namespace

int subGetVersionStrings(LPCWSTR pszFile, LPSUBVERSIONSTRING pTable, SUBVERSIONREPORT pfnReport) {
  WCHAR szError[256] = L"";
  DWORD dwHandle = 0;
  const DWORD dwSize = GetFileVersionInfoSize(pszFile, &dwHandle);
  if (dwSize == 0) {
    pfnReport(L"*** GetFileVersionInfoSize() failed: %s\n", subGetSysErrorText(szError, _countof(szError)));
    return 0;
  }

  void* pBlock = malloc(dwSize);
  if (pBlock == NULL) {
    pfnReport(L"*** malloc() failed\n");
    return 0;
  }
  if (!GetFileVersionInfo(pszFile, dwHandle, dwSize, pBlock)) {
    pfnReport(L"*** GetFileVersionInfo() failed: %s\n", subGetSysErrorText(szError, _countof(szError)));
    free(pBlock);
    return 0;
  }

  LANGANDCODEPAGE* pTranslation = NULL;
  UINT cbTranslation = 0;
  // At least one whole translation entry must be present, because only entry 0 is used below.
  if (!VerQueryValue(pBlock, L"\\VarFileInfo\\Translation", reinterpret_cast<LPVOID*>(&pTranslation), &cbTranslation) ||
      cbTranslation < sizeof(LANGANDCODEPAGE)) {
    pfnReport(L"*** couldn't query \\VarFileInfo\\Translation\n");
    free(pBlock);
    return 0;
  }

  int nRead = 0;
  for (LPSUBVERSIONSTRING pEntry = pTable; pEntry->pszName != NULL; ++pEntry) {
    WCHAR szQuery[256] = L"";
    LPWSTR pszValue = NULL;
    UINT cchValue = 0;
    // A name too long for the query path cannot be asked for.
    const bool bQueried = swprintf_s(szQuery, _countof(szQuery), L"\\StringFileInfo\\%04x%04x\\%s",
                                     pTranslation[0].wLanguage, pTranslation[0].wCodePage, pEntry->pszName) > 0 &&
                          VerQueryValue(pBlock, szQuery, reinterpret_cast<LPVOID*>(&pszValue), &cchValue);
    if (!bQueried) {
      // When formatting failed, szQuery is still empty, so the entry's name is reported instead.
      pfnReport(L"*** couldn't query %s\n", szQuery[0] != L'\0' ? szQuery : pEntry->pszName);
      // Entries after the first missing value are left unread; nRead counts only those before it.
      break;
    }
    // lstrcpyn copies at most cchBuffer - 1 characters and always terminates the buffer.
    lstrcpyn(pEntry->pszBuffer, pszValue, pEntry->cchBuffer);
    trimTrailingBlanks(pEntry->pszBuffer);
    ++nRead;
  }

  free(pBlock);
  return nRead;
}

LPWSTR subGetSysErrorText(LPWSTR pszBuffer, int cchBuffer) {
  // FORMAT_MESSAGE_MAX_WIDTH_MASK drops the message's line breaks. GetLastError is read here, so
  // the caller must call this before anything else resets it.
  FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_MAX_WIDTH_MASK, NULL, GetLastError(),
                MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), pszBuffer, static_cast<DWORD>(cchBuffer), NULL);
  return pszBuffer;
}
