#include "dxf/drawing/DrawingWriter.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

#include "dbdict.h"
#include "dbsymtb.h"
#include "duvrak/DatabaseContent.h"
#include "duvrak/Utf.h"
#include "duvrak/dxf/DxfDocument.h"
#include "duvrak/dxf/DxfError.h"
#include "duvrak/dxf/DxfUnknownObjects.h"
#include "dxf/codecs/RecordCodec.h"
#include "dxf/drawing/ClassEntries.h"
#include "dxf/drawing/HeaderVariables.h"
#include "dxf/drawing/KeptContent.h"

namespace duvrak::dxf {

namespace {

constexpr std::array kTableOrder{std::string_view("VPORT"),       std::string_view("LTYPE"),
                                 std::string_view("LAYER"),       std::string_view("STYLE"),
                                 std::string_view("VIEW"),        std::string_view("UCS"),
                                 std::string_view("APPID"),       std::string_view("DIMSTYLE"),
                                 std::string_view("BLOCK_RECORD")};

constexpr std::size_t kLargestTableCount = 32767;

// A walk over the objects of a large drawing waits mostly on memory: the object this many places
// ahead is asked for while the current one is looked at.
constexpr std::size_t kLookAhead = 16;

void prefetchObject(const db::ObjectSlot* slot) {
  if (slot && slot->object) __builtin_prefetch(slot->object.get());
}

// An object opened for read for as long as it is written. An object that cannot be opened (one
// still open for write) stops the writing: a file without it would lose it.
template <class Object>
class ReadOpen {
 public:
  explicit ReadOpen(AcDbObjectId id) {
    if (id.isNull()) return;
    const Acad::ErrorStatus status = acdbOpenObject(object_, id, AcDb::kForRead);
    if (status != Acad::eOk) {
      object_ = nullptr;
      throw DxfFormatError(0, "object " + formatDxfHandle(handleOf(id)) + " cannot be read (" +
                                  toUtf8(acadErrorStatusText(status)) + ")");
    }
  }
  ~ReadOpen() {
    if (object_) object_->close();
  }
  ReadOpen(const ReadOpen&) = delete;
  ReadOpen& operator=(const ReadOpen&) = delete;
  Object* operator->() const { return object_; }
  Object* get() const { return object_; }

 private:
  Object* object_ = nullptr;
};

// What an object is written as: its record type, with the codec that writes its groups, or the
// groups it kept when it was read as a record nothing models.
struct RecordForm {
  std::string_view type;
  const RecordCodec* codec = nullptr;
  const DxfKeptGroups* unknownGroups = nullptr;
  bool isEntity = false;
};

std::optional<RecordForm> recordFormOf(const AcDbObject& object) {
  if (const auto* unknown = DxfUnknownEntity::cast(&object)) {
    return RecordForm{unknown->recordType(), nullptr, &unknown->keptGroups(), true};
  }
  if (const auto* unknown = DxfUnknownObject::cast(&object)) {
    return RecordForm{unknown->recordType(), nullptr, &unknown->keptGroups(), false};
  }
  if (const RecordCodec* codec = codecForClass(object.isA()))
    return RecordForm{codec->dxfName, codec, nullptr, codec->isEntity};
  return std::nullopt;
}

class DrawingWriter {
 public:
  DrawingWriter(const AcDbDatabase& database, DrawingTextSink& sink)
      : database_(database),
        kept_(findKeptContent(database)),
        sink_(sink),
        writer_(body_, [&sink](std::string_view chunk) { sink.write(chunk); }) {}

  // The header and the classes stand first but depend on the handles the body gives out and the
  // record types it writes. Both are foreseen, so that the body goes to the sink as it is made; in
  // the rare drawing where the body turns out otherwise (an image in no block), the text is
  // written once more with the header the first writing found.
  void write() {
    indexKeptGroups();
    const std::string foreseen = headText(foreseenHandseed(), foreseenTypes());
    writeWhole(foreseen);
    std::string found = headText(nextHandle_, writtenTypes_);
    if (found == foreseen) return;
    sink_.restart();
    writeWhole(found);
  }

