// Strings allocated as result buffers' strings are, so that acutRelRb can free them.
#pragma once

#include "AdAChar.h"
#include "acadstrc.h"

// Copies the text into `copy` (null for a null text). eOutOfMemory when it cannot be allocated.
Acad::ErrorStatus acutNewString(const ACHAR* text, ACHAR*& copy);

// Frees a string made by acutNewString (or held by a result buffer) and sets it to null.
void acutDelString(ACHAR*& text);
