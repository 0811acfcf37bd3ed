// "Zavotrek_PolyJoin": joins the selected lines, arcs and polylines whose end points meet into as
// few polylines as possible: light-weight polylines in a plane (arcs kept as bulges), 3D polylines
// where a curve leaves its plane. A curve that takes others in is extended; the others are erased.
#pragma once

#include "acarray.h"
#include "adsdef.h"
#include "dbid.h"

void PolyJoin();

// The whole join of a set: RTNORM when done, RTCAN when stopped by ESC, RTERROR for an empty set.
// Appends the ids of the curves that remain to `ids`. With `accept3d` false, 3D curves are left
// out and counted.
int joinCurves(const ads_name set, AcDbObjectIdArray& ids, bool accept3d);
