// The walk of the block-attribute commands over the references of a selection set: the meter, the
// user break, each reference opened for read in turn and its attributes opened one by one, with
// the commands' messages for what does not open.
#pragma once

#include <functional>

#include "acdb.h"
#include "adsdef.h"
#include "dbents.h"

// Calls `visit` with each reference of the set (open for read), in the set's order, under the
// meter "Elaborazione..."; when it returns true, `afterMatch` (may be empty) gets the reference's
// entity name once the reference is closed again; the meter is full when the walk is. A pending
// break ends the walk with the cancel line twice. A reference that does not open prints "couldn't open block reference"
// and is passed.
void forEachBlockReference(const ads_name set, long count, const std::function<bool(AcDbBlockReference&)>& visit,
                           const std::function<void(const ads_name)>& afterMatch = {});

// Opens each attribute of the reference in `mode` and calls `visit` with it until `visit`
// returns false; the attribute is closed after the call. One that does not open prints
// "couldn't open attribute" and is passed.
void forEachAttribute(const AcDbBlockReference& reference, AcDb::OpenMode mode,
                      const std::function<bool(AcDbAttribute&)>& visit);
