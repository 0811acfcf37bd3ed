#include "dxf/drawing/DrawingReader.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "dbdict.h"
#include "dbents.h"
#include "duvrak/UndoJournal.h"
#include "dbsymtb.h"
#include "db/hatch/PatternCatalogue.h"
#include "duvrak/DatabaseContent.h"
#include "duvrak/Utf.h"
#include "duvrak/dxf/DxfError.h"
#include "duvrak/dxf/DxfSplitter.h"
#include "duvrak/dxf/DxfUnknownObjects.h"
#include "dxf/DxfNumbers.h"
#include "dxf/codecs/RecordCodec.h"
#include "dxf/codecs/XdataGroups.h"
#include "dxf/drawing/ExtensionOwners.h"
#include "dxf/drawing/HeaderVariables.h"
#include "dxf/drawing/KeptContent.h"

namespace duvrak::dxf {

namespace {

constexpr std::string_view kModelSpace = "*Model_Space";
constexpr std::string_view kPaperSpace = "*Paper_Space";
// A subclass name no record uses: a reading given only it keeps every subclass whole.
constexpr std::string_view kNoModelledSubclass = "";

// How many objects of the OBJECTS section may follow one that waits for what it names before it
// waits for the end instead.
constexpr std::size_t kLongestEarlyWait = 64;

// Where a pending object goes once the objects before it (by handle) are in.
enum class Placement : std::uint8_t { TableRecord, BlockEntity, Owned, Object };

struct Pending : PendingObject {
  AcDbObjectId table;                 // TableRecord
  Pending* container = nullptr;       // BlockEntity: the block record
  Pending* extensionOwner = nullptr;  // a dictionary that is this object's extension dictionary
  // The same, when the owner went in and was linked while the file was read (see stream()).
  AcDbObjectId linkedExtensionOwner;
  bool linkedOwnerIsSubentity = false;
  Placement placement = Placement::Object;
  bool placing = false;
};

struct TableKind {
  std::string_view name;
  std::string_view recordType;
  AcDbSymbolTable* (*create)();
  AcDbObjectId db::StandardObjectIds::*standardId;
};

template <class Table>
AcDbSymbolTable* newTable() {
  return new Table();
}

const std::vector<TableKind>& tableKinds() {
  static const std::vector<TableKind> kinds = {
      {"BLOCK_RECORD", "BLOCK_RECORD", &newTable<AcDbBlockTable>, &db::StandardObjectIds::blockTable},
      {"LAYER", "LAYER", &newTable<AcDbLayerTable>, &db::StandardObjectIds::layerTable},
      {"LTYPE", "LTYPE", &newTable<AcDbLinetypeTable>, &db::StandardObjectIds::linetypeTable},
      {"STYLE", "STYLE", &newTable<AcDbTextStyleTable>, &db::StandardObjectIds::textStyleTable},
      {"VIEW", "VIEW", &newTable<AcDbViewTable>, &db::StandardObjectIds::viewTable},
      {"UCS", "UCS", &newTable<AcDbUCSTable>, &db::StandardObjectIds::ucsTable},
      {"APPID", "APPID", &newTable<AcDbRegAppTable>, &db::StandardObjectIds::regAppTable},
  };
  return kinds;
}

const TableKind* tableKind(std::string_view name) {
  for (const TableKind& kind : tableKinds()) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

[[noreturn]] void refused(const PendingObject& pending, const std::string& what, Acad::ErrorStatus status) {
  // The database refuses a new object with eOutOfRange only when no handle is left for it.
  const std::string why =
      status == Acad::eOutOfRange ? "no handle is left for it" : toUtf8(acadErrorStatusText(status));
  throw DxfFormatError(pending.line, "the drawing cannot take " + pending.type + ": " + what + " (" + why + ")");
}

// Takes the parts of the file as the splitter hands them over, one record at a time: each record
// becomes a pending object at once, so the file's groups are never all held together. The
// objects go into the database in finish(), once every handle is known, in the order of their
// handles. But the bulk of a drawing, the entities of the ENTITIES section and the objects of the
// OBJECTS section, go in as they are read, in the file's order, once the tables and blocks before
// them are in; each is linked as soon as what it names is in, and its pending object let go.
class DrawingReader : public DxfContentHandler {
 public:
  DrawingReader(AcDbDatabase& database, db::PatternUnitsScope& patternUnits)
      : database_(database),
        patternUnits_(patternUnits),
        kept_(replaceKeptContent(database)),
        handles_(database.content()) {}
  ~DrawingReader() override { closeContainer(); }
  DrawingReader(const DrawingReader&) = delete;
  DrawingReader& operator=(const DrawingReader&) = delete;

  void finish() {
    makeMissingTables();
    modelSpace_ = blockRecord(kModelSpace);
    paperSpace_ = blockRecord(kPaperSpace);
    for (Pending* entity : mainEntities_) {
      entity->container = entity->properties->paperSpace ? paperSpace_ : modelSpace_;
    }
    linkExtensionDictionaries();
    placeAll();
    setStandardObjects();
    const std::uint64_t handseed = handseedAfterFileHandles();
    for (auto& [record, boundaries] : blockBoundaries_) kept_.blocks[record->id] = std::move(boundaries);
    blockBoundaries_.clear();
    linkAll();
    readHeader(handseed);
  }

  // ---- The file's parts, as they come ----

  void beginSection(const DxfRecord& head) override {
    const DxfGroup* name = findGroup(head, 2);
    section_ = name ? name->value : std::string();
    owner_ = nullptr;
    if (section_ == "ENTITIES") startStreaming();
    if (section_ == "OBJECTS" && !objectsSeen_) startStreamingObjects();
    if (section_ == "OBJECTS") objectsSeen_ = true;
    if (section_ == "HEADER") {
      kept_.headerVariables.clear();
    } else if (section_ != "TABLES" && section_ != "BLOCKS" && section_ != "ENTITIES" && section_ != "OBJECTS") {
      keptSection_.emplace();
      keptSection_->name = section_;
      keptSection_->head = head;
    }
  }

  void endSection(const DxfRecord& endsec) override {
    if (streaming_) {
      endSequence();
      closeContainer();
      streaming_ = false;
    }
    if (streamingObjects_) stopStreamingObjects();
    if (keptSection_) {
      keptSection_->end = endsec;
      kept_.sections.push_back(std::move(*keptSection_));
      keptSection_.reset();
    }
    section_.clear();
  }

  void headerVariable(const DxfHeaderVariable& variable) override {
    // The hatches that follow take their patterns from the catalogue of the drawing's units.
    if (variable.name == "$MEASUREMENT" && !variable.values.empty() && variable.values.front().code == 70) {
      if (const auto units = parseDxfInteger(variable.values.front().value, AcDb::kEnglish, AcDb::kMetric)) {
        patternUnits_.setUnits(static_cast<AcDb::MeasurementValue>(*units));
      }
    }
    kept_.headerVariables.push_back(variable);
  }

  void record(const DxfRecord& record) override {
    if (keptSection_) {
      keptSection_->records.push_back(record);
    } else if (section_ == "OBJECTS" && streamingObjects_) {
      streamObject(record);
    } else if (section_ == "OBJECTS") {
      Pending& pending = decode(record, false);
      if (!namedObjectsSeen_ && pending.type == "DICTIONARY") namedObjects_ = &pending;
      namedObjectsSeen_ = namedObjectsSeen_ || pending.type == "DICTIONARY";
    }
  }

  void beginTable(const DxfRecord& head) override {
    const DxfGroup* nameGroup = findGroup(head, 2);
    tableKind_ = nameGroup ? tableKind(nameGroup->value) : nullptr;
    if (!tableKind_) {
      keptTable_.emplace();
      keptTable_->head = head;
      return;
    }
    PendingObject pendingHead;
    static constexpr std::string_view kTableSubclasses[] = {"AcDbSymbolTable"};
    RecordReading reading(head, kTableSubclasses, false, pendingHead);
    while (const DxfGroup* group = reading.next()) {
      if (group->code != 2 && group->code != 70) reading.keep();
    }
    reading.finish();
    kept_.tableHeads[std::string(tableKind_->name)] = std::move(pendingHead.kept);
    std::unique_ptr<AcDbSymbolTable> object(tableKind_->create());
    add(tableId_, std::move(object), pendingHead);
    database_.content().standardIds().*(tableKind_->standardId) = tableId_;
  }

  void tableRecord(const DxfRecord& record) override {
    if (keptTable_) {
      keptTable_->records.push_back(record);
      return;
    }
    if (recordType(record) != tableKind_->recordType) {
      throw DxfFormatError(record.front().line,
                           "a " + recordType(record) + " record in table " + std::string(tableKind_->name));
    }
    Pending& pending = decode(record, false);
    pending.placement = Placement::TableRecord;
    pending.table = tableId_;
    if (tableKind_->name == "BLOCK_RECORD") {
      if (const auto* block = AcDbBlockTableRecord::cast(pending.object.get())) {
        blockRecords_.emplace(toUtf8(block->nameText()), &pending);
      }
    }
  }

  void endTable(const DxfRecord& endtab) override {
    if (keptTable_) {
      keptTable_->end = endtab;
      kept_.tables.push_back(std::move(*keptTable_));
      keptTable_.reset();
    }
    tableKind_ = nullptr;
    tableId_ = AcDbObjectId();
  }

  // The BLOCK record gives the block record's name, base point, path and description; its other
  // groups (its own handle, owner, layer, flags) are kept as they stand.
  void beginBlock(const DxfRecord& head) override {
    std::string name;
    PointGroups origin;
    std::string path;
    std::string comments;
    DxfRecordScanner scan(head);
    while (const DxfGroup* group = scan.next()) {
      if (origin.take(*group, 10)) continue;
      switch (group->code) {
        case 2: name = group->value; break;
        case 1:
          if (group->value.empty()) scan.keep();  // an empty path stays as written
          path = group->value;
          break;
        case 4: comments = group->value; break;
        default: scan.keep();
      }
    }
    Pending* record = blockRecord(name);
    // The record is in the database already when the file gives its block after its entities.
    AcDbBlockTableRecord* placed = nullptr;
    if (!record->object && acdbOpenObject(placed, record->id, AcDb::kForWrite) != Acad::eOk) {
      throw DxfFormatError(head.front().line, "the block \"" + name + "\" cannot be opened");
    }
    auto& btr = placed ? *placed : static_cast<AcDbBlockTableRecord&>(*record->object);
    btr.setOrigin(origin.point());
    if (!path.empty()) btr.setPathName(wideText(path).c_str());
    if (!comments.empty()) btr.setComments(wideText(comments).c_str());
    if (placed) placed->close();
    block_ = record;
    blockBegin_ = scan.takeKept();
    owner_ = nullptr;
  }

  void endBlock(const DxfRecord& endblk) override {
    blockBoundaries_.emplace_back(block_, BlockBoundaries{std::move(blockBegin_), endblk});
    blockBegin_ = {};
    block_ = nullptr;
    owner_ = nullptr;
  }

  // An entity of the current block, or of the ENTITIES section; vertices, attributes and the
  // sequence end go to the POLYLINE or INSERT they follow.
  void entity(const DxfRecord& record) override {
    const std::string& type = recordType(record);
    const bool sub = type == "VERTEX" || type == "ATTRIB" || type == "SEQEND";
    if (sub && owner_) {
      auto child = std::make_unique<Pending>();
      decodeInto(*child, record, true);
      child->placement = Placement::Owned;
      owner_->children.push_back(std::move(child));
      if (type == "SEQEND") {
        owner_ = nullptr;
        endSequence();
      }
      return;
    }
    endSequence();  // an owner without a sequence end (an INSERT without attributes) is complete
    const bool owns = type == "POLYLINE" || type == "INSERT";
    if (streaming_) {
      auto pending = std::make_unique<Pending>();
      decodeInto(*pending, record, true);
      pending->placement = Placement::BlockEntity;
      owner_ = owns && !DxfUnknownEntity::cast(pending->object.get()) ? pending.get() : nullptr;
      if (owner_) {
        sequence_ = std::move(pending);
      } else {
        stream(std::move(pending));
      }
      return;
    }
    Pending* block = section_ == "BLOCKS" ? block_ : nullptr;
    Pending& pending = decode(record, true);
    pending.placement = Placement::BlockEntity;
    pending.container = block;
    if (!block) mainEntities_.push_back(&pending);
    owner_ = owns && !DxfUnknownEntity::cast(pending.object.get()) ? &pending : nullptr;
  }

 private:
  // ---- Entities and objects read and placed at once ----

  // The ENTITIES section streams when everything before it can go in now just as it would at the
  // end: every standard table was read (none is made later with a new handle), no object of the
  // OBJECTS section waits (their extension owners are linked at the end) and model space exists.
  void startStreaming() {
    const db::StandardObjectIds& ids = database_.content().standardIds();
    for (const TableKind& kind : tableKinds()) {
      if ((ids.*(kind.standardId)).isNull()) return;
    }
    if (objectsSeen_ || !mainEntities_.empty() || !findBlockRecord(kModelSpace)) return;
    placeAll();
    streaming_ = true;
    streamedEntities_ = true;
  }

  // The INSERT or POLYLINE whose attributes or vertices were being read goes in with them.
  void endSequence() {
    if (!sequence_) return;
    owner_ = nullptr;
    stream(std::move(sequence_));
  }

  // Places an entity of the ENTITIES section now, links it as far as it can and lets its pending
  // object go once linked. An entity without a handle waits for the end, where the handles of the
  // file are all taken.
  void stream(std::unique_ptr<Pending> owned) {
    Pending& pending = *owned;
    Pending* container = findBlockRecord(pending.properties->paperSpace ? kPaperSpace : kModelSpace);
    if (pending.handle == 0 || !container || container->id.isNull()) {
      mainEntities_.push_back(&pending);
      pending_.push_back(std::move(owned));
      return;
    }
    pending.container = container;
    place(pending);
    if (linkEarly(pending)) {
      release(pending);
    } else {
      pending_.push_back(std::move(owned));
    }
  }

  // The OBJECTS section, after streamed entities, streams too: each object goes in as it comes,
  // an extension dictionary through its owner, and is linked as soon as what it names is in
  // (a dictionary's entries come after it). The first object that cannot go in now (no handle,
  // a taken handle, an owner not in yet) ends the streaming: it and the rest wait for the end.
  void startStreamingObjects() {
    if (!streamedEntities_) return;
    const auto note = [this](const PendingObject& owner, bool subentity) {
      if (owner.extensionDictionary != 0) extensionOwners_.note(owner.extensionDictionary, owner.id, subentity);
    };
    extensionOwners_.start(linkedOwners_);
    for (const auto& pending : pending_) {
      note(*pending, false);
      for (const auto& child : pending->children) note(*child, true);
    }
    streamingObjects_ = true;
  }

  void streamObject(const DxfRecord& record) {
    auto owned = std::make_unique<Pending>();
    decodeInto(*owned, record, false);
    Pending& pending = *owned;
    const bool namedObjects = !namedObjectsSeen_ && pending.type == "DICTIONARY";
    namedObjectsSeen_ = namedObjectsSeen_ || namedObjects;
    if (!placeObjectNow(pending)) {
      stopStreamingObjects();
      if (namedObjects) namedObjects_ = &pending;
      pending_.push_back(std::move(owned));
      return;
    }
    if (namedObjects) namedObjectsId_ = pending.id;
    if (pending.extensionDictionary != 0) extensionOwners_.note(pending.extensionDictionary, pending.id, false);
    ++streamedObjects_;
    if (linkEarly(pending)) {
      release(pending);
    } else {
      waiting_.push_back({std::move(owned), streamedObjects_});
    }
    // The oldest waiting objects, as far as what they name is in now. One that names an object far
    // ahead (a dictionary entry the file writes last) waits for the end, so that it does not hold
    // every object behind it in memory until then.
    while (!waiting_.empty()) {
      WaitingObject& oldest = waiting_.front();
      if (linkEarly(*oldest.pending)) {
        release(*oldest.pending);
      } else if (streamedObjects_ - oldest.since >= kLongestEarlyWait) {
        pending_.push_back(std::move(oldest.pending));
      } else {
        break;
      }
      waiting_.pop_front();
    }
  }

  bool placeObjectNow(Pending& pending) {
    if (pending.handle == 0 || database_.content().slotOfHandle(AcDbHandle(pending.handle))) return false;
    const std::optional<ExtensionOwners::Owner> owner =
        pending.type == "DICTIONARY" ? extensionOwners_.find(pending.handle) : std::nullopt;
    if (!owner) {
      place(pending);
      return true;
    }
    const ExtensionOwners::Owner& found = *owner;
    if (found.ambiguous || found.subentity || found.id.isNull()) return false;
    pending.placing = true;
    makeExtensionDictionary(pending, found.id);
    return true;
  }

  // The objects that still wait are linked at the end, in the file's order.
  void stopStreamingObjects() {
    streamingObjects_ = false;
    for (auto& waiting : waiting_) pending_.push_back(std::move(waiting.pending));
    waiting_.clear();
    extensionOwners_.clear();
  }

  // Links an object that went in while the file is read, as far as what it names is in the
  // database (names of records; handles of objects while every object kept its handle); true once
  // it is linked whole. Each step is taken once: what is left waits for a later try or the end.
  bool linkEarly(PendingObject& pending) {
    bool linked = linkEarlyOne(pending);
    for (auto& child : pending.children) linked = linkEarlyOne(*child) && linked;
    return linked;
  }

  bool linkEarlyOne(PendingObject& pending) {
    if (pending.id.isNull()) return true;  // a child its owner did not take: nothing to link
    if (pending.properties && !pending.propertiesSet && !linetypeFound(*pending.properties)) return false;
    const auto found = [this](std::uint64_t handle) { return !handles_.find(handle).isNull(); };
    if (!std::all_of(pending.reactors.begin(), pending.reactors.end(), found)) return false;
    AcDbObject* object = openForLinking(pending.id);
    if (!object) return false;
    if (object->ownerId().isNull() && pending.ownerHandle != 0) {
      if (!found(pending.ownerHandle)) {
        object->close();
        return false;
      }
      object->setOwnerId(handles_.find(pending.ownerHandle));
    }
    if (auto* entity = AcDbEntity::cast(object); entity && pending.isEntity() && !pending.propertiesSet) {
      setLayerEarly(*entity, pending);
      setPropertiesBesidesLayer(*entity, pending);
    }
    pending.propertiesSet = true;
    for (const std::uint64_t reactor : pending.reactors) object->addPersistentReactor(handles_.find(reactor));
    pending.reactors.clear();
    std::erase_if(pending.links, [&](const ReferenceLink& link) { return link(*object, pending, handles_); });
    if (pending.links.empty() && !pending.xdata.empty()) setXdataEarly(*object, pending);
    object->close();
    return pending.links.empty() && pending.xdata.empty();
  }

  // Whether the linetype an entity names is in.
  bool linetypeFound(const EntityProperties& properties) {
    return !properties.hasLinetype ||
           !handles_.findRecord(&database_, database_.linetypeTableId(), properties.linetype).isNull();
  }

  // An entity on a layer the LAYER table does not define takes it at the end, where it is made:
  // making it now would take a handle the file may still give to one of its own objects.
  void setLayerEarly(AcDbEntity& entity, const PendingObject& pending) {
    const std::string& name = pending.properties->layer;
    if (const auto missing = missingLayers_.find(name); missing != missingLayers_.end()) {
      entitiesOnMissingLayers_.push_back({pending.id, missing->second});
    } else if (const AcDbObjectId layer = handles_.findRecord(&database_, database_.layerTableId(), name);
               !layer.isNull()) {
      entity.setLayer(layer, false);
    } else {
      missingLayers_.emplace(name, missingLayerNames_.size());
      entitiesOnMissingLayers_.push_back({pending.id, missingLayerNames_.size()});
      missingLayerNames_.push_back(name);
    }
  }

  // The layers entities linked early wait for, made in the order the file first named them. The
  // entities take them in one pass in the order they went in, which is the order of their memory:
  // a pass per layer would come back to the same stretches of a large drawing once per layer.
  void setMissingLayers() {
    std::vector<AcDbObjectId> layers;
    layers.reserve(missingLayerNames_.size());
    for (const std::string& name : missingLayerNames_) layers.push_back(layerId(name));
    for (const auto& [id, layer] : entitiesOnMissingLayers_) {
      if (AcDbObject* object = openForLinking(id)) {
        static_cast<AcDbEntity*>(object)->setLayer(layers[layer], false);
        object->close();
      }
    }
    entitiesOnMissingLayers_ = {};
    missingLayerNames_ = {};
    missingLayers_ = {};
  }

  // Xdata whose handles name objects that are in; left for the end otherwise, or when the
  // database refuses it (the end keeps its groups).
  void setXdataEarly(AcDbObject& object, PendingObject& pending) {
    bool waiting = false;
    const auto chain = resbufsFromGroups(pending.xdata, [&](std::uint64_t handle) {
      const AcDbObjectId id = handles_.find(handle);
      waiting = waiting || id.isNull();
      return id;
    });
    if (!waiting && chain && *chain && object.setXData(chain->get()) == Acad::eOk) pending.xdata = {};
  }

  // Lets a linked object go, keeping what the model could not hold of it and its children.
  void release(Pending& pending) {
    releaseLinked(pending, false);
    for (auto& child : pending.children) releaseLinked(*child, true);
    streamedHandseed_ = std::max(streamedHandseed_, after(pending.handle));
  }

  void releaseLinked(PendingObject& pending, bool subentity) {
    if (pending.id.isNull()) return;
    kept_.keepObjectGroups(pending.id, std::move(pending.kept));
    if (pending.extensionDictionary != 0) {
      linkedOwners_.push_back({pending.extensionDictionary, pending.id, subentity});
    }
  }

  Pending* findBlockRecord(std::string_view name) const {
    const auto found = blockRecords_.find(std::string(name));
    return found == blockRecords_.end() ? nullptr : found->second;
  }

  // The block record named `name`, made (with a new handle) when the file has none.
  Pending* blockRecord(std::string_view name) {
    if (const auto found = blockRecords_.find(std::string(name)); found != blockRecords_.end()) return found->second;
    auto made = std::make_unique<Pending>();
    made->type = "BLOCK_RECORD";
    made->placement = Placement::TableRecord;
    made->table = database_.content().standardIds().blockTable;
    auto record = std::make_unique<AcDbBlockTableRecord>();
    if (setRecordName(*record, name) != Acad::eOk) {
      throw DxfFormatError(0, "a block with an invalid name \"" + std::string(name) + "\"");
    }
    made->object = std::move(record);
    Pending* pointer = made.get();
    pending_.push_back(std::move(made));
    blockRecords_.emplace(std::string(name), pointer);
    return pointer;
  }

  Pending& decode(const DxfRecord& record, bool entity) {
    auto pending = std::make_unique<Pending>();
    decodeInto(*pending, record, entity);
    Pending& decoded = *pending;
    pending_.push_back(std::move(pending));
    return decoded;
  }

  static void decodeInto(Pending& pending, const DxfRecord& record, bool entity) {
    const RecordCodec* codec = codecForDxfName(recordType(record));
    if (codec && codec->isEntity == entity) {
      RecordReading reading(record, codec->subclasses, codec->isEntity, pending);
      codec->read(reading);
      reading.finish();
      if (pending.object) return;
      pending = Pending{};  // the codec declined this one (a mesh, say): kept whole
    }
    // An entity's common groups are still taken.
    static constexpr std::string_view kNoModelledSubclasses[] = {kNoModelledSubclass, "AcDbEntity"};
    RecordReading reading(record, std::span(kNoModelledSubclasses).first(entity ? 2 : 1), entity, pending);
    while (reading.next()) reading.keep();
    reading.finish();
    if (entity) {
      pending.object = std::make_unique<DxfUnknownEntity>(pending.type, std::move(pending.kept));
    } else {
      pending.object = std::make_unique<DxfUnknownObject>(pending.type, std::move(pending.kept));
    }
    pending.kept = {};
  }

  void makeMissingTables() {
    db::StandardObjectIds& ids = database_.content().standardIds();
    for (const TableKind& kind : tableKinds()) {
      if (!(ids.*(kind.standardId)).isNull()) continue;
      PendingObject none;
      add(ids.*(kind.standardId), std::unique_ptr<AcDbSymbolTable>(kind.create()), none);
    }
    for (auto& pending : pending_) {
      auto& p = static_cast<Pending&>(*pending);
      if (p.placement == Placement::TableRecord && p.table.isNull()) p.table = ids.blockTable;
    }
  }

  // Each object names its extension dictionary; the dictionary is made through its owner.
  void linkExtensionDictionaries() {
    std::unordered_map<std::uint64_t, Pending*> byHandle;
    for (auto& pending : pending_) {
      if (pending->handle != 0) byHandle.emplace(pending->handle, static_cast<Pending*>(pending.get()));
    }
    const auto link = [&](Pending& owner) {
      if (owner.extensionDictionary == 0) return;
      const auto found = byHandle.find(owner.extensionDictionary);
      if (found != byHandle.end() && found->second->type == "DICTIONARY") found->second->extensionOwner = &owner;
    };
    for (const LinkedOwner& owner : linkedOwners_) {
      const auto found = byHandle.find(owner.dictionary);
      if (found == byHandle.end() || found->second->type != "DICTIONARY") continue;
      found->second->linkedExtensionOwner = owner.owner;
      found->second->linkedOwnerIsSubentity = owner.subentity;
    }
    linkedOwners_.clear();
    for (auto& pending : pending_) {
      link(static_cast<Pending&>(*pending));
      for (auto& child : pending->children) link(static_cast<Pending&>(*child));
    }
  }

  // ---- Placing the objects, in the order of their handles ----

  void placeAll() {
    std::vector<Pending*> order;
    order.reserve(pending_.size());
    for (auto& pending : pending_) order.push_back(pending.get());
    // Objects without a handle come last, in the file's order.
    std::stable_sort(order.begin(), order.end(), [](const Pending* a, const Pending* b) {
      return (a->handle == 0 ? UINT64_MAX : a->handle) < (b->handle == 0 ? UINT64_MAX : b->handle);
    });
    for (Pending* pending : order) place(*pending);
    closeContainer();
  }

  // The block that entities are being appended to, or the table that records are being added to,
  // stays open for write across consecutive additions: reopening it for each one would cost an
  // open, a before-image and a close every time.
  template <class Container>
  Container* openContainer(const Pending& pending, AcDbObjectId containerId, const char* what) {
    if (container_ != nullptr && container_->objectId() == containerId) return static_cast<Container*>(container_);
    closeContainer();
    Container* container = nullptr;
    const Acad::ErrorStatus status = acdbOpenObject(container, containerId, AcDb::kForWrite);
    if (status != Acad::eOk) refused(pending, what, status);
    container_ = container;
    return container;
  }

  void closeContainer() {
    if (container_ != nullptr) container_->close();
    container_ = nullptr;
  }

  static const PendingObject* sequenceEndOf(const PendingObject& owner) {
    for (const auto& child : owner.children) {
      if (child->type == "SEQEND") return child.get();
    }
    return nullptr;
  }

  // Asks the database for the object's handle as the next one it gives, then for the handles of
  // what it brings along in the order they join - the vertices it took and the sequence end
  // (`withVertices`), or `sequenceEnd` alone - whatever their order in the file, then for the
  // ones after. A taken handle gives a new one; the references still follow through the handle
  // map.
  void offerHandle(const PendingObject& pending, bool withVertices = false,
                   const PendingObject* sequenceEnd = nullptr) {
    offered_.assign(1, AcDbHandle(pending.handle));
    if (withVertices) {
      for (const auto& child : pending.children) {
        if (!child->object) offered_.emplace_back(child->handle);  // taken by the polyline
      }
      sequenceEnd = sequenceEndOf(pending);
    }
    if (sequenceEnd) offered_.emplace_back(sequenceEnd->handle);
    database_.content().offerHandles(offered_);
  }

  void noteId(PendingObject& pending, AcDbObjectId id) {
    database_.content().offerHandlesFrom(AcDbHandle());
    pending.id = id;
    if (pending.handle != 0) handles_.add(pending.handle, id);
  }

  template <class Object>
  void add(AcDbObjectId& id, std::unique_ptr<Object> object, PendingObject& pending) {
    db::DatabaseContent& content = database_.content();
    const bool free = pending.handle != 0 && !content.slotOfHandle(AcDbHandle(pending.handle));
    const Acad::ErrorStatus status = free ? content.addObjectWithHandle(id, object.get(), AcDbHandle(pending.handle))
                                          : content.addObject(id, object.get());
    if (status != Acad::eOk) refused(pending, "adding it", status);
    object.release()->close();
    noteId(pending, id);
  }

  void place(Pending& pending) {
    if (!pending.id.isNull() || pending.placing) return;
    pending.placing = true;
    if (pending.placement != Placement::BlockEntity && pending.placement != Placement::TableRecord) closeContainer();
    switch (pending.placement) {
      case Placement::TableRecord: placeTableRecord(pending); break;
      case Placement::BlockEntity: placeEntity(pending); break;
      case Placement::Owned: break;  // with its owner
      case Placement::Object: placeObject(pending); break;
    }
  }

  void placeTableRecord(Pending& pending) {
    auto* table = openContainer<AcDbSymbolTable>(pending, pending.table, "opening its table");
    offerHandle(pending);
    AcDbObjectId id;
    auto* record = static_cast<AcDbSymbolTableRecord*>(pending.object.get());
    const Acad::ErrorStatus status = table->add(id, record);
    if (status != Acad::eOk) refused(pending, "adding it to its table", status);
    pending.object.release()->close();
    noteId(pending, id);
  }

  void placeEntity(Pending& pending) {
    place(*pending.container);
    auto* block = openContainer<AcDbBlockTableRecord>(pending, pending.container->id, "opening its block");
    auto* entity = static_cast<AcDbEntity*>(pending.object.get());
    const bool withVertices = appendVertices(pending, *entity);
    offerHandle(pending, withVertices);
    AcDbObjectId id;
    const Acad::ErrorStatus status = block->appendAcDbEntity(id, entity);
    if (status != Acad::eOk) refused(pending, "adding it to its block", status);
    pending.object.release();
    noteId(pending, id);
    if (auto* reference = AcDbBlockReference::cast(entity)) appendAttributes(pending, *reference);
    database_.content().offerHandlesFrom(AcDbHandle());
    noteOwnedIds(pending, *entity);
    entity->close();
  }

  // A new polyline keeps its vertices and brings them into the database with it, right after it,
  // and its sequence end after them; true for a polyline.
  static bool appendVertices(Pending& pending, AcDbEntity& entity) {
    if (!AcDb2dPolyline::cast(&entity) && !AcDb3dPolyline::cast(&entity)) return false;
    for (auto& child : pending.children) {
      AcDbObject* object = child->object.get();
      Acad::ErrorStatus status = Acad::eOk;
      if (auto* polyline = AcDb2dPolyline::cast(&entity); polyline && AcDb2dVertex::cast(object)) {
        status = polyline->appendVertex(static_cast<AcDb2dVertex*>(object));
      } else if (auto* polyline3d = AcDb3dPolyline::cast(&entity); polyline3d && AcDb3dPolylineVertex::cast(object)) {
        status = polyline3d->appendVertex(static_cast<AcDb3dPolylineVertex*>(object));
      } else {
        continue;
      }
      if (status != Acad::eOk) refused(*child, "adding it to its polyline", status);
      child->object.release();
    }
    return true;
  }

  // The first attribute brings the reference's sequence end along.
  void appendAttributes(Pending& pending, AcDbBlockReference& reference) {
    const PendingObject* sequenceEnd = sequenceEndOf(pending);
    for (auto& child : pending.children) {
      auto* attribute = AcDbAttribute::cast(child->object.get());
      if (!attribute) continue;
      offerHandle(*child, false, sequenceEnd);
      sequenceEnd = nullptr;
      AcDbObjectId id;
      const Acad::ErrorStatus status = reference.appendAttribute(id, attribute);
      if (status != Acad::eOk) refused(*child, "adding it to its block reference", status);
      child->object.release()->close();
    }
  }

  // The owned entities in the database's order are the children in the file's (vertices or
  // attributes, then the sequence end).
  void noteOwnedIds(Pending& pending, const AcDbEntity& entity) {
    AcDbObjectIdArray owned;
    entity.getOwnedObjectIds(owned);
    std::size_t next = 0;
    for (auto& child : pending.children) {
      if (child->type == "SEQEND") continue;
      if (next < static_cast<std::size_t>(owned.length())) noteId(*child, owned[static_cast<int>(next++)]);
    }
    for (auto& child : pending.children) {
      if (child->type == "SEQEND" && owned.length() > 0) noteId(*child, owned[owned.length() - 1]);
    }
  }

  void placeObject(Pending& pending) {
    if (!pending.linkedExtensionOwner.isNull() && !pending.extensionOwner) {
      if (!pending.linkedOwnerIsSubentity) makeExtensionDictionary(pending, pending.linkedExtensionOwner);
      return;
    }
    if (!pending.extensionOwner) {
      AcDbObjectId id;
      add(id, std::move(pending.object), pending);
      return;
    }
    Pending& owner = *pending.extensionOwner;
    if (owner.placement == Placement::Owned) return;  // a sub-entity's: made when the owner is linked
    place(owner);
    makeExtensionDictionary(pending, owner.id);
  }

  void makeExtensionDictionary(Pending& dictionary, AcDbObjectId ownerId) {
    AcDbObject* owner = nullptr;
    Acad::ErrorStatus status = openForLinking(owner, ownerId);
    if (status != Acad::eOk) refused(dictionary, "opening its owner", status);
    offerHandle(dictionary);
    status = owner->createExtensionDictionary();
    const AcDbObjectId id = owner->extensionDictionary();
    owner->close();
    if (status != Acad::eOk) refused(dictionary, "making it its owner's extension dictionary", status);
    dictionary.object.reset();
    noteId(dictionary, id);
  }

  // ---- References, once every object is in ----

  // Opens an object of the drawing for write, erased or not and whatever its layer: an entity
  // linked early may be on a locked layer already.
  static Acad::ErrorStatus openForLinking(AcDbObject*& object, AcDbObjectId id) {
    return db::DatabaseContent::openObject(object, id, AcDb::kForWrite, true, nullptr, false);
  }
  static AcDbObject* openForLinking(AcDbObjectId id) {
    AcDbObject* object = nullptr;
    return openForLinking(object, id) == Acad::eOk ? object : nullptr;
  }

  // Links each object, keeps what the model could not hold, and lets its pending object go at
  // once, so that the objects' references and Xdata take the room the pending objects leave.
  void linkAll() {
    // Extension dictionaries of sub-entities, whose owners came in with their container.
    for (auto& pending : pending_) {
      auto& p = static_cast<Pending&>(*pending);
      if (!p.id.isNull()) continue;
      if (p.extensionOwner && !p.extensionOwner->id.isNull()) {
        makeExtensionDictionary(p, p.extensionOwner->id);
      } else if (!p.extensionOwner && !p.linkedExtensionOwner.isNull()) {
        makeExtensionDictionary(p, p.linkedExtensionOwner);
      }
    }
    handles_.seal();
    setMissingLayers();
    blockRecords_.clear();
    mainEntities_.clear();
    modelSpace_ = paperSpace_ = namedObjects_ = owner_ = block_ = nullptr;
    for (auto& pending : pending_) {
      linkAndKeep(*pending);
      for (auto& child : pending->children) linkAndKeep(*child);
      pending.reset();
    }
    pending_.clear();
  }

  void linkAndKeep(PendingObject& pending) {
    link(pending);
    kept_.keepObjectGroups(pending.id, std::move(pending.kept));
  }

  void link(PendingObject& pending) {
    if (pending.id.isNull()) return;
    AcDbObject* object = openForLinking(pending.id);
    if (!object) return;
    if (auto* entity = AcDbEntity::cast(object); entity && pending.isEntity() && !pending.propertiesSet) {
      setProperties(*entity, pending);
    }
    // An object that no table, block, dictionary or entity took in (one an entity owns through a
    // handle, say) keeps the owner the file names.
    if (object->ownerId().isNull() && pending.ownerHandle != 0) {
      if (const AcDbObjectId owner = handles_.find(pending.ownerHandle); !owner.isNull()) object->setOwnerId(owner);
    }
    for (const std::uint64_t reactor : pending.reactors) {
      if (const AcDbObjectId id = handles_.find(reactor); !id.isNull()) object->addPersistentReactor(id);
    }
    for (const ReferenceLink& linkReference : pending.links) linkReference(*object, pending, handles_);
    if (!pending.xdata.empty()) setXdata(*object, pending);
    object->close();
  }

  void setXdata(AcDbObject& object, PendingObject& pending) {
    const auto chain = resbufsFromGroups(pending.xdata, [this](std::uint64_t handle) { return handles_.find(handle); });
    if (chain && *chain && object.setXData(chain->get()) == Acad::eOk) return;
    DxfKeptRun run{{}, std::move(pending.xdata)};
    run.after.code = -1;  // never placed: written last, where Xdata stands
    pending.kept.runs.push_back(std::move(run));
  }

  void setProperties(AcDbEntity& entity, PendingObject& pending) {
    entity.setLayer(layerId(pending.properties->layer), false);
    setPropertiesBesidesLayer(entity, pending);
  }

  void setPropertiesBesidesLayer(AcDbEntity& entity, PendingObject& pending) {
    const EntityProperties& properties = *pending.properties;
    if (properties.hasLinetype) {
      const AcDbObjectId linetype = handles_.findRecord(&database_, database_.linetypeTableId(), properties.linetype);
      if (linetype.isNull() || entity.setLinetype(linetype, false) != Acad::eOk) {
        pending.kept.runs.push_back({{"AcDbEntity", 8, 0}, {DxfGroup{6, properties.linetype, 0}}});
      }
    } else {
      entity.setLinetype(database_.byLayerLinetype(), false);
    }
    AcCmColor color;
    if (properties.hasTrueColor) {
      color.setRGB(static_cast<std::uint8_t>(properties.trueColor >> 16),
                   static_cast<std::uint8_t>(properties.trueColor >> 8),
                   static_cast<std::uint8_t>(properties.trueColor));
    } else {
      color.setColorIndex(static_cast<std::int16_t>(properties.colorIndex));
    }
    entity.setColor(color, false);
    if (properties.linetypeScale > 0.0) entity.setLinetypeScale(properties.linetypeScale, false);
    entity.setLineWeight(static_cast<AcDb::LineWeight>(properties.lineWeight), false);
    entity.setVisibility(properties.visibility == 1 ? AcDb::kInvisible : AcDb::kVisible, false);
  }

  // The layer of `name`; a layer the file uses without defining it is made, as hosts do.
  AcDbObjectId layerId(const std::string& name) {
    if (const AcDbObjectId id = handles_.findRecord(&database_, database_.layerTableId(), name); !id.isNull()) {
      return id;
    }
    AcDbLayerTable* table = nullptr;
    if (acdbOpenObject(table, database_.layerTableId(), AcDb::kForWrite) != Acad::eOk) return {};
    auto layer = std::make_unique<AcDbLayerTableRecord>();
    AcDbObjectId id;
    if (layer->setName(wideText(name).c_str()) == Acad::eOk && table->add(id, layer.get()) == Acad::eOk) {
      layer.release()->close();
    }
    table->close();
    return id;
  }

  // ---- The database's standard objects and header ----

  template <class Table, class Record>
  AcDbObjectId standardRecord(AcDbObjectId tableId, std::string_view name) {
    if (const AcDbObjectId id = symbolRecordId(&database_, tableId, name); !id.isNull()) return id;
    Table* table = nullptr;
    if (acdbOpenObject(table, tableId, AcDb::kForWrite) != Acad::eOk) return {};
    auto record = std::make_unique<Record>();
    AcDbObjectId id;
    if (record->setName(wideText(name).c_str()) == Acad::eOk && table->add(id, record.get()) == Acad::eOk) {
      record.release()->close();
    }
    table->close();
    return id;
  }

  void setStandardObjects() {
    db::StandardObjectIds& ids = database_.content().standardIds();
    ids.modelSpace = modelSpace_->id;
    ids.paperSpace = paperSpace_->id;
    ids.layerZero = standardRecord<AcDbLayerTable, AcDbLayerTableRecord>(ids.layerTable, "0");
    ids.byLayerLinetype = standardRecord<AcDbLinetypeTable, AcDbLinetypeTableRecord>(ids.linetypeTable, "ByLayer");
    ids.byBlockLinetype = standardRecord<AcDbLinetypeTable, AcDbLinetypeTableRecord>(ids.linetypeTable, "ByBlock");
    ids.continuousLinetype =
        standardRecord<AcDbLinetypeTable, AcDbLinetypeTableRecord>(ids.linetypeTable, "Continuous");
    ids.standardTextStyle =
        standardRecord<AcDbTextStyleTable, AcDbTextStyleTableRecord>(ids.textStyleTable, "Standard");
    if (namedObjects_ && !namedObjects_->id.isNull()) {
      ids.namedObjectsDictionary = namedObjects_->id;
    } else if (!namedObjectsId_.isNull()) {
      ids.namedObjectsDictionary = namedObjectsId_;
    } else {
      PendingObject none;
      add(ids.namedObjectsDictionary, std::make_unique<AcDbDictionary>(), none);
    }
    db::DatabaseHeader& header = database_.content().header();
    header.clayer = ids.layerZero;
    header.celtype = ids.byLayerLinetype;
    header.textstyle = ids.standardTextStyle;
  }

  static std::uint64_t after(std::uint64_t handle) {
    return db::DatabaseContent::handleAfter(AcDbHandle(handle)).value();
  }

  // The handle after the last one the file used (kept tables and records among them): none of
  // them is given again.
  std::uint64_t handseedAfterFileHandles() const {
    std::uint64_t handseed = 0;
    for (const DxfTable& table : kept_.tables) {
      for (const DxfRecord& record : table.records) {
        if (const DxfGroup* handle = findGroup(record, 5); handle)
          handseed = std::max(handseed, after(handle->handle()));
      }
    }
    for (const auto& pending : pending_) handseed = std::max(handseed, after(pending->handle));
    return std::max(handseed, streamedHandseed_);
  }

  void readHeader(std::uint64_t fileHandles) {
    std::uint64_t handseed = 0;
    for (const DxfHeaderVariable& variable : kept_.headerVariables) {
      if (variable.name == "$HANDSEED" && !variable.values.empty()) handseed = variable.values.front().handle();
      if (const HeaderVariableCodec* codec = headerVariableCodec(variable.name))
        codec->read(database_, variable.values);
    }
    database_.content().raiseHandseed(AcDbHandle(std::max(handseed, fileHandles)));
  }

  AcDbDatabase& database_;
  db::PatternUnitsScope& patternUnits_;
  AcDbObject* container_ = nullptr;
  KeptContent& kept_;
  // Where the file is: its section, table and block, and the entity whose sub-entities follow.
  std::string section_;
  std::optional<DxfSection> keptSection_;
  const TableKind* tableKind_ = nullptr;
  AcDbObjectId tableId_;
  std::optional<DxfTable> keptTable_;
  Pending* block_ = nullptr;
  DxfKeptGroups blockBegin_;
  Pending* owner_ = nullptr;
  bool objectsSeen_ = false;
  bool streamedEntities_ = false;
  bool streamingObjects_ = false;
  ExtensionOwners extensionOwners_;
  struct WaitingObject {
    std::unique_ptr<Pending> pending;
    std::size_t since;  // the count of streamed objects when it began to wait
  };
  std::deque<WaitingObject> waiting_;  // streamed objects whose links wait for later ones
  std::size_t streamedObjects_ = 0;
  bool streaming_ = false;
  std::unique_ptr<Pending> sequence_;  // while streaming: the owner whose sequence is being read
  std::vector<LinkedOwner> linkedOwners_;
  std::uint64_t streamedHandseed_ = 0;  // the handle after those of the objects let go
  std::vector<std::unique_ptr<Pending>> pending_;
  std::unordered_map<std::string, Pending*> blockRecords_;
  std::vector<std::pair<Pending*, BlockBoundaries>> blockBoundaries_;
  std::vector<Pending*> mainEntities_;
  Pending* modelSpace_ = nullptr;
  Pending* paperSpace_ = nullptr;
  Pending* namedObjects_ = nullptr;
  AcDbObjectId namedObjectsId_;  // when it went in while read
  bool namedObjectsSeen_ = false;
  HandleMap handles_;
  std::vector<AcDbHandle> offered_;  // the handles offered to the next additions
  // The layers entities name that the LAYER table does not define, in the order the file first
  // names them, and where each is in that list; the entities linked early that wait for one, in the
  // order they went in, each with its layer's place in the list.
  std::vector<std::string> missingLayerNames_;
  std::unordered_map<std::string, std::size_t> missingLayers_;
  std::vector<std::pair<AcDbObjectId, std::size_t>> entitiesOnMissingLayers_;
};

}  // namespace

void readDrawing(DxfGroupReader& input, AcDbDatabase& database) {
  if (database.content().slotCount() != 0) throw DxfFormatError(0, "the database to read into is not empty");
  // A drawing just read has no history to undo: the journal records nothing while it is read,
  // and no object keeps a state from before its changes.
  db::UndoJournal& journal = database.undoJournal();
  db::DatabaseContent& content = database.content();
  const bool recording = journal.isEnabled();
  const bool beforeImages = content.beforeImagesKept();
  journal.setEnabled(false);
  content.setBeforeImagesKept(false);
  struct HistoryRestored {
    db::UndoJournal& journal;
    db::DatabaseContent& content;
    bool recording;
    bool beforeImages;
    ~HistoryRestored() {
      journal.setEnabled(recording);
      content.setBeforeImagesKept(beforeImages);
    }
  } restored{journal, content, recording, beforeImages};
  // The hatches' patterns are looked up once each for the whole file.
  const db::HatchPatternLookupCache patterns;
  db::PatternUnitsScope patternUnits(database.measurement());
  DrawingReader reader(database, patternUnits);
  splitDxf(input, reader);
  reader.finish();
}

}  // namespace duvrak::dxf
