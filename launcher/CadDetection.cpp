/*
 * Finds the CAD installs listed below HKEY_LOCAL_MACHINE\SOFTWARE\<vendor>\<product>. It walks
 * each release key and each product key under it, and hands every product key to the reader of its
 * host kind. One AcadInfo work record serves the whole scan: its regKey is rewritten for each
 * product key, and the reader fills the other fields. The record is appended only when its reader
 * returns success. A failing key shows a box and is passed over, and the scan goes on with the
 * next one.
 */
#include "CadDetection.h"

#include <afxwin.h>

#include "LauncherBoxes.h"
#include "LauncherRegistry.h"
#include "ScopedRegKey.h"

namespace {

// Size of the name buffers given to RegEnumKeyW; a key name that doesn't fit ends that enumeration
// with a result other than ERROR_NO_MORE_ITEMS.
constexpr DWORD kKeyNameLength = 256;

// A text searched for in the product name, with the release code it stands for.
struct TextCode {
  LPCWSTR pszText;
  int nCode;
};

// Release codes of AutoCAD and AutoCAD LT by the year in the product name; the first listed year
// found decides, not the first in the name.
const TextCode kAcadReleases[] = {
    {L"2000i", 4}, {L"2002", 5},  {L"2004", 6},  {L"2005", 7},  {L"2006", 8},  {L"2007", 9},  {L"2008", 10},
    {L"2009", 11}, {L"2010", 13}, {L"2011", 15}, {L"2012", 17}, {L"2013", 19}, {L"2014", 21},
};
// AutoCAD keys whose release code is lower are read but silently left out of the list. For
// example, a name with "2009" gets code 11, which is below 13, so it is dropped.
constexpr int kMinimumAcadRelease = 13;

// A text searched for in a registry key, with the language name shown for it.
struct TextName {
  LPCWSTR pszText;
  LPCWSTR pszName;
};

// Languages as Bricscad and zwCAD spell them in their product keys.
const TextName kBricscadLanguages[] = {{L"en_US", L"English"}, {L"it_IT", L"Italiano"}, {L"de_DE", L"Deutsch"}};
const TextName kZwcadLanguages[] = {{L"en-US", L"English"}, {L"it-IT", L"Italiano"}, {L"de-DE", L"Deutsch"}};
constexpr LPCWSTR kUnknownLanguage = L"Unknown language";

// Whether pszText occurs in strText after its first character.
bool containsAfterStart(const CString& strText, LPCWSTR pszText) { return strText.Find(pszText, 1) > 0; }

// The first table entry whose text occurs in the key after its first character gives the name. For
// example, a Bricscad key ending in "\en_US" gives "English", and no match gives kUnknownLanguage.
template <size_t N>
CString languageOf(const CString& strRegKey, const TextName (&languages)[N]) {
  for (const TextName& language : languages) {
    if (containsAfterStart(strRegKey, language.pszText)) return language.pszName;
  }
  return kUnknownLanguage;
}

// An unknown host kind gives nullptr, and subFindCadInstalls then returns without scanning.
LPCWSTR vendorKey(int nHostKind) {
  switch (nHostKind) {
    case CAD_HOST_AUTODESK: return L"Autodesk";
    case CAD_HOST_BRICSYS: return L"Bricsys";
    case CAD_HOST_ZWSOFT: return L"zwSoft";
    default: return nullptr;
  }
}

// An OK box without an icon of its own: the framework adds its exclamation icon.
void minimumVersionBox(LPCWSTR pszFormat, LPCWSTR pszVersion) {
  CString strText;
  strText.Format(pszFormat, pszVersion);
  AfxMessageBox(strText, MB_OK);
}

// Reads one product key with the reader of its host kind and appends the accepted install.
void readProductKey(AcadList& list, AcadInfo& info, int nHostKind, LPCWSTR pszLocationValue) {
  // Autodesk failures add no box here, since the reader shows its own. A Bricsys failure of any
  // kind, even an unopenable key, also shows the minimum-version box. zwSoft shows it unless the
  // reader found that the key is no install.
  switch (nHostKind) {
    case CAD_HOST_AUTODESK:
      if (subGetAcadInfo(info, pszLocationValue) == ERROR_SUCCESS && info.versionCode >= kMinimumAcadRelease)
        list.Add(info);
      break;
    case CAD_HOST_BRICSYS:
      if (subGetBricscadInfo(info, pszLocationValue) == ERROR_SUCCESS && info.bricscadLevel >= 1)
        list.Add(info);
      else
        minimumVersionBox(L"Versione Bricscad minima supportata: %s", L"13.2.8");
      break;
    case CAD_HOST_ZWSOFT: {
      const LONG lResult = subGetZwcadInfo(info, pszLocationValue);
      if (lResult == ERROR_SUCCESS && info.zwcadLevel >= 2)
        list.Add(info);
      else if (lResult != ERROR_PATH_NOT_FOUND)
        minimumVersionBox(L"Versione zwCAD minima supportata: %s", L"19.1");
      break;
    }
    default: break;
  }
}

// Scans the product keys of one release; returns how their enumeration ended.
LONG scanRelease(AcadList& list, AcadInfo& info, HKEY hRelease, LPCWSTR pszVendor, LPCWSTR pszProduct,
                 LPCWSTR pszRelease, int nHostKind, LPCWSTR pszLocationValue) {
  WCHAR szProductKey[kKeyNameLength];
  LONG lResult;
  for (DWORD dwIndex = 0; (lResult = RegEnumKeyW(hRelease, dwIndex, szProductKey, kKeyNameLength)) == ERROR_SUCCESS;
       ++dwIndex) {
    // "AdImaging" keys are skipped. Every product key below a release named "ZRX" is skipped too,
    // though that release is still enumerated.
    if (wcscmp(szProductKey, L"AdImaging") == 0 || wcscmp(pszRelease, L"ZRX") == 0) continue;
    // The path is relative to HKEY_LOCAL_MACHINE and is what the reader opens, e.g.
    // SOFTWARE\Bricsys\Bricscad\<release>\<product key>.
    info.regKey.Format(L"SOFTWARE\\%s\\%s\\%s\\%s", pszVendor, pszProduct, pszRelease, szProductKey);
    readProductKey(list, info, nHostKind, pszLocationValue);
  }
  return lResult;
}

}  // namespace

