// AcGeIntArray: an array of ints (edge types, ring starts, segment labels).
#pragma once

#include "acarray.h"

typedef AcArray<int> AcGeIntArray;
