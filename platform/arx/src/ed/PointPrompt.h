// The point prompt that acedGetPoint, acedGetCorner and the two-point forms of acedGetDist and
// acedGetAngle share.
#pragma once

#include "InputControl.h"
#include "adsdef.h"
#include "gepnt3d.h"

namespace duvrak::ed {

// `base` may be null. On RTNORM `result` holds the point and LASTPOINT becomes it.
int askPoint(const ads_real* base, const wchar_t* prompt, const InputControl& control, AcGePoint3d& result);

// The second of two points given as a distance or an angle, asked from `first` (Enter refused).
int askSecondPoint(const AcGePoint3d& first, AcGePoint3d& result);

AcGePoint3d toPoint(const ads_real* point);
void toAdsPoint(const AcGePoint3d& point, ads_point result);

}  // namespace duvrak::ed
