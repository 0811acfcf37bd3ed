// Zavotrek_WriteShape (WS) on a drawing zoned by the module: the sets per theme and kind read back
// with shapelib (geometry, fields, the code page file), then the runs that must fail (a blank
// required attribute, a theme that would leave the folder, two themes whose files agree without
// case, a device name, a curved line, a text or a number that its field cannot hold, a read-only
// folder or earlier file, a write the disk refuses): each one an entry, the folder as it was and an
// earlier export of the same names byte for byte unchanged; GDAL as an independent reader of the
// sets. Then the folder as the runs share it: a run that finds it taken, a placement stopped at
// each of its steps as a killed process would leave it, themes named like the runs' own files.
#include "export/ShapeExport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <shapefil.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "DvDictionaries.h"
#include "FileContent.h"
#include "OgrReader.h"
#include "ZoneCheckFixture.h"
#include "duvrak/Utf.h"
#include "export/ShapeFieldNames.h"
#include "export/ShapeFolderLock.h"
#include "export/ShapeSetPlacement.h"
#include "export/ShapeThemeNames.h"
#include "export/ShapeWriter.h"

namespace duvrak::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Every file under the folder with its content.
std::map<std::string, std::string> folderContent(const fs::path& folder) {
  // Keys are paths relative to the folder. A missing folder gives an empty map rather than an
  // error, so runs that write nothing compare equal to a folder that was never made.
  std::map<std::string, std::string> files;
  if (!fs::exists(folder)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    // Directories are recorded with a marker instead of content, because the recursive iterator
    // walks into them. A directory left behind therefore shows up in every comparison, and so does
    // what it holds.
    if (!entry.is_regular_file()) {
      files[fs::relative(entry.path(), folder).string()] = "<not a file>";
      continue;
    }
    files[fs::relative(entry.path(), folder).string()] = readFile(entry.path());
  }
  return files;
}

std::set<std::string> names(const std::map<std::string, std::string>& files) {
  std::set<std::string> found;
  for (const auto& [name, content] : files) found.insert(name);
  return found;
}

// One record of a set as shapelib reads it back.
struct ShapeRecord {
  // X and Y only: Z and M values are not read back.
  std::vector<std::pair<double, double>> vertices;
  // Index into vertices where each part begins; for a polygon each part is one ring, so part p
  // runs from partStarts[p] up to the next start or the end.
  std::vector<int> partStarts;
  std::map<std::string, std::string> fields;  // trimmed text of every non-null field
};

// Opens the .shp and the .dbf of one set, given the path without extension. The shape type is
// reported through the out-parameter. If either file fails to open, the test fails, whichever
// handle did open is closed, and an empty list comes back.
std::vector<ShapeRecord> readSet(const fs::path& base, int& shapeType) {
  std::vector<ShapeRecord> records;
  SHPHandle shp = SHPOpen((base.string() + ".shp").c_str(), "rb");
  DBFHandle dbf = DBFOpen((base.string() + ".dbf").c_str(), "rb");
  if (shp == nullptr || dbf == nullptr) {
    ADD_FAILURE() << "cannot open " << base;
    if (shp != nullptr) SHPClose(shp);
    if (dbf != nullptr) DBFClose(dbf);
    return records;
  }
  int count = 0;
  SHPGetInfo(shp, &count, &shapeType, nullptr, nullptr);
  // The geometry file and the table must hold the same number of records, because record i of one
  // belongs with row i of the other.
  EXPECT_EQ(DBFGetRecordCount(dbf), count);
  for (int i = 0; i < count; ++i) {
    SHPObject* object = SHPReadObject(shp, i);
    ShapeRecord record;
    for (int v = 0; v < object->nVertices; ++v) record.vertices.emplace_back(object->padfX[v], object->padfY[v]);
    for (int p = 0; p < object->nParts; ++p) record.partStarts.push_back(object->panPartStart[p]);
    SHPDestroyObject(object);
    for (int f = 0; f < DBFGetFieldCount(dbf); ++f) {
      // shapelib writes field names into a 12-byte buffer.
      char name[12] = "";
      DBFGetFieldInfo(dbf, f, name, nullptr, nullptr);
      // A null attribute gets no entry at all, so a missing key means null and not an empty text.
      if (DBFIsAttributeNULL(dbf, i, f)) continue;
      std::string text = DBFReadStringAttribute(dbf, i, f);
      // Leading blanks come off, as dBASE pads the numbers it stores. A value made only of blanks
      // becomes empty, because find_first_not_of then returns npos and erase(0, npos) clears the
      // whole string.
      text.erase(0, text.find_first_not_of(' '));
      record.fields[name] = text;
    }
    records.push_back(record);
  }
  SHPClose(shp);
  DBFClose(dbf);
  return records;
}

// The field names of a set, in order.
std::vector<std::string> fieldNames(const fs::path& base) {
  std::vector<std::string> found;
  DBFHandle dbf = DBFOpen((base.string() + ".dbf").c_str(), "rb");
  if (dbf == nullptr) return found;
  for (int f = 0; f < DBFGetFieldCount(dbf); ++f) {
    char name[12] = "";
    DBFGetFieldInfo(dbf, f, name, nullptr, nullptr);
    found.push_back(name);
  }
  DBFClose(dbf);
  return found;
}

// Twice the signed area of a ring (positive counter-clockwise).
double ringArea2(const std::vector<std::pair<double, double>>& vertices, int first, int end) {
  // Shoelace sum over consecutive vertex pairs from first to end-1. The pair that closes the ring
  // is not added, since shapefile rings repeat their first vertex at the end. Example:
  // (0,0),(0,10),(10,10),(10,0),(0,0) gives 0 - 100 - 100 + 0 = -200, negative, so that square
  // runs clockwise.
  double sum = 0;
  for (int i = first; i + 1 < end; ++i) {
    sum += vertices[i].first * vertices[i + 1].second - vertices[i + 1].first * vertices[i].second;
  }
  return sum;
}

class ShapeExport : public ZoneCheckFixture {
 protected:
  void SetUp() override {
    // The folder is made before the zones are drawn, so every test starts with an empty folder
    // that exists.
    prefix_.makeFolder("drive_c/Shape");
    drawZones();
  }

  // The place on disk that the scripts' C:\Shape stands for, under the prefix's drive_c.
  fs::path folder() const { return prefix_.dir() / "drive_c" / "Shape"; }

  std::wstring exportTo(const wchar_t* folderPath, std::vector<std::wstring> more = {}) {
    // The first scripted answer names the folder for the folder prompt; further answers follow in
    // the order given.
    std::vector<std::wstring> lines{std::wstring(L"@folder ") + folderPath};
    lines.insert(lines.end(), more.begin(), more.end());
    return runCommand(L"WS", std::move(lines));
  }

