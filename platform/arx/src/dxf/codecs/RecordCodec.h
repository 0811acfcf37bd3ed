// The codecs between DXF records and the database's classes, one per class, found by DXF name
// (reading) or by runtime class (writing). A codec reads through a RecordReading, which has
// already taken the groups every object has (handle, owner, reactors, extension dictionary,
// entity properties), and writes through a RecordWriting, which writes them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dbmain.h"
#include "dbsymtb.h"
#include "duvrak/DatabaseContent.h"
#include "duvrak/dxf/DxfGroup.h"
#include "duvrak/dxf/DxfKeptGroups.h"
#include "gepnt3d.h"
#include "gevec3d.h"

namespace duvrak::dxf {

// What the records of a drawing being read name: file handles to the ids their objects got in the
// database, noted while the objects go in and sealed once every object is in (a handle noted twice
// keeps its first id), and symbol table records by name.
//
// Nearly every object keeps the handle its file gives it: such a handle is noted as a bit, and
// found through the database's own handles. Only the others (an object given another handle,
// a handle far beyond the rest) are noted with their ids.
//
// Before the seal, while every object went in with the handle the file gives it, the database's
// own handles answer: a handle is found once its object is in (an early link waits for the
// others). The first object that gets another handle ends those early lookups.
class HandleMap {
 public:
  explicit HandleMap(const db::DatabaseContent& content) : content_(content) {}

  void add(std::uint64_t handle, AcDbObjectId id);
  void seal();
  // Whether every object is in: a handle not found then names none.
  bool complete() const { return sealed_; }
  // The null id for the null handle or one no object had (or has yet, before the seal).
  AcDbObjectId find(std::uint64_t handle) const;

  // The record of `name` in the symbol table `tableId` (see symbolRecordId), each name looked
  // up once for the whole read: the records a read finds stay.
  AcDbObjectId findRecord(AcDbDatabase* database, AcDbObjectId tableId, std::string_view name) const;

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  using RecordsByName = std::unordered_map<std::string, AcDbObjectId, NameHash, std::equal_to<>>;

  bool keptHandle(std::uint64_t handle) const { return handle < kept_.size() && kept_[handle]; }

  const db::DatabaseContent& content_;
  bool early_ = true;
  bool sealed_ = false;
  std::size_t keptCount_ = 0;
  std::vector<bool> kept_;                                               // by handle: its object has it in the database
  std::vector<std::pair<std::uint64_t, AcDbObjectId>> ids_;              // the other handles, by handle once sealed
  mutable std::vector<std::pair<AcDbObjectId, RecordsByName>> records_;  // by table
};

struct PendingObject;

// A reference a record makes, set once what it names is in. With a complete handle map it
// finishes: what it cannot set stays as read in the record's kept groups. Before (an early link,
// while the file is still read) it finishes only when all it names is found, and returns true;
// otherwise it changes nothing and returns false.
using ReferenceLink = std::function<bool(AcDbObject& object, PendingObject& self, const HandleMap& handles)>;

// Entity properties as a record names them, set once the tables are in. Each holds the value an
// entity takes when the record does not give it; the linetype and the true colour say whether the
// record gave them.
struct EntityProperties {
  std::string layer = "0";
  std::string linetype;
  std::int64_t trueColor = 0;
  double linetypeScale = 0.0;  // not set when not above 0
  int colorIndex = 256;        // by layer
  int lineWeight = -1;         // by layer
  int visibility = 0;
  bool hasLinetype = false;
  bool hasTrueColor = false;
  bool paperSpace = false;
};

// One record on its way into the database.
struct PendingObject {
  PendingObject() = default;
  PendingObject(PendingObject&&) = default;
  PendingObject& operator=(PendingObject&&) = default;
  virtual ~PendingObject() = default;

  bool isEntity() const { return properties != nullptr; }

  std::string type;
  std::size_t line = 0;
  std::uint64_t handle = 0;
  std::uint64_t ownerHandle = 0;
  std::uint64_t extensionDictionary = 0;
  std::vector<std::uint64_t> reactors;
  // An entity's properties; null for an object that is not an entity (most records of the
  // OBJECTS section), which then costs no room for them.
  std::unique_ptr<EntityProperties> properties;
  std::unique_ptr<AcDbObject> object;
  DxfKeptGroups kept;
  std::vector<DxfGroup> xdata;
  // References to other objects, set with the object open for write (see ReferenceLink).
  std::vector<ReferenceLink> links;
  // Vertices, attributes and the sequence end that follow a POLYLINE or INSERT.
  std::vector<std::unique_ptr<PendingObject>> children;
  AcDbObjectId id;
  bool propertiesSet = false;  // the entity's properties are set already
};

// A point read group by group (code, code + 10, code + 20).
struct PointGroups {
  double xyz[3] = {0.0, 0.0, 0.0};
  bool seen = false;

