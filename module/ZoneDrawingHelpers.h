// What every kind of zone insertion does the same way: the drawing-scale ratio of zone blocks,
// hatches and linetypes, and the filling in of a new zone block's attributes.
#pragma once

#include <windows.h>

#include "dbid.h"

class CDocData;

// Zone blocks, patterns and linetypes are drawn for 1:2000; a drawing at 1:N scales them by
// N / 2000. Without a document the ratio is 1.
double zoneScaleRatio(const CDocData* document);
double zoneScaleRatio(double scale);

// Lets the person fill in the new reference's attributes with the host's attribute editor, when
// `blockName` defines attributes that are not constant.
void editZoneBlockAttributes(AcDbObjectId referenceId, LPCTSTR blockName);