 private:
  // A handle for a record the database does not hold (a new block's BLOCK and ENDBLK). Handles
  // never wrap: a drawing without one left is not written.
  std::uint64_t newHandle(std::string_view record, const std::string& block) {
    if (nextHandle_ == db::DatabaseContent::kLastHandle) {
      throw DxfFormatError(0, "no handle is left for the " + std::string(record) + " record of block \"" + block +
                                  "\": the drawing's handles are used up");
    }
    return nextHandle_++;
  }

  void beginSection(std::string_view name) {
    writer_.text(0, "SECTION");
    writer_.text(2, name);
  }
  void endSection() { writer_.text(0, "ENDSEC"); }

  // The database's objects in the order they were made. Ids are made from slots, which is all
  // the writing takes them for.
  db::DatabaseContent& slots() const { return const_cast<db::DatabaseContent&>(database_.content()); }

  // Every object written looks its kept groups up: through a table by slot, made once, rather than
  // a hash look-up per object.
  void indexKeptGroups() {
    keptBySlot_.clear();
    if (!kept_) return;
    keptBySlot_.resize(slots().slotCount());
    for (const auto& [id, groups] : kept_->objectGroups) {
      if (!id.isNull() && id.slot()->index < keptBySlot_.size()) keptBySlot_[id.slot()->index] = &groups;
    }
  }

  const DxfKeptGroups* keptGroups(AcDbObjectId id) const {
    if (!kept_ || id.isNull()) return nullptr;
    const std::size_t slot = id.slot()->index;
    if (slot >= keptBySlot_.size()) return kept_->groupsOf(id);
    return keptBySlot_[slot] ? keptBySlot_[slot] : kept_->packedGroupsOf(id);
  }

  void writeWhole(std::string_view head) {
    nextHandle_ = database_.handseed().value();
    writtenTypes_.clear();
    body_.clear();
    sink_.write(head);
    writeTables();
    writeBlocks();
    writeEntities();
    writeObjects();
    writeOtherSections();
    writer_.text(0, "EOF");
    sink_.write(body_);
    body_.clear();
  }

  // The HEADER and CLASSES sections of a file whose body gives out handles up to `handseed` and
  // writes records of `types`.
  std::string headText(std::uint64_t handseed, const std::set<std::string, std::less<>>& types) const {
    std::string head;
    DxfGroupWriter out(head);
    writeHeader(out, handseed);
    writeDxfSection(classesToWrite(keptSection("CLASSES"), types), out);
    return head;
  }

  // The handle seed after the body: each block not read from a file gets a BLOCK and an ENDBLK
  // handle (newHandle, which refuses the drawing when they run out, whatever was foreseen).
  std::uint64_t foreseenHandseed() const {
    std::uint64_t handseed = database_.handseed().value();
    ReadOpen<AcDbBlockTable> table(database_.blockTableId());
    if (!table.get()) return handseed;
    for (const AcDbObjectId& id : recordsToWrite(*table.get())) {
      if (!kept_ || !kept_->blocks.contains(id)) handseed += 2;
    }
    return handseed;
  }

  // The record types of every object the database holds, which the body writes but for entities
  // in no block written. The same walk over the objects notes those of the OBJECTS section, which
  // then needs no walk of its own.
  std::set<std::string, std::less<>> foreseenTypes() {
    // What a class says of its objects, found at its first object: a drawing has a few classes.
    struct ClassSeen {
      const AcRxClass* rxClass;
      bool unknown;  // a record nothing models, whose type is the object's own
      bool inSection;
    };
    std::vector<ClassSeen> seen;
    std::set<std::string, std::less<>> types;
    const auto addTypeOf = [&types](const AcDbObject& object) {
      if (const std::optional<RecordForm> form = recordFormOf(object); form && !types.contains(form->type)) {
        types.emplace(form->type);
      }
    };
    const AcDbObjectId namedObjects = database_.namedObjectsDictionaryId();
    db::DatabaseContent& content = slots();
    const std::size_t count = content.slotCount();
    sectionObjects_.clear();
    sectionObjects_.reserve(count);  // room only: the memory is taken as it is filled
    for (std::size_t i = 0; i < count; ++i) {
      if (i + kLookAhead < count) prefetchObject(content.slotAt(i + kLookAhead));
      const AcDbObjectId id(content.slotAt(i));
      const AcDbObject* object = db::residentObject(id);
      if (!object || id.isErased()) continue;
      const AcRxClass* rxClass = object->isA();
      auto found =
          std::find_if(seen.rbegin(), seen.rend(), [rxClass](const ClassSeen& c) { return c.rxClass == rxClass; });
      if (found == seen.rend()) {
        const bool unknown = DxfUnknownEntity::cast(object) || DxfUnknownObject::cast(object);
        seen.push_back({rxClass, unknown, isSectionObject(*object)});
        found = seen.rbegin();
        if (!unknown) addTypeOf(*object);
      }
      if (found->inSection && id != namedObjects) sectionObjects_.push_back(id);
      if (found->unknown) addTypeOf(*ReadOpen<AcDbObject>(id).get());
    }
    return types;
  }