  std::vector<std::wstring> errorTexts() {
    std::vector<std::wstring> texts;
    for (int i = 0; i < document_->m_errors.length(); ++i) texts.push_back(document_->m_errors[i].m_error.GetString());
    return texts;
  }

  // Scans the live entities for a hatch whose Xdata code equals the one given. If none matches,
  // the test is failed and the null id is returned, so callers go on with an id that opens
  // nothing.
  AcDbObjectId mainOf(const wchar_t* code) {
    for (const AcDbObjectId& id : liveEntities()) {
      AcDbEntityPointer entity(id, AcDb::kForRead);
      CString theme, found;
      if (AcDbHatch::cast(entity.object()) && zavtGetXD(entity.object(), theme, found) == Acad::eOk && found == code) {
        return id;
      }
    }
    ADD_FAILURE() << "no main hatch";
    return AcDbObjectId::kNull;
  }

  AcDbObjectId centroidOf(AcDbObjectId mainId) {
    AcDbEntityPointer main(mainId, AcDb::kForRead);
    AcDbObjectIdArray members;
    // The main hatch lists its zone's member entities under kZoneEntitiesList. The first member
    // that opens as a block reference is taken as the centroid.
    EXPECT_EQ(DvGetIdArray(main.object(), kZoneEntitiesList, members), Acad::eOk);
    for (const AcDbObjectId& member : members) {
      AcDbObjectPointer<AcDbBlockReference> reference(member, AcDb::kForRead);
      if (reference.openStatus() == Acad::eOk) return member;
    }
    ADD_FAILURE() << "no centroid";
    return AcDbObjectId::kNull;
  }

  // Gives the block reference further attributes (tag, value).
  void addAttributes(AcDbObjectId referenceId,
                     const std::vector<std::pair<const wchar_t*, const wchar_t*>>& attributes) {
    AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForWrite);
    for (const auto& [tag, value] : attributes) {
      // Each attribute is placed at the reference's insertion point. Once appendAttribute has
      // accepted it, the reference owns it, which is why the pointer is released and the attribute
      // only closed.
      auto attribute = std::make_unique<AcDbAttribute>(reference->position(), value, tag);
      AcDbObjectId attributeId;
      EXPECT_EQ(reference->appendAttribute(attributeId, attribute.get()), Acad::eOk);
      attribute.release()->close();
    }
  }

  // A polygonal zone B1 around (40,0)-(60,10) with an island (45,3)-(50,7), its centroid's
  // attribute given; its main hatch.
  AcDbObjectId drawIslandZone(const wchar_t* attribute) {
    // The outer rectangle is 20 by 10 and the island 5 by 4, so the zone covers 200 - 20 = 180,
    // the AREA the island test expects.
    addRectangleOfLines(40, 0, 60, 10);
    addRectangleOfLines(45, 3, 50, 7);
    // (42,2) lies inside the outer rectangle and outside the island. The attribute text answers
    // the next prompt, and the empty answer ends the input.
    ScriptedInput input{L"42,2", attribute, L""};
    ZoneRecord b1 = recordOf(L"B1");
    InsertPolygonalZone(document_, L"B1", b1, L"", 0, 1);
    return liveEntities().back();
  }

  // A linear zone of the polyline through the points.
  AcDbObjectId addLinearZone(const wchar_t* theme, std::vector<AcGePoint2d> points, bool closed) {
    auto polyline = std::make_unique<AcDbPolyline>();
    // Vertices go in at increasing indices, so the polyline keeps the order of the points given.
    for (unsigned int at = 0; at < points.size(); ++at) polyline->addVertexAt(at, points[at]);
    polyline->setClosed(closed);
    // The Xdata makes the polyline a linear zone of the theme, with code STR.
    EXPECT_EQ(zavtAppendXD(polyline.get(), theme, L"STR"), Acad::eOk);
    return append(std::move(polyline));
  }
};

TEST_F(ShapeExport, WritesOneSetPerThemeAndKindWithItsGeometryAndFields) {
  const std::wstring shown = exportTo(L"C:\\Shape");
  // Each set is named after its theme plus a suffix for its kind: _N for points, _L for lines and
  // _P for polygons, as the shape types read back below show.
  for (const wchar_t* set : {L"RETI_N", L"AMBIENTE_N", L"VIABILITA_L", L"USO_SUOLO_P"}) {
    EXPECT_THAT(shown, HasSubstr(std::wstring(L"Shape file: C:\\Shape\\") + set + L"\n"));
  }
  // Each set has four files: geometry, index, table and code page. Anything else in the folder
  // would be a leftover of the run, except the lock file.
  std::set<std::string> expected{"~$WriteShape.lock"};  // the folder's lock stays, for the next run
  for (const char* set : {"RETI_N", "AMBIENTE_N", "VIABILITA_L", "USO_SUOLO_P"}) {
    for (const char* extension : {".shp", ".shx", ".dbf", ".cpg"}) expected.insert(std::string(set) + extension);
  }
  const std::map<std::string, std::string> files = folderContent(folder());
  EXPECT_EQ(names(files), expected) << "no temporary file is left";
  EXPECT_EQ(files.at("RETI_N.cpg"), "1252");
  // 0x1A is the dBASE end-of-file byte.
  EXPECT_EQ(files.at("RETI_N.dbf").back(), '\x1a') << "the table ends with its end-of-file mark";
  EXPECT_THAT(errorTexts(), IsEmpty());
  EXPECT_EQ(document_->m_shapeFiles.GetSize(), 4);
  EXPECT_EQ(document_->m_shapePath, CString(L"C:\\Shape"));
  // A successful run stores the folder both in the document and in the global setting under
  // shapePath.
  EXPECT_STREQ(g_globVar.getString(L"Zavotrek", L"shapePath", L""), L"C:\\Shape");

  int type = 0;
  const std::vector<ShapeRecord> points = readSet(folder() / "RETI_N", type);
  EXPECT_EQ(type, SHPT_POINT);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_THAT(points[0].vertices, ElementsAre(std::pair{30.0, 20.0}));
  EXPECT_EQ(points[0].fields,
            (std::map<std::string, std::string>{{"ZONA", "POZ"}, {"NOMEBLOCCO", "POZZO"}, {"CODICE", "P-1"}}));
  EXPECT_THAT(fieldNames(folder() / "RETI_N"), ElementsAre("ZONA", "NOMEBLOCCO", "CODICE"));

  const std::vector<ShapeRecord> lines = readSet(folder() / "VIABILITA_L", type);
  EXPECT_EQ(type, SHPT_ARC);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0].vertices, ElementsAre(std::pair{0.0, 40.0}, std::pair{60.0, 40.0}));
  EXPECT_EQ(lines[0].fields.at("ZONA"), "STR");
  EXPECT_EQ(lines[0].fields.at("TIPOLINEA"), "ZV_CONFINE");

  const std::vector<ShapeRecord> polygons = readSet(folder() / "USO_SUOLO_P", type);
  EXPECT_EQ(type, SHPT_POLYGON);
  ASSERT_EQ(polygons.size(), 1u);
  const ShapeRecord& lot = polygons[0];
  ASSERT_EQ(lot.vertices.size(), 5u);
  EXPECT_EQ(lot.vertices.front(), lot.vertices.back());
  // The outer ring of a polygon is stored clockwise, which gives a negative signed area with
  // ringArea2.
  EXPECT_LT(ringArea2(lot.vertices, 0, 5), 0.0) << "the outer ring runs clockwise";
  // Measures are written with five decimals, and readSet has removed the padding in front of them.
  EXPECT_EQ(lot.fields.at("AREA"), "200.00000");
  EXPECT_EQ(lot.fields.at("PERIMETER"), "60.00000");
  AcDbObjectPointer<AcDbBlockReference> centroid(centroidOf(mainOf(L"B1")), AcDb::kForRead);
  // The centroid fields hold the insertion point of the zone's centroid block.
  EXPECT_DOUBLE_EQ(std::stod(lot.fields.at("CX")), centroid->position().x);
  EXPECT_DOUBLE_EQ(std::stod(lot.fields.at("CY")), centroid->position().y);
  EXPECT_EQ(lot.fields.at("CODICE"), "L-1");
  EXPECT_EQ(lot.fields.at("ZONA"), "B1");
}

