/*
 * Reads and sets system variables held in the working database's header, carrying values as
 * SystemVariableValue alternatives. Reads give nothing without a working drawing; sets answer
 * NoDrawing, or Done or Refused from the database's status. Variables that name a table record are
 * read as the record's name and set by looking the name up in its table first; the UCS variables
 * are read only.
 */
#include "DrawingVariables.h"

#include "dbapserv.h"
#include "dbmain.h"
#include "dbsymtb.h"

namespace duvrak::ed::drawing {

namespace {

using Value = std::optional<SystemVariableValue>;

AcDbDatabase* workingDatabase() {
  const AcDbHostApplicationServices* services = acdbHostApplicationServices();
  // Null when there are no host services or no working database.
  return services != nullptr ? services->workingDatabase() : nullptr;
}

// A header value read through `read`; nothing without a working drawing.
template <class Read>
Value readHeader(Read read) {
  const AcDbDatabase* database = workingDatabase();
  if (database == nullptr) return std::nullopt;
  return read(*database);
}

// A header value written through `write`, which returns the database's status.
template <class Write>
SetOutcome writeHeader(Write write) {
  AcDbDatabase* database = workingDatabase();
  if (database == nullptr) return SetOutcome::NoDrawing;
  // Any status other than eOk is reported as Refused.
  return write(*database) == Acad::eOk ? SetOutcome::Done : SetOutcome::Refused;
}

Value recordName(AcDbObjectId id) {
  AcDbSymbolTableRecord* record = nullptr;
  // A record that cannot be opened gives nothing; an opened one is closed after its name is read.
  if (acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk) return std::nullopt;
  std::wstring name = record->nameText();
  record->close();
  return name;
}

// The record of the table with that name (without case); the null id when there is none.
template <class Table>
AcDbObjectId recordNamed(AcDbDatabase& database, const std::wstring& name) {
  Table* table = nullptr;
  if (database.getSymbolTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
  AcDbObjectId id;
  // A failing lookup leaves the null id; the table is closed either way.
  if (table->getAt(name.c_str(), id) != Acad::eOk) id = AcDbObjectId();
  table->close();
  return id;
}

// `set` is a member pointer to a database setter taking a record id. The value must hold a
// wstring, or std::get throws. An unknown name becomes eKeyNotFound and so Refused.
template <class Table, class Set>
SetOutcome setRecordByName(const SystemVariableValue& value, Set set) {
  return writeHeader([&](AcDbDatabase& database) {
    const AcDbObjectId id = recordNamed<Table>(database, std::get<std::wstring>(value));
    return id.isNull() ? Acad::eKeyNotFound : (database.*set)(id);
  });
}

// The UCS axes are vectors but are given as points: the X axis (1, 0, 0) becomes the point (1, 0,
// 0).
SystemVariableValue asPoint(const AcGeVector3d& vector) { return AcGePoint3d(vector.x, vector.y, vector.z); }

}  // namespace

Value currentLayer() {
  const AcDbDatabase* database = workingDatabase();
  // Nothing also when the current layer's record cannot be opened.
  return database != nullptr ? recordName(database->clayer()) : std::nullopt;
}

SetOutcome setCurrentLayer(const SystemVariableValue& value) {
  return setRecordByName<AcDbLayerTable>(value, &AcDbDatabase::setClayer);
}

Value currentTextStyle() {
  const AcDbDatabase* database = workingDatabase();
  return database != nullptr ? recordName(database->textstyle()) : std::nullopt;
}

SetOutcome setCurrentTextStyle(const SystemVariableValue& value) {
  return setRecordByName<AcDbTextStyleTable>(value, &AcDbDatabase::setTextstyle);
}

Value textSize() {
  return readHeader([](const AcDbDatabase& database) { return SystemVariableValue(database.textsize()); });
}

SetOutcome setTextSize(const SystemVariableValue& value) {
  return writeHeader([&](AcDbDatabase& database) { return database.setTextsize(std::get<double>(value)); });
}

Value polylineWidth() {
  return readHeader([](const AcDbDatabase& database) { return SystemVariableValue(database.plinewid()); });
}

SetOutcome setPolylineWidth(const SystemVariableValue& value) {
  return writeHeader([&](AcDbDatabase& database) { return database.setPlinewid(std::get<double>(value)); });
}

Value sortEntities() {
  return readHeader(
      [](const AcDbDatabase& database) { return SystemVariableValue(static_cast<short>(database.sortEnts())); });
}

SetOutcome setSortEntities(const SystemVariableValue& value) {
  return writeHeader(
      [&](AcDbDatabase& database) { return database.setSortEnts(static_cast<Adesk::UInt8>(std::get<short>(value))); });
}

Value tileMode() {
  return readHeader([](const AcDbDatabase& database) {
    // The flag is given as 0 or 1.
    return SystemVariableValue(static_cast<short>(database.tilemode() ? 1 : 0));
  });
}

SetOutcome setTileMode(const SystemVariableValue& value) {
  // Any nonzero value turns tile mode on.
  return writeHeader([&](AcDbDatabase& database) { return database.setTilemode(std::get<short>(value) != 0); });
}

Value linearUnits() {
  return readHeader(
      [](const AcDbDatabase& database) { return SystemVariableValue(static_cast<short>(database.lunits())); });
}

SetOutcome setLinearUnits(const SystemVariableValue& value) {
  // The short is passed on as is; the database's status decides Done or Refused.
  return writeHeader([&](AcDbDatabase& database) { return database.setLunits(std::get<short>(value)); });
}

Value linearPrecision() {
  return readHeader(
      [](const AcDbDatabase& database) { return SystemVariableValue(static_cast<short>(database.luprec())); });
}

SetOutcome setLinearPrecision(const SystemVariableValue& value) {
  return writeHeader([&](AcDbDatabase& database) { return database.setLuprec(std::get<short>(value)); });
}

Value ucsOrigin() {
  return readHeader([](const AcDbDatabase& database) { return SystemVariableValue(database.ucsorg()); });
}

Value ucsXAxis() {
  return readHeader([](const AcDbDatabase& database) { return asPoint(database.ucsxdir()); });
}

Value ucsYAxis() {
  return readHeader([](const AcDbDatabase& database) { return asPoint(database.ucsydir()); });
}

}  // namespace duvrak::ed::drawing
