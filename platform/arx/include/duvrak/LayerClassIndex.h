// The entities each block table record holds, filed by layer and class together, so that a
// selection of a whole space narrowed to some layers or types costs what it finds instead of a walk
// over the drawing, and a filter that asks only for layers and types is answered once per file.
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

  // The entities of the block, not erased, whose layer and class `takes(layerId, rxClass)` takes;
  // it is asked once for each pair the block holds.
  std::vector<AcDbObjectId> entitiesWhere(AcDbObjectId blockId,
                                          const std::function<bool(AcDbObjectId, const AcRxClass*)>& takes);

 private:
  class Observer;
  // The entities of one file, in no order: read in one sweep of contiguous ids.
  using IdList = std::vector<AcDbObjectId>;
  // A file holds the entities of one layer and one class.
  struct FileKey {
    AcDbObjectId layerId;
    const AcRxClass* rxClass;
    bool operator==(const FileKey& other) const { return layerId == other.layerId && rxClass == other.rxClass; }
  };
  struct FileKeyHash {
    std::size_t operator()(const FileKey& key) const;
  };
  using BlockFiles = std::unordered_map<FileKey, IdList, FileKeyHash>;
  // Where an entity is filed: its block, its file and its place in it.
  struct Filing {
    AcDbObjectId blockId;
    FileKey key;
    std::size_t place;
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
  void takeOut(IdList& file, std::size_t place);

  AcDbDatabase& mDatabase;
  std::uint64_t mSerial;
  std::unique_ptr<Observer> mObserver;
  std::unordered_map<AcDbObjectId, BlockFiles> mBlocks;
  std::unordered_map<AcDbObjectId, Filing> mFilings;
  std::vector<AcDbObjectId> mPending;
  std::unordered_set<AcDbObjectId> mPendingSet;
};

}  // namespace duvrak::db
