// Block definitions from drawing files: loading one under a name, and finding a block by name,
// loading it from the drawing file named after it when the drawing lacks it.
#pragma once

#include <afxstr.h>

#include "acadstrc.h"
#include "dbmain.h"

// Makes the block `blockName` of `database` (the working one when null) from the drawing file `fileName`, found on the
// host's support path or else in the drawing's folder (DWGPREFIX). Each failure prints its line: eInvalidBlockName for
// a name that is no symbol name (the file is not looked for), eFileNotFound, eOutOfMemory for the side database, or the
// status of reading the file (held against writers while it is read); else the status of inserting it.
Acad::ErrorStatus loadBlockDefinition(AcDbDatabase* database, LPCTSTR blockName, LPCTSTR fileName,
                                      AcDbObjectId& blockId);

// The block `name` of the database (the working one when null), loaded from "<name>.dwg" (the
// name cut to 255 characters) by loadBlockDefinition when missing.
Acad::ErrorStatus DvGetOrLoadBlock(LPCTSTR name, AcDbObjectId& blockId, AcDbDatabase* database = nullptr);
