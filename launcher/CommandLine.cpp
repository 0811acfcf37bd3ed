/*
 * Splits the launcher's command line in place at single-blank separators and sets the option
 * fields word by word; only ' ' separates words, not tabs.
 */
#include "CommandLine.h"

#include <tchar.h>

namespace {

// The next word of the command line, ended in place with a NUL; NULL when none is left.
LPWSTR nextWord(LPWSTR& pszCursor) {
  while (*pszCursor == L' ') ++pszCursor;
  if (*pszCursor == L'\0') return nullptr;
  LPWSTR pszWord = pszCursor;
  while (*pszCursor != L'\0' && *pszCursor != L' ') ++pszCursor;
  // The blank after a word is overwritten with NUL and skipped, so the next call starts at the
  // following word and the caller's buffer is changed.
  if (*pszCursor == L' ') *pszCursor++ = L'\0';
  return pszWord;
}

}  // namespace

void subParseCommandLine(LPWSTR pszCmdLine, DrevantOptions& options) {
  static const WCHAR szAppSwitch[] = L"/APP:";
  // Length of "/APP:" without its NUL, i.e. 5.
  const size_t cchAppSwitch = _countof(szAppSwitch) - 1;
  if (pszCmdLine == nullptr) return;
  LPWSTR pszCursor = pszCmdLine;
  while (LPWSTR pszWord = nextWord(pszCursor)) {
    if (_wcsicmp(pszWord, L"/U") == 0 || _wcsicmp(pszWord, L"/UNINST") == 0) {
      options.install = FALSE;
    } else if (_wcsicmp(pszWord, L"/LIST") == 0) {
      options.alwaysList = TRUE;
    } else if (_wcsnicmp(pszWord, szAppSwitch, cchAppSwitch) == 0) {
      // The name is whatever follows the colon and may be empty, as for a bare "/APP:".
      options.appName = pszWord + cchAppSwitch;
      options.defaultMode = FALSE;
    } else if (_wcsicmp(pszWord, L"/?") == 0) {
      options.showUsage = TRUE;
      // Words after "/?" are neither applied nor collected.
      return;
    } else {
      if (!options.extraArgs.IsEmpty()) options.extraArgs += L' ';
      options.extraArgs += pszWord;
    }
  }
}
