// Coordinate conversions between the world (WCS), the working database's current user system
// (UCS) and the entity system of a normal (ECS, by the arbitrary-axis rule). With `vec` the
// values are displacements (no origin shift). Each writes `result` (which may be `point`) and
// returns false, leaving it alone, when there is no working database (UCS forms) or the normal has
// no length (ECS forms).
#pragma once

#include "adsdef.h"
#include "gemat3d.h"

class AcDbDatabase;

bool acdbUcs2Wcs(const ads_point point, ads_point result, bool vec);
bool acdbWcs2Ucs(const ads_point point, ads_point result, bool vec);
bool acdbWcs2Ecs(const ads_point point, ads_point result, const ads_point normal, bool vec);
bool acdbEcs2Wcs(const ads_point point, ads_point result, const ads_point normal, bool vec);

// The matrix from the database's current UCS to the world (the working database when null);
// false, identity written, when there is no database.
bool acdbUcsMatrix(AcGeMatrix3d& ucsToWorld, AcDbDatabase* database = nullptr);
