/*
 * Implements the database: a constructor that can build the default drawing, getters for standard
 * table and record ids, table opening, and get/set pairs for header values. Ids and header values
 * live in the DatabaseContent the constructor creates. Getters read it directly; setters that
 * check their input return an error and leave the stored value unchanged on bad input. Tables are
 * opened through one helper that reports a null table id without trying an open. The first
 * database construction also makes the working database's linear units feed the number
 * conversions.
 */
#include <cmath>

#include "dbapserv.h"
#include "dbdict.h"
#include "dbsymtb.h"
#include "duvrak/DatabaseContent.h"
#include "duvrak/SpatialIndex.h"
#include "duvrak/UndoJournal.h"
#include "duvrak/UnitSettings.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDatabase, AcRxObject);

namespace {

// acdbRToS and acdbDisToF read LUNITS and LUPREC of the working database.
duvrak::LinearUnitSettings workingDatabaseUnits() {
  // When no database is working, the defaults of LinearUnitSettings apply.
  duvrak::LinearUnitSettings settings;
  if (const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase()) {
    settings.units = db->lunits();
    settings.precision = db->luprec();
  }
  return settings;
}

// Adds a new object owned by `ownerId` and closes it; its id.
template <class Object>
AcDbObjectId addOwned(AcDbDatabase& db, std::unique_ptr<Object> object, AcDbObjectId ownerId) {
  AcDbObjectId id;
  // If the add fails, the unique_ptr frees the object and a null id is returned.
  if (db.addAcDbObject(id, object.get()) != Acad::eOk) {
    return {};
  }
  Object* added = object.release();
  // The owner is set after the add; tables and the named objects dictionary pass a null owner.
  added->setOwnerId(ownerId);
  added->close();
  return id;
}

// Adds a new table owned by the database and closes it; its id.
template <class Table>
AcDbObjectId addTable(AcDbDatabase& db) {
  return addOwned(db, std::make_unique<Table>(), AcDbObjectId());
}

// Adds a named record to a table and closes it; its id. `prepare` sets it up first.
template <class Record, class Prepare>
AcDbObjectId addRecord(AcDbObjectId tableId, const ACHAR* name, Prepare prepare) {
  AcDbSymbolTable* table = nullptr;
  // If the open fails, no record is made, prepare never runs, and a null id is returned.
  if (acdbOpenObject(table, tableId, AcDb::kForWrite) != Acad::eOk) {
    return {};
  }
  auto record = std::make_unique<Record>();
  record->setName(name);
  prepare(*record);
  AcDbObjectId id;
  // If add fails, the unique_ptr frees the record; the table is closed in either case.
  if (table->add(id, record.get()) == Acad::eOk) {
    record.release()->close();
  }
  table->close();
  return id;
}

template <class Record>
AcDbObjectId addRecord(AcDbObjectId tableId, const ACHAR* name) {
  return addRecord<Record>(tableId, name, [](Record&) {});
}

// Opens the table of `tableId` as a `Table`.
template <class Table>
Acad::ErrorStatus openTable(Table*& table, AcDbObjectId tableId, AcDb::OpenMode mode) {
  table = nullptr;
  // A null table id gives eMissingSymbolTable without an open attempt, and the out pointer is null
  // before any open.
  return tableId.isNull() ? Acad::eMissingSymbolTable : acdbOpenObject(table, tableId, mode);
}

// Makes the objects every new drawing has.
constexpr Adesk::Int16 kMillimetres = 4;         // INSUNITS
constexpr Adesk::Int16 kLastInsertionUnit = 24;  // INSUNITS: parsecs

// The order matters: linetype records exist before layer 0 takes Continuous, and the header's
// current layer, linetype and text style use ids made here.
void buildDefaultDrawing(AcDbDatabase& db, duvrak::db::StandardObjectIds& ids, duvrak::db::DatabaseHeader& header) {
  ids.blockTable = addTable<AcDbBlockTable>(db);
  ids.layerTable = addTable<AcDbLayerTable>(db);
  ids.textStyleTable = addTable<AcDbTextStyleTable>(db);
  ids.linetypeTable = addTable<AcDbLinetypeTable>(db);
  ids.viewTable = addTable<AcDbViewTable>(db);
  ids.ucsTable = addTable<AcDbUCSTable>(db);
  ids.regAppTable = addTable<AcDbRegAppTable>(db);
  ids.namedObjectsDictionary = addOwned(db, std::make_unique<AcDbDictionary>(), AcDbObjectId());

  ids.byBlockLinetype = addRecord<AcDbLinetypeTableRecord>(ids.linetypeTable, L"ByBlock");
  ids.byLayerLinetype = addRecord<AcDbLinetypeTableRecord>(ids.linetypeTable, L"ByLayer");
  ids.continuousLinetype =
      addRecord<AcDbLinetypeTableRecord>(ids.linetypeTable, L"Continuous",
                                         [](AcDbLinetypeTableRecord& record) { record.setComments(L"Solid line"); });
  // Copied into a local so the lambda captures one id by value.
  const AcDbObjectId continuous = ids.continuousLinetype;
  ids.layerZero = addRecord<AcDbLayerTableRecord>(ids.layerTable, L"0", [continuous](AcDbLayerTableRecord& layer) {
    layer.setLinetypeObjectId(continuous);
  });
  ids.standardTextStyle =
      addRecord<AcDbTextStyleTableRecord>(ids.textStyleTable, L"Standard",
                                          [](AcDbTextStyleTableRecord& style) { style.setFileName(L"txt"); });
  // ACAD is registered as an application in each default drawing.
  addRecord<AcDbRegAppTableRecord>(ids.regAppTable, L"ACAD");
  ids.modelSpace = addRecord<AcDbBlockTableRecord>(ids.blockTable, L"*Model_Space");
  ids.paperSpace = addRecord<AcDbBlockTableRecord>(ids.blockTable, L"*Paper_Space");

  AcDbDictionary* namedObjects = nullptr;
  if (acdbOpenObject(namedObjects, ids.namedObjectsDictionary, AcDb::kForWrite) == Acad::eOk) {
    // ACAD_GROUP and ACAD_LAYOUT start empty; if setAt fails, the dictionary is freed.
    for (const ACHAR* name : {L"ACAD_GROUP", L"ACAD_LAYOUT"}) {
      auto dictionary = std::make_unique<AcDbDictionary>();
      AcDbObjectId id;
      if (namedObjects->setAt(name, dictionary.get(), id) == Acad::eOk) {
        dictionary.release()->close();
      }
    }
    namedObjects->close();
  }

  header.clayer = ids.layerZero;
  // New entities default to the ByLayer linetype, not Continuous.
  header.celtype = ids.byLayerLinetype;
  header.textstyle = ids.standardTextStyle;
  // Without a template a drawing is metric, in millimetres.
  header.measurement = AcDb::kMetric;
  header.insunits = kMillimetres;
}

// True only for a live, unerased record of the given class in this database, so the setters refuse
// erased records and ids from another drawing.
bool isRecordOf(AcDbObjectId id, AcRxClass* recordClass, const AcDbDatabase* db) {
  const AcDbObject* record = duvrak::db::residentObject(id);
  return record != nullptr && record->isKindOf(recordClass) && record->database() == db && !record->isErased();
}

}  // namespace