// The count returned also includes entries the list held before the call.
INT_PTR subFindCadInstalls(AcadList& list, int nHostKind, LPCWSTR pszProduct, LPCWSTR pszLocationValue) {
  AcadInfo info;  // one work record for the whole scan
  LPCWSTR pszVendor = vendorKey(nHostKind);
  if (pszVendor == nullptr) return list.GetSize();

  CString strProductPath;
  strProductPath.Format(L"SOFTWARE\\%s\\%s", pszVendor, pszProduct);
  HKEY hProduct = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, strProductPath, 0, KEY_READ, &hProduct) != ERROR_SUCCESS)
    return list.GetSize();  // the product is not installed

  WCHAR szRelease[kKeyNameLength];
  LONG lReleases;
  for (DWORD dwIndex = 0; (lReleases = RegEnumKeyW(hProduct, dwIndex, szRelease, kKeyNameLength)) == ERROR_SUCCESS;
       ++dwIndex) {
    HKEY hRelease = nullptr;
    // An unopenable release gets a box and the scan moves on to the next release.
    if (RegOpenKeyExW(hProduct, szRelease, 0, KEY_READ, &hRelease) != ERROR_SUCCESS) {
      subErrorBox(L"Couldn't open key:\nHKEY_LOCAL_MACHINE\\%s\\%s", static_cast<LPCWSTR>(strProductPath), szRelease);
      continue;
    }
    const LONG lProductKeys =
        scanRelease(list, info, hRelease, pszVendor, pszProduct, szRelease, nHostKind, pszLocationValue);
    RegCloseKey(hRelease);
    // The release key is already closed. Any result other than ERROR_NO_MORE_ITEMS means the
    // product keys after the failing index were not read.
    if (lProductKeys != ERROR_NO_MORE_ITEMS)
      subErrorBox(L"Couldn't enumerate key:\nHKEY_LOCAL_MACHINE\\%s\\%s", static_cast<LPCWSTR>(strProductPath),
                  szRelease);
  }
  RegCloseKey(hProduct);
  // lReleases holds the result that ended the release loop.
  if (lReleases != ERROR_NO_MORE_ITEMS)
    subErrorBox(L"Couldn't enumerate key:\nHKEY_LOCAL_MACHINE\\%s", static_cast<LPCWSTR>(strProductPath));
  return list.GetSize();
}

// Reads, in order, the location, ProductName and Language values. A missing location is silent,
// while any other failure shows a box with the error code. versionCode is set before Language is
// read, but a failed Language read still returns an error, so the record is not added.
LONG subGetAcadInfo(AcadInfo& info, LPCWSTR pszLocationValue) {
  static const WCHAR szQueryFailed[] = L"Couldn't query value:\nHKEY_LOCAL_MACHINE\\%s\\%s\nError 0x%lX";
  CScopedRegKey hKey;
  LONG lResult = hKey.Open(HKEY_LOCAL_MACHINE, info.regKey, KEY_READ);
  if (lResult != ERROR_SUCCESS) return lResult;

  lResult = subQueryStringValue(hKey, pszLocationValue, info.location);
  if (lResult != ERROR_SUCCESS) {
    // A product key without its location is no install: passed over in silence.
    if (lResult != ERROR_FILE_NOT_FOUND)
      subErrorBox(szQueryFailed, static_cast<LPCWSTR>(info.regKey), pszLocationValue, lResult);
    return lResult;
  }
  lResult = subQueryStringValue(hKey, L"ProductName", info.product);
  if (lResult != ERROR_SUCCESS) {
    subErrorBox(szQueryFailed, static_cast<LPCWSTR>(info.regKey), L"ProductName", lResult);
    return lResult;
  }

  const TextCode* pRelease = nullptr;
  // The table is searched in its own order. For example, a name holding both "2014" and "2010"
  // matches "2010" first and gets code 13.
  for (const TextCode& release : kAcadReleases) {
    if (containsAfterStart(info.product, release.pszText)) {
      pRelease = &release;
      break;
    }
  }
  if (pRelease == nullptr) {
    subErrorBox(L"Versione software CAD sconosciuta!\nProductName=\"%s\"", static_cast<LPCWSTR>(info.product));
    return kUnknownCadRelease;
  }
  info.versionCode = pRelease->nCode;

  lResult = subQueryStringValue(hKey, L"Language", info.language);
  if (lResult != ERROR_SUCCESS) {
    subErrorBox(szQueryFailed, static_cast<LPCWSTR>(info.regKey), L"Language", lResult);
    return lResult;
  }
  return ERROR_SUCCESS;
}

