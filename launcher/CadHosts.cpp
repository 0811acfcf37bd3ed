/*
 * Links each CadHost to its vendor kind, registry product name and location value, and scans the
 * hosts in that order into installs.lists. AutoCAD and AutoCAD LT share the Autodesk reader but
 * read different location values.
 */
#include "CadHosts.h"

#include "CadDetection.h"

namespace {

struct HostScan {
  int nHostKind;
  LPCWSTR pszProduct;
  LPCWSTR pszLocationValue;
};

// Indexed by CadHost.
const HostScan kHostScans[CAD_HOST_COUNT] = {
    {CAD_HOST_AUTODESK, L"AutoCAD", L"AcadLocation"},
    {CAD_HOST_AUTODESK, L"AutoCAD LT", L"Location"},
    {CAD_HOST_BRICSYS, L"Bricscad", L"InstallDir"},
    {CAD_HOST_ZWSOFT, L"zwCAD", L"Location"},
};

}  // namespace

// Sum of the four lists' counts.
INT_PTR CadInstalls::total() const {
  INT_PTR nTotal = 0;
  for (const AcadList& list : lists) nTotal += list.GetSize();
  return nTotal;
}

void subDetectCadHosts(CadInstalls& installs) {
  for (int host = 0; host < CAD_HOST_COUNT; ++host) {
    const HostScan& scan = kHostScans[host];
    subFindCadInstalls(installs.lists[host], scan.nHostKind, scan.pszProduct, scan.pszLocationValue);
  }
}
