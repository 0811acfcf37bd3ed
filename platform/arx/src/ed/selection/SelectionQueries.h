// Where the entities of a selection come from: the spaces, a window or crossing through the
// spatial index, a pick at a point honouring the draw order, a handle, the last entity. Points
// are in the current UCS. Results hold main entities (of model or paper space), not erased.
#pragma once

#include <string_view>
#include <vector>

#include "dbid.h"
#include "gepnt3d.h"

class AcDbDatabase;

namespace duvrak::ed {

class SelectionFilter;

// Every entity of model space, then of paper space, each in the order its entities were added.
std::vector<AcDbObjectId> entitiesOfEverySpace(AcDbDatabase& database);
// The entities of entitiesOfEverySpace that may pass the filter: when it asks for certain layers or
// types by an item of its own, only the entities on those layers or of those types, found through
// the index by layer and class instead of a walk; every one otherwise (and for a null filter).
std::vector<AcDbObjectId> entitiesOfEverySpace(AcDbDatabase& database, const SelectionFilter* filter);
// The entities of entitiesOfEverySpace that pass a filter asking only for layers and types
// (SelectionFilter::asksOnlyLayerAndClass): answered once for each layer and type through the
// index, no entity looked at.
std::vector<AcDbObjectId> entitiesOfEverySpacePassing(AcDbDatabase& database, const SelectionFilter& filter);
// Every entity of the current space, in the order they were added.
std::vector<AcDbObjectId> entitiesOfCurrentSpace(AcDbDatabase& database);

// The entities of the current space wholly inside the window of the two corners, or (crossing)
// inside or crossing it; in the order they were added.
std::vector<AcDbObjectId> entitiesInWindow(AcDbDatabase& database, const AcGePoint3d& corner1,
                                           const AcGePoint3d& corner2, bool crossing);

// The entity of the current space under the point within the pick box (PICKBOX pixels of the
// current view), the top of the draw order when several are; null for none.
AcDbObjectId entityAtPoint(AcDbDatabase& database, const AcGePoint3d& point);

// The main entity of that handle ("1F", without the "#"); null for none.
AcDbObjectId entityOfHandle(AcDbDatabase& database, std::wstring_view hexText);

// The last main entity made; null for none.
AcDbObjectId lastEntity(AcDbDatabase& database);

// Whether the object is an entity of model or paper space, not erased.
bool isMainEntity(AcDbDatabase& database, AcDbObjectId id);

}  // namespace duvrak::ed
