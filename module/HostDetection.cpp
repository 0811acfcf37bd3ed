/*
 * Works out the host CAD product and release from the product's name in the registry, and keeps
 * the result in one module-wide flags word. detectHost reads the name and hands it to
 * hostFlagsFromProductName. That function takes product bits, release code and own version from
 * the first table entry whose prefix the name begins with, and looks for a year in the name when
 * this gives release code 0. hostFlags returns the word of the last detectHost, which is 0 before
 * it runs or after a failure.
 */
#include "HostDetection.h"

#include <tchar.h>

#include <algorithm>

#include "rxregsvc.h"
#include "acutads.h"

namespace {

DWORD gHostFlags = 0;

struct ProductEntry {
  LPCTSTR prefix;
  DWORD productBits;
  DWORD releaseCode;  // 0: found by the year in the name
  DWORD ownVersion;
};

const TCHAR kArchitecturalDesktop[] = _T("Autodesk Architectural Desktop");

// The first prefix that matches wins, so the generic "AutoCAD Map" follows every longer Map name:
// "AutoCAD Map 3D 2014" falls to it and, with no year entry for 2014, gets release 0xFF, giving
// 0xFF02.
const ProductEntry kProducts[] = {
    {kArchitecturalDesktop, 0x10, 0, 0},
    {_T("Autodesk Land Desktop"), 0x22, 2, 50},
    {_T("Autodesk Map 5"), 0x02, 2, 50},
    {_T("Autodesk Map 6"), 0x02, 2, 60},
    {_T("Autodesk Map 2004"), 0x02, 4, 2004},
    {_T("Autodesk Map 3D 2005"), 0x02, 5, 2005},
    {_T("Autodesk Map 3D 2006"), 0x02, 6, 2006},
    {_T("Autodesk Map 3D 2007"), 0x02, 7, 2007},
    {_T("AutoCAD Map 3D 2008"), 0x02, 8, 2008},
    {_T("AutoCAD Map 3D 2009"), 0x02, 9, 2009},
    {_T("AutoCAD Map 3D 2010"), 0x02, 10, 2010},
    {_T("AutoCAD Map 3D 2011"), 0x02, 11, 2011},
    {_T("AutoCAD Map 3D 2012"), 0x02, 12, 2012},
    {_T("AutoCAD Map 3D 2013"), 0x02, 13, 2013},
    {_T("Autodesk Civil 3D 2005"), 0x06, 5, 2005},
    {_T("Autodesk Civil 3D 2006"), 0x06, 6, 2006},
    {_T("Autodesk Civil 3D 2007"), 0x06, 7, 2007},
    {_T("AutoCAD Civil 3D 2008"), 0x06, 8, 2008},
    {_T("AutoCAD Civil 3D 2009"), 0x06, 9, 2009},
    {_T("AutoCAD Civil 3D 2010"), 0x06, 10, 2010},
    {_T("AutoCAD Civil 3D 2011"), 0x06, 11, 2011},
    {_T("AutoCAD Civil 3D 2012"), 0x06, 12, 2012},
    {_T("AutoCAD Map"), 0x02, 0, 0},
    {_T("AutoCAD LT"), 0x01, 0, 0},
};

struct YearEntry {
  LPCTSTR text;
  DWORD releaseCode;
};

// Tested in this order: the first text found anywhere in the name wins.
const YearEntry kYears[] = {
    {_T("2000i"), 1}, {_T("2002"), 2}, {_T("2004"), 4},  {_T("2005"), 5},  {_T("2006"), 6},  {_T("2007"), 7},
    {_T("2008"), 8},  {_T("2009"), 9}, {_T("2010"), 10}, {_T("2011"), 11}, {_T("2012"), 12}, {_T("2013"), 13},
};

DWORD makeFlags(DWORD productBits, DWORD releaseCode, DWORD ownVersion) {
  // "Autodesk Map 3D 2005" gives 0x02 | 5 << 8 | 2005 << 16 = 0x07D50502.
  return productBits | (releaseCode << 8) | (ownVersion << 16);
}

bool beginsWith(LPCTSTR text, LPCTSTR prefix) { return _tcsncmp(text, prefix, _tcslen(prefix)) == 0; }

DWORD releaseByYear(LPCTSTR productName) {
  for (const YearEntry& year : kYears) {
    if (_tcsstr(productName, year.text) != nullptr) return year.releaseCode;
  }
  return HOST_RELEASE_UNKNOWN;
}

// Architectural Desktop 3.x names its own version after the product name and one character.
DWORD architecturalDesktopRelease(LPCTSTR productName) {
  const size_t versionAt = _tcslen(kArchitecturalDesktop) + 1;
  // A name that ends before the version gives 0, which leaves the release to the year search.
  if (_tcslen(productName) < versionAt) return 0;
  LPCTSTR version = productName + versionAt;
  // "3.3" is tested first, as "3" would match it too.
  if (beginsWith(version, _T("3.3"))) return 2;
  if (beginsWith(version, _T("3"))) return 1;
  return 0;
}

}  // namespace

DWORD hostFlagsFromProductName(LPCTSTR productName) {
  DWORD flags = 0;
  bool matched = false;
  for (const ProductEntry& product : kProducts) {
    if (!beginsWith(productName, product.prefix)) continue;
    DWORD release = product.releaseCode;
    // The entry is recognised by its address, not by its text.
    if (product.prefix == kArchitecturalDesktop) release = architecturalDesktopRelease(productName);
    flags = makeFlags(product.productBits, release, product.ownVersion);
    matched = true;
    break;
  }
  // An unknown name keeps product bits 0 but may still get a release from its year: "AutoCAD 2010"
  // gives 0x00000A00.
  if (!matched) acutPrintf(_T("\n*** ProductName: \"%s\"\n"), productName);
  if (hostReleaseCode(flags) == 0) flags |= releaseByYear(productName) << 8;
  return flags;
}

void detectHost() {
  // Reset first, so every failure below leaves 0.
  gHostFlags = 0;
  HKEY key = nullptr;
  LONG ret = RegOpenKeyEx(HKEY_LOCAL_MACHINE, acrxProductKey(), 0, KEY_QUERY_VALUE, &key);
  if (ret != ERROR_SUCCESS) {
    acutPrintf(_T("\n*** Error: RegOpenKeyEx() ret=%ld\n"), ret);
    return;
  }
  // 256 bytes of UTF-16 text; one more character keeps a value without its final NUL terminated.
  TCHAR productName[128 + 1] = {};
  DWORD type = 0;
  DWORD size = 128 * 2;
  ret = RegQueryValueEx(key, _T("ProductName"), nullptr, &type, reinterpret_cast<LPBYTE>(productName), &size);
  if (ret != ERROR_SUCCESS) {
    acutPrintf(_T("\n*** Error: RegQueryValueEx() ret=%ld\n"), ret);
  } else if (type != REG_SZ) {
    acutPrintf(_T("\n*** Error: ProductName is not REG_SZ\n"));
  } else {
    // size comes back in bytes, so size / 2 is the count of characters written: "AutoCAD LT" with
    // its NUL gives 22 bytes and puts the terminator at 11, where one already is.
    productName[std::min<DWORD>(size / 2, 128)] = 0;
    gHostFlags = hostFlagsFromProductName(productName);
  }
  RegCloseKey(key);
}

DWORD hostFlags() { return gHostFlags; }
