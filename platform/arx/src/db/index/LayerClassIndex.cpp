/*
 * Files each block's entities of one database into lists by layer and class, so entitiesWhere can
 * collect the ones a caller's test on layer and class accepts without looking at every entity. A
 * block is filed at its first query. After that, the observer queues each changed entity, and
 * every query first refiles the queue. mFilings records each filed entity's block, key and place
 * in its list, so taking an entity out is a swap with the list's last id. The indexes live in a
 * static map by database serial, which is pruned of gone databases each time of() is called.
 */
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
  // Drops the indexes of databases that are no longer live before the lookup; their destructors
  // then leave the gone database alone.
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
  // Unregisters only while the serial still names this same database.
  if (DatabaseContent::liveDatabase(mSerial) == &mDatabase) mDatabase.content().removeObserver(mObserver.get());
}

void LayerClassIndex::noteChanged(const AcDbObject& object) {
  // Nothing is filed before the first query: nothing to keep current.
  if (mBlocks.empty()) return;
  const AcDbObjectId id = object.objectId();
  // Only entities are queued, each one once however often it changes, in the order of its first
  // change.
  if (AcDbEntity::cast(&object) != nullptr && mPendingSet.insert(id).second) mPending.push_back(id);
}

void LayerClassIndex::applyPendingChanges() {
  InternalReadScope reading;
  for (const AcDbObjectId& id : mPending) {
    // Unfiling and refiling moves an entity whose layer changed to its new list; an erased entity
    // is only taken out, because file() skips it.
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
  // Null for an id that is not a resident block of this database.
  if (block == nullptr || block->database() != &mDatabase) return nullptr;
  // The block must be in mBlocks before filing, because file() skips entities of unfiled blocks.
  mBlocks.try_emplace(blockId);
  // Sized once: the files of model space are made at the first selection after a drawing is opened.
  mFilings.reserve(mFilings.size() + block->entityIds().size());
  for (const AcDbObjectId& entityId : block->entityIds()) file(entityId);
  return &mBlocks.find(blockId)->second;
}

std::size_t LayerClassIndex::FileKeyHash::operator()(const FileKey& key) const {
  const std::size_t layer = std::hash<AcDbObjectId>()(key.layerId);
  // Mixes the class hash into the layer hash in the usual hash-combine way.
  return layer ^ (std::hash<const AcRxClass*>()(key.rxClass) + 0x9e3779b97f4a7c15ULL + (layer << 6) + (layer >> 2));
}

void LayerClassIndex::file(AcDbObjectId entityId) {
  const auto* entity = AcDbEntity::cast(residentObject(entityId));
  if (entity == nullptr || entity->isErased()) return;
  // An entity of a block not yet queried stays unfiled until that block is queried.
  const auto files = mBlocks.find(entity->ownerId());
  if (files == mBlocks.end()) return;
  const FileKey key{entity->layerId(), entity->isA()};
  IdList& ids = files->second[key];
  mFilings[entityId] = {entity->ownerId(), key, ids.size()};
  ids.push_back(entityId);
}

void LayerClassIndex::unfile(AcDbObjectId entityId) {
  const auto filed = mFilings.find(entityId);
  if (filed == mFilings.end()) return;
  // Copied, because erasing the filing frees the node it is read from.
  const Filing filing = filed->second;
  mFilings.erase(filed);
  if (const auto files = mBlocks.find(filing.blockId); files != mBlocks.end()) {
    // The lookup by key may add an empty list; entitiesWhere passes over empty lists.
    takeOut(files->second[filing.key], filing.place);
  }
}

// Moves the list's last id into the freed place and updates its filing: taking place 0 out of [a,
// b, c] leaves [c, b], with c at 0.
void LayerClassIndex::takeOut(IdList& file, std::size_t place) {
  if (place >= file.size()) return;
  if (place + 1 < file.size()) {
    file[place] = file.back();
    if (const auto moved = mFilings.find(file[place]); moved != mFilings.end()) moved->second.place = place;
  }
  file.pop_back();
}

std::vector<AcDbObjectId> LayerClassIndex::entitiesWhere(
    AcDbObjectId blockId, const std::function<bool(AcDbObjectId, const AcRxClass*)>& takes) {
  std::vector<AcDbObjectId> found;
  const BlockFiles* files = filesOf(blockId);
  if (files == nullptr) return found;
  // The test runs once per non-empty list, not once per entity. The order of the result follows
  // the map, not the drawing.
  for (const auto& [key, ids] : *files) {
    if (!ids.empty() && takes(key.layerId, key.rxClass)) found.insert(found.end(), ids.begin(), ids.end());
  }
  return found;
}

}  // namespace duvrak::db