// Error boxes here carry no error code.
LONG subGetBricscadInfo(AcadInfo& info, LPCWSTR pszLocationValue) {
  static const WCHAR szQueryFailed[] = L"Couldn't query value:\nHKEY_LOCAL_MACHINE\\%s\\%s";
  CScopedRegKey hKey;
  LONG lResult = hKey.Open(HKEY_LOCAL_MACHINE, info.regKey, KEY_READ);
  if (lResult != ERROR_SUCCESS) return lResult;

  lResult = subQueryStringValue(hKey, pszLocationValue, info.location);
  if (lResult != ERROR_SUCCESS) {
    subErrorBox(szQueryFailed, static_cast<LPCWSTR>(info.regKey), pszLocationValue);
    return lResult;
  }
  lResult = subQueryStringValue(hKey, L"FullVersion", info.product);
  if (lResult != ERROR_SUCCESS) {
    subErrorBox(szQueryFailed, static_cast<LPCWSTR>(info.regKey), L"FullVersion");
    return lResult;
  }
  info.product = L"Bricscad " + info.product;
  // "13" may occur anywhere in the prefixed text. For example, FullVersion "13.2.10" gives
  // "Bricscad 13.2.10", which is accepted.
  if (info.product.Find(L"13") < 0) {
    subErrorBox(L"Versione Bricscad sconosciuta!\nProductName=\"%s\"", static_cast<LPCWSTR>(info.product));
    return kUnsupportedCadVersion;
  }
  info.bricscadLevel = 1;
  info.language = languageOf(info.regKey, kBricscadLanguages);
  // The bitness comes from "x64" anywhere in the product key, not from the install.
  info.language += info.regKey.Find(L"x64") >= 0 ? L" - 64 bit" : L" - 32 bit";
  return ERROR_SUCCESS;
}

// Without Settings below the key, a missing location is reported as ERROR_PATH_NOT_FOUND, which
// readProductKey passes over with no box.
LONG subGetZwcadInfo(AcadInfo& info, LPCWSTR pszLocationValue) {
  CScopedRegKey hKey;
  LONG lResult = hKey.Open(HKEY_LOCAL_MACHINE, info.regKey, KEY_READ);
  if (lResult != ERROR_SUCCESS) return lResult;

  lResult = subQueryStringValue(hKey, pszLocationValue, info.location);
  if (lResult != ERROR_SUCCESS) {
    // Only a key with "Settings" below it is an install whose location is unreadable.
    HKEY hSettings = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, info.regKey + L"\\Settings", 0, KEY_READ, &hSettings) != ERROR_SUCCESS)
      return ERROR_PATH_NOT_FOUND;
    RegCloseKey(hSettings);
    subErrorBox(L"Couldn't query value:\nHKEY_LOCAL_MACHINE\\%s\\%s", static_cast<LPCWSTR>(info.regKey),
                pszLocationValue);
    return lResult;
  }
  // The version is looked for in the install path, and the shown name is then fixed to "zwCAD
  // 2014".
  info.product = info.location;
  if (info.product.Find(L"2014") < 0) {
    subErrorBox(L"Versione zwCAD sconosciuta!\nProductName=\"%s\"", static_cast<LPCWSTR>(info.product));
    return kUnsupportedCadVersion;
  }
  info.zwcadLevel = 2;
  info.product = L"zwCAD 2014";
  info.language = languageOf(info.regKey, kZwcadLanguages);
  // zwCAD installs are always labelled 32 bit.
  info.language += L" - 32 bit";
  return ERROR_SUCCESS;
}

// For example, product "AutoCAD 2014" with language "English" gives "AutoCAD 2014 - English". A
// language already found inside the product name is not repeated.
CString subGetDisplayName(const AcadInfo& info) {
  if (info.language.IsEmpty() || info.product.Find(info.language) >= 0) return info.product;
  CString strName;
  strName.Format(L"%s - %s", static_cast<LPCWSTR>(info.product), static_cast<LPCWSTR>(info.language));
  return strName;
}