TEST_F(ShapeExport, ClosedLinesAreClosedHolesRunTheOtherWayAndADotStaysInTheName) {
  addLinearZone(L"ANELLI", {{0, 60}, {10, 60}, {10, 70}, {0, 70}}, true);
  addLinearZone(L"ANELLI", {{20, 60}, {30, 60}, {30, 70}, {20, 70}}, false);
  // The theme contains a dot. The set is still named theme plus _N, so the dot is kept in the file
  // name.
  addPointZone(L"CROCE", L"PUNTI.2024", L"ALB", AcGePoint3d(5, 5, 0));
  drawIslandZone(L"Ca' Rossa €");
  exportTo(L"C:\\Shape");
  EXPECT_THAT(errorTexts(), IsEmpty());
  EXPECT_TRUE(fs::exists(folder() / "PUNTI.2024_N.shp"));
  EXPECT_TRUE(fs::exists(folder() / "PUNTI.2024_N.dbf"));

  int type = 0;
  const std::vector<ShapeRecord> rings = readSet(folder() / "ANELLI_L", type);
  ASSERT_EQ(rings.size(), 2u);
  // A closed polyline of four vertices is written with its first vertex repeated at the end: five
  // in all.
  EXPECT_EQ(rings[0].vertices.size(), 5u);
  EXPECT_EQ(rings[0].vertices.front(), rings[0].vertices.back());
  EXPECT_EQ(rings[1].vertices.size(), 4u) << "an open line stays open";

  const std::vector<ShapeRecord> polygons = readSet(folder() / "USO_SUOLO_P", type);
  ASSERT_EQ(polygons.size(), 2u);
  // The island zone is drawn after the zones of SetUp, so its record comes second in the set.
  const ShapeRecord& island = polygons[1];
  ASSERT_EQ(island.partStarts.size(), 2u);
  const int second = island.partStarts[1];
  // Ring 0 is the outer boundary and runs clockwise (negative). The hole starts at partStarts[1]
  // and runs counter-clockwise (positive).
  EXPECT_LT(ringArea2(island.vertices, 0, second), 0.0);
  EXPECT_GT(ringArea2(island.vertices, second, static_cast<int>(island.vertices.size())), 0.0);
  EXPECT_EQ(island.fields.at("AREA"), "180.00000");
  // The table holds code page 1252 bytes, and shapelib returns them as they are, so the euro sign
  // comes back as its 1252 byte.
  EXPECT_EQ(island.fields.at("CODICE"), "Ca' Rossa \x80") << "the euro sign in code page 1252";
}

TEST_F(ShapeExport, TagsThatAgreeAfterTheCutOrWithAFixedFieldGetFieldsOfTheirOwn) {
  const AcDbObjectId point = addPointZone(L"CROCE", L"AMBIENTE", L"ALB", AcGePoint3d(50, 50, 0));
  // DESCRIZIONE1 and DESCRIZIONE2 agree after the cut to ten characters. ZONA and "nomeblocco"
  // agree, the second without case, with fields the set always has. Each of the four needs a field
  // of its own.
  addAttributes(point, {{L"DESCRIZIONE1", L"prima"},
                        {L"DESCRIZIONE2", L"seconda"},
                        {L"ZONA", L"non il codice"},
                        {L"nomeblocco", L"non il blocco"}});
  exportTo(L"C:\\Shape");
  EXPECT_THAT(errorTexts(), IsEmpty());
  // A taken name gets _1, with the base shortened so the whole stays at ten characters.
  // DESCRIZIONE2 thus becomes DESCRIZI_1 and "nomeblocco" becomes NOMEBLOC_1, while ZONA_1 needs
  // no cut.
  EXPECT_THAT(fieldNames(folder() / "AMBIENTE_N"),
              ElementsAre("ZONA", "NOMEBLOCCO", "DESCRIZION", "DESCRIZI_1", "ZONA_1", "NOMEBLOC_1"));
  int type = 0;
  const std::vector<ShapeRecord> records = readSet(folder() / "AMBIENTE_N", type);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].fields, (std::map<std::string, std::string>{{"ZONA", "ALB"},
                                                                   {"NOMEBLOCCO", "CROCE"},
                                                                   {"DESCRIZION", "prima"},
                                                                   {"DESCRIZI_1", "seconda"},
                                                                   {"ZONA_1", "non il codice"},
                                                                   {"NOMEBLOC_1", "non il blocco"}}));
}

