// Circles, arcs, texts, block references and solids give their points in the object coordinates
// of their normal: read and written, they stand where GDAL, reading the same file, puts them, for
// a normal along Z, one against it and an oblique one; and a drawing read and saved is saved again
// byte for byte the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DxfTestDrawing.h"
#include "FileContent.h"
#include "OgrReader.h"
#include "dbents.h"
#include "duvrak/DxfFiles.h"
#include "duvrak/Utf.h"
#include "gemat3d.h"

namespace {

using duvrak::test::idOfHandle;
using duvrak::test::OgrFeature;
using duvrak::test::TempFolder;

// Absolute bound per coordinate when a point of ours is compared with GDAL's.
constexpr double kTolerance = 1e-7;

struct NormalCase {
  const char* name;
  const char* x;
  const char* y;
  const char* z;
};

// Extrusion components as written into the file; the oblique one has unit length: 0.2304 + 0.36 +
// 0.4096 = 1.
const NormalCase kNormals[] = {{"along Z", "0.0", "0.0", "1.0"},
                               {"against Z", "0.0", "0.0", "-1.0"},
                               {"oblique", "0.48", "-0.6", "0.64"}};

// kKinds counts the kinds for the loops and for the handle stride; kKindNames, indexed by Kind,
// gives each record's type.
enum Kind { kCircle, kArc, kText, kInsert, kSolid, kKinds };
const char* const kKindNames[] = {"CIRCLE", "ARC", "TEXT", "INSERT", "SOLID"};

// The handle of the entity of `kind` with the normal of case `normal`.
unsigned handleOf(int normal, Kind kind) { return 0x100 + normal * kKinds + kind; }

// Uppercase without leading zeros, the form handles take in the file and the key GDAL's handles
// are matched on: handleOf(2, kCircle) = 0x100 + 2 * 5 + 0 = 0x10A, written "10A".
std::string hex(unsigned value) {
  std::ostringstream out;
  out << std::uppercase << std::hex << value;
  return out.str();
}

// Each pair becomes a code line and a value line, each ending in a bare LF, unpadded.
std::string groups(std::initializer_list<std::pair<int, std::string>> list) {
  std::string text;
  for (const auto& [code, value] : list) text += std::to_string(code) + "\n" + value + "\n";
  return text;
}

// Every kind with every normal, its points given in object coordinates as another program
// writes them; block B holds a point at its base, so that GDAL shows where a reference stands.
std::string drawingInObjectCoordinates() {
  std::string entities;
  // The 15 entities take handles 0x100 to 0x10E, clear of the block's 20 to 22.
  for (int n = 0; n < 3; ++n) {
    const NormalCase& normal = kNormals[n];
    const std::string extrusion = groups({{210, normal.x}, {220, normal.y}, {230, normal.z}});
    const auto head = [&](Kind kind) {
      return groups({{0, kKindNames[kind]}, {5, hex(handleOf(n, kind))}, {100, "AcDbEntity"}, {8, "0"}});
    };
    entities += head(kCircle) +
                groups({{100, "AcDbCircle"}, {10, "12.345"}, {20, "-6.789"}, {30, "3.21"}, {40, "2.5"}}) + extrusion;
    // The arc's extrusion sits between its AcDbCircle groups and its AcDbArc subclass with the
    // angles 0 to 90.
    entities += head(kArc) + groups({{100, "AcDbCircle"}, {10, "-210.0"}, {20, "0.0"}, {30, "0.75"}, {40, "10.0"}}) +
                extrusion + groups({{100, "AcDbArc"}, {50, "0.0"}, {51, "90.0"}});
    // The text names AcDbText twice: before its groups and again after the extrusion.
    entities += head(kText) +
                groups({{100, "AcDbText"}, {10, "7.125"}, {20, "4.5"}, {30, "1.1"}, {40, "2.5"}, {1, "T"}}) +
                extrusion + groups({{100, "AcDbText"}});
    entities += head(kInsert) +
                groups({{100, "AcDbBlockReference"}, {2, "B"}, {10, "30.5"}, {20, "-11.25"}, {30, "2.3"}}) + extrusion;
    // The four corners share Z 0.7 and span 1.1 to 4.2 in X and 1.3 to 3.9 in Y.
    entities += head(kSolid) +
                groups({{100, "AcDbTrace"},
                        {10, "1.1"},
                        {20, "1.3"},
                        {30, "0.7"},
                        {11, "4.2"},
                        {21, "1.3"},
                        {31, "0.7"},
                        {12, "1.1"},
                        {22, "3.9"},
                        {32, "0.7"},
                        {13, "4.2"},
                        {23, "3.9"},
                        {33, "0.7"}}) +
                extrusion;
  }
  // The header gives only the version; block B's single point at its base makes GDAL place each
  // reference at its insertion point.
  return groups({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}, {0, "ENDSEC"}}) +
         groups({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {5, "20"},     {8, "0"},     {2, "B"},  {70, "0"},
                 {10, "0.0"},    {20, "0.0"},   {30, "0.0"},  {3, "B"},      {0, "POINT"}, {5, "21"}, {8, "0"},
                 {10, "0.0"},    {20, "0.0"},   {30, "0.0"},  {0, "ENDBLK"}, {5, "22"},    {8, "0"},  {0, "ENDSEC"}}) +
         groups({{0, "SECTION"}, {2, "ENTITIES"}}) + entities + groups({{0, "ENDSEC"}, {0, "EOF"}});
}

