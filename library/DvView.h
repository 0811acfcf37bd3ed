// The view and the screen seen from the library: paper millimetres in drawing units, the
// rectangle the current view shows, zooming to a window, an extents box or an entity, and
// refreshing the screen in the middle of a command.
#pragma once

#include "acadstrc.h"
#include "actrans.h"
#include "adsdef.h"
#include "dbextents.h"
#include "dbsymtb.h"

// A length in paper millimetres as drawing units: unchanged on a layout's paper space (TILEMODE 0
// and CVPORT 1); else times the current document's scale denominator divided by 1000 (drawing
// units are metres). Unchanged without a document.
double DvPaperToDwg(double length);

// The rectangle the current view shows, in display coordinates (both corners at the centre's z).
void DvGetViewWindow(ads_point lowerLeft, ads_point upperRight);

// Makes the current view show the window between two display corners enlarged by `factor`; two
// corners equal in x and y (DvEqualXY) centre the view on the first one at its current height.
// The status of DvApplyView.
Acad::ErrorStatus DvZoomWindow(const ads_point first, const ads_point second, double factor);

// Completes the record (whose centre, height and width the caller set) from the current view:
// target, direction, twist, lens, clip distances and modes, paper space; then makes it the current
// view. Reads and conversions that fail are reported and the work goes on; a failed view change is
// reported too. The record stays the caller's. The status of acedSetCurrentView.
Acad::ErrorStatus DvApplyView(AcDbViewTableRecord& view);

// Zooms to a world extents box (its corners taken to display coordinates), enlarged by `factor`.
Acad::ErrorStatus DvZoomExtents(const AcDbExtents& extents, double factor);
// Zooms to an entity's geometric extents enlarged by `factor`; the extents query's status when it
// fails.
Acad::ErrorStatus DvZoomEntity(const ads_name entity, double factor);

// Shows on screen the changes made to the drawing so far: the changed objects are queued and
// flushed on the current document's transaction manager, then the display is updated.
void DvFlushGraphics();
// The current document's transaction manager; null without a current document.
AcTransactionManager* DvCurTransactionManager();
