// Copying one object of the working drawing, with what it owns, into its own owner or another.
#pragma once

#include "acadstrc.h"
#include "dbid.h"

// Copies the object into the owner it has. A source that cannot be opened is reported with
// "couldn't open source object" (DvPrintErrorEs); otherwise as DvCloneInOwner.
Acad::ErrorStatus DvCloneObject(AcDbObjectId sourceId, AcDbObjectId& cloneId);

// Deep-clones the object into `ownerId` and gives the copy's id. A failed clone is reported with
// "couldn't clone objects" and its status; eNotApplicable when the mapping holds no copy of the
// source, eAmbiguousOutput when it holds more than one.
Acad::ErrorStatus DvCloneInOwner(AcDbObjectId sourceId, AcDbObjectId ownerId, AcDbObjectId& cloneId);
