#include "duvrak/LayerClassIndex.h"

#include "dbmain.h"
#include "dbsymtb.h"
#include "duvrak/DatabaseContent.h"

namespace duvrak::db {

namespace {

// The indexes by database serial, so that a new database at a gone one's address never sees its
// index.
std::unordered_map<std::uint64_t, std::unique_ptr<LayerClassIndex>>& indexes() {
  static std::unordered_map<std::uint64_t, std::unique_ptr<LayerClassIndex>> made;
  return made;
}

const AcDbBlockTableRecord* residentBlock(AcDbObjectId id) { return AcDbBlockTableRecord::cast(residentObject(id)); }

}  // namespace

class LayerClassIndex::Observer : public DatabaseObserver {
 public:
  explicit Observer(LayerClassIndex& index) : mIndex(index) {}
  void objectAppended(const AcDbObject& object) override { mIndex.noteChanged(object); }
  void objectAboutToChange(const AcDbObject& object) override { mIndex.noteChanged(object); }
  void objectClosedAfterChange(const AcDbObject& object, bool) override { mIndex.noteChanged(object); }

 private:
  LayerClassIndex& mIndex;
};

LayerClassIndex& LayerClassIndex::of(AcDbDatabase& database) {
  auto& made = indexes();
  std::erase_if(made, [](const auto& entry) { return DatabaseContent::liveDatabase(entry.first) == nullptr; });
  std::unique_ptr<LayerClassIndex>& index = made[database.content().serial()];
  if (index == nullptr) index.reset(new LayerClassIndex(database));
  return *index;
}

LayerClassIndex::LayerClassIndex(AcDbDatabase& database)
    : mDatabase(database), mSerial(database.content().serial()), mObserver(std::make_unique<Observer>(*this)) {
  mDatabase.content().addObserver(mObserver.get());
}

LayerClassIndex::~LayerClassIndex() {
  if (DatabaseContent::liveDatabase(mSerial) == &mDatabase) mDatabase.content().removeObserver(mObserver.get());
}

void LayerClassIndex::noteChanged(const AcDbObject& object) {
  // Nothing is filed before the first query: nothing to keep current.
  if (mBlocks.empty()) return;
  const AcDbObjectId id = object.objectId();
  if (AcDbEntity::cast(&object) != nullptr && mPendingSet.insert(id).second) mPending.push_back(id);
}

void LayerClassIndex::applyPendingChanges() {
  InternalReadScope reading;
  for (const AcDbObjectId& id : mPending) {
    unfile(id);
    file(id);
  }
  mPending.clear();
  mPendingSet.clear();
}

LayerClassIndex::BlockFiles* LayerClassIndex::filesOf(AcDbObjectId blockId) {
  applyPendingChanges();
  if (const auto made = mBlocks.find(blockId); made != mBlocks.end()) return &made->second;
  InternalReadScope reading;
  const AcDbBlockTableRecord* block = residentBlock(blockId);
  if (block == nullptr || block->database() != &mDatabase) return nullptr;
  mBlocks.try_emplace(blockId);
  for (const AcDbObjectId& entityId : block->entityIds()) file(entityId);
  return &mBlocks.find(blockId)->second;
}

void LayerClassIndex::file(AcDbObjectId entityId) {
  const auto* entity = AcDbEntity::cast(residentObject(entityId));
  if (entity == nullptr || entity->isErased()) return;
  const auto files = mBlocks.find(entity->ownerId());
  if (files == mBlocks.end()) return;
  IdList& layerFile = files->second.byLayer[entity->layerId()];
  IdList& classFile = files->second.byClass[entity->isA()];
  mFilings[entityId] = {entity->ownerId(), entity->layerId(), entity->isA(), layerFile.size(), classFile.size()};
  layerFile.push_back(entityId);
  classFile.push_back(entityId);
}

void LayerClassIndex::unfile(AcDbObjectId entityId) {
  const auto filed = mFilings.find(entityId);
  if (filed == mFilings.end()) return;
  const Filing filing = filed->second;
  mFilings.erase(filed);
  if (const auto files = mBlocks.find(filing.blockId); files != mBlocks.end()) {
    takeOut(files->second.byLayer[filing.layerId], filing.layerPlace, &Filing::layerPlace);
    takeOut(files->second.byClass[filing.rxClass], filing.classPlace, &Filing::classPlace);
  }
}

void LayerClassIndex::takeOut(IdList& file, std::size_t place, std::size_t Filing::*placeOfMoved) {
  if (place >= file.size()) return;
  if (place + 1 < file.size()) {
    file[place] = file.back();
    if (const auto moved = mFilings.find(file[place]); moved != mFilings.end()) moved->second.*placeOfMoved = place;
  }
  file.pop_back();
}

template <class Key>
std::vector<AcDbObjectId> LayerClassIndex::gather(const std::unordered_map<Key, IdList>& files,
                                                  const std::function<bool(Key)>& takes) {
  std::vector<AcDbObjectId> found;
  for (const auto& [key, ids] : files) {
    if (!ids.empty() && takes(key)) found.insert(found.end(), ids.begin(), ids.end());
  }
  return found;
}

std::vector<AcDbObjectId> LayerClassIndex::entitiesOnLayers(AcDbObjectId blockId,
                                                            const std::function<bool(AcDbObjectId)>& takesLayer) {
  const BlockFiles* files = filesOf(blockId);
  return files != nullptr ? gather(files->byLayer, takesLayer) : std::vector<AcDbObjectId>{};
}

std::vector<AcDbObjectId> LayerClassIndex::entitiesOfClasses(AcDbObjectId blockId,
                                                             const std::function<bool(const AcRxClass*)>& takesClass) {
  const BlockFiles* files = filesOf(blockId);
  return files != nullptr ? gather(files->byClass, takesClass) : std::vector<AcDbObjectId>{};
}

}  // namespace duvrak::db