// noDocument is ignored.
AcDbDatabase::AcDbDatabase(bool buildDefault, bool /*noDocument*/)
    : mContent(std::make_unique<duvrak::db::DatabaseContent>(*this)) {
  // From the first database on, the conversions follow the working one.
  duvrak::setLinearUnitProvider(&workingDatabaseUnits);
  if (buildDefault) {
    buildDefaultDrawing(*this, mContent->standardIds(), mContent->header());
  }
  // What every drawing starts with is not undoable.
  mUndoJournal = std::make_unique<duvrak::db::UndoJournal>(*this);
}

// A database being destroyed stops being the working database, so later working-database lookups
// do not reach it.
AcDbDatabase::~AcDbDatabase() {
  AcDbHostApplicationServices* services = acdbHostApplicationServices();
  if (services->workingDatabase() == this) {
    services->setWorkingDatabase(nullptr);
  }
}

// Built on first use and then reused for the life of the database.
duvrak::db::SpatialIndex& AcDbDatabase::spatialIndex() {
  if (mSpatialIndex == nullptr) {
    mSpatialIndex = std::make_unique<duvrak::db::SpatialIndex>(*this);
  }
  return *mSpatialIndex;
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& objectId, AcDbObject* object) {
  return mContent->addObject(objectId, object);
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* object) {
  AcDbObjectId ignored;
  return addAcDbObject(ignored, object);
}