  // Whether the object is written in the OBJECTS section: not an entity, nor a table or a record
  // of one.
  static bool isSectionObject(const AcDbObject& object) {
    return !object.isKindOf(AcDbEntity::desc()) && !object.isKindOf(AcDbSymbolTable::desc()) &&
           !object.isKindOf(AcDbSymbolTableRecord::desc());
  }

  // ---- HEADER ----

  void writeHeader(DxfGroupWriter& out, std::uint64_t handseed) const {
    out.text(0, "SECTION");
    out.text(2, "HEADER");
    out.text(9, "$ACADVER");
    // The release that has true colours (group 420) and still writes texts in the code page.
    out.text(1, "AC1018");
    out.text(9, "$DWGCODEPAGE");
    out.text(3, "ANSI_1252");
    std::set<std::string_view> written;
    const auto writeVariable = [&](const HeaderVariableCodec& codec) {
      out.text(9, codec.name);
      codec.write(database_, out);
      written.insert(codec.name);
    };
    if (kept_) {
      for (const DxfHeaderVariable& variable : kept_->headerVariables) {
        if (variable.name == "$ACADVER" || variable.name == "$DWGCODEPAGE" || variable.name == "$HANDSEED") continue;
        if (const HeaderVariableCodec* codec = headerVariableCodec(variable.name)) {
          if (!written.count(codec->name)) writeVariable(*codec);
          continue;
        }
        out.text(9, variable.name);
        for (const DxfGroup& value : variable.values) out.group(value);
      }
    }
    for (const HeaderVariableCodec& codec : headerVariableCodecs()) {
      if (!written.count(codec.name)) writeVariable(codec);
    }
    out.text(9, "$HANDSEED");
    out.handle(5, handseed);
    out.text(0, "ENDSEC");
  }

  // ---- CLASSES and kept sections ----

  const DxfSection* keptSection(std::string_view name) const {
    if (!kept_) return nullptr;
    const auto found = std::find_if(kept_->sections.begin(), kept_->sections.end(),
                                    [name](const DxfSection& section) { return section.name == name; });
    return found == kept_->sections.end() ? nullptr : &*found;
  }

  void noteWritten(std::string_view recordType) {
    if (!writtenTypes_.contains(recordType)) writtenTypes_.emplace(recordType);
  }

  void writeOtherSections() {
    if (!kept_) return;
    for (const DxfSection& section : kept_->sections) {
      if (section.name != "CLASSES") writeDxfSection(section, writer_);
    }
  }

  // ---- TABLES ----

  AcDbObjectId modelledTable(std::string_view name) const {
    if (name == "LTYPE") return database_.linetypeTableId();
    if (name == "LAYER") return database_.layerTableId();
    if (name == "STYLE") return database_.textStyleTableId();
    if (name == "VIEW") return database_.viewTableId();
    if (name == "UCS") return database_.UCSTableId();
    if (name == "APPID") return database_.regAppTableId();
    if (name == "BLOCK_RECORD") return database_.blockTableId();
    return {};
  }

  const DxfTable* keptTable(std::string_view name) const {
    if (!kept_) return nullptr;
    for (const DxfTable& table : kept_->tables) {
      const DxfGroup* tableName = findGroup(table.head, 2);
      if (tableName && tableName->value == name) return &table;
    }
    return nullptr;
  }

