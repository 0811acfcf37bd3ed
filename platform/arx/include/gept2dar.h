// AcGePoint2dArray: an array of AcGePoint2d.
#pragma once

#include "acarray.h"
#include "gepnt2d.h"

typedef AcArray<AcGePoint2d> AcGePoint2dArray;