// Where GDAL puts each entity of the file: its extents and the ends of a curve, by handle.
struct GdalPlace {
  double min[3];
  double max[3];
  std::vector<AcGePoint3d> ends;  // a curve's first and last points; none for the others
};

double number(const OgrFeature& feature, const std::string& field) {
  const auto found = feature.find(field);
  // Both a missing field and GDAL's "(null)" become NaN, so callers test with isnan.
  return found == feature.end() || found->second == "(null)" ? NAN : std::stod(found->second);
}

std::map<std::string, GdalPlace> gdalPlaces(const std::filesystem::path& file) {
  std::map<std::string, GdalPlace> places;
  // Extents of every geometry, plus start and end points, which GDAL gives as null for geometries
  // that are not curves.
  const std::string sql =
      "SELECT EntityHandle AS H, ST_MinX(geometry) AS X0, ST_MinY(geometry) AS Y0, ST_MinZ(geometry) AS Z0, "
      "ST_MaxX(geometry) AS X1, ST_MaxY(geometry) AS Y1, ST_MaxZ(geometry) AS Z1, "
      "ST_X(ST_StartPoint(geometry)) AS SX, ST_Y(ST_StartPoint(geometry)) AS SY, ST_Z(ST_StartPoint(geometry)) AS SZ, "
      "ST_X(ST_EndPoint(geometry)) AS EX, ST_Y(ST_EndPoint(geometry)) AS EY, ST_Z(ST_EndPoint(geometry)) AS EZ "
      "FROM entities";
  for (const OgrFeature& feature : duvrak::test::queryShapefile(file, sql)) {
    GdalPlace place{{number(feature, "X0"), number(feature, "Y0"), number(feature, "Z0")},
                    {number(feature, "X1"), number(feature, "Y1"), number(feature, "Z1")},
                    {}};
    // Only curves get ends; for other geometries SX is NaN and ends stays empty.
    if (!std::isnan(number(feature, "SX"))) {
      place.ends = {AcGePoint3d(number(feature, "SX"), number(feature, "SY"), number(feature, "SZ")),
                    AcGePoint3d(number(feature, "EX"), number(feature, "EY"), number(feature, "EZ"))};
    }
    // Keyed by GDAL's handle text, looked up with hex(handleOf(...)).
    places[feature.at("H")] = place;
  }
  return places;
}

void expectNear(const AcGePoint3d& ours, const AcGePoint3d& gdal, const char* what) {
  EXPECT_NEAR(ours.x, gdal.x, kTolerance) << what;
  EXPECT_NEAR(ours.y, gdal.y, kTolerance) << what;
  EXPECT_NEAR(ours.z, gdal.z, kTolerance) << what;
}

// Where GDAL gives a point, min and max coincide and the middle is the point itself; for a circle
// it is the centre.
AcGePoint3d middleOf(const GdalPlace& place) {
  return {(place.min[0] + place.max[0]) / 2, (place.min[1] + place.max[1]) / 2, (place.min[2] + place.max[2]) / 2};
}

// Checks the world points of each entity of `database` against GDAL's reading of `file`.
void expectWhereGdalPutsThem(AcDbDatabase& database, const std::filesystem::path& file) {
  const std::map<std::string, GdalPlace> places = gdalPlaces(file);
  // A missing entity ends the whole check at its ASSERT, and the trace names its kind and normal.
  for (int n = 0; n < 3; ++n) {
    for (int k = 0; k < kKinds; ++k) {
      const Kind kind = static_cast<Kind>(k);
      SCOPED_TRACE(std::string(kKindNames[kind]) + " with a normal " + kNormals[n].name);
      const auto found = places.find(hex(handleOf(n, kind)));
      ASSERT_NE(found, places.end()) << "GDAL does not read it";
      const GdalPlace& gdal = found->second;
      AcDbEntity* entity = nullptr;
      ASSERT_EQ(acdbOpenObject(entity, idOfHandle(database, AcDbHandle(handleOf(n, kind))), AcDb::kForRead), Acad::eOk);
      // A circle, text or reference is checked against the middle of GDAL's extents, an arc by its
      // ends, a solid by the box its corners span.
      if (auto* circle = AcDbCircle::cast(entity)) {
        // A circle's outline is symmetric about its centre.
        expectNear(circle->center(), middleOf(gdal), "centre");
      } else if (auto* arc = AcDbArc::cast(entity)) {
        AcGePoint3d start, end;
        arc->getStartPoint(start);
        arc->getEndPoint(end);
        ASSERT_EQ(gdal.ends.size(), 2u);
        // GDAL may run the arc either way.
        const bool reversed = start.distanceTo(gdal.ends[0]) > start.distanceTo(gdal.ends[1]);
        expectNear(start, gdal.ends[reversed ? 1 : 0], "start");
        expectNear(end, gdal.ends[reversed ? 0 : 1], "end");
      } else if (auto* text = AcDbText::cast(entity)) {
        expectNear(text->position(), middleOf(gdal), "position");
      } else if (auto* reference = AcDbBlockReference::cast(entity)) {
        expectNear(reference->position(), middleOf(gdal), "position");
      } else if (auto* solid = AcDbSolid::cast(entity)) {
        // Only the box of the four corners is compared, so the order GDAL gives them in does not
        // matter.
        AcDbExtents corners;
        for (Adesk::UInt16 i = 0; i < 4; ++i) {
          AcGePoint3d corner;
          solid->getPointAt(i, corner);
          corners.addPoint(corner);
        }
        expectNear(corners.minPoint(), AcGePoint3d(gdal.min[0], gdal.min[1], gdal.min[2]), "lowest corner");
        expectNear(corners.maxPoint(), AcGePoint3d(gdal.max[0], gdal.max[1], gdal.max[2]), "highest corner");
      } else {
        // Any other class means the read made the wrong kind of entity.
        ADD_FAILURE() << "read as " << duvrak::toUtf8(entity->isA()->name());
      }
      entity->close();
    }
  }
}