  void writeKeptTable(const DxfTable& table) {
    writeDxfRecord(table.head, writer_);
    for (const DxfRecord& record : table.records) writeDxfRecord(record, writer_);
    writeDxfRecord(table.end, writer_);
  }

  void writeTables() {
    beginSection("TABLES");
    for (const std::string_view name : kTableOrder) {
      if (const AcDbObjectId table = modelledTable(name); !table.isNull()) {
        writeTable(name, table);
      } else if (const DxfTable* kept = keptTable(name)) {
        writeKeptTable(*kept);
      }
    }
    if (kept_) {
      for (const DxfTable& table : kept_->tables) {
        const DxfGroup* name = findGroup(table.head, 2);
        if (!name || std::find(kTableOrder.begin(), kTableOrder.end(), name->value) == kTableOrder.end()) {
          writeKeptTable(table);
        }
      }
    }
    endSection();
  }

  // A table's records as written: in the table's order, but model space and paper space lead
  // the blocks, as drawing files have them.
  std::vector<AcDbObjectId> recordsToWrite(const AcDbSymbolTable& table) const {
    std::vector<AcDbObjectId> records;
    const bool blocks = table.objectId() == database_.blockTableId();
    if (blocks) records = {database_.modelSpaceId(), database_.paperSpaceId()};
    for (const AcDbObjectId& id : table.recordIds()) {
      if (id.isErased()) continue;
      if (!blocks || (id != database_.modelSpaceId() && id != database_.paperSpaceId())) records.push_back(id);
    }
    std::erase_if(records, [](const AcDbObjectId& id) { return id.isNull(); });
    return records;
  }

  void writeTable(std::string_view name, AcDbObjectId tableId) {
    ReadOpen<AcDbSymbolTable> table(tableId);
    if (!table.get()) return;
    const std::vector<AcDbObjectId> records = recordsToWrite(*table.get());
    const DxfKeptGroups* head = nullptr;
    if (kept_) {
      if (const auto found = kept_->tableHeads.find(std::string(name)); found != kept_->tableHeads.end()) {
        head = &found->second;
      }
    }
    DxfRecordEmitter out(writer_, head);
    out.type("TABLE");
    out.text(2, name);
    out.handle(5, handleOf(tableId));
    out.handle(330, 0);
    out.text(100, "AcDbSymbolTable");
    // The group is a 16-bit integer that readers take as a hint: a larger table says the largest.
    out.integer(70, static_cast<std::int64_t>(std::min<std::size_t>(records.size(), kLargestTableCount)));
    out.finish();
    for (const AcDbObjectId& id : records) writeObjectOf(id);
    writer_.text(0, "ENDTAB");
  }

  // ---- Objects and entities ----

  void writeObjectOf(AcDbObjectId id) {
    ReadOpen<AcDbObject> object(id);
    if (object.get()) writeObject(*object.get());
  }

  void writeObject(const AcDbObject& object) {
    const std::optional<RecordForm> form = recordFormOf(object);
    if (!form) return;
    noteWritten(form->type);
    const DxfKeptGroups* kept = form->codec ? keptGroups(object.objectId()) : form->unknownGroups;
    try {
      RecordWriting record(writer_, object, form->type, kept, form->isEntity, handleOf(object.ownerId()), memo_);
      if (form->codec) form->codec->write(object, record.out());
      record.finish();
    } catch (const DxfFormatError& error) {
      // A value that cannot be written (a real that is not finite, say) is told with its object.
      const std::string kind = form->isEntity ? "the entity " : "the object ";
      throw DxfFormatError(error.line(), kind + std::string(form->type) + " " +
                                             formatDxfHandle(handleOf(object.objectId())) + ": " + error.problem());
    }
  }

  // An entity and the entities it owns (vertices or attributes, and their sequence end).
  void writeEntityOf(AcDbObjectId id) {
    ReadOpen<AcDbEntity> entity(id);
    if (!entity.get()) return;
    writeObject(*entity.get());
    AcDbObjectIdArray owned;
    entity->getOwnedObjectIds(owned);
    for (int i = 0; i < owned.length(); ++i) {
      if (!owned[i].isErased()) writeObjectOf(owned[i]);
    }
  }

