// AcGeVector2dArray: an array of AcGeVector2d.
#pragma once

#include "acarray.h"
#include "gevec2d.h"

typedef AcArray<AcGeVector2d> AcGeVector2dArray;