class DxfObjectCoordinates : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP in SetUp skips the test body when the GDAL tools are missing; otherwise every
    // test starts with other.dxf already read.
    if (!duvrak::test::ogrReaderAvailable()) GTEST_SKIP() << "gdal-bin is not installed";
    duvrak::test::writeText(folder.path("other.dxf"), drawingInObjectCoordinates());
    read(*database, "other.dxf");
  }

  void read(AcDbDatabase& into, const std::string& name) {
    // A failed ASSERT here ends only this helper, not the calling test.
    std::wstring message;
    ASSERT_EQ(duvrak::readDxfFile(&into, folder.widePath(name).c_str(), &message), Acad::eOk)
        << duvrak::toUtf8(message);
  }
  void save(AcDbDatabase& from, const std::string& name) {
    std::wstring message;
    ASSERT_EQ(duvrak::writeDxfFile(&from, folder.widePath(name).c_str(), &message), Acad::eOk)
        << duvrak::toUtf8(message);
  }

  TempFolder folder;
  // false gives an empty database, so everything in it comes from the read.
  std::unique_ptr<AcDbDatabase> database = std::make_unique<AcDbDatabase>(false, true);
};

TEST_F(DxfObjectCoordinates, EntitiesReadStandWhereGdalPutsThem) {
  expectWhereGdalPutsThem(*database, folder.path("other.dxf"));
}

TEST_F(DxfObjectCoordinates, EntitiesMovedAndSavedStandWhereGdalPutsThem) {
  // Moved, every point is written from the world point the entity has now.
  const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(0.1, -0.37, 0.29));
  for (int n = 0; n < 3; ++n) {
    for (int k = 0; k < kKinds; ++k) {
      AcDbEntity* entity = nullptr;
      ASSERT_EQ(acdbOpenObject(entity, idOfHandle(*database, AcDbHandle(handleOf(n, static_cast<Kind>(k)))),
                               AcDb::kForWrite),
                Acad::eOk);
      // Every kind must accept the move.
      EXPECT_EQ(entity->transformBy(move), Acad::eOk);
      entity->close();
    }
  }
  save(*database, "moved.dxf");
  // Points held in memory are compared with GDAL's reading of the saved file.
  expectWhereGdalPutsThem(*database, folder.path("moved.dxf"));
}

TEST_F(DxfObjectCoordinates, ADrawingReadAndSavedIsSavedAgainTheSameWithItsPointsAsRead) {
  // Saved, read into a fresh database and saved again, the two files must match byte for byte.
  save(*database, "first.dxf");
  AcDbDatabase reopened(false, true);
  read(reopened, "first.dxf");
  save(reopened, "second.dxf");
  const std::string first = duvrak::test::readFile(folder.path("first.dxf"));
  EXPECT_TRUE(first == duvrak::test::readFile(folder.path("second.dxf"))) << "the second save differs";
  // The reopened points must still stand where GDAL puts the first save's entities.
  expectWhereGdalPutsThem(reopened, folder.path("first.dxf"));
  // The oblique circle's centre, whose conversion to world coordinates and back rounds, is
  // written as the other program gave it.
  const std::string circle = "CIRCLE\r\n  5\r\n" + hex(handleOf(2, kCircle)) + "\r\n";
  // Finds the oblique circle by its type line and handle in the writer's form, e.g. "CIRCLE\r\n
  // 5\r\n10A\r\n".
  const std::size_t record = first.find(circle);
  ASSERT_NE(record, std::string::npos);
  // The first 10 after the handle is the centre; its three groups must keep the source text, not a
  // value rounded through world coordinates.
  const std::size_t centre = first.find(" 10\r\n", record);
  const std::string asGiven = " 10\r\n12.345\r\n 20\r\n-6.789\r\n 30\r\n3.21\r\n";
  EXPECT_EQ(first.substr(centre, asGiven.size()), asGiven);
}

}  // namespace