  // A block's entities in its order.
  void writeEntitiesOf(const db::EntityIdView& ids) {
    auto ahead = ids.begin();
    for (std::size_t i = 0; i < kLookAhead && ahead != ids.end(); ++i) ++ahead;
    for (const AcDbObjectId& id : ids) {
      if (ahead != ids.end()) prefetchObject((ahead++)->slot());
      if (!id.isErased()) writeEntityOf(id);
    }
  }

  void writeBlocks() {
    beginSection("BLOCKS");
    ReadOpen<AcDbBlockTable> table(database_.blockTableId());
    if (table.get()) {
      for (const AcDbObjectId& id : recordsToWrite(*table.get())) writeBlock(id);
    }
    endSection();
  }

  void writeBlock(AcDbObjectId blockId) {
    ReadOpen<AcDbBlockTableRecord> block(blockId);
    if (!block.get()) return;
    const BlockBoundaries* kept = nullptr;
    if (kept_) {
      if (const auto found = kept_->blocks.find(blockId); found != kept_->blocks.end()) kept = &found->second;
    }
    const std::string name = toUtf8(block->nameText());
    const bool paperSpace = blockId == database_.paperSpaceId();
    DxfRecordEmitter out(writer_, kept ? &kept->begin : nullptr);
    out.type("BLOCK");
    if (!kept) {
      out.handle(5, newHandle("BLOCK", name));
      out.handle(330, handleOf(blockId));
      out.text(100, "AcDbEntity");
      if (paperSpace) out.integer(67, 1);
      out.text(8, "0");
      out.text(100, "AcDbBlockBegin");
    }
    out.text(2, name);
    if (!kept) out.integer(70, block->isAnonymous() ? 1 : 0);
    const AcGePoint3d origin = block->origin();
    out.point(10, origin.x, origin.y, origin.z);
    if (!kept) out.text(3, name);
    const ACHAR* path = nullptr;
    if (block->pathName(path) == Acad::eOk && path && *path) out.text(1, utf8Text(path));
    const ACHAR* comments = nullptr;
    if (block->comments(comments) == Acad::eOk && comments && *comments) out.text(4, utf8Text(comments));
    out.finish();
    if (blockId != database_.modelSpaceId() && !paperSpace) {
      writeEntitiesOf(block->entityIds());
    }
    if (kept) {
      writeDxfRecord(kept->end, writer_);
      return;
    }
    writer_.text(0, "ENDBLK");
    writer_.handle(5, newHandle("ENDBLK", name));
    writer_.handle(330, handleOf(blockId));
    writer_.text(100, "AcDbEntity");
    if (paperSpace) writer_.integer(67, 1);
    writer_.text(8, "0");
    writer_.text(100, "AcDbBlockEnd");
  }

  void writeEntities() {
    beginSection("ENTITIES");
    for (const AcDbObjectId& space : {database_.modelSpaceId(), database_.paperSpaceId()}) {
      ReadOpen<AcDbBlockTableRecord> block(space);
      if (!block.get()) continue;
      writeEntitiesOf(block->entityIds());
    }
    endSection();
  }

  // The named-objects dictionary first, then every other object in the order it was made.
  void writeObjects() {
    beginSection("OBJECTS");
    writeObjectOf(database_.namedObjectsDictionaryId());
    for (std::size_t i = 0; i < sectionObjects_.size(); ++i) {
      if (i + kLookAhead < sectionObjects_.size()) prefetchObject(sectionObjects_[i + kLookAhead].slot());
      writeObjectOf(sectionObjects_[i]);
    }
    endSection();
  }

  const AcDbDatabase& database_;
  const KeptContent* kept_;
  DrawingTextSink& sink_;
  std::string body_;
  DxfGroupWriter writer_;
  std::set<std::string, std::less<>> writtenTypes_;  // the record types of the objects written
  std::vector<const DxfKeptGroups*> keptBySlot_;     // the kept content's objectGroups by object slot
  EntityPropertyMemo memo_;
  std::vector<AcDbObjectId> sectionObjects_;  // those of the OBJECTS section, but the named objects
  std::uint64_t nextHandle_ = 1;
};

}  // namespace

void writeDrawing(const AcDbDatabase& database, DrawingTextSink& sink) { DrawingWriter(database, sink).write(); }

}  // namespace duvrak::dxf
