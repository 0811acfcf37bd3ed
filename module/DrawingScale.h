// The drawing scale record: the named-objects dictionary's entry "Zavotrek_dict" (a dictionary)
// holds under "Scala" an Xrecord whose one item of group 90 is the scale denominator N of 1:N.
#pragma once

#include "acadstrc.h"

// Reads the record into `scale`. The lookup's status when the dictionary or the Xrecord is missing
// (nothing is created); eInvalidInput (3), `scale` untouched, when the first item is not of group
// 90.
Acad::ErrorStatus getDwgScale(int& scale);

// Writes the record, creating the dictionary and the Xrecord when they are missing; the Xrecord
// then holds (90 . scale) alone. Any failure is returned; an Xrecord made here is deleted again
// when it cannot be added.
Acad::ErrorStatus setDwgScale(int scale);
