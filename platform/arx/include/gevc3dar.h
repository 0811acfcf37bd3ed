// AcGeVector3dArray: an array of AcGeVector3d.
#pragma once

#include "acarray.h"
#include "gevec3d.h"

typedef AcArray<AcGeVector3d> AcGeVector3dArray;
