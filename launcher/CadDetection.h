// Detection of the installed CAD hosts from HKEY_LOCAL_MACHINE: vendor key, product, one key per
// release, one product key per installed variant below it.
#pragma once

#include <windows.h>

#include "AcadInfo.h"

// Host kinds: the vendor whose products are scanned.
enum CadHostKind {
  CAD_HOST_AUTODESK = 0,  // "Autodesk": AutoCAD, AutoCAD LT
  CAD_HOST_BRICSYS = 1,   // "Bricsys": Bricscad
  CAD_HOST_ZWSOFT = 2,    // "zwSoft": zwCAD
};

// The launcher's own results of the readers.
constexpr LONG kUnknownCadRelease = 50;       // AutoCAD product name without a known year
constexpr LONG kUnsupportedCadVersion = 123;  // Bricscad or zwCAD release not supported

// Appends every accepted install of `pszProduct` to `list`; returns the list's count afterwards.
INT_PTR subFindCadInstalls(AcadList& list, int nHostKind, LPCWSTR pszProduct, LPCWSTR pszLocationValue);

// Readers of one product key (the work record's regKey). 0 when the install is accepted.
LONG subGetAcadInfo(AcadInfo& info, LPCWSTR pszLocationValue);
LONG subGetBricscadInfo(AcadInfo& info, LPCWSTR pszLocationValue);
// 3 (ERROR_PATH_NOT_FOUND) when the product key is no install at all.
LONG subGetZwcadInfo(AcadInfo& info, LPCWSTR pszLocationValue);

// The text shown for an install in the choice dialog.
CString subGetDisplayName(const AcadInfo& info);
