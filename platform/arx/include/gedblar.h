// AcGeDoubleArray: an array of doubles (bulges, parameters).
#pragma once

#include "acarray.h"

typedef AcArray<double> AcGeDoubleArray;
