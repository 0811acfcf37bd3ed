/*
 * Shared machinery of the record codecs. While reading, RecordReading hands a codec only the
 * groups it does not take itself: the handle, the owner, the extension-dictionary and reactor
 * braces and, for entities, the common entity properties all go into the PendingObject. HandleMap
 * turns file handles into object ids, from a bit set of handles the objects kept and from a list
 * sorted by seal() for the rest. RecordWriting writes the common head of a record, and its
 * finish() adds the kept groups and then the xdata. The codec lookup tables are built once, on
 * first use.
 */
#include "dxf/codecs/RecordCodec.h"

#include <algorithm>
#include <cmath>

#include "dbsymtb.h"
#include "duvrak/Utf.h"
#include "duvrak/dxf/DxfGroupWriter.h"
#include "dxf/codecs/XdataGroups.h"

namespace duvrak::dxf {

namespace {

// Groups inside this subclass count as common entity properties; it is added to the subclasses of
// every entity codec.
constexpr std::string_view kEntitySubclass = "AcDbEntity";
constexpr std::string_view kExtensionDictionaryBrace = "{ACAD_XDICTIONARY";
constexpr std::string_view kReactorsBrace = "{ACAD_REACTORS";
// Colour index 256 is ByLayer, so such a colour writes no group 62.
constexpr int kColorByLayer = 256;

}  // namespace

std::wstring wideText(std::string_view utf8) { return fromUtf8(utf8); }
std::string utf8Text(const ACHAR* text) { return text ? toUtf8(text) : std::string(); }
// A null id gives 0, which find() treats as no reference.
std::uint64_t handleOf(AcDbObjectId id) { return id.isNull() ? 0 : id.handle().value(); }

void HandleMap::add(std::uint64_t handle, AcDbObjectId id) {
  // The object got the very handle it had in the file.
  if (id.handle().value() == handle) {
    // Kept handles are dense, from 1 up: the bits grow to a handle while at least one in eight
    // is set; a handle far beyond goes with the others.
    ++keptCount_;
    // Example: with one kept handle and an empty set, handle 5 is below 8 * 1 + 4096, so the set
    // grows to max(6, 0) = 6 bits. With ten kept handles, handle 100000 is beyond 4176 and goes to
    // ids_.
    if (handle >= kept_.size() && handle < 8 * keptCount_ + 4096) kept_.resize(std::max(handle + 1, 2 * kept_.size()));
    if (handle < kept_.size()) {
      kept_[handle] = true;
      return;
    }
  } else {
    // Once any object takes a handle other than its own, the early lookup in find() stops.
    early_ = false;
  }
  ids_.emplace_back(handle, id);
}

void HandleMap::seal() {
  sealed_ = true;
  // A stable sort followed by unique keeps the first id added for a duplicate handle.
  std::stable_sort(ids_.begin(), ids_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  ids_.erase(std::unique(ids_.begin(), ids_.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
             ids_.end());
  ids_.shrink_to_fit();
}

AcDbObjectId HandleMap::find(std::uint64_t handle) const {
  // Handle 0 is no reference.
  if (handle == 0) return {};
  // A kept handle was noted first: once its object has it, no other object can get it.
  if (sealed_ ? keptHandle(handle) : early_) {
    db::ObjectSlot* slot = content_.slotOfHandle(AcDbHandle(handle));
    return slot ? AcDbObjectId(slot) : AcDbObjectId();
  }
  // Unsealed and no longer early: no id yet, so a link waits until the map is complete.
  if (!sealed_) return {};
  // The binary search relies on the order seal() set up.
  const auto found = std::lower_bound(ids_.begin(), ids_.end(), handle,
                                      [](const auto& entry, std::uint64_t wanted) { return entry.first < wanted; });
  return found != ids_.end() && found->first == handle ? found->second : AcDbObjectId();
}

// Caches record ids per table and name. Tables are found by a linear search, as there are few of
// them; a name that is not found is not cached and is looked up again on each call.
AcDbObjectId HandleMap::findRecord(AcDbDatabase* database, AcDbObjectId tableId, std::string_view name) const {
  auto table =
      std::find_if(records_.begin(), records_.end(), [&](const auto& entry) { return entry.first == tableId; });
  if (table == records_.end()) table = records_.insert(records_.end(), {tableId, RecordsByName()});
  if (const auto found = table->second.find(name); found != table->second.end()) return found->second;
  const AcDbObjectId id = symbolRecordId(database, tableId, name);
  if (!id.isNull()) table->second.emplace(std::string(name), id);
  return id;
}

// Codes code, code + 10 and code + 20 fill x, y and z; for code 10, group 20 goes to index (20 -
// 10) / 10 = 1.
bool PointGroups::take(const DxfGroup& group, int code) {
  if (group.code != code && group.code != code + 10 && group.code != code + 20) return false;
  xyz[(group.code - code) / 10] = group.real();
  seen = true;
  return true;
}

RecordReading::RecordReading(const DxfRecord& record, std::span<const std::string_view> subclasses, bool isEntity,
                             PendingObject& pending)
    : scan_(record, subclasses), pending_(pending) {
  pending_.type = recordType(record);
  // An empty record has no line and takes 0.
  pending_.line = record.empty() ? 0 : record.front().line;
  if (isEntity) pending_.properties = std::make_unique<EntityProperties>();
}

const DxfGroup* RecordReading::next() {
  while (const DxfGroup* group = scan_.next()) {
    // Common groups are used up here, so a codec never sees them.
    if (!takeCommon(*group)) return group;
  }
  return nullptr;
}

void RecordReading::takeBraces(const DxfGroup& opening) {
  // Only these two braces are taken apart; any other brace is kept whole, its opening and closing
  // included.
  const bool extensionDictionary = opening.value == kExtensionDictionaryBrace;
  const bool reactors = opening.value == kReactorsBrace;
  if (!extensionDictionary && !reactors) scan_.keep();
  while (const DxfGroup* group = scan_.next()) {
    const bool closing = group->code == 102 && group->value == "}";
    if (extensionDictionary && group->code == 360) {
      pending_.extensionDictionary = group->handle();
    } else if (reactors && group->code == 330) {
      pending_.reactors.push_back(group->handle());
    } else if (!closing || (!extensionDictionary && !reactors)) {
      scan_.keep();
    }
    if (closing) return;
  }
}

bool RecordReading::takeCommon(const DxfGroup& group) {
  // No subclass marker has been seen yet.
  const bool beforeSubclasses = scan_.subclass().empty();
  // Subclass markers are not kept; the codec's writer emits them again.
  if (group.code == 100) return true;  // a subclass the codec knows
  if (group.code == 102 && group.value.starts_with("{")) {
    takeBraces(group);
    return true;
  }
  // Only the first 5 before any subclass is the record's handle; a later 5, such as a sort handle
  // of SORTENTSTABLE, reaches the codec.
  if (group.code == 5 && beforeSubclasses && pending_.handle == 0) {
    pending_.handle = group.handle();
    return true;
  }
  // Only the first 330 before any subclass is the owner; a 330 inside a subclass, such as the
  // block of SORTENTSTABLE, reaches the codec.
  if (group.code == 330 && beforeSubclasses && !ownerSeen_) {
    pending_.ownerHandle = group.handle();
    ownerSeen_ = true;
    return true;
  }
  // Entity properties are taken before any subclass or within AcDbEntity; the same codes in
  // another subclass belong to the codec.
  if (!pending_.isEntity() || !(beforeSubclasses || scan_.subclass() == kEntitySubclass)) return false;
  EntityProperties& properties = *pending_.properties;
  switch (group.code) {
    case 8: properties.layer = group.value; return true;
    case 6:
      properties.linetype = group.value;
      properties.hasLinetype = true;
      return true;
    case 62: properties.colorIndex = static_cast<int>(group.integer()); return true;
    case 420:
      properties.trueColor = group.integer();
      properties.hasTrueColor = true;
      return true;
    case 48: properties.linetypeScale = group.real(); return true;
    case 370: properties.lineWeight = static_cast<int>(group.integer()); return true;
    case 60: properties.visibility = static_cast<int>(group.integer()); return true;
    // Only the value 1 puts the entity in paper space.
    case 67: properties.paperSpace = group.integer() == 1; return true;
    default: return false;
  }
}

void RecordReading::finish() {
  // Called after next() has returned null, so the scan has kept everything it will keep.
  pending_.kept = scan_.takeKept();
  pending_.kept.flagBits = flagBits_;
  pending_.kept.objectPoints = std::move(objectPoints_);
  const auto xdata = scan_.xdata();
  pending_.xdata.assign(xdata.begin(), xdata.end());
}

const std::string& EntityPropertyMemo::recordName(AcDbObjectId recordId) {
  // A record that cannot be found is cached as an empty name.
  const auto [found, added] = names_.try_emplace(recordId);
  if (added) {
    if (const auto* record = AcDbSymbolTableRecord::cast(db::residentObject(recordId))) {
      found->second = toUtf8(record->nameText());
    }
  }
  return found->second;
}

std::int16_t EntityPropertyMemo::nearestColorIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  // Example: (255, 128, 0) packs into 0xFF8000.
  const std::uint32_t rgb = static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 | blue;
  const auto [found, added] = colorIndexes_.try_emplace(rgb);
  if (added) found->second = AcCmEntityColor::lookUpACI(red, green, blue);
  return found->second;
}

RecordWriting::RecordWriting(DxfGroupWriter& writer, const AcDbObject& object, std::string_view type,
                             const DxfKeptGroups* kept, bool writeEntityProperties, std::uint64_t ownerHandle,
                             EntityPropertyMemo& memo)
    : writer_(writer), out_(writer, kept), object_(object) {
  out_.type(type);
  out_.handle(5, handleOf(object.objectId()));
  if (const AcDbObjectId dictionary = object.extensionDictionary(); !dictionary.isNull()) {
    out_.text(102, kExtensionDictionaryBrace);
    out_.handle(360, handleOf(dictionary));
    out_.text(102, "}");
  }
  AcDbObjectIdArray reactors;
  if (object.getPersistentReactors(reactors) == Acad::eOk && reactors.length() > 0) {
    out_.text(102, kReactorsBrace);
    for (int i = 0; i < reactors.length(); ++i) out_.handle(330, handleOf(reactors[i]));
    out_.text(102, "}");
  }
  out_.handle(330, ownerHandle);
  const AcDbEntity* entity = AcDbEntity::cast(&object);
  if (!writeEntityProperties || !entity) return;
  out_.text(100, kEntitySubclass);
  // Group 67 is written only for entities in the paper-space block.
  if (AcDbDatabase* database = entity->database(); database && entity->blockId() == database->paperSpaceId()) {
    out_.integer(67, 1);
  }
  out_.text(8, memo.recordName(entity->layerId()));
  // A ByLayer linetype writes nothing, and neither does a linetype whose name is empty.
  if (entity->linetypeId() != (entity->database() ? entity->database()->byLayerLinetype() : AcDbObjectId())) {
    const std::string& linetype = memo.recordName(entity->linetypeId());
    if (!linetype.empty()) out_.text(6, linetype);
  }
  const AcCmColor color = entity->color();
  // A true colour writes both its nearest index and 420; for red, (255, 0, 0) gives 420 =
  // 16711680.
  if (color.isByColor()) {
    out_.integer(62, memo.nearestColorIndex(color.red(), color.green(), color.blue()));
    out_.integer(420, (static_cast<std::int64_t>(color.red()) << 16) | (color.green() << 8) | color.blue());
  } else if (color.colorIndex() != kColorByLayer) {
    out_.integer(62, color.colorIndex());
  }
  if (entity->lineWeight() != AcDb::kLnWtByLayer) out_.integer(370, entity->lineWeight());
  if (entity->linetypeScale() != 1.0) out_.real(48, entity->linetypeScale());
  if (entity->visibility() == AcDb::kInvisible) out_.integer(60, 1);
}

void RecordWriting::finish() {
  // The kept groups close the record, and the xdata is written after them.
  out_.finish();
  writeXdataGroups(object_, writer_);
}

}  // namespace duvrak::dxf

namespace duvrak::dxf {

namespace {

const std::vector<RecordCodec>& allCodecs() {
  // Built once, on first use; the order of the add calls decides which codec wins when two share a
  // name or class.
  static const std::vector<RecordCodec> codecs = [] {
    std::vector<RecordCodec> list;
    addEntityCodecs(list);
    addTextCodecs(list);
    addComplexEntityCodecs(list);
    addLightweightPolylineCodec(list);
    addHatchCodec(list);
    addRasterImageCodec(list);
    addTableRecordCodecs(list);
    addObjectCodecs(list);
    for (RecordCodec& codec : list) {
      if (codec.isEntity) codec.subclasses.push_back(kEntitySubclass);
    }
    return list;
  }();
  return codecs;
}

// The codecs by record type and by model class, the first listed where two share one; every
// record read and every object written looks its codec up.
struct CodecIndex {
  std::unordered_map<std::string_view, const RecordCodec*> byName;
  std::unordered_map<const AcRxClass*, const RecordCodec*> byClass;
};

const CodecIndex& codecIndex() {
  static const CodecIndex index = [] {
    CodecIndex made;
    for (const RecordCodec& codec : allCodecs()) {
      // try_emplace keeps the first codec for a name or class.
      made.byName.try_emplace(codec.dxfName, &codec);
      made.byClass.try_emplace(codec.modelClass(), &codec);
    }
    return made;
  }();
  return index;
}

}  // namespace

const RecordCodec* codecForDxfName(std::string_view dxfName) {
  const auto& byName = codecIndex().byName;
  const auto found = byName.find(dxfName);
  return found != byName.end() ? found->second : nullptr;
}

const RecordCodec* codecForClass(const AcRxClass* rxClass) {
  const auto& byClass = codecIndex().byClass;
  const auto found = byClass.find(rxClass);
  return found != byClass.end() ? found->second : nullptr;
}

AcDbObjectId symbolRecordId(AcDbDatabase* database, AcDbObjectId tableId, std::string_view name) {
  // A null database or table id gives a null id without opening anything.
  if (!database || tableId.isNull()) return {};
  AcDbSymbolTable* table = nullptr;
  if (acdbOpenObject(table, tableId, AcDb::kForRead) != Acad::eOk) return {};
  const AcDbObjectId id = table->findRecord(wideText(name));
  table->close();
  return id;
}

double radiansFromDegrees(double degrees) { return degrees * (M_PI / 180.0); }
double degreesFromRadians(double radians) { return radians * (180.0 / M_PI); }

void writeNormal(DxfRecordEmitter& out, const AcGeVector3d& normal) {
  // An exact (0, 0, 1) writes no 210, which matches the default that readers assume.
  if (normal.x == 0.0 && normal.y == 0.0 && normal.z == 1.0) return;
  out.point(210, normal.x, normal.y, normal.z);
}

}  // namespace duvrak::dxf
