// The rewrite of "TRUSTEDPATHS" (part of the profile step, see HostProfile.h).
#include <shlobj.h>

#include "HostProfile.h"
#include "LauncherBoxes.h"
#include "LauncherRegistry.h"
#include "PathListFilters.h"
#include "ScopedRegKey.h"

namespace {

constexpr LPCWSTR kTrustedPathsValue = L"TRUSTEDPATHS";

CString subShellFolder(int nFolder) {
  WCHAR szFolder[MAX_PATH] = L"";
  if (FAILED(SHGetFolderPathW(nullptr, nFolder, nullptr, SHGFP_TYPE_CURRENT, szFolder))) return CString();
  return szFolder;
}

// A drive's root ("", "C:", "\\server\share"): trusting below it would trust the whole drive.
BOOL subIsRootFolder(const CString& strFolder) {
  if (strFolder.IsEmpty()) return TRUE;
  if (strFolder.GetLength() == 2 && strFolder[1] == L':') return TRUE;
  if (strFolder.Left(2) == L"\\\\") {
    const int nShare = strFolder.Find(L'\\', 2);
    return nShare < 0 || strFolder.Find(L'\\', nShare + 1) < 0;
  }
  return FALSE;
}

// A folder of the machine that many programs or users share.
BOOL subIsSharedFolder(const CString& strFolder) {
  const CString strProgramFiles = subShellFolder(CSIDL_PROGRAM_FILES);
  CString strUsers = subShellFolder(CSIDL_PROFILE);
  const int nSlash = strUsers.ReverseFind(L'\\');
  strUsers = nSlash < 0 ? CString() : strUsers.Left(nSlash);
  const CString astrShared[] = {
      strProgramFiles,
      strProgramFiles.IsEmpty() ? CString() : strProgramFiles + L" (x86)",
      subShellFolder(CSIDL_PROGRAM_FILES_COMMON),
      subShellFolder(CSIDL_WINDOWS),
      strUsers,
      subShellFolder(CSIDL_COMMON_APPDATA),
  };
  for (const CString& strShared : astrShared) {
    if (!strShared.IsEmpty() && subIsSamePath(strFolder, strShared)) return TRUE;
  }
  return FALSE;
}

// The trusted prefix for pszAppPath, ending with a backslash: its parent folder, or the folder
// itself when the parent is a root or shared folder. FALSE when pszAppPath has no folder part.
BOOL subGetTrustedPrefix(LPCWSTR pszAppPath, CString& strPrefix) {
  const CString strAppPath(pszAppPath);
  int nLast = -1;
  for (int i = 0; i + 1 < strAppPath.GetLength(); ++i) {
    if (strAppPath[i] == L'\\') nLast = i;
  }
  if (nLast < 0) return FALSE;
  strPrefix = strAppPath.Left(nLast + 1);
  const CString strParent = strAppPath.Left(nLast);
  if (subIsRootFolder(strParent) || subIsSharedFolder(strParent)) {
    strPrefix = strAppPath;
    strPrefix.TrimRight(L'\\');
    strPrefix += L'\\';
  }
  return TRUE;
}

}  // namespace

LONG subSetTrustedPaths(HKEY hProfiles, LPCWSTR pszKeyName, LPCWSTR pszAppPath, BOOL bInstall) {
  CString strPrefix;
  if (!subGetTrustedPrefix(pszAppPath, strPrefix)) return ERROR_PATH_NOT_FOUND;

  CScopedRegKey key;
  if (const LONG lResult = key.Open(hProfiles, pszKeyName, KEY_READ | KEY_WRITE); lResult != ERROR_SUCCESS) {
    subErrorBox(L"Couldn't open key '%s'.", pszKeyName);
    return lResult;
  }
  CString strValue;
  if (const LONG lResult = subQueryStringValue(key, kTrustedPathsValue, strValue);
      lResult != ERROR_SUCCESS && lResult != ERROR_FILE_NOT_FOUND) {
    subErrorBox(L"Couldn't query value '%s'.", kTrustedPathsValue);
    return lResult;
  }

  if (strValue == L".") {
    strValue.Empty();
  } else if (!strValue.IsEmpty()) {
    subRemovePathsByPrefix(strValue, strPrefix, strPrefix.GetLength());
  }
  if (bInstall) strValue += strPrefix + L"...";

  const LONG lResult =
      RegSetValueExW(key, kTrustedPathsValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(static_cast<LPCWSTR>(strValue)),
                     static_cast<DWORD>(strValue.GetLength() + 1) * 2);
  if (lResult != ERROR_SUCCESS) subErrorBox(L"Couldn't set value '%s'.", kTrustedPathsValue);
  return lResult;
}
