#include "LauncherRegistry.h"

#include "LauncherBoxes.h"

LONG subQueryStringValue(HKEY hKey, LPCWSTR pszValueName, CString& strValue, LPDWORD pdwType) {
  strValue.Empty();
  DWORD dwType = REG_NONE;
  DWORD cbData = 0;
  LONG lResult = RegQueryValueExW(hKey, pszValueName, nullptr, &dwType, nullptr, &cbData);
  if (lResult != ERROR_SUCCESS) return lResult;

  // String data is counted in UTF-16 bytes; an odd count still gets room for its last character.
  // The value may grow between the two reads: then the read is retried once with the new size.
  for (int attempt = 0;; ++attempt) {
    const int cchBuffer = static_cast<int>(cbData / 2) + 1;
    LPWSTR pszBuffer = strValue.GetBufferSetLength(cchBuffer);
    DWORD cbBuffer = static_cast<DWORD>(cchBuffer) * 2;
    pszBuffer[cchBuffer - 1] = L'\0';
    lResult = RegQueryValueExW(hKey, pszValueName, nullptr, &dwType, reinterpret_cast<LPBYTE>(pszBuffer), &cbBuffer);
    if (lResult == ERROR_SUCCESS) {
      strValue.ReleaseBuffer();  // ends the text at its first NUL
      if (pdwType != nullptr) *pdwType = dwType;
      return ERROR_SUCCESS;
    }
    strValue.ReleaseBuffer(0);
    if (lResult != ERROR_MORE_DATA || attempt > 0) return lResult;
    cbData = cbBuffer;
  }
}

LONG subQueryStringValue(HKEY hKey, LPCWSTR pszValueName, CString& strValue) {
  return subQueryStringValue(hKey, pszValueName, strValue, nullptr);
}

LONG subGetAppPath(LPCWSTR pszAppName, CString& strAppPath, BOOL bShowError) {
  CString strKey;
  strKey.Format(L"SOFTWARE\\Qvx\\%s", pszAppName);
  HKEY hKey = nullptr;
  LONG lResult = RegOpenKeyExW(HKEY_LOCAL_MACHINE, strKey, 0, KEY_READ, &hKey);
  if (lResult == ERROR_SUCCESS) {
    lResult = subQueryStringValue(hKey, L"Path", strAppPath);
    RegCloseKey(hKey);
  }
  if (lResult != ERROR_SUCCESS && bShowError) {
    subErrorBox(
        L"Impossibile leggere il percorso dell'applicazione \"%s\" da:\n"
        L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Qvx\\%s\n\n"
        L"Verificare che l'applicazione sia installata correttamente.",
        pszAppName, pszAppName);
  }
  return lResult;
}
