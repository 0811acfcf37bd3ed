// The spatial index of a drawing: the plan extents (world X and Y) of the entities of each block
// table record, for picks and window selections that cost about log n + k instead of a scan.
//
// The index of a block table record is built on its first query and kept current from then on
// through the database's change notices (additions, changes at close, cancels, erasures and their
// reversal). Only the entities a block table record holds directly are indexed; a change to an
// owned entity (a vertex, an attribute) re-indexes its owner, and a change to a block definition
// re-indexes the references to it. Entities without extents are never found. Results come in no
// particular order: which of several picked entities lies on top is the caller's business.
#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dbid.h"
#include "duvrak/ObjectIndexMap.h"
#include "duvrak/ObjectIndexSet.h"
#include "gepnt2d.h"

class AcDbDatabase;
class AcDbObject;

namespace duvrak::db {

class PlanIndex;

class SpatialIndex {
 public:
  explicit SpatialIndex(AcDbDatabase& database);
  ~SpatialIndex();
  SpatialIndex(const SpatialIndex&) = delete;
  SpatialIndex& operator=(const SpatialIndex&) = delete;

  // The entities of the block whose extents come within `tolerance` of the point: whose box meets
  // the square of half-side `tolerance` about it (0 or less: the box holds the point).
  std::vector<AcDbObjectId> entitiesNear(AcDbObjectId blockId, const AcGePoint2d& point, double tolerance);
  // Window selection: the entities whose extents lie wholly inside the rectangle of the two
  // corners (given in any order).
  std::vector<AcDbObjectId> entitiesInside(AcDbObjectId blockId, const AcGePoint2d& corner1,
                                           const AcGePoint2d& corner2);
  // Crossing selection: the entities inside the rectangle or crossing its border. Lines, arcs,
  // circles and light-weight polylines (bulges included) whose plane is the plan are tested
  // against the rectangle exactly; any other entity is taken when its extents meet it.
  std::vector<AcDbObjectId> entitiesCrossing(AcDbObjectId blockId, const AcGePoint2d& corner1,
                                             const AcGePoint2d& corner2);

  // The number of entities indexed for the block (building its index when needed).
  std::size_t entityCount(AcDbObjectId blockId);

 private:
  class Observer;

  // Something about the object changed: its entry is looked at again at the next query.
  void noteChanged(const AcDbObject& object);
  // Brings every built index up to date with the changes noted since the last query.
  void applyPendingChanges();
  // The index of the block, built when it does not exist yet; null for an id that is not a block
  // table record.
  PlanIndex* indexOf(AcDbObjectId blockId);
  // Re-reads one entity (owned by a block table record) into the index of its block.
  void refresh(AcDbObjectId entityId);
  // Makes the references to the changed block definitions (and, in turn, to the definitions
  // holding those references) pending.
  void refreshReferencesToChangedDefinitions();
  // Starts keeping, for every block definition, the references to it (a scan of the database,
  // once, at the first change of a definition).
  void trackReferences();
  void trackReference(AcDbObjectId referenceId, AcDbObjectId definitionId);
  void untrackReference(AcDbObjectId referenceId);

  AcDbDatabase& mDatabase;
  std::unique_ptr<Observer> mObserver;
  std::unordered_map<AcDbObjectId, std::unique_ptr<PlanIndex>> mIndexes;
  // The block each indexed entity is filed under.
  ObjectIndexMap<AcDbObjectId> mBlockOfEntity{AcDbObjectId()};
  std::vector<AcDbObjectId> mPending;
  ObjectIndexSet mPendingSet;
  std::unordered_set<AcDbObjectId> mChangedDefinitions;
  bool mTracksReferences = false;
  std::unordered_map<AcDbObjectId, AcDbObjectId> mDefinitionOfReference;
  std::unordered_map<AcDbObjectId, std::unordered_set<AcDbObjectId>> mReferencesToDefinition;
};

}  // namespace duvrak::db
