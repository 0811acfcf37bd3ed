// Text styles of the working drawing: creating one with its font, width factor and obliquing
// angle unless it exists.
#pragma once

#include <afxstr.h>

#include "acadstrc.h"
#include "dbsymtb.h"

// Creates the text style unless one of that name exists (which is left as it is: eOk). A null or
// empty name prints "*** DvNewTextStyle(): invalid name\n" and gives eInvalidInput.
Acad::ErrorStatus DvNewTextStyle(LPCTSTR name, LPCTSTR fontFile, double widthFactor, double obliquingAngle);

// Adds the text style to `table` (open for read; upgraded for the add and downgraded again) and
// gives its id. Without a font file the style uses the TrueType typeface named like it; with one
// (or when the typeface cannot be set) "<font file or style name>.shx" must be on the host's
// support path (eFileNotFound otherwise) and the style keeps the name as given. On any failure
// no record is added.
Acad::ErrorStatus DvAddTextStyle(LPCTSTR name, LPCTSTR fontFile, double widthFactor, double obliquingAngle,
                                 AcDbTextStyleTable* table, AcDbObjectId& id);