TEST_F(ShapeExport, GdalReadsTheSetsAsTheyAreAndAgreesWithTheirMeasures) {
  // GDAL reads the sets through a reader that is independent of shapelib. Without it the test is
  // skipped rather than failed.
  if (!ogrReaderAvailable()) GTEST_SKIP() << "gdal-bin is not installed";
  addLinearZone(L"ANELLI", {{0, 60}, {10, 60}, {10, 70}, {0, 70}}, true);
  drawIslandZone(L"Ca' Rossa €");
  const AcDbObjectId point = addPointZone(L"CROCE", L"AMBIENTE", L"ALB", AcGePoint3d(50, 50, 0));
  addAttributes(point, {{L"DESCRIZIONE1", L"prima"}, {L"DESCRIZIONE2", L"seconda"}});
  exportTo(L"C:\\Shape");
  ASSERT_THAT(errorTexts(), IsEmpty());

  // For each set: its name, the number of features expected and the geometry type as the summary
  // prints it.
  for (const auto& [set, count, geometry] :
       {std::tuple{"RETI_N", 1, "Point"}, std::tuple{"AMBIENTE_N", 2, "Point"},
        std::tuple{"VIABILITA_L", 1, "Line String"}, std::tuple{"ANELLI_L", 1, "Line String"},
        std::tuple{"USO_SUOLO_P", 2, "Polygon"}}) {
    const std::string summary = summariseShapefile(folder() / (std::string(set) + ".shp"));
    EXPECT_THAT(summary, HasSubstr("Feature Count: " + std::to_string(count))) << set << "\n" << summary;
    EXPECT_THAT(summary, HasSubstr(std::string("Geometry: ") + geometry)) << set;
  }

  const std::vector<OgrFeature> polygons =
      queryShapefile(folder() / "USO_SUOLO_P.shp",
                     "SELECT CODICE, AREA, PERIMETER, CX, CY, ST_Area(geometry) AS GA, ST_Perimeter(geometry) AS GP, "
                     "ST_IsValid(geometry) AS V, ST_NumInteriorRing(geometry) AS H FROM USO_SUOLO_P");
  ASSERT_EQ(polygons.size(), 2u);
  // Each stored AREA and PERIMETER must match, within 1e-5, the measures GDAL computes from the
  // geometry itself, and every polygon must be valid.
  for (const OgrFeature& zone : polygons) {
    EXPECT_EQ(zone.at("V"), "1");
    EXPECT_NEAR(std::stod(zone.at("AREA")), std::stod(zone.at("GA")), 1e-5);
    EXPECT_NEAR(std::stod(zone.at("PERIMETER")), std::stod(zone.at("GP")), 1e-5);
  }
  EXPECT_EQ(polygons[0].at("H"), "0");
  EXPECT_EQ(polygons[1].at("H"), "1") << "the island is a hole";
  // GDAL applies the .cpg file, so the same table byte that shapelib returned raw comes back here
  // as the euro sign.
  EXPECT_EQ(polygons[1].at("CODICE"), "Ca' Rossa €");
  AcDbObjectPointer<AcDbBlockReference> centroid(centroidOf(mainOf(L"B1")), AcDb::kForRead);
  EXPECT_NEAR(std::stod(polygons[0].at("CX")), centroid->position().x, 1e-5);
  EXPECT_NEAR(std::stod(polygons[0].at("CY")), centroid->position().y, 1e-5);

  const std::vector<OgrFeature> rings =
      queryShapefile(folder() / "ANELLI_L.shp",
                     "SELECT ST_IsClosed(geometry) AS C, ST_Length(geometry) AS L FROM ANELLI_L");
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_EQ(rings[0].at("C"), "1");
  // The closed ring is a 10 by 10 square, so its length is 4 × 10 = 40.
  EXPECT_NEAR(std::stod(rings[0].at("L")), 40.0, 1e-9);

  const std::vector<OgrFeature> points =
      queryShapefile(folder() / "AMBIENTE_N.shp", "SELECT ZONA, NOMEBLOCCO, DESCRIZION, DESCRIZI_1 FROM AMBIENTE_N");
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1].at("NOMEBLOCCO"), "CROCE");
  EXPECT_EQ(points[1].at("DESCRIZION"), "prima");
  EXPECT_EQ(points[1].at("DESCRIZI_1"), "seconda");
}

class ShapeExportFailure;

// A run that must fail: what it changes in the drawing or the folder, and the entry it gives.
struct FailingRun {
  const char* name;
  // Changes the drawing or the folder after a first good export. It receives the folder on disk
  // for the cases that change file permissions.
  void (*prepare)(ShapeExportFailure&, const fs::path& folder);
  // A substring that must appear in at least one of the document's error texts.
  const wchar_t* entry;
  bool aboutAnObject = true;  // the entry shows a zone object; false for one about the folder or a file
};

// Lets gtest print a parameter by its name instead of its bytes.
void PrintTo(const FailingRun& run, std::ostream* out) { *out << run.name; }

class ShapeExportFailure : public ShapeExport, public ::testing::WithParamInterface<FailingRun> {
 public:
  using ShapeExport::addPointZone;
  using ShapeExport::centroidOf;
  using ShapeExport::execute;
  using ShapeExport::mainOf;

  void appendEntity(std::unique_ptr<AcDbEntity> entity) { append(std::move(entity)); }

