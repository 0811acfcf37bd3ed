// subCheckModulePath: the module named by the LTX Library's entry for the family must exist
// before AutoCAD LT starts (see LtxRegistration.h).
#include "LauncherBoxes.h"
#include "LtxRegistration.h"
#include "ScopedRegKey.h"

namespace {

constexpr LPCWSTR kModulePathValue = L"ModulePath";
constexpr int kModulePathLength = MAX_PATH;  // characters, the final NUL included
constexpr LPCWSTR kReleaseSuffix = L"17";

// Reads "ModulePath" as stored: a REG_SZ or REG_EXPAND_SZ text of at most kModulePathLength
// characters with its final NUL and an even byte length.
BOOL subReadModulePath(HKEY hKey, CString& strPath, DWORD& dwType) {
  DWORD cbData = 0;
  if (RegQueryValueExW(hKey, kModulePathValue, nullptr, &dwType, nullptr, &cbData) != ERROR_SUCCESS) return FALSE;
  if ((dwType != REG_SZ && dwType != REG_EXPAND_SZ) || cbData < 2 || cbData % 2 != 0 ||
      cbData > kModulePathLength * 2) {
    return FALSE;
  }
  WCHAR szPath[kModulePathLength] = L"";
  DWORD cbBuffer = kModulePathLength * 2;  // UTF-16 bytes
  if (RegQueryValueExW(hKey, kModulePathValue, nullptr, &dwType, reinterpret_cast<LPBYTE>(szPath), &cbBuffer) !=
          ERROR_SUCCESS ||
      cbBuffer < 2 || cbBuffer % 2 != 0 || szPath[cbBuffer / 2 - 1] != L'\0') {
    return FALSE;
  }
  strPath = szPath;
  return TRUE;
}

// The path as the file system sees it: a REG_EXPAND_SZ text with its environment references
// replaced.
CString subExpandedPath(const CString& strPath, DWORD dwType) {
  if (dwType != REG_EXPAND_SZ) return strPath;
  const DWORD cchNeeded = ExpandEnvironmentStringsW(strPath, nullptr, 0);
  if (cchNeeded == 0) return strPath;
  CString strExpanded;
  const DWORD cchWritten =
      ExpandEnvironmentStringsW(strPath, strExpanded.GetBufferSetLength(static_cast<int>(cchNeeded)), cchNeeded);
  strExpanded.ReleaseBuffer();
  return cchWritten == 0 || cchWritten > cchNeeded ? strPath : strExpanded;
}

BOOL subPathExists(const CString& strPath, DWORD dwType) {
  return GetFileAttributesW(subExpandedPath(strPath, dwType)) != INVALID_FILE_ATTRIBUTES;
}

// The release-suffixed name: "17" inserted before the last dot of the whole path. FALSE when
// there is no dot, fewer than three characters precede it, or the stem already ends in "17".
BOOL subGetSuffixedPath(const CString& strPath, CString& strCandidate) {
  const int nDot = strPath.ReverseFind(L'.');
  if (nDot < 3 || strPath.Mid(nDot - 2, 2) == kReleaseSuffix) return FALSE;
  strCandidate = strPath.Left(nDot) + kReleaseSuffix + strPath.Mid(nDot);
  return TRUE;
}

// Writes the repaired path, keeping the value's type; the key is opened for writing only now.
BOOL subWriteModulePath(const CString& strKey, const CString& strPath, DWORD dwType) {
  CScopedRegKey key;
  if (const LONG lResult = key.Open(HKEY_LOCAL_MACHINE, strKey, KEY_READ | KEY_WRITE); lResult != ERROR_SUCCESS) {
    subErrorBox(
        L"Couldn't set module path.\nThe key HKEY_LOCAL_MACHINE\\%s\ncannot be opened for writing "
        L"(error %ld).\n\nPer correggere il percorso del modulo Drevant deve essere eseguito con i "
        L"diritti di amministratore.",
        static_cast<LPCWSTR>(strKey), lResult);
    return FALSE;
  }
  if (RegSetValueExW(key, kModulePathValue, 0, dwType, reinterpret_cast<const BYTE*>(static_cast<LPCWSTR>(strPath)),
                     static_cast<DWORD>(strPath.GetLength() + 1) * 2) != ERROR_SUCCESS) {
    subErrorBox(L"Couldn't set module path.");
    return FALSE;
  }
  return TRUE;
}

}  // namespace

BOOL subCheckModulePath(const AcadInfo& info) {
  const CString strKey = subGetLtxEntryKey(info);
  CString strPath;
  DWORD dwType = REG_SZ;
  {
    CScopedRegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, strKey, KEY_READ) != ERROR_SUCCESS) {
      subErrorBox(L"Couldn't open key:\nHKEY_LOCAL_MACHINE\\%s", static_cast<LPCWSTR>(strKey));
      return FALSE;
    }
    if (!subReadModulePath(key, strPath, dwType)) {
      subErrorBox(L"Couldn't query value of module path.");
      return FALSE;
    }
  }
  if (subPathExists(strPath, dwType)) return TRUE;

  CString strCandidate;
  if (subGetSuffixedPath(strPath, strCandidate) && subPathExists(strCandidate, dwType)) {
    return subWriteModulePath(strKey, strCandidate, dwType);
  }
  subErrorBox(L"Module \"%s\" not found.\nPlease check installation.", static_cast<LPCWSTR>(strPath));
  return FALSE;
}
