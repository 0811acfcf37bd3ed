// Selection sets as the rest of the platform sees them: the entities of a set named by an ads
// name (for the host commands and drags that take a set), new sets, the previous set of a
// drawing, and the highlighted entities that the command line's "@show" lists.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "adsdef.h"
#include "dbid.h"

class AcDbDatabase;

namespace duvrak {

// Whether the name is a selection set's (live or freed); an entity's name never is.
bool isSelectionSetName(const ads_name name);

// The entities of a live set, in order; nothing for a name that is no live set.
std::optional<std::vector<AcDbObjectId>> selectionSetEntities(const ads_name set);

// A new set of the entities (of `database`) into `set`.
void makeSelectionSet(AcDbDatabase& database, const std::vector<AcDbObjectId>& entities, ads_name set);

// The previous set of the drawing: its entities that are still there (not erased), in order.
std::vector<AcDbObjectId> previousSelection(AcDbDatabase& database);
void setPreviousSelection(AcDbDatabase& database, std::vector<AcDbObjectId> entities);

// The lines "@show" at the command prompt prints for the highlighted entities of the drawing
// ("Evidenziati: 2", then "  <handle> <DXF name>" for each), in the order acdbEntNext walks them.
std::vector<std::wstring> highlightedEntityLines(AcDbDatabase& database);

}  // namespace duvrak