  // Writes past `bytes` fail as on a full disk, until the test ends.
  void limitFileSize(rlim_t bytes) {
    // Only the soft limit is lowered; the hard limit is kept, so restoreFileSize can raise the
    // limit back to the saved value.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &savedLimit_), 0);
    limited_ = true;
    const rlimit limit{bytes, savedLimit_.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  }

  void restoreFileSize() {
    // Because of the flag, the limit is restored only once, whether restoreFileSize is called by
    // the test or by TearDown.
    if (limited_) setrlimit(RLIMIT_FSIZE, &savedLimit_);
    limited_ = false;
  }

  void TearDown() override {
    restoreFileSize();
    ShapeExport::TearDown();
  }

  // The centroid of the zone B1, open for write.
  AcDbObjectPointer<AcDbBlockReference> b1Centroid() {
    return AcDbObjectPointer<AcDbBlockReference>(centroidOf(mainOf(L"B1")), AcDb::kForWrite);
  }

 private:
  rlimit savedLimit_{};
  bool limited_ = false;
};

TEST_P(ShapeExportFailure, GivesAnEntryAndLeavesTheFolderAndTheEarlierExportAsTheyWere) {
  const FailingRun& run = GetParam();
  // A first good export puts the earlier files in place. The failing run must then leave them byte
  // for byte as they are.
  exportTo(L"C:\\Shape");
  ASSERT_THAT(errorTexts(), IsEmpty());
  // One snapshot of the whole drive and one of the folder: the first catches files written outside
  // the folder, the second catches changed content inside it.
  const std::map<std::string, std::string> before = folderContent(prefix_.driveC());
  const std::map<std::string, std::string> beforeInFolder = folderContent(folder());
  run.prepare(*this, folder());
  // A prepare function that calls GTEST_SKIP only leaves the prepare function. The skip is
  // therefore checked here, and the test stops before the export runs.
  if (::testing::Test::IsSkipped()) return;

  const std::wstring shown = exportTo(L"C:\\Shape", {L"@ok"});
  // The size limit and the folder's write permission are put back right after the export, so the
  // snapshots below and the fixture's cleanup are not held back by them.
  restoreFileSize();
  fs::permissions(folder(), fs::perms::owner_all, fs::perm_options::add);
  bool found = false;
  for (const std::wstring& text : errorTexts()) found = found || text.find(run.entry) != std::wstring::npos;
  EXPECT_TRUE(found) << toUtf8(shown);
  // For entries about a zone object, every entry must carry an entity id. Entries about the folder
  // or a file are exempt from this check.
  for (int i = 0; i < document_->m_errors.length() && run.aboutAnObject; ++i) {
    EXPECT_FALSE(document_->m_errors[i].m_entity.isNull()) << "the list can zoom to every entry";
  }
  EXPECT_THAT(shown, HasSubstr(L"Lista Errori"));
  EXPECT_EQ(document_->m_shapeFiles.GetSize(), 0);
  std::map<std::string, std::string> after = folderContent(prefix_.driveC());
  // What the preparation itself put there is not the export's doing.
  for (auto file = after.begin(); file != after.end();) {
    // A new entry outside Shape/ that was not there before is dropped from the comparison.
    // Everything under Shape/ stays in it.
    file = before.count(file->first) == 0 && file->first.rfind("Shape/", 0) != 0 ? after.erase(file) : std::next(file);
  }
  EXPECT_EQ(names(after), names(before)) << "nothing written inside or outside the folder";
  EXPECT_EQ(folderContent(folder()), beforeInFolder) << "an earlier export is byte-identical";
}

const FailingRun kFailingRuns[] = {
    {"ABlankRequiredAttribute",
     [](ShapeExportFailure& test, const fs::path&) {
       // Makes the attribute required for zone B1 in the ZNT table. The first attribute of B1's
       // centroid is then set to blanks only, so it counts as empty.
       test.execute(L"UPDATE ZNT SET AttReq = 1 WHERE Zona = 'B1'");
       AcDbObjectPointer<AcDbBlockReference> centroid = test.b1Centroid();
       std::unique_ptr<AcDbObjectIterator> attributes(centroid->attributeIterator());
       AcDbObjectPointer<AcDbAttribute> attribute(attributes->objectId(), AcDb::kForWrite);
       attribute->setTextString(L"  ");
     },
     L"non può essere vuoto"},
    {"AThemeThatLeavesTheFolder",
     [](ShapeExportFailure& test, const fs::path&) {
       // The theme holds a relative step upward, so a file named after it would lie outside the
       // folder.
       test.addPointZone(L"CROCE", L"..\\x", L"ALB", AcGePoint3d(5, 5, 0));
     },
     L"il tematismo \"..\\x\" non può dare nome a uno shapefile"},
    {"AThemeOutsideTheCodePage",
     [](ShapeExportFailure& test, const fs::path&) {
       test.addPointZone(L"CROCE", L"Città\u4e2d", L"ALB", AcGePoint3d(5, 5, 0));
     },
     L"non può dare nome a uno shapefile"},
    {"ThemesWhoseFilesAgreeWithoutCase",
     [](ShapeExportFailure& test, const fs::path&) {
       // The two themes differ only in case, so their files would have the same names.
       test.addPointZone(L"CROCE", L"Verde", L"ALB", AcGePoint3d(5, 5, 0));
       test.addPointZone(L"CROCE", L"verde", L"ALB", AcGePoint3d(6, 5, 0));
     },
     L"i tematismi \"Verde\" e \"verde\" darebbero gli stessi shapefile"},
    {"AnAttributeOutsideTheCodePage",
     [](ShapeExportFailure& test, const fs::path&) {
       AcDbObjectPointer<AcDbBlockReference> centroid = test.b1Centroid();
       std::unique_ptr<AcDbObjectIterator> attributes(centroid->attributeIterator());
       AcDbObjectPointer<AcDbAttribute> attribute(attributes->objectId(), AcDb::kForWrite);
       // The first attribute of B1's centroid is the one written to the CODICE field, as the entry
       // shows.
       attribute->setTextString(L"Lotto \u4e2d");
     },
     L"il testo \"Lotto \u4e2d\" del campo CODICE ha caratteri fuori dalla code page 1252"},
    {"ANumberTooWideForItsField",
     [](ShapeExportFailure& test, const fs::path&) { test.b1Centroid()->setPosition(AcGePoint3d(1e10, 5, 0)); },
     L"il valore 10000000000.00000 non entra nel campo CX"},
    {"ACurvedLinearZone",
     [](ShapeExportFailure& test, const fs::path&) {
       auto polyline = std::make_unique<AcDbPolyline>();
       // A bulge of 0.5 on the first vertex turns the first segment into an arc.
       polyline->addVertexAt(0, AcGePoint2d(0, 80), 0.5);
       polyline->addVertexAt(1, AcGePoint2d(10, 80));
       zavtAppendXD(polyline.get(), L"VIABILITA", L"STR");
       test.appendEntity(std::move(polyline));
     },
     L"polilinee curve non supportate"},
    {"AReadOnlyFolder",
     [](ShapeExportFailure&, const fs::path& folder) {
       // Permission bits do not stop root, so for root this case is skipped instead of failing.
       if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
       fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                       fs::perm_options::remove);
     },
     L"impossibile preparare la cartella \"C:\\Shape\": Accesso negato.", false},
    {"AReadOnlyEarlierFile",
     [](ShapeExportFailure&, const fs::path& folder) {
       // The .dbf comes from the first export. The run must fail on replacing it and leave the
       // other earlier files as they were.
       fs::permissions(folder / "USO_SUOLO_P.dbf",
                       fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                       fs::perm_options::remove);
     },
     L"impossibile sostituire \"C:\\Shape\\USO_SUOLO_P.dbf\": Accesso negato.", false},
    {"AWriteTheDiskRefuses", [](ShapeExportFailure& test, const fs::path&) { test.limitFileSize(512); },
     L"non riuscita: Spazio insufficiente sul disco."},
    {"AnEmptyTheme",
     [](ShapeExportFailure& test, const fs::path&) { test.addPointZone(L"CROCE", L"", L"ALB", AcGePoint3d(5, 5, 0)); },
     L"il tematismo \"\" non può dare nome a uno shapefile"},
    {"AThemeThatIsADeviceName",
     [](ShapeExportFailure& test, const fs::path&) {
       test.addPointZone(L"CROCE", L"CON.txt", L"ALB", AcGePoint3d(5, 5, 0));
     },
     L"il tematismo \"CON.txt\" non può dare nome a uno shapefile"},
};

