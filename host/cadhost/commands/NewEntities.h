// What the drawing commands share: the drawing they draw in, and how a new entity joins it (the
// current space, model space unless TILEMODE is 0, with the drawing's current layer, colour,
// linetype and lineweight).
#pragma once

#include <memory>

#include "dbmain.h"

namespace duvrak::host {

class Host;

// The current drawing's database; null, said on the command line, when no drawing is open.
AcDbDatabase* drawingToDrawIn(Host& host);

// Appends `entity` to the current space of `database` with the database's defaults and closes it.
// The entity's id; the null id, said on the command line, when it could not be added.
AcDbObjectId appendToCurrentSpace(AcDbDatabase& database, std::unique_ptr<AcDbEntity> entity);

// Erases an entity a command drew (its own undo). False when it cannot be opened.
bool eraseDrawn(AcDbObjectId id);

}  // namespace duvrak::host
