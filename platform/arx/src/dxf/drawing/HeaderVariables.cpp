/*
 * Maps DXF header variable names to pairs of functions: one reads a variable's value groups into a
 * database setting, the other writes that setting back as groups. Small finders pick a variable's
 * first group with a given code. Class templates over a database getter and setter cover the
 * common shapes: record names, reals under 40, 16-bit integers under 70 and points under 10.
 * Variables with their own codes, ranges or coupled settings get their own functions. The table is
 * built once and searched by name, and its order is the order DrawingWriter writes any variable
 * not already placed by the kept header.
 */
#include "dxf/drawing/HeaderVariables.h"

#include <optional>

#include "dbsymtb.h"
#include "duvrak/Utf.h"
#include "dxf/codecs/RecordCodec.h"

namespace duvrak::dxf {

namespace {

// The first group with `code` decides and later ones are ignored. A missing code gives no value,
// so the read returns false instead of setting anything.
std::optional<double> realOf(const std::vector<DxfGroup>& values, int code) {
  for (const DxfGroup& group : values) {
    if (group.code == code) return group.real();
  }
  return std::nullopt;
}

std::optional<std::int64_t> integerOf(const std::vector<DxfGroup>& values, int code) {
  for (const DxfGroup& group : values) {
    if (group.code == code) return group.integer();
  }
  return std::nullopt;
}

std::optional<std::string> textOf(const std::vector<DxfGroup>& values, int code) {
  for (const DxfGroup& group : values) {
    if (group.code == code) return group.value;
  }
  return std::nullopt;
}

// The point is built from the groups PointGroups takes for base code 10; when none of them was
// seen, the variable has no point and its read fails.
std::optional<AcGePoint3d> pointOf(const std::vector<DxfGroup>& values) {
  PointGroups point;
  for (const DxfGroup& group : values) point.take(group, 10);
  if (!point.seen) return std::nullopt;
  return point.point();
}

// Points and vectors both go out under base code 10, the code pointOf reads them back from.
void writePoint(DxfGroupWriter& writer, const AcGePoint3d& point) { writer.point(10, point.x, point.y, point.z); }
void writeVector(DxfGroupWriter& writer, const AcGeVector3d& vector) { writer.point(10, vector.x, vector.y, vector.z); }

// An id that cannot be opened as a symbol table record gives an empty name, so the variable is
// written with empty text rather than stopping the header. The record is closed once its name is
// copied.
std::string recordName(AcDbObjectId id) {
  AcDbSymbolTableRecord* record = nullptr;
  if (acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk) return {};
  std::string name = toUtf8(record->nameText());
  record->close();
  return name;
}

// A variable naming a symbol table record.
template <AcDbObjectId (AcDbDatabase::*Table)() const, Acad::ErrorStatus (AcDbDatabase::*Set)(AcDbObjectId),
          AcDbObjectId (AcDbDatabase::*Get)() const, int Code>
struct RecordVariable {
  // The name is looked up in the table that Table returns. An unknown name, or a setter that
  // refuses the record, makes the read return false.
  static bool read(AcDbDatabase& database, const std::vector<DxfGroup>& values) {
    const auto name = textOf(values, Code);
    if (!name) return false;
    const AcDbObjectId id = symbolRecordId(&database, (database.*Table)(), *name);
    return !id.isNull() && (database.*Set)(id) == Acad::eOk;
  }
  // The current record's name goes out under Code: 7 for $TEXTSTYLE, 8 for $CLAYER and 6 for
  // $CELTYPE, as the table below instantiates it.
  static void write(const AcDbDatabase& database, DxfGroupWriter& writer) {
    writer.text(Code, recordName((database.*Get)()));
  }
};

// Reals are read from and written to group 40; a variable without a 40 group returns false without
// calling the setter.
template <double (AcDbDatabase::*Get)() const, Acad::ErrorStatus (AcDbDatabase::*Set)(double)>
struct RealVariable {
  static bool read(AcDbDatabase& database, const std::vector<DxfGroup>& values) {
    const auto value = realOf(values, 40);
    return value && (database.*Set)(*value) == Acad::eOk;
  }
  static void write(const AcDbDatabase& database, DxfGroupWriter& writer) { writer.real(40, (database.*Get)()); }
};

// The integer read from group 70 is narrowed to Adesk::Int16 before the setter sees it.
template <Adesk::Int16 (AcDbDatabase::*Get)() const, Acad::ErrorStatus (AcDbDatabase::*Set)(Adesk::Int16)>
struct ShortVariable {
  static bool read(AcDbDatabase& database, const std::vector<DxfGroup>& values) {
    const auto value = integerOf(values, 70);
    return value && (database.*Set)(static_cast<Adesk::Int16>(*value)) == Acad::eOk;
  }
  static void write(const AcDbDatabase& database, DxfGroupWriter& writer) { writer.integer(70, (database.*Get)()); }
};

// Reads with pointOf and writes through writePoint, so both sides use base code 10.
template <AcGePoint3d (AcDbDatabase::*Get)() const, Acad::ErrorStatus (AcDbDatabase::*Set)(const AcGePoint3d&)>
struct PointVariable {
  static bool read(AcDbDatabase& database, const std::vector<DxfGroup>& values) {
    const auto point = pointOf(values);
    return point && (database.*Set)(*point) == Acad::eOk;
  }
  static void write(const AcDbDatabase& database, DxfGroupWriter& writer) { writePoint(writer, (database.*Get)()); }
};

// Any nonzero integer turns tilemode on, and it is written back as exactly 1 or 0.
bool readTilemode(AcDbDatabase& database, const std::vector<DxfGroup>& values) {
  const auto value = integerOf(values, 70);
  return value && database.setTilemode(*value != 0) == Acad::eOk;
}
void writeTilemode(const AcDbDatabase& database, DxfGroupWriter& writer) {
  writer.integer(70, database.tilemode() ? 1 : 0);
}

// Only a colour index travels through group 62: the read sets an indexed colour, and the write
// gives cecolor().colorIndex() whatever kind of colour the database holds.
bool readCecolor(AcDbDatabase& database, const std::vector<DxfGroup>& values) {
  const auto index = integerOf(values, 62);
  if (!index) return false;
  AcCmColor color;
  return color.setColorIndex(static_cast<std::int16_t>(*index)) == Acad::eOk && database.setCecolor(color) == Acad::eOk;
}
void writeCecolor(const AcDbDatabase& database, DxfGroupWriter& writer) {
  writer.integer(62, database.cecolor().colorIndex());
}

// The integer from group 370 becomes an AcDb::LineWeight unchecked, and it is written back as that
// enum's integer.
bool readCelweight(AcDbDatabase& database, const std::vector<DxfGroup>& values) {
  const auto weight = integerOf(values, 370);
  return weight && database.setCelweight(static_cast<AcDb::LineWeight>(*weight)) == Acad::eOk;
}
void writeCelweight(const AcDbDatabase& database, DxfGroupWriter& writer) { writer.integer(370, database.celweight()); }

// The new origin is set together with the database's current X and Y directions, so those axes
// stay as they are.
bool readUcsOrigin(AcDbDatabase& database, const std::vector<DxfGroup>& values) {
  const auto origin = pointOf(values);
  return origin && database.setUcs(*origin, database.ucsxdir(), database.ucsydir()) == Acad::eOk;
}
// $UCSXDIR comes first: its Y axis is taken perpendicular to it in the XY plane (or along Y when
// the X axis is along Z) until $UCSYDIR gives the real one.
bool readUcsAxis(AcDbDatabase& database, const std::vector<DxfGroup>& values, bool isX) {
  const auto axis = pointOf(values);
  if (!axis) return false;
  const AcGeVector3d vector = axis->asVector();
  // For $UCSYDIR, the origin and the X direction already set are kept, and only Y is replaced.
  if (!isX) return database.setUcs(database.ucsorg(), database.ucsxdir(), vector) == Acad::eOk;
  // Y = Z × X. For X = (1,0,0) this gives (0,1,0). For X = (0,0,1) the product has zero length, so
  // the Y axis is used instead.
  AcGeVector3d y = AcGeVector3d::kZAxis.crossProduct(vector);
  if (y.length() == 0.0) y = AcGeVector3d::kYAxis;
  return database.setUcs(database.ucsorg(), vector, y) == Acad::eOk;
}

}  // namespace

const std::vector<HeaderVariableCodec>& headerVariableCodecs() {
  // The function-local static is built on the first call and shared afterwards. $UCSXDIR comes
  // before $UCSYDIR here, so a header written in this order gives the X axis first, as readUcsAxis
  // needs.
  static const std::vector<HeaderVariableCodec> codecs = {
      {"$INSBASE", &PointVariable<&AcDbDatabase::insbase, &AcDbDatabase::setInsbase>::read,
       &PointVariable<&AcDbDatabase::insbase, &AcDbDatabase::setInsbase>::write},
      {"$EXTMIN", &PointVariable<&AcDbDatabase::extmin, &AcDbDatabase::setExtmin>::read,
       &PointVariable<&AcDbDatabase::extmin, &AcDbDatabase::setExtmin>::write},
      {"$EXTMAX", &PointVariable<&AcDbDatabase::extmax, &AcDbDatabase::setExtmax>::read,
       &PointVariable<&AcDbDatabase::extmax, &AcDbDatabase::setExtmax>::write},
      {"$LTSCALE", &RealVariable<&AcDbDatabase::ltscale, &AcDbDatabase::setLtscale>::read,
       &RealVariable<&AcDbDatabase::ltscale, &AcDbDatabase::setLtscale>::write},
      {"$TEXTSIZE", &RealVariable<&AcDbDatabase::textsize, &AcDbDatabase::setTextsize>::read,
       &RealVariable<&AcDbDatabase::textsize, &AcDbDatabase::setTextsize>::write},
      {"$TEXTSTYLE",
       &RecordVariable<&AcDbDatabase::textStyleTableId, &AcDbDatabase::setTextstyle, &AcDbDatabase::textstyle, 7>::read,
       &RecordVariable<&AcDbDatabase::textStyleTableId, &AcDbDatabase::setTextstyle, &AcDbDatabase::textstyle,
                       7>::write},
      {"$CLAYER",
       &RecordVariable<&AcDbDatabase::layerTableId, &AcDbDatabase::setClayer, &AcDbDatabase::clayer, 8>::read,
       &RecordVariable<&AcDbDatabase::layerTableId, &AcDbDatabase::setClayer, &AcDbDatabase::clayer, 8>::write},
      {"$CELTYPE",
       &RecordVariable<&AcDbDatabase::linetypeTableId, &AcDbDatabase::setCeltype, &AcDbDatabase::celtype, 6>::read,
       &RecordVariable<&AcDbDatabase::linetypeTableId, &AcDbDatabase::setCeltype, &AcDbDatabase::celtype, 6>::write},
      {"$CECOLOR", &readCecolor, &writeCecolor},
      {"$CELTSCALE", &RealVariable<&AcDbDatabase::celtscale, &AcDbDatabase::setCeltscale>::read,
       &RealVariable<&AcDbDatabase::celtscale, &AcDbDatabase::setCeltscale>::write},
      {"$CELWEIGHT", &readCelweight, &writeCelweight},
      {"$LUNITS", &ShortVariable<&AcDbDatabase::lunits, &AcDbDatabase::setLunits>::read,
       &ShortVariable<&AcDbDatabase::lunits, &AcDbDatabase::setLunits>::write},
      {"$LUPREC", &ShortVariable<&AcDbDatabase::luprec, &AcDbDatabase::setLuprec>::read,
       &ShortVariable<&AcDbDatabase::luprec, &AcDbDatabase::setLuprec>::write},
      {"$PLINEWID", &RealVariable<&AcDbDatabase::plinewid, &AcDbDatabase::setPlinewid>::read,
       &RealVariable<&AcDbDatabase::plinewid, &AcDbDatabase::setPlinewid>::write},
      {"$INSUNITS", &ShortVariable<&AcDbDatabase::insunits, &AcDbDatabase::setInsunits>::read,
       &ShortVariable<&AcDbDatabase::insunits, &AcDbDatabase::setInsunits>::write},
      {"$MEASUREMENT",
       [](AcDbDatabase& database, const std::vector<DxfGroup>& values) {
         // Only kEnglish or kMetric is accepted; any other integer returns false without calling
         // the setter.
         const auto value = integerOf(values, 70);
         return value && (*value == AcDb::kEnglish || *value == AcDb::kMetric) &&
                database.setMeasurement(static_cast<AcDb::MeasurementValue>(*value)) == Acad::eOk;
       },
       [](const AcDbDatabase& database, DxfGroupWriter& writer) { writer.integer(70, database.measurement()); }},
      {"$PDMODE", &ShortVariable<&AcDbDatabase::pdmode, &AcDbDatabase::setPdmode>::read,
       &ShortVariable<&AcDbDatabase::pdmode, &AcDbDatabase::setPdmode>::write},
      {"$PDSIZE", &RealVariable<&AcDbDatabase::pdsize, &AcDbDatabase::setPdsize>::read,
       &RealVariable<&AcDbDatabase::pdsize, &AcDbDatabase::setPdsize>::write},
      {"$TILEMODE", &readTilemode, &writeTilemode},
      {"$SORTENTS",
       [](AcDbDatabase& database, const std::vector<DxfGroup>& values) {
         // The range is checked before narrowing to Adesk::UInt8, so 256, say, is refused instead
         // of becoming 0.
         const auto value = integerOf(values, 280);
         return value && *value >= 0 && *value <= 255 &&
                database.setSortEnts(static_cast<Adesk::UInt8>(*value)) == Acad::eOk;
       },
       [](const AcDbDatabase& database, DxfGroupWriter& writer) { writer.integer(280, database.sortEnts()); }},
      {"$UCSORG", &readUcsOrigin,
       [](const AcDbDatabase& database, DxfGroupWriter& writer) { writePoint(writer, database.ucsorg()); }},
      {"$UCSXDIR",
       [](AcDbDatabase& database, const std::vector<DxfGroup>& values) { return readUcsAxis(database, values, true); },
       [](const AcDbDatabase& database, DxfGroupWriter& writer) { writeVector(writer, database.ucsxdir()); }},
      {"$UCSYDIR",
       [](AcDbDatabase& database, const std::vector<DxfGroup>& values) { return readUcsAxis(database, values, false); },
       [](const AcDbDatabase& database, DxfGroupWriter& writer) { writeVector(writer, database.ucsydir()); }},
  };
  return codecs;
}

// The names are compared exactly, and the first match is returned. A name with no codec gives
// null, and DrawingWriter then copies that variable's kept groups unchanged.
const HeaderVariableCodec* headerVariableCodec(std::string_view name) {
  for (const HeaderVariableCodec& codec : headerVariableCodecs()) {
    if (codec.name == name) return &codec;
  }
  return nullptr;
}

}  // namespace duvrak::dxf