// The parameter's name becomes the test's name, so each name must be unique and valid as a test
// name.
INSTANTIATE_TEST_SUITE_P(Runs, ShapeExportFailure, ::testing::ValuesIn(kFailingRuns),
                         [](const ::testing::TestParamInfo<FailingRun>& info) { return std::string(info.param.name); });

TEST_F(ShapeExport, ACancelledFolderChoiceWritesNothingAndKeepsTheSetting) {
  g_globVar.setString(L"Zavotrek", L"shapePath", L"C:\\Prima");
  // @cancel answers the folder prompt as if the choice had been cancelled.
  const std::wstring shown = runCommand(L"Zavotrek_WriteShape", {L"@cancel"});
  EXPECT_THAT(shown, Not(HasSubstr(L"Shape file:")));
  EXPECT_TRUE(folderContent(folder()).empty());
  EXPECT_STREQ(g_globVar.getString(L"Zavotrek", L"shapePath", L""), L"C:\\Prima");
}

TEST_F(ShapeExport, ADrawingWithoutZonesAsksForNoFolder) {
  for (const AcDbObjectId& id : liveEntities()) {
    // Without the module's Xdata no entity is a zone, so the command stops before it asks for a
    // folder.
    AcDbEntityPointer entity(id, AcDb::kForWrite);
    zavtRemoveXD(entity.object());
  }
  const std::wstring shown = runCommand(L"WS", {L"@ok"});
  EXPECT_THAT(shown, HasSubstr(L"Non ci sono oggetti con i dati estesi di Zavotrek."));
  EXPECT_THAT(shown, HasSubstr(L"La lista degli errori è vuota."));
  EXPECT_THAT(shown, Not(HasSubstr(L"Selezionare cartella")));
}

TEST_F(ShapeExport, DeletingASetTriesEveryFileAndNamesWhatStays) {
  for (const char* name : {"Set_P.shp", "Set_P.dbf", "Set_P.cpg"})
    prefix_.writeFile(std::string("drive_c/Shape/") + name, "x");
  // The .shx name is taken by a directory that is not empty, so deleting it fails while the other
  // three files are removed.
  fs::create_directories(folder() / "Set_P.shx" / "inside");
  ScriptedInput input{};
  // Each file is tried even after one fails. The result is false, and the message names the file
  // that stayed.
  EXPECT_FALSE(DeleteShapeFiles(L"C:\\Shape\\Set_P"));
  EXPECT_THAT(input.transcript(), HasSubstr(L"*** impossibile eliminare \"C:\\Shape\\Set_P.shx\": "));
  EXPECT_EQ(names(folderContent(folder())), (std::set<std::string>{"Set_P.shx", "Set_P.shx/inside"}));
  fs::remove_all(folder() / "Set_P.shx");
  const std::wstring before = input.transcript();
  EXPECT_TRUE(DeleteShapeFiles(L"C:\\Shape\\Set_P")) << "files that are not there count as deleted";
  EXPECT_EQ(input.transcript(), before) << "and are not reported";
}

TEST_F(ShapeExport, TheWriterFindsFieldsByTheirExactNameAndWritesOnlyIntoAWrittenRecord) {
  ScriptedInput input{};
  ShapeWriter writer;
  ASSERT_TRUE(writer.open(L"C:\\Shape\\Città", SHPT_POLYGON));
  // Fields are numbered in the order they are added, starting at 0.
  ASSERT_EQ(writer.addStringField("ZONA", 255), 0);
  ASSERT_EQ(writer.addDoubleField("AREA", 15, 5), 1);
  EXPECT_TRUE(writer.hasField("ZONA"));
  EXPECT_FALSE(writer.hasField("Zona"));
  // No record has been written yet, so there is no record to write into. The writer refuses and
  // reports record #-1.
  EXPECT_FALSE(writer.writeString("ZONA", "B1"));
  EXPECT_THAT(input.transcript(), HasSubstr(L"*** couldn't write field \"ZONA\" to record #-1\n"));
  EXPECT_FALSE(writer.writeString("Zona", "B1"));
  EXPECT_THAT(input.transcript(), HasSubstr(L"*** field \"Zona\" not found\n"));

  AcGePoint2dArray points;
  for (const auto& [x, y] : {std::pair{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}, {2, 2}, {4, 2}, {4, 4}, {2, 2}}) {
    points.append(AcGePoint2d(x, y));
  }
  const int starts[] = {0, 5};
  // Nine vertices in two parts: an outer ring from index 0 and a hole from index 5, each closed by
  // repeating its first vertex.
  ASSERT_TRUE(writer.createObjectFrom2dArray(-1, 2, starts, nullptr, points));
  // The new record gets index 0, and the field writes that follow go into that record.
  EXPECT_EQ(writer.writeObject(-1), 0);
  EXPECT_TRUE(writer.writeDouble("AREA", 98.0));
  EXPECT_FALSE(writer.fitsDouble("AREA", 1e10));
  // The value does not fit in the 15-wide AREA field with its five decimals, and the writer
  // refuses it rather than writing it cut.
  EXPECT_FALSE(writer.writeDouble("AREA", 1e10)) << "a value wider than the field is refused, never cut";
  EXPECT_TRUE(writer.writeString("ZONA", L"Ca' Rossa €"));
  EXPECT_TRUE(writer.close());
  EXPECT_TRUE(fs::exists(folder() / "Città.shp")) << "the name on disk is UTF-8";

  // With no part types given, both parts are made rings. Z and M are filled with zeros.
  SHPObject* object = SHPCreateObjectFrom2dArray(SHPT_POLYGON, 7, 2, starts, nullptr, points);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->nShapeId, 7);
  EXPECT_EQ(object->nParts, 2);
  EXPECT_EQ(object->panPartStart[1], 5);
  EXPECT_EQ(object->panPartType[0], SHPP_RING);
  EXPECT_EQ(object->panPartType[1], SHPP_RING);
  for (int v = 0; v < object->nVertices; ++v) {
    EXPECT_EQ(object->padfZ[v], 0.0);
    EXPECT_EQ(object->padfM[v], 0.0);
  }
  EXPECT_EQ(object->dfXMax, 10.0);
  SHPDestroyObject(object);
}