// createIfNotFound and the last argument are ignored; an unknown handle gives a null id and
// eUnknownHandle.
Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& objectId, bool /*createIfNotFound*/,
                                                const AcDbHandle& handle, Adesk::UInt32) {
  duvrak::db::ObjectSlot* slot = mContent->slotOfHandle(handle);
  objectId = AcDbObjectId(slot);
  return slot != nullptr ? Acad::eOk : Acad::eUnknownHandle;
}

AcDbHandle AcDbDatabase::handseed() const { return mContent->handseed(); }

Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode) {
  return openTable(table, blockTableId(), mode);
}
Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode) {
  return openTable(table, layerTableId(), mode);
}
Acad::ErrorStatus AcDbDatabase::getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode) {
  return openTable(table, linetypeTableId(), mode);
}
Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode) {
  return openTable(table, textStyleTableId(), mode);
}
Acad::ErrorStatus AcDbDatabase::getViewTable(AcDbViewTable*& table, AcDb::OpenMode mode) {
  return openTable(table, viewTableId(), mode);
}
Acad::ErrorStatus AcDbDatabase::getUCSTable(AcDbUCSTable*& table, AcDb::OpenMode mode) {
  return openTable(table, UCSTableId(), mode);
}
Acad::ErrorStatus AcDbDatabase::getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode) {
  return openTable(table, regAppTableId(), mode);
}
// The getSymbolTable overloads pick the matching getter by table type.
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode) {
  return getBlockTable(table, mode);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode) {
  return getLayerTable(table, mode);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode) {
  return getLinetypeTable(table, mode);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode) {
  return getTextStyleTable(table, mode);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbViewTable*& table, AcDb::OpenMode mode) {
  return getViewTable(table, mode);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbUCSTable*& table, AcDb::OpenMode mode) {
  return getUCSTable(table, mode);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbRegAppTable*& table, AcDb::OpenMode mode) {
  return getRegAppTable(table, mode);
}

// A null named objects dictionary id reports eKeyNotFound, unlike the tables' eMissingSymbolTable.
Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& dictionary, AcDb::OpenMode mode) {
  dictionary = nullptr;
  const AcDbObjectId id = namedObjectsDictionaryId();
  return id.isNull() ? Acad::eKeyNotFound : acdbOpenObject(dictionary, id, mode);
}

AcDbObjectId AcDbDatabase::blockTableId() const { return mContent->standardIds().blockTable; }
AcDbObjectId AcDbDatabase::layerTableId() const { return mContent->standardIds().layerTable; }
AcDbObjectId AcDbDatabase::linetypeTableId() const { return mContent->standardIds().linetypeTable; }
AcDbObjectId AcDbDatabase::textStyleTableId() const { return mContent->standardIds().textStyleTable; }
AcDbObjectId AcDbDatabase::viewTableId() const { return mContent->standardIds().viewTable; }
AcDbObjectId AcDbDatabase::UCSTableId() const { return mContent->standardIds().ucsTable; }
AcDbObjectId AcDbDatabase::regAppTableId() const { return mContent->standardIds().regAppTable; }
AcDbObjectId AcDbDatabase::namedObjectsDictionaryId() const { return mContent->standardIds().namedObjectsDictionary; }
AcDbObjectId AcDbDatabase::modelSpaceId() const { return mContent->standardIds().modelSpace; }
AcDbObjectId AcDbDatabase::paperSpaceId() const { return mContent->standardIds().paperSpace; }
// Model space while tilemode is on, paper space otherwise.
AcDbObjectId AcDbDatabase::currentSpaceId() const { return tilemode() ? modelSpaceId() : paperSpaceId(); }

