/*
 * Deletes DvDbPolyline.dbx from the common program files' Autodesk Shared folder when it is there;
 * a missing file ends quietly, and a failed folder lookup or deletion only shows an error box.
 */
#include "StaleDbx.h"

#include <shlobj.h>
#include <windows.h>

#include "LauncherBoxes.h"
#include "LauncherPaths.h"
#include "VersionInfo.h"

void subDeleteStaleDbx() {
  WCHAR szCommonFiles[MAX_PATH] = L"";
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PROGRAM_FILES_COMMON, nullptr, SHGFP_TYPE_CURRENT, szCommonFiles))) {
    subErrorBox(L"SHGetFolderPath(CSIDL_PROGRAM_FILES_COMMON) failed.");
    return;
  }
  const CString strPath = subMakePath(subMakePath(szCommonFiles, L"Autodesk Shared"), L"DvDbPolyline.dbx");
  if (GetFileAttributesW(strPath) == INVALID_FILE_ATTRIBUTES) return;
  if (!DeleteFileW(strPath)) {
    // Read before the error text is fetched, so later calls cannot change the code that is
    // reported.
    const DWORD dwError = GetLastError();
    WCHAR szErrorText[256] = L"";
    subGetSysErrorText(szErrorText, _countof(szErrorText));
    subErrorBox(
        L"Impossibile cancellare il file:\n%s\n\nErrore %lu: %s\n\n"
        L"Si raccomanda di cancellare il file manualmente prima di procedere.",
        static_cast<LPCWSTR>(strPath), dwError, szErrorText);
  }
}