TEST_F(ShapeExport, TheFileHooksOpenWindowsPathsAndReadBackWhatWasJustWritten) {
  SAHooks hooks;
  SASetupUtf8Hooks(&hooks);
  // The hooks take Windows paths. "C:\shape" in lower case still reaches the Shape folder, because
  // names are matched without case.
  SAFile file = hooks.FOpen("C:\\shape\\Prova è.bin", "wb+");
  ASSERT_NE(file, nullptr);
  char text[] = "abcdef";
  // Trace: write "abc" (position 3); seek to 3; write "def" (file "abcdef"); seek to 2; read "cd"
  // (position 4). Writing "a" there gives "abcdaf", at position 5.
  EXPECT_EQ(hooks.FWrite(text, 3, 1, file), 1u);
  EXPECT_EQ(hooks.FSeek(file, 3, SEEK_SET), 0u) << "a seek to where the file is";
  EXPECT_EQ(hooks.FWrite(text + 3, 3, 1, file), 1u);
  EXPECT_EQ(hooks.FSeek(file, 2, SEEK_SET), 0u);
  char read[5] = "";
  EXPECT_EQ(hooks.FRead(read, 2, 1, file), 1u);
  EXPECT_EQ(std::string(read, 2), "cd");
  EXPECT_EQ(hooks.FWrite(text, 1, 1, file), 1u) << "a write right after a read";
  EXPECT_EQ(hooks.FTell(file), 5u);
  EXPECT_EQ(hooks.FClose(file), 0);
  EXPECT_EQ(readFile(folder() / "Prova è.bin"), "abcdaf");
  EXPECT_EQ(hooks.Remove("C:\\Shape\\PROVA È.bin"), 0) << "names are matched without case";
  EXPECT_FALSE(fs::exists(folder() / "Prova è.bin"));
}

TEST(ShapeThemeNamesTest, DeviceNamesAndTheEmptyNameCannotNameFiles) {
  for (const wchar_t* refused :
       {L"", L"CON", L"con", L"CON.txt", L"Prn", L"AUX", L"nul.x.y", L"COM1", L"com9", L"LPT1", L"LPT9.shp"}) {
    // A theme is refused when ShapeThemeFault returns a non-empty text. The names here are refused
    // in any case and with any extension after the device name.
    EXPECT_FALSE(ShapeThemeFault(L"C:\\Shape", refused).IsEmpty()) << toUtf8(refused);
  }
  // COM10 and LPT0 lie outside the numbered device range; COM and CONTI are not device names
  // either. In "A.CON" the device name comes after the dot, so these are accepted.
  for (const wchar_t* accepted : {L"CONTI", L"COM10", L"LPT0", L"COM", L"NULLA", L"A.CON", L"~$old$V"}) {
    EXPECT_TRUE(ShapeThemeFault(L"C:\\Shape", accepted).IsEmpty()) << toUtf8(accepted);
  }
}

TEST_F(ShapeExport, ThemesNamedLikeTheExportsOwnFilesKeepTheirSets) {
  // The themes are named like the export's own lock and temporary files. Two runs make the second
  // run replace sets that already exist under these names.
  const wchar_t* const themes[] = {L"V", L"~$old$V", L"X", L"~$X", L"~$WriteShape.lock", L"~$WriteShape.1"};
  for (int at = 0; at < 6; ++at) addPointZone(L"CROCE", themes[at], L"ALB", AcGePoint3d(100 + at, 0, 0));
  for (int run = 0; run < 2; ++run) {
    exportTo(L"C:\\Shape");
    ASSERT_THAT(errorTexts(), IsEmpty()) << "run " << run;
  }
  for (int at = 0; at < 6; ++at) {
    int shapeType = 0;
    const std::vector<ShapeRecord> records = readSet(folder() / (toUtf8(themes[at]) + "_N"), shapeType);
    ASSERT_EQ(records.size(), 1u) << toUtf8(themes[at]);
    // Each set must still hold its own point, at x = 100 + its index, so no set has been swapped
    // with a file of the export's own.
    EXPECT_EQ(records[0].vertices[0].first, 100.0 + at) << toUtf8(themes[at]);
  }
  // No directory may be left in the folder after the runs.
  for (const auto& [name, content] : folderContent(folder())) EXPECT_NE(content, "<not a file>") << name;
}

TEST_F(ShapeExport, ARunWaitsForTheFolderAnotherRunHoldsThenSaysItIsInUseAndChangesNothing) {
  exportTo(L"C:\\Shape");
  ASSERT_THAT(errorTexts(), IsEmpty());
  const std::map<std::string, std::string> before = folderContent(folder());
  addPointZone(L"CROCE", L"NUOVO", L"ALB", AcGePoint3d(7, 7, 0));
  const DWORD wait = g_shapeFolderWaitMs;
  // The wait is lowered to 200 ms so the blocked run gives up quickly. It is set back once the
  // other lock is released.
  g_shapeFolderWaitMs = 200;
  {
    ShapeFolderLock other;
    // With a wait of 0, acquire either takes the lock at once or fails; it must succeed here.
    ASSERT_EQ(other.acquire(L"C:\\Shape", 0), static_cast<DWORD>(ERROR_SUCCESS));
    const std::wstring shown = exportTo(L"C:\\Shape");
    EXPECT_THAT(shown, HasSubstr(L"La cartella C:\\Shape è in uso da un'altra esportazione.\n"));
    EXPECT_THAT(shown, Not(HasSubstr(L"Shape file:")));
    // The blocked run leaves the folder as the first export wrote it.
    EXPECT_EQ(folderContent(folder()), before);
    EXPECT_EQ(document_->m_shapeFiles.GetSize(), 0);
  }
  g_shapeFolderWaitMs = wait;
  // Once the lock is released, the same run goes through and writes the new set.
  EXPECT_THAT(exportTo(L"C:\\Shape"), HasSubstr(L"Shape file: C:\\Shape\\NUOVO_N"));
  EXPECT_THAT(errorTexts(), IsEmpty());
}

TEST_F(ShapeExport, TheTablesSayTheyWereUpdatedOnTheDayOfTheExport) {
  exportTo(L"C:\\Shape");
  ASSERT_THAT(errorTexts(), IsEmpty());
  const std::time_t now = std::time(nullptr);
  // In a dBASE header, bytes 1 to 3 hold the year since 1900, the month and the day of the last
  // update. tm_year also counts from 1900, so the two compare directly.
  const std::tm today = *std::localtime(&now);
  const std::string table = readFile(folder() / "USO_SUOLO_P.dbf");
  ASSERT_GT(table.size(), 4u);
  EXPECT_EQ(static_cast<unsigned char>(table[1]), today.tm_year);
  EXPECT_EQ(static_cast<unsigned char>(table[2]), today.tm_mon + 1);
  EXPECT_EQ(static_cast<unsigned char>(table[3]), today.tm_mday);
}

// The step at which the placement stops, as a process killed there would.
int g_stopAtStep = -1;
// The exit code tells a child stopped by the hook apart from one that finished without errors (0)
// or with errors (1).
constexpr int kStoppedExit = 77;