AcDbObjectId AcDbDatabase::byLayerLinetype() const { return mContent->standardIds().byLayerLinetype; }
AcDbObjectId AcDbDatabase::byBlockLinetype() const { return mContent->standardIds().byBlockLinetype; }
AcDbObjectId AcDbDatabase::continuousLinetype() const { return mContent->standardIds().continuousLinetype; }
AcDbObjectId AcDbDatabase::layerZero() const { return mContent->standardIds().layerZero; }

// ---- Header values ----

AcDbObjectId AcDbDatabase::clayer() const { return mContent->header().clayer; }
// Only a live layer record of this database is accepted; a layer id from another drawing gives
// eInvalidLayer.
Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId layerId) {
  if (!isRecordOf(layerId, AcDbLayerTableRecord::desc(), this)) {
    return Acad::eInvalidLayer;
  }
  mContent->header().clayer = layerId;
  return Acad::eOk;
}

AcDbObjectId AcDbDatabase::celtype() const { return mContent->header().celtype; }
Acad::ErrorStatus AcDbDatabase::setCeltype(AcDbObjectId linetypeId) {
  if (!isRecordOf(linetypeId, AcDbLinetypeTableRecord::desc(), this)) {
    return Acad::eUndefinedLineType;
  }
  mContent->header().celtype = linetypeId;
  return Acad::eOk;
}

AcCmColor AcDbDatabase::cecolor() const { return mContent->header().cecolor; }
Acad::ErrorStatus AcDbDatabase::setCecolor(const AcCmColor& color) {
  mContent->header().cecolor = color;
  return Acad::eOk;
}

double AcDbDatabase::celtscale() const { return mContent->header().celtscale; }
Acad::ErrorStatus AcDbDatabase::setCeltscale(double scale) {
  // Written as !(scale > 0) so that NaN fails along with zero and negative values.
  if (!(scale > 0.0)) {
    return Acad::eBadLinetypeScale;
  }
  mContent->header().celtscale = scale;
  return Acad::eOk;
}

AcDb::LineWeight AcDbDatabase::celweight() const { return mContent->header().celweight; }
Acad::ErrorStatus AcDbDatabase::setCelweight(AcDb::LineWeight weight) {
  mContent->header().celweight = weight;
  return Acad::eOk;
}

double AcDbDatabase::ltscale() const { return mContent->header().ltscale; }
Acad::ErrorStatus AcDbDatabase::setLtscale(double scale) {
  // Same test as celtscale: zero, negative values and NaN give eBadLinetypeScale.
  if (!(scale > 0.0)) {
    return Acad::eBadLinetypeScale;
  }
  mContent->header().ltscale = scale;
  return Acad::eOk;
}

AcDbObjectId AcDbDatabase::textstyle() const { return mContent->header().textstyle; }
Acad::ErrorStatus AcDbDatabase::setTextstyle(AcDbObjectId textStyleId) {
  if (!isRecordOf(textStyleId, AcDbTextStyleTableRecord::desc(), this)) {
    return Acad::eInvalidInput;
  }
  mContent->header().textstyle = textStyleId;
  return Acad::eOk;
}

double AcDbDatabase::textsize() const { return mContent->header().textsize; }
Acad::ErrorStatus AcDbDatabase::setTextsize(double size) {
  // Zero, negative values and NaN give eInvalidInput.
  if (!(size > 0.0)) {
    return Acad::eInvalidInput;
  }
  mContent->header().textsize = size;
  return Acad::eOk;
}

double AcDbDatabase::plinewid() const { return mContent->header().plinewid; }
Acad::ErrorStatus AcDbDatabase::setPlinewid(double width) {
  // Zero width is allowed; negative values, NaN and infinity fail.
  if (!(width >= 0.0) || !std::isfinite(width)) {
    return Acad::eInvalidInput;
  }
  mContent->header().plinewid = width;
  return Acad::eOk;
}

bool AcDbDatabase::tilemode() const { return mContent->header().tilemode; }
Acad::ErrorStatus AcDbDatabase::setTilemode(bool tilemode) {
  mContent->header().tilemode = tilemode;
  return Acad::eOk;
}

