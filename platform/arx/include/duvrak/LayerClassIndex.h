// The entities each block table record holds, filed by layer and by class, so that a selection of
// a whole space narrowed to some layers or types costs what it finds instead of a walk over the
// drawing.
//
// A block's files are made at its first query and kept current from then on through the
// database's change notices (additions, changes, erasures and their reversal), read again at the
// next query, as the spatial index does. Only the entities a block table record holds directly
// are filed. Results come in no particular order. Host main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dbid.h"

class AcDbDatabase;
class AcDbObject;
class AcRxClass;

namespace duvrak::db {

class LayerClassIndex {
 public:
  // The index of the database, made at the first call; it goes some time after the database.
  static LayerClassIndex& of(AcDbDatabase& database);

  ~LayerClassIndex();
  LayerClassIndex(const LayerClassIndex&) = delete;
  LayerClassIndex& operator=(const LayerClassIndex&) = delete;

  // The entities of the block, not erased, on a layer `takesLayer(layerId)` takes.
  std::vector<AcDbObjectId> entitiesOnLayers(AcDbObjectId blockId, const std::function<bool(AcDbObjectId)>& takesLayer);
  // The same for the entities of a class `takesClass(rxClass)` takes.
  std::vector<AcDbObjectId> entitiesOfClasses(AcDbObjectId blockId,
                                              const std::function<bool(const AcRxClass*)>& takesClass);

 private:
  class Observer;
  // The entities of one file, in no order: read in one sweep of contiguous ids.
  using IdList = std::vector<AcDbObjectId>;
  struct BlockFiles {
    std::unordered_map<AcDbObjectId, IdList> byLayer;
    std::unordered_map<const AcRxClass*, IdList> byClass;
  };
  // Where an entity is filed: its block, its layer's and its class's files and its places in them.
  struct Filing {
    AcDbObjectId blockId;
    AcDbObjectId layerId;
    const AcRxClass* rxClass;
    std::size_t layerPlace;
    std::size_t classPlace;
  };

  explicit LayerClassIndex(AcDbDatabase& database);

  void noteChanged(const AcDbObject& object);
  void applyPendingChanges();
  // The files of the block, made when they do not exist yet; null for an id that is not a block
  // table record of this database.
  BlockFiles* filesOf(AcDbObjectId blockId);
  // Files the entity as it is now under its block, when that block's files exist.
  void file(AcDbObjectId entityId);
  void unfile(AcDbObjectId entityId);
  // Takes the id out of its place in the file, the file's last id moving into that place.
  void takeOut(IdList& file, std::size_t place, std::size_t Filing::*placeOfMoved);
  template <class Key>
  static std::vector<AcDbObjectId> gather(const std::unordered_map<Key, IdList>& files,
                                          const std::function<bool(Key)>& takes);

  AcDbDatabase& mDatabase;
  std::uint64_t mSerial;
  std::unique_ptr<Observer> mObserver;
  std::unordered_map<AcDbObjectId, BlockFiles> mBlocks;
  std::unordered_map<AcDbObjectId, Filing> mFilings;
  std::vector<AcDbObjectId> mPending;
  std::unordered_set<AcDbObjectId> mPendingSet;
};

}  // namespace duvrak::db
