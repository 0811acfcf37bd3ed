/*
 * Finds the entities a selection starts from, reading the drawing through its block records, its
 * spatial index and its index by layer and class. Window and pick queries first turn UCS points
 * into a world plan box and ask the spatial index of the current space. They then drop erased
 * entities and sort the rest by creation index. A pick also tests each hit's outline against the
 * pick box and keeps the top of the draw order. Space-wide queries put model space before paper
 * space, and use the layer and class index only when a filter narrows layers or classes. Handle
 * and last-entity lookups both end in isMainEntity, so anything not owned directly by a space
 * comes back null.
 */
#include "SelectionQueries.h"

#include <algorithm>
#include <string>

#include "SelectionFilter.h"
#include "acedads.h"
#include "dbmain.h"
#include "dbsymtb.h"
#include "dbxutil.h"
#include "duvrak/DatabaseContent.h"
#include "duvrak/EditorView.h"
#include "duvrak/LayerClassIndex.h"
#include "duvrak/PlanBox.h"
#include "duvrak/SpatialIndex.h"
#include "duvrak/WindowContact.h"
#include "sorttab.h"

namespace duvrak::ed {

namespace {

// Pick box size in pixels, used when PICKBOX cannot be read as a short.
constexpr short kDefaultPickBox = 3;

// Creation order: for the entities of one block, the order they were added (each addition makes
// a new slot), which is also the draw order where no draw-order table says otherwise.
void sortByCreation(std::vector<AcDbObjectId>& ids) {
  // Sorts in place by ascending slot index: slots 7, 2 and 5 come out 2, 5, 7.
  std::sort(ids.begin(), ids.end(),
            [](const AcDbObjectId& a, const AcDbObjectId& b) { return a.slot()->index < b.slot()->index; });
}

std::vector<AcDbObjectId> entitiesOfBlock(AcDbObjectId blockId) {
  std::vector<AcDbObjectId> result;
  AcDbBlockTableRecord* block = nullptr;
  // A block record that cannot be opened gives an empty list, so a space that cannot be read
  // counts as having no entities rather than as an error.
  if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return result;
  for (const AcDbObjectId& id : block->entityIds()) {
    // Erased ids are skipped here, so callers of the space walks never see them.
    if (!id.isErased()) result.push_back(id);
  }
  block->close();
  return result;
}

AcGePoint2d toWorldPlan(const AcGePoint3d& ucsPoint) {
  ads_point in{ucsPoint.x, ucsPoint.y, ucsPoint.z};
  // out starts as a copy of the input, so if acdbUcs2Wcs fails the UCS point is used as if it were
  // world.
  ads_point out{ucsPoint.x, ucsPoint.y, ucsPoint.z};
  // false makes the input a point, not a displacement; the world Z is then dropped.
  acdbUcs2Wcs(in, out, false);
  return {out[X], out[Y]};
}

// The window of two UCS corners in world plan: the box around its four corners (the window
// itself for a UCS turned only about Z by a multiple of a right angle, as the plan views are).
db::PlanBox worldWindow(const AcGePoint3d& corner1, const AcGePoint3d& corner2) {
  // The corners run around the rectangle in order, so a rotated UCS still has all four corners
  // carried to world; the two made corners take corner1's Z.
  const AcGePoint3d corners[] = {corner1,
                                 {corner2.x, corner1.y, corner1.z},
                                 corner2,
                                 {corner1.x, corner2.y, corner1.z}};
  // Seeded from the first corner at zero size, so the union starts from a real point; uniting that
  // corner again in the loop changes nothing.
  db::PlanBox box = db::PlanBox::around(toWorldPlan(corners[0]), 0.0);
  for (const AcGePoint3d& corner : corners) box = box.unitedWith(db::PlanBox::around(toWorldPlan(corner), 0.0));
  return box;
}

// Half the side of the pick box, in drawing units.
double pickBoxHalfSide() {
  short pixels = kDefaultPickBox;
  resbuf value{};
  if (acedGetVar(L"PICKBOX", &value) == RTNORM && value.restype == RTSHORT) pixels = value.resval.rint;
  const EditorView& view = currentView();
  // A zero or negative screen height is taken as 1, which keeps the division below defined.
  const double screenHeight = view.screenSize.y > 0.0 ? view.screenSize.y : 1.0;
  // Pixels become drawing units through the view height per screen pixel: PICKBOX 3 on a view 600
  // units high and 1200 pixels tall gives 3 × 600 / 1200 = 1.5.
  return pixels * view.height / screenHeight;
}

// Whether the entity's drawn outline comes into the pick box (its extents, for classes that are
// not tested exactly, have already been found to).
bool outlineInPickBox(AcDbObjectId id, const db::PlanBox& pickBox) {
  AcDbEntity* entity = nullptr;
  // An entity that cannot be opened counts as a hit.
  if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return true;
  const std::optional<bool> meets = db::outlineMeetsWindow(*entity, pickBox);
  entity->close();
  // When outlineMeetsWindow gives no answer, the entity is kept rather than dropped.
  return meets.value_or(true);
}

// Every fallback returns hits.back(), so hits must not be empty.
AcDbObjectId topOfDrawOrder(AcDbObjectId blockId, std::vector<AcDbObjectId> hits) {
  // Creation order is the fallback draw order: the last-created hit is on top when there is no
  // sort table or it gives no order.
  sortByCreation(hits);
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return hits.back();
  AcDbSortentsTable* order = nullptr;
  // The false argument asks for no sort table to be created when the block has none.
  const bool hasOrder = block->getSortentsTable(order, AcDb::kForRead, false) == Acad::eOk;
  block->close();
  if (!hasOrder) return hits.back();
  AcDbObjectIdArray sorted;
  for (const AcDbObjectId& id : hits) sorted.append(id);
  // getRelativeDrawOrder rearranges the array into draw order, so its last element is the top; an
  // empty result falls back to creation order.
  const bool ordered = order->getRelativeDrawOrder(sorted) == Acad::eOk && sorted.length() > 0;
  order->close();
  return ordered ? sorted[sorted.length() - 1] : hits.back();
}

// The entities of model space, then of paper space, whose layer and class `takes` takes, from
// the index by layer and class; each space's in the order they were added.
template <class TakesLayerAndClass>
std::vector<AcDbObjectId> indexedEntitiesOfEverySpace(AcDbDatabase& database, const TakesLayerAndClass& takes) {
  db::LayerClassIndex& index = db::LayerClassIndex::of(database);
  std::vector<AcDbObjectId> result;
  for (const AcDbObjectId& spaceId : {database.modelSpaceId(), database.paperSpaceId()}) {
    // Each space is sorted on its own before it is appended, so every model space entity comes
    // before every paper space one.
    std::vector<AcDbObjectId> found = index.entitiesWhere(spaceId, takes);
    sortByCreation(found);
    result.insert(result.end(), found.begin(), found.end());
  }
  return result;
}

}  // namespace

bool isMainEntity(AcDbDatabase& database, AcDbObjectId id) {
  // Checks that need no open object come first, so a null, erased or foreign id fails without
  // touching the database.
  if (id.isNull() || id.isErased() || id.database() != &database) return false;
  AcDbEntity* entity = nullptr;
  if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return false;
  const AcDbObjectId owner = entity->ownerId();
  entity->close();
  // Only direct ownership counts: an entity inside a block definition has the block as its owner
  // and fails.
  return owner == database.modelSpaceId() || owner == database.paperSpaceId();
}

std::vector<AcDbObjectId> entitiesOfEverySpace(AcDbDatabase& database) {
  std::vector<AcDbObjectId> result = entitiesOfBlock(database.modelSpaceId());
  const std::vector<AcDbObjectId> paper = entitiesOfBlock(database.paperSpaceId());
  result.insert(result.end(), paper.begin(), paper.end());
  return result;
}

std::vector<AcDbObjectId> entitiesOfEverySpace(AcDbDatabase& database, const SelectionFilter* filter) {
  // A filter that narrows neither layers nor classes gains nothing from the index, so the plain
  // walk is used.
  if (filter == nullptr || (!filter->narrowsLayers() && !filter->narrowsClasses())) {
    return entitiesOfEverySpace(database);
  }
  // Keeps only entities whose layer and class could each pass; other filter items are not checked,
  // so the result still has to be tested.
  return indexedEntitiesOfEverySpace(database, [filter](AcDbObjectId layerId, const AcRxClass* rxClass) {
    return filter->layerCanPass(layerId) && filter->classCanPass(rxClass);
  });
}

std::vector<AcDbObjectId> entitiesOfEverySpacePassing(AcDbDatabase& database, const SelectionFilter& filter) {
  // Here acceptsLayerAndClass decides the filter outright, rather than only narrowing the
  // candidates.
  return indexedEntitiesOfEverySpace(database, [&filter](AcDbObjectId layerId, const AcRxClass* rxClass) {
    return filter.acceptsLayerAndClass(layerId, rxClass);
  });
}

std::vector<AcDbObjectId> entitiesOfCurrentSpace(AcDbDatabase& database) {
  return entitiesOfBlock(database.currentSpaceId());
}

std::vector<AcDbObjectId> entitiesInWindow(AcDbDatabase& database, const AcGePoint3d& corner1,
                                           const AcGePoint3d& corner2, bool crossing) {
  // A window taken in a rotated UCS becomes its enclosing world box, so the inside and crossing
  // tests are made against that box.
  const db::PlanBox window = worldWindow(corner1, corner2);
  const AcGePoint2d low(window.minX, window.minY);
  const AcGePoint2d high(window.maxX, window.maxY);
  db::SpatialIndex& index = database.spatialIndex();
  std::vector<AcDbObjectId> found = crossing ? index.entitiesCrossing(database.currentSpaceId(), low, high)
                                             : index.entitiesInside(database.currentSpaceId(), low, high);
  // Erased entities the index returns are dropped before sorting.
  std::erase_if(found, [](const AcDbObjectId& id) { return id.isErased(); });
  sortByCreation(found);
  return found;
}

AcDbObjectId entityAtPoint(AcDbDatabase& database, const AcGePoint3d& point) {
  const AcGePoint2d center = toWorldPlan(point);
  const double halfSide = pickBoxHalfSide();
  const db::PlanBox pickBox = db::PlanBox::around(center, halfSide);
  const AcDbObjectId spaceId = database.currentSpaceId();
  // The index gives a rough set near the center; the next line opens each candidate and keeps only
  // those whose outline meets the pick box.
  std::vector<AcDbObjectId> hits = database.spatialIndex().entitiesNear(spaceId, center, halfSide);
  std::erase_if(hits, [&](const AcDbObjectId& id) { return id.isErased() || !outlineInPickBox(id, pickBox); });
  // No hit gives a null id, which also keeps topOfDrawOrder from getting an empty list.
  if (hits.empty()) return {};
  return topOfDrawOrder(spaceId, std::move(hits));
}

AcDbObjectId entityOfHandle(AcDbDatabase& database, std::wstring_view hexText) {
  const AcDbHandle handle(std::wstring(hexText).c_str());
  AcDbObjectId id;
  // A null handle fails before any lookup; false asks getAcDbObjectId not to create an id for a
  // handle the database lacks.
  if (handle.isNull() || database.getAcDbObjectId(id, false, handle) != Acad::eOk) return {};
  // A handle of a non-entity, or of an entity inside a block, gives null.
  return isMainEntity(database, id) ? id : AcDbObjectId();
}

AcDbObjectId lastEntity(AcDbDatabase& database) {
  const AcDbObjectId last = database.content().lastMainEntity();
  // The content's last main entity may since have been erased, so it is checked again.
  return isMainEntity(database, last) ? last : AcDbObjectId();
}

}  // namespace duvrak::ed
