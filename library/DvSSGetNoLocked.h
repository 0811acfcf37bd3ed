// Selections without the entities on locked layers, and selections by filter list: the library's
// wrappers of acedSSGet. Results are ADS statuses; the caller frees the sets.
#pragma once

#include <windows.h>

#include "acssgetfilter.h"
#include "adsdef.h"

// The selection filter that drops, from each addition to a selection, the entities on locked
// layers and says how many it dropped ("%ld era/erano su un layer bloccato.").
class DvSSGetNoLockedFilter : public AcEdSSGetFilter {
 public:
  void ssgetAddFilter(int ssgetFlags, AcEdSelectionSetService& service, const AcDbObjectIdArray& selectionSet,
                      const AcDbObjectIdArray& subSelectionSet) override;
};

// acedSSGet with these arguments while a DvSSGetNoLockedFilter is registered on the current
// document. A failure to register or unregister it is reported on the command line; the
// selection runs anyway. Returns acedSSGet's status.
int DvSSGetNoLocked(const ACHAR* mode, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss);

// DvSSGetNoLocked with the filter (0 . typeNames): DXF names, a comma list or wildcards.
int DvSSGetByType(const ACHAR* mode, const void* pt1, const void* pt2, LPCTSTR typeNames, ads_name ss);

// acedSSGet(mode, no points, filter) without the locked-layer filter; the filter list is released
// afterwards. RTERROR, nothing selected, without a filter list. On RTNORM the set's length goes to
// `count` when it is not null.
int DvSSGetFiltered(ads_name ss, LONG* count, const ACHAR* mode, resbuf* filter);

// DvSSGetFiltered with the filter (0 . "INSERT") (2 . blockName): the references of the block (of
// every block matching the name when it holds wildcards).
int DvSSGetBlockRefs(ads_name ss, LONG* count, const ACHAR* mode, LPCTSTR blockName);