  // Takes the group when it is a coordinate of the point at `code`.
  bool take(const DxfGroup& group, int code);
  AcGePoint3d point() const { return {xyz[0], xyz[1], xyz[2]}; }
  AcGeVector3d vector() const { return {xyz[0], xyz[1], xyz[2]}; }
};

class RecordReading {
 public:
  // `subclasses`, the subclass markers the reading takes (an entity's with "AcDbEntity"), must
  // outlive the reading.
  RecordReading(const DxfRecord& record, std::span<const std::string_view> subclasses, bool isEntity,
                PendingObject& pending);

  // The next group of the class; null at the end (or the Xdata).
  const DxfGroup* next();
  // The group next() gave is not modelled: keep it in place.
  void keep() { scan_.keep(); }
  const std::string& subclass() const { return scan_.subclass(); }
  // Keeps the bits of the record's flags (group 70) the model does not hold.
  void keepFlagBits(std::int64_t bits) { flagBits_ = bits; }
  // Notes a point given in object coordinates that would not be written back as read.
  void noteObjectPoint(const DxfObjectPoint& point) { objectPoints_.push_back(point); }
  PendingObject& pending() { return pending_; }
  // Moves the kept groups and the Xdata into the pending object.
  void finish();

 private:
  bool takeCommon(const DxfGroup& group);
  void takeBraces(const DxfGroup& opening);

  DxfRecordScanner scan_;
  PendingObject& pending_;
  bool ownerSeen_ = false;
  std::int64_t flagBits_ = 0;
  std::vector<DxfObjectPoint> objectPoints_;
};

// Names and handles the writer needs beyond the objects themselves.
struct WriteContext {
  AcDbDatabase* database = nullptr;
  // The kept groups of an object (null when none).
  std::function<const DxfKeptGroups*(AcDbObjectId)> keptGroups;
};

// What the writing of a drawing asks of nearly every entity, found once for the whole writing:
// the names of the layers and linetypes entities name, and the colour index nearest a true colour.
// The drawing does not change while it is written.
class EntityPropertyMemo {
 public:
  // The name of a symbol table record in UTF-8; empty for the null id.
  const std::string& recordName(AcDbObjectId recordId);
  std::int16_t nearestColorIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

 private:
  std::unordered_map<AcDbObjectId, std::string> names_;
  std::unordered_map<std::uint32_t, std::int16_t> colorIndexes_;
};

class RecordWriting {
 public:
  // Writes the record's type and the groups every object (and entity) has.
  RecordWriting(DxfGroupWriter& writer, const AcDbObject& object, std::string_view type, const DxfKeptGroups* kept,
                bool writeEntityProperties, std::uint64_t ownerHandle, EntityPropertyMemo& memo);
  DxfRecordEmitter& out() { return out_; }
  // The kept groups left and the Xdata.
  void finish();

 private:
  DxfGroupWriter& writer_;
  DxfRecordEmitter out_;
  const AcDbObject& object_;
};

// A codec: the record's DXF name, the model's class, the subclass markers it models (with the
// common groups; an entity's registered codec lists "AcDbEntity" too), and how it reads and writes
// the class's own groups.
struct RecordCodec {
  std::string_view dxfName;
  AcRxClass* (*modelClass)();
  std::vector<std::string_view> subclasses;
  bool isEntity;
  // Makes reading.pending().object from the record's groups.
  void (*read)(RecordReading& reading);
  // Writes the class's groups, after the common ones.
  void (*write)(const AcDbObject& object, DxfRecordEmitter& out);
};

// The codecs of each family, added to the registry.
void addEntityCodecs(std::vector<RecordCodec>& codecs);
void addTextCodecs(std::vector<RecordCodec>& codecs);
void addComplexEntityCodecs(std::vector<RecordCodec>& codecs);
void addLightweightPolylineCodec(std::vector<RecordCodec>& codecs);
void addHatchCodec(std::vector<RecordCodec>& codecs);
void addRasterImageCodec(std::vector<RecordCodec>& codecs);
void addTableRecordCodecs(std::vector<RecordCodec>& codecs);
void addObjectCodecs(std::vector<RecordCodec>& codecs);

const RecordCodec* codecForDxfName(std::string_view dxfName);
// The codec of the object's own class (not a parent's); null when none.
const RecordCodec* codecForClass(const AcRxClass* rxClass);

// Names a table record read from a drawing. A drawing's records may depend on an external
// reference it attaches ("ESTERNO|MURI"): such names are taken as they are, while a name made in a
// drawing never has "|".
Acad::ErrorStatus setRecordName(AcDbSymbolTableRecord& record, std::string_view name);

// The record of `name` in the symbol table `tableId`; null when there is none.
AcDbObjectId symbolRecordId(AcDbDatabase* database, AcDbObjectId tableId, std::string_view name);

// Angles: degrees in the file, radians in the model.
double radiansFromDegrees(double degrees);
double degreesFromRadians(double radians);

// The normal (210) when it is not the Z axis, and the thickness (39) when not zero.
void writeNormal(DxfRecordEmitter& out, const AcGeVector3d& normal);

// Text between the model (wide) and DXF (UTF-8).
std::wstring wideText(std::string_view utf8);
std::string utf8Text(const ACHAR* text);
// The handle of an id as DXF writes it (0 for the null id).
std::uint64_t handleOf(AcDbObjectId id);

}  // namespace duvrak::dxf
