/*
 * Small text helpers: cut a ";" list into pieces, join a folder and a name, and test whether a
 * folder exists.
 */
#include "LauncherPaths.h"

#include <cwchar>

void subSplitPathList(LPCWSTR pszList, CStringArray& arrPaths) {
  arrPaths.RemoveAll();
  if (pszList == nullptr) return;
  for (LPCWSTR pszPiece = pszList;;) {
    LPCWSTR pszEnd = wcschr(pszPiece, L';');
    // The last piece runs to the end of the text; "A;;B;" gives "A" and "B".
    const int cchPiece = pszEnd != nullptr ? static_cast<int>(pszEnd - pszPiece) : static_cast<int>(wcslen(pszPiece));
    if (cchPiece > 0) arrPaths.Add(CString(pszPiece, cchPiece));
    if (pszEnd == nullptr) return;
    pszPiece = pszEnd + 1;
  }
}

CString subMakePath(LPCWSTR pszFolder, LPCWSTR pszName) {
  CString strPath(pszFolder);
  // "C:\X" and "Y" give "C:\X\Y"; "C:\X\" gets no second backslash; an empty folder gives the bare
  // name.
  if (!strPath.IsEmpty() && strPath[strPath.GetLength() - 1] != L'\\') strPath += L'\\';
  strPath += pszName;
  return strPath;
}

BOOL subIsDirectory(LPCWSTR pszPath) {
  const DWORD dwAttributes = GetFileAttributesW(pszPath);
  return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
