// Finds the region around a point in a drawing, arranging only what is near: the candidate curves
// are those the spatial index finds crossing a window around the point, and the window doubles
// until the region found is closed and lies inside it (or the window holds every candidate, when
// the answer is final). Candidates are the curves of the current space on layers that are on and
// thawed: those of the given boundary set, or without one, those of the current view. So a point
// in no closed area costs what the candidates cost, never a search of the whole drawing.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "cadhost/boundary/Arrangement.h"
#include "dbid.h"
#include "duvrak/ObjectIndexSet.h"

class AcDbDatabase;

namespace duvrak::host::boundary {

class BoundarySearch {
 public:
  // Entities of the searched drawing.
  using BoundarySet = db::ObjectIndexSet;

  // `boundarySet`: the only curves to use; nothing (or null) for the curves of the current view.
  BoundarySearch(AcDbDatabase& database, std::optional<BoundarySet> boundarySet);
  // The set shared with the caller, which keeps it for later searches.
  BoundarySearch(AcDbDatabase& database, std::shared_ptr<const BoundarySet> boundarySet);

  std::optional<Region> regionAround(const AcGePoint2d& point, bool withIslands);

  // The distance under which two points of the drawing near `point` are one: 1e-6 drawing units,
  // or one part in 1e10 of the coordinates where they are larger.
  static double pointTolerance(const AcGePoint2d& point);

 private:
  // The segments of the candidates crossing the box; `candidatesMet` gets how many candidates
  // meet it.
  std::vector<PlanSegment> segmentsCrossing(const PlanBox& window, std::size_t& candidatesMet);
  const std::vector<PlanSegment>& segmentsOf(AcDbObjectId entityId);
  bool isLayerShown(AcDbObjectId layerId);
  // True when no candidate lies outside the window.
  bool holdsEveryCandidate(const PlanBox& window, std::size_t candidatesMet);

  AcDbDatabase& mDatabase;
  AcDbObjectId mSpaceId;
  std::shared_ptr<const BoundarySet> mBoundarySet;
  std::optional<PlanBox> mView;  // the view's extents, for the default boundary set
  std::unordered_map<AcDbObjectId, std::vector<PlanSegment>> mSegmentsOfEntity;
  std::unordered_map<AcDbObjectId, bool> mLayerShown;
};

}  // namespace duvrak::host::boundary
