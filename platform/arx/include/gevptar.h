// AcGeVoidPointerArray: an array of untyped pointers (hatch edges as AcGeCurve2d pointers).
#pragma once

#include "acarray.h"

typedef AcArray<void*> AcGeVoidPointerArray;
