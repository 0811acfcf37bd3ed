#include "cadhost/boundary/BoundarySearch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "cadhost/boundary/EntitySegments.h"
#include "dbmain.h"
#include "dbsymtb.h"
#include "duvrak/EditorView.h"
#include "duvrak/SpatialIndex.h"

namespace duvrak::host::boundary {

namespace {

// The first window reaches a thousand tolerances on each side of the point: small, so that a
// region of a few curves costs what those curves cost, whatever the zoom and the drawing's size;
// each doubling costs about as much again as the last window.
constexpr double kFirstWindowInTolerances = 1000.0;

PlanBox extentsOf(const EditorView& view) {
  const double halfHeight = view.height / 2.0;
  const double aspect = view.screenSize.y > 0.0 ? view.screenSize.x / view.screenSize.y : 1.0;
  const double halfWidth = halfHeight * aspect;
  const double cosine = std::abs(std::cos(view.twist));
  const double sine = std::abs(std::sin(view.twist));
  const double halfX = cosine * halfWidth + sine * halfHeight;
  const double halfY = sine * halfWidth + cosine * halfHeight;
  return {view.center.x - halfX, view.center.y - halfY, view.center.x + halfX, view.center.y + halfY};
}

std::optional<PlanBox> overlap(const PlanBox& a, const PlanBox& b) {
  const PlanBox common{std::max(a.minX, b.minX), std::max(a.minY, b.minY), std::min(a.maxX, b.maxX),
                       std::min(a.maxY, b.maxY)};
  if (common.minX > common.maxX || common.minY > common.maxY) return std::nullopt;
  return common;
}

}  // namespace

BoundarySearch::BoundarySearch(AcDbDatabase& database, std::optional<BoundarySet> boundarySet)
    : BoundarySearch(database, boundarySet ? std::make_shared<const BoundarySet>(std::move(*boundarySet)) : nullptr) {}

BoundarySearch::BoundarySearch(AcDbDatabase& database, std::shared_ptr<const BoundarySet> boundarySet)
    : mDatabase(database), mSpaceId(database.currentSpaceId()), mBoundarySet(std::move(boundarySet)) {
  if (!mBoundarySet) mView = extentsOf(currentView());
}

double BoundarySearch::pointTolerance(const AcGePoint2d& point) {
  return std::max(1e-6, 1e-10 * std::max(std::abs(point.x), std::abs(point.y)));
}

std::optional<Region> BoundarySearch::regionAround(const AcGePoint2d& point, bool withIslands) {
  const double tolerance = pointTolerance(point);
  std::optional<Region> region;
  std::size_t arranged = 0;  // segments of the last arrangement (a grown window holds them all)
  for (double half = kFirstWindowInTolerances * tolerance;; half *= 2.0) {
    const PlanBox window{point.x - half, point.y - half, point.x + half, point.y + half};
    std::size_t candidatesMet = 0;
    const std::vector<PlanSegment> segments = segmentsCrossing(window, candidatesMet);
    if (segments.size() != arranged) {
      arranged = segments.size();
      region = Arrangement(segments, tolerance).regionAround(point, withIslands);
    }
    if (region && window.strictlyContains(region->box)) return region;
    if (holdsEveryCandidate(window, candidatesMet) || !std::isfinite(half * 2.0)) return region;
  }
}

std::vector<PlanSegment> BoundarySearch::segmentsCrossing(const PlanBox& window, std::size_t& candidatesMet) {
  std::vector<PlanSegment> segments;
  candidatesMet = 0;
  const std::optional<PlanBox> searched = mView ? overlap(window, *mView) : window;
  if (!searched) return segments;
  const std::vector<AcDbObjectId> found =
      mDatabase.spatialIndex().entitiesCrossing(mSpaceId, {searched->minX, searched->minY},
                                                {searched->maxX, searched->maxY});
  for (AcDbObjectId id : found) {
    if (mBoundarySet && !mBoundarySet->contains(id)) continue;
    ++candidatesMet;
    const std::vector<PlanSegment>& own = segmentsOf(id);
    segments.insert(segments.end(), own.begin(), own.end());
  }
  return segments;
}

const std::vector<PlanSegment>& BoundarySearch::segmentsOf(AcDbObjectId entityId) {
  const auto [entry, added] = mSegmentsOfEntity.try_emplace(entityId);
  if (!added) return entry->second;
  AcDbEntity* entity = nullptr;
  if (acdbOpenAcDbEntity(entity, entityId, AcDb::kForRead) != Acad::eOk) return entry->second;
  if (entity->visibility() == AcDb::kVisible && isLayerShown(entity->layerId())) {
    appendEntitySegments(*entity, entry->second);
  }
  entity->close();
  return entry->second;
}

bool BoundarySearch::isLayerShown(AcDbObjectId layerId) {
  const auto [entry, added] = mLayerShown.try_emplace(layerId, false);
  if (!added) return entry->second;
  AcDbLayerTableRecord* layer = nullptr;
  if (acdbOpenObject(layer, layerId, AcDb::kForRead) == Acad::eOk) {
    entry->second = !layer->isOff() && !layer->isFrozen();
    layer->close();
  }
  return entry->second;
}

bool BoundarySearch::holdsEveryCandidate(const PlanBox& window, std::size_t candidatesMet) {
  if (mView && window.minX <= mView->minX && window.minY <= mView->minY && mView->maxX <= window.maxX &&
      mView->maxY <= window.maxY) {
    return true;
  }
  // Every member of the set met: the curves of each are arranged whole, so no larger window could
  // change the answer. (Members the space's index never finds, of another space or without
  // extents, leave only the test below.)
  if (mBoundarySet && candidatesMet == mBoundarySet->size()) return true;
  duvrak::db::SpatialIndex& index = mDatabase.spatialIndex();
  return index.entitiesInside(mSpaceId, {window.minX, window.minY}, {window.maxX, window.maxY}).size() ==
         index.entityCount(mSpaceId);
}

}  // namespace duvrak::host::boundary
