// The highlight of entities, kept on the entity itself (AcDbEntity::isHighlighted).
#pragma once

#include "dbid.h"

namespace duvrak::ed {

// Highlights (or unhighlights) the entity; false when it cannot be opened.
bool setHighlighted(AcDbObjectId id, bool highlighted);
// Whether the entity is highlighted; false when it cannot be opened.
bool isHighlighted(AcDbObjectId id);

}  // namespace duvrak::ed