Adesk::Int16 AcDbDatabase::lunits() const { return mContent->header().lunits; }
Acad::ErrorStatus AcDbDatabase::setLunits(Adesk::Int16 units) {
  // The accepted range is kUnitsScientific through kUnitsFractional, inclusive.
  if (units < AcDb::kUnitsScientific || units > AcDb::kUnitsFractional) {
    return Acad::eOutOfRange;
  }
  mContent->header().lunits = units;
  return Acad::eOk;
}

Adesk::Int16 AcDbDatabase::luprec() const { return mContent->header().luprec; }
Acad::ErrorStatus AcDbDatabase::setLuprec(Adesk::Int16 precision) {
  // 0 to 8 inclusive; for example, 9 gives eOutOfRange.
  if (precision < 0 || precision > 8) {
    return Acad::eOutOfRange;
  }
  mContent->header().luprec = precision;
  return Acad::eOk;
}

AcGePoint3d AcDbDatabase::ucsorg() const { return mContent->header().ucsorg; }
AcGeVector3d AcDbDatabase::ucsxdir() const { return mContent->header().ucsxdir; }
AcGeVector3d AcDbDatabase::ucsydir() const { return mContent->header().ucsydir; }
Acad::ErrorStatus AcDbDatabase::setUcs(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                       const AcGeVector3d& yAxis) {
  // Zero or non-perpendicular axes are refused. Accepted axes are stored normalised, so x =
  // (2,0,0) and y = (0,3,0) are kept as (1,0,0) and (0,1,0).
  if (xAxis.isZeroLength() || yAxis.isZeroLength() || !xAxis.isPerpendicularTo(yAxis)) {
    return Acad::eInvalidInput;
  }
  duvrak::db::DatabaseHeader& header = mContent->header();
  header.ucsorg = origin;
  header.ucsxdir = xAxis.normal();
  header.ucsydir = yAxis.normal();
  return Acad::eOk;
}

AcGePoint3d AcDbDatabase::insbase() const { return mContent->header().insbase; }
Acad::ErrorStatus AcDbDatabase::setInsbase(const AcGePoint3d& base) {
  mContent->header().insbase = base;
  return Acad::eOk;
}

AcGePoint3d AcDbDatabase::extmin() const { return mContent->header().extmin; }
AcGePoint3d AcDbDatabase::extmax() const { return mContent->header().extmax; }
// Extents are stored as given; extmin is not compared with extmax.
Acad::ErrorStatus AcDbDatabase::setExtmin(const AcGePoint3d& point) {
  mContent->header().extmin = point;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbDatabase::setExtmax(const AcGePoint3d& point) {
  mContent->header().extmax = point;
  return Acad::eOk;
}

Adesk::UInt8 AcDbDatabase::sortEnts() const { return mContent->header().sortents; }
Acad::ErrorStatus AcDbDatabase::setSortEnts(Adesk::UInt8 sortEnts) {
  // Stored without a range check.
  mContent->header().sortents = sortEnts;
  return Acad::eOk;
}

Adesk::Int16 AcDbDatabase::insunits() const { return mContent->header().insunits; }
Acad::ErrorStatus AcDbDatabase::setInsunits(Adesk::Int16 units) {
  // 0 through kLastInsertionUnit, inclusive.
  if (units < 0 || units > kLastInsertionUnit) return Acad::eOutOfRange;
  mContent->header().insunits = units;
  return Acad::eOk;
}

AcDb::MeasurementValue AcDbDatabase::measurement() const { return mContent->header().measurement; }
Acad::ErrorStatus AcDbDatabase::setMeasurement(AcDb::MeasurementValue type) {
  // Only English and metric are accepted.
  if (type != AcDb::kEnglish && type != AcDb::kMetric) return Acad::eOutOfRange;
  mContent->header().measurement = type;
  return Acad::eOk;
}

Adesk::Int16 AcDbDatabase::pdmode() const { return mContent->header().pdmode; }
Acad::ErrorStatus AcDbDatabase::setPdmode(Adesk::Int16 mode) {
  // Stored without a range check.
  mContent->header().pdmode = mode;
  return Acad::eOk;
}

double AcDbDatabase::pdsize() const { return mContent->header().pdsize; }
Acad::ErrorStatus AcDbDatabase::setPdsize(double size) {
  // Stored as given; the size is not checked.
  mContent->header().pdsize = size;
  return Acad::eOk;
}