TEST_F(ShapeExport, AfterACrashAtAnyStepOfThePlacementTheNextRunFindsTheEarlierOrTheNewExportWhole) {
  exportTo(L"C:\\Shape");
  ASSERT_THAT(errorTexts(), IsEmpty());
  const std::map<std::string, std::string> earlier = folderContent(folder());
  // RETI gains a point and NUOVO is a new set. The later export therefore both replaces a set and
  // adds one, while the rest stay the same.
  addPointZone(L"CROCE", L"RETI", L"ALB", AcGePoint3d(7, 7, 0));
  addPointZone(L"CROCE", L"NUOVO", L"ALB", AcGePoint3d(8, 8, 0));
  exportTo(L"C:\\Shape");
  ASSERT_THAT(errorTexts(), IsEmpty());
  const std::map<std::string, std::string> later = folderContent(folder());
  ASSERT_NE(earlier, later);

  // The files of each set (and of the lock), by the name before their extension.
  const auto bySet = [](const std::map<std::string, std::string>& files) {
    std::map<std::string, std::map<std::string, std::string>> sets;
    // Groups files by the part of the name before the last dot: "RETI_N.shp" belongs to RETI_N and
    // "~$WriteShape.lock" to ~$WriteShape.
    for (const auto& [name, content] : files) sets[name.substr(0, name.rfind('.'))][name] = content;
    return sets;
  };
  const auto earlierSets = bySet(earlier);
  const auto laterSets = bySet(later);
  const auto restoreEarlier = [&] {
    // Each attempt starts from the earlier export exactly, with nothing left over from the attempt
    // before.
    fs::remove_all(folder());
    fs::create_directories(folder());
    for (const auto& [name, content] : earlier) std::ofstream(folder() / name, std::ios::binary) << content;
  };

  for (g_stopAtStep = 0;; ++g_stopAtStep) {
    ASSERT_LT(g_stopAtStep, 100) << "the placement never ends";
    restoreEarlier();
    // The forked child has the parent's drawing, including the two new zones, so it tries the
    // later export. _exit ends the child without running the test's cleanup.
    const pid_t child = fork();
    if (child == 0) {
      SetShapePlacementStepHook([](int step) {
        if (step == g_stopAtStep) _exit(kStoppedExit);
      });
      exportTo(L"C:\\Shape");
      _exit(errorTexts().empty() ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const int exit = WEXITSTATUS(status);
    ASSERT_TRUE(exit == 0 || exit == kStoppedExit) << "stopped at step " << g_stopAtStep;
    {
      ShapeSetPlacement next;
      CString failed;
      // A new placement on the folder must start without error after any stop. The scope ends it
      // before the folder is read.
      ASSERT_EQ(next.begin(L"C:\\Shape", 0, failed), static_cast<DWORD>(ERROR_SUCCESS)) << toUtf8(failed.GetString());
    }
    const auto now = bySet(folderContent(folder()));
    std::set<std::string> expected;
    for (const auto& [set, files] : earlierSets) expected.insert(set);
    for (const auto& [set, files] : laterSets) expected.insert(set);
    for (const std::string& set : expected) {
      const auto found = now.find(set);
      const auto inEarlier = earlierSets.find(set);
      const auto inLater = laterSets.find(set);
      const std::map<std::string, std::string> none;
      const auto& files = found == now.end() ? none : found->second;
      // A set that one export lacks is compared with an empty map. A set may thus be absent only
      // where the earlier or the later export had no such set.
      const bool isEarlier = files == (inEarlier == earlierSets.end() ? none : inEarlier->second);
      const bool isLater = files == (inLater == laterSets.end() ? none : inLater->second);
      EXPECT_TRUE(isEarlier || isLater) << set << " after a stop at step " << g_stopAtStep;
    }
    for (const auto& [set, files] : now) EXPECT_TRUE(expected.count(set)) << set << " is left over";
    // The child finished without reaching the hook, so every step of the placement has been
    // stopped at once.
    if (exit == 0) break;
  }
  // At least one stop was tried before the run finished, so the hook was reached.
  EXPECT_GT(g_stopAtStep, 0);
}

TEST_F(ShapeExport, AFileTheWriterCannotWriteIsNamedWithTheSystemsReasonInsteadOfTheLibrarysLine) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // Writes to /dev/full fail with no space left, so the .shp of this set cannot be written.
  fs::create_symlink("/dev/full", folder() / "Pieno è.shp");
  struct Case {
    const wchar_t* base;
    const wchar_t* line;
  };
  for (const Case& c : {Case{L"C:\\Shape\\Pieno è",
                             L"*** impossibile scrivere \"C:\\Shape\\Pieno è.shp\": Spazio insufficiente sul disco.\n"},
                        Case{L"C:\\Manca\\Città",
                             L"*** impossibile scrivere \"C:\\Manca\\Città.shp\": Impossibile trovare il file "
                             L"specificato.\n"}}) {
    ScriptedInput input{};
    ShapeWriter writer;
    const bool opened = writer.open(c.base, SHPT_POINT);
    // close runs before opened is read, so the writer is closed even when open failed.
    EXPECT_FALSE(writer.close() && opened) << "the set is not whole";
    EXPECT_FALSE(writer.failureText().IsEmpty());
    EXPECT_THAT(input.transcript(), HasSubstr(c.line));
    EXPECT_THAT(input.transcript(), Not(HasSubstr(L"shapelib"))) << "the library's own line follows from it";
  }
}

TEST(ShapeFieldNamesTest, NamesAreCutToTenCharactersAndNumberedWhenTaken) {
  // These names are taken from the start, so a tag that agrees with one of them gets a numbered
  // field.
  ShapeFieldNames names{"ZONA", "AREA"};
  bool isNew = false;
  // The tag is upper-cased and cut to ten characters.
  EXPECT_EQ(names.fieldOf(L"Superficie_lorda", isNew), CStringA("SUPERFICIE"));
  EXPECT_TRUE(isNew);
  // SUPERFICIE is taken, so the base is cut to eight characters and _1 is added.
  EXPECT_EQ(names.fieldOf(L"SUPERFICIE_NETTA", isNew), CStringA("SUPERFIC_1"));
  // The same tag in another case maps to the field it already has and is not counted as new.
  EXPECT_EQ(names.fieldOf(L"superficie_lorda", isNew), CStringA("SUPERFICIE"));
  EXPECT_FALSE(isNew) << "a tag met before keeps its field";
  // AREA was given at construction, so the tag "area" gets AREA_1.
  EXPECT_EQ(names.fieldOf(L"area", isNew), CStringA("AREA_1"));
  CStringA field;
  // The lookup matches tags without case. It returns false for a tag that never received a field.
  EXPECT_TRUE(names.lookup(L"Superficie_netta", field));
  EXPECT_EQ(field, CStringA("SUPERFIC_1"));
  EXPECT_FALSE(names.lookup(L"ALTRO", field));
}

}  // namespace
}  // namespace duvrak::test
