// The rewrite of a host's search path (part of the profile step, see HostProfile.h).
#include <shlobj.h>

#include "HostProfile.h"
#include "LauncherBoxes.h"
#include "LauncherPaths.h"
#include "LauncherRegistry.h"
#include "PathListFilters.h"
#include "ScopedRegKey.h"

namespace {

// The family's modules whose folders (from subGetAppPath) join the search path in default mode.
const LPCWSTR g_apszFamilyModules[] = {L"DuvrakLib", L"Selvix",    L"Gralbin", L"Corvanix", L"CorvanixView",
                                       L"Nimbro",    L"Vendrasil", L"Tesmar",  L"Ostrel"};

// The family's shared data folder, "<common application data>\Qvx"; FALSE (with its box) when the
// shell cannot name the common application data folder.
BOOL subGetSharedDataFolder(CString& strFolder) {
  WCHAR szCommonAppData[MAX_PATH] = L"";
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, szCommonAppData))) {
    subErrorBox(L"SHGetFolderPath(CSIDL_COMMON_APPDATA) failed.");
    return FALSE;
  }
  strFolder = subMakePath(szCommonAppData, L"Qvx");
  return TRUE;
}

// The folders of the family's modules that the registry names, in the table's order.
void subGetFamilyModuleFolders(CStringArray& arrFolders) {
  arrFolders.RemoveAll();
  for (LPCWSTR pszModule : g_apszFamilyModules) {
    CString strFolder;
    if (subGetAppPath(pszModule, strFolder, FALSE) == ERROR_SUCCESS) arrFolders.Add(strFolder);
  }
}

void subAppendEntry(CString& strList, LPCWSTR pszEntry) {
  strList += pszEntry;
  strList += L';';
}

// Appends the folder unless the list names it already (in any spelling).
void subAppendMissingEntry(CString& strList, LPCWSTR pszFolder) {
  if (!subListHoldsPath(strList, pszFolder)) subAppendEntry(strList, pszFolder);
}

// The folders a default-mode install adds besides appPath and its "SHX" folder: the family
// modules' folders and the shared data folder (left empty when the shell cannot name it).
struct FamilyFolders {
  CStringArray arrModules;
  CString strSharedData;
};

void subGetFamilyFolders(FamilyFolders& folders) {
  subGetFamilyModuleFolders(folders.arrModules);
  if (!subGetSharedDataFolder(folders.strSharedData)) folders.strSharedData.Empty();
}

// Takes the family modules' folders and the shared data folder out as whole entries, so that an
// uninstall leaves none behind.
void subRemoveFamilyFolders(CString& strValue, const FamilyFolders& folders) {
  CStringArray arrFolders;
  arrFolders.Append(folders.arrModules);
  if (!folders.strSharedData.IsEmpty()) arrFolders.Add(folders.strSharedData);
  subRemovePathEntries(strValue, arrFolders);
}

// A folder the value names already, as a whole entry in any spelling or as part of a longer one.
BOOL subValueHolds(const CString& strValue, const CString& strFolder) {
  return strValue.Find(strFolder) >= 0 || subListHoldsPath(strValue, strFolder);
}

// Appends the family's folders that exist and that the value does not hold yet; the entries
// already there keep their places.
void subAppendFamilyFolders(CString& strValue, LPCWSTR pszAppPath, const FamilyFolders& folders) {
  subAppendMissingEntry(strValue, subMakePath(pszAppPath, L"SHX"));
  for (INT_PTR i = 0; i < folders.arrModules.GetSize(); ++i) {
    const CString& strFolder = folders.arrModules.GetAt(i);
    if (subIsDirectory(strFolder) && !subValueHolds(strValue, strFolder)) subAppendEntry(strValue, strFolder);
  }
  if (!folders.strSharedData.IsEmpty() && subIsDirectory(folders.strSharedData)) {
    subAppendMissingEntry(strValue, folders.strSharedData);
  }
}

}  // namespace

LONG subSetSupportPath(HKEY hProfiles, LPCWSTR pszKeyName, LPCWSTR pszValueName, LPCWSTR pszAppName, LPCWSTR pszAppPath,
                       BOOL bDefaultMode, BOOL bInstall) {
  CScopedRegKey key;
  if (const LONG lResult = key.Open(hProfiles, pszKeyName, KEY_READ | KEY_WRITE); lResult != ERROR_SUCCESS) {
    subErrorBox(L"subSetSupportPath:\nCouldn't open key '%s'.", pszKeyName);
    return lResult;
  }
  CString strValue;
  DWORD dwType = REG_SZ;
  if (subQueryStringValue(key, pszValueName, strValue, &dwType) != ERROR_SUCCESS) {
    subErrorBox(L"subSetSupportPath:\nCouldn't query value '%s'.", pszValueName);
    return ERROR_SUCCESS;
  }

  FamilyFolders folders;
  if (bDefaultMode) subGetFamilyFolders(folders);
  if (bInstall) {
    subRemoveStaleAppPaths(strValue, pszAppName, pszAppPath, bDefaultMode);
    subAppendMissingEntry(strValue, pszAppPath);
    if (bDefaultMode) subAppendFamilyFolders(strValue, pszAppPath, folders);
  } else {
    subRemoveAppPaths(strValue, pszAppName, pszAppPath, bDefaultMode);
    if (bDefaultMode) subRemoveFamilyFolders(strValue, folders);
  }

  const LONG lResult =
      RegSetValueExW(key, pszValueName, 0, dwType, reinterpret_cast<const BYTE*>(static_cast<LPCWSTR>(strValue)),
                     static_cast<DWORD>(strValue.GetLength() + 1) * 2);
  if (lResult != ERROR_SUCCESS) {
    subErrorBox(L"subSetSupportPath:\nCouldn't set value '%s'.", pszValueName);
    return lResult;
  }
  return ERROR_SUCCESS;
}
