/*
 * Each filter splits the list with subSplitPathList, asks a predicate about each entry and joins
 * the entries that stay, each followed by ";". subIsSamePath is the shared comparison: no case,
 * final backslashes ignored. Whether an entry belongs to the family is decided on disk, by looking
 * for <appName>*.arx in the folder, so the result depends on the files present at the time of the
 * call. The full and the stale filters differ only in whether appPath and its "SHX" folder are
 * removed.
 */
#include "PathListFilters.h"

#include <mscrt.h>

#include "LauncherPaths.h"

namespace {

// Rebuilds strList from the entries for which bRemove is false.
template <class Predicate>
void subRemoveEntriesWhere(CString& strList, Predicate bRemove) {
  // For example, "A;;B" with B removed gives "A;": the empty piece has already been dropped by the
  // split.
  CStringArray arrEntries;
  subSplitPathList(strList, arrEntries);
  CString strRemaining;
  for (INT_PTR i = 0; i < arrEntries.GetSize(); ++i) {
    const CString& strEntry = arrEntries.GetAt(i);
    if (bRemove(strEntry)) continue;
    strRemaining += strEntry;
    strRemaining += L';';
  }
  strList = strRemaining;
}

CString subWithoutFinalBackslashes(LPCWSTR pszPath) {
  CString strPath(pszPath);
  // Every final backslash is trimmed, so "C:\A\\" compares as "C:\A".
  strPath.TrimRight(L'\\');
  return strPath;
}

// TRUE when pszFolder holds at least one file <pszAppName>*.arx.
BOOL subFolderHoldsModules(LPCWSTR pszFolder, LPCWSTR pszAppName) {
  // For example, folder "D:\Old" and appName "Foo" give the pattern "D:\Old\Foo*.arx".
  const CString strPattern = subMakePath(pszFolder, pszAppName) + L"*.arx";
  WIN32_FIND_DATAW findData;
  const HANDLE hFind = FindFirstFileW(strPattern, &findData);
  // A folder that is missing or holds no match gives FALSE, so its entry stays.
  if (hFind == INVALID_HANDLE_VALUE) return FALSE;
  FindClose(hFind);
  return TRUE;
}

// Only the last three characters count, so "MYSHX" matches as well as "shx".
BOOL subEndsWithShx(const CString& strEntry) { return strEntry.Right(3).CompareNoCase(L"SHX") == 0; }

// The folder that holds pszPath's last component (empty when there is none).
CString subParentFolder(LPCWSTR pszPath) {
  // For example, "C:\A\SHX\" gives "C:\A"; a path with no backslash gives empty text.
  const CString strPath = subWithoutFinalBackslashes(pszPath);
  const int nSlash = strPath.ReverseFind(L'\\');
  return nSlash < 0 ? CString() : strPath.Left(nSlash);
}

}  // namespace

BOOL subIsSamePath(LPCWSTR pszFirst, LPCWSTR pszSecond) {
  // For example, "C:\A\" and "c:\a" compare equal.
  return subWithoutFinalBackslashes(pszFirst).CompareNoCase(subWithoutFinalBackslashes(pszSecond)) == 0;
}

BOOL subListHoldsPath(LPCWSTR pszList, LPCWSTR pszFolder) {
  CStringArray arrEntries;
  subSplitPathList(pszList, arrEntries);
  for (INT_PTR i = 0; i < arrEntries.GetSize(); ++i) {
    if (subIsSamePath(arrEntries.GetAt(i), pszFolder)) return TRUE;
  }
  return FALSE;
}

namespace {

// Whether strEntry is one of the family's entries that subRemoveAppPaths takes out; the family's
// own folder and its "SHX" folder count only when bOwnFolders is set.
BOOL subIsAppPath(const CString& strEntry, LPCWSTR pszAppName, LPCWSTR pszAppPath, BOOL bDefaultMode,
                  BOOL bOwnFolders) {
  const CString strShxFolder = subMakePath(pszAppPath, L"SHX");
  // The family's own folders are matched first, so they are never searched on disk; bOwnFolders
  // alone decides whether they go.
  if (subIsSamePath(strEntry, pszAppPath) || (bDefaultMode && subIsSamePath(strEntry, strShxFolder))) {
    return bOwnFolders;
  }
  // An "SHX" entry is judged by its parent folder, where the modules lie beside the font folder.
  if (bDefaultMode && subEndsWithShx(strEntry)) return subFolderHoldsModules(subParentFolder(strEntry), pszAppName);
  return subFolderHoldsModules(strEntry, pszAppName);
}

}  // namespace

void subRemoveAppPaths(CString& strList, LPCWSTR pszAppName, LPCWSTR pszAppPath, BOOL bDefaultMode) {
  subRemoveEntriesWhere(strList, [&](const CString& strEntry) {
    return subIsAppPath(strEntry, pszAppName, pszAppPath, bDefaultMode, TRUE);
  });
}

void subRemoveStaleAppPaths(CString& strList, LPCWSTR pszAppName, LPCWSTR pszAppPath, BOOL bDefaultMode) {
  subRemoveEntriesWhere(strList, [&](const CString& strEntry) {
    return subIsAppPath(strEntry, pszAppName, pszAppPath, bDefaultMode, FALSE);
  });
}

void subRemovePathsByPrefix(CString& strList, LPCWSTR pszPrefix, int nPrefixLength) {
  subRemoveEntriesWhere(strList, [&](const CString& strEntry) {
    // An entry shorter than the prefix differs at its NUL, so it is kept.
    return _wcsnicmp(strEntry, pszPrefix, static_cast<size_t>(nPrefixLength)) == 0 ? TRUE : FALSE;
  });
}

void subRemovePathEntries(CString& strList, const CStringArray& arrFolders) {
  subRemoveEntriesWhere(strList, [&](const CString& strEntry) {
    // Each entry is compared with every folder in turn; the first match removes it.
    for (INT_PTR i = 0; i < arrFolders.GetSize(); ++i) {
      if (subIsSamePath(strEntry, arrFolders.GetAt(i))) return TRUE;
    }
    return FALSE;
  });
}
