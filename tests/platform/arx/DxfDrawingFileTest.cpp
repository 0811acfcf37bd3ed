/*
 * Reads DXF files into AcDbDatabase objects and writes them back with duvrak::readDxfFile and
 * writeDxfFile, then checks the results: unmodelled content is kept in place, modelled entities
 * take the properties their records give or the defaults, a second round trip writes the same
 * bytes, and bad input is refused with a message. Two files are compared by parsing both into
 * DxfDocument and rewriting every section except HEADER, so header differences are ignored while
 * every other group must match. Each refused input is one RefusedFile case, and the file on disk
 * must still hold exactly what the case wrote.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <new>
#include <sstream>
#include <string>

#include "acutmem.h"
#include "dbents.h"
#include "dbhatch.h"
#include "dbmtext.h"
#include "dbpl.h"
#include "imgent.h"
#include "duvrak/DxfFiles.h"
#include "duvrak/Utf.h"
#include "duvrak/dxf/DxfDocument.h"
#include "duvrak/dxf/DxfUnknownObjects.h"
#include "DxfTestDrawing.h"

namespace {

using namespace duvrak::dxf;
using duvrak::test::readFile;
using duvrak::test::idOfHandle;
using duvrak::test::TempFolder;
using duvrak::test::writeText;

// Resolves a fixture name to its path through the shared test support.
std::filesystem::path fixture(const std::string& name) { return duvrak::test::dxfFixture(name); }

// Parses DXF text in memory, with no file involved.
DxfDocument documentOf(const std::string& text) {
  std::istringstream input(text);
  return readDxfDocument(input);
}

// Every section but the header as (code, value) lines, to compare two files' content.
std::string groupsBeyondHeader(const DxfDocument& document) {
  // Copies every section except HEADER in its original order, then writes them as groups into one
  // string. Two files therefore compare equal when their non-header content writes out the same.
  DxfDocument rest;
  for (const DxfSection& section : document.sections) {
    if (section.name != "HEADER") rest.sections.push_back(section);
  }
  std::string out;
  DxfGroupWriter writer(out);
  writeDxfDocument(rest, writer);
  return out;
}

// Each test gets its own TempFolder, so files written in one test never reach another.
class DxfDrawingFile : public ::testing::Test {
 protected:
  // Reads the fixture file `name` into `database`.
  void readFixture(const std::string& name, AcDbDatabase& database) {
    std::wstring message;
    const std::wstring path = fixture(name).wstring();
    // ASSERT inside a void helper ends only the helper, so the test carries on after a failed read
    // and its later checks report the failure.
    ASSERT_EQ(duvrak::readDxfFile(&database, path.c_str(), &message), Acad::eOk) << duvrak::toUtf8(message);
  }

  // The text of the file `database` is saved as.
  std::string saved(const AcDbDatabase& database) {
    std::wstring message;
    const std::wstring output = folder.widePath("out.dxf");
    // Every call writes to the same out.dxf. A failed write is reported, but the text then
    // returned is whatever that file already held.
    EXPECT_EQ(duvrak::writeDxfFile(&database, output.c_str(), &message), Acad::eOk) << duvrak::toUtf8(message);
    return readFile(folder.path("out.dxf"));
  }

  TempFolder folder;
};

TEST_F(DxfDrawingFile, ContentTheDatabaseDoesNotModelComesBackUnchangedInPlace) {
  const std::string original = readFile(fixture("unknown-content.dxf"));
  ASSERT_FALSE(original.empty());
  AcDbDatabase database(false, true);
  readFixture("unknown-content.dxf", database);

  // The SPLINE lives in the drawing as an entity of its own, with its layer and colour.
  AcDbEntity* spline = nullptr;
  // Handle 0x31 in the fixture is the SPLINE. It is held as a DxfUnknownEntity, yet its colour and
  // owning block are still readable as for any entity.
  ASSERT_EQ(acdbOpenObject(spline, idOfHandle(database, AcDbHandle(0x31)), AcDb::kForRead), Acad::eOk);
  EXPECT_NE(DxfUnknownEntity::cast(spline), nullptr);
  EXPECT_EQ(spline->colorIndex(), 5);
  EXPECT_EQ(spline->blockId(), database.modelSpaceId());
  spline->close();

  const std::string written = saved(database);
  EXPECT_EQ(groupsBeyondHeader(documentOf(written)), groupsBeyondHeader(documentOf(original)));

  const DxfDocument writtenDocument = documentOf(written);
  const DxfSection* header = writtenDocument.section("HEADER");
  ASSERT_NE(header, nullptr);
  // The header is left out of the comparison above, so the unmodelled variable $FUTUREVAR is
  // looked up on its own and its first value must still be "5".
  const auto future = std::find_if(header->variables.begin(), header->variables.end(),
                                   [](const DxfHeaderVariable& v) { return v.name == "$FUTUREVAR"; });
  ASSERT_NE(future, header->variables.end());
  EXPECT_EQ(future->values.at(0).value, "5");
}

// What a read kept for writing back belongs to its drawing alone: a new drawing that takes a closed
// one's place in memory (as it often does) saves nothing of the closed one's file.
TEST_F(DxfDrawingFile, ANewDrawingInAClosedOnesPlaceSavesNothingOfItsFile) {
  // Both databases are built in the same storage, so the second has exactly the first's address.
  // Any state kept by address would then show up in the second save, which must contain nothing
  // from the fixture. Both destructors are called explicitly because the objects were made with
  // placement new.
  alignas(AcDbDatabase) std::byte storage[sizeof(AcDbDatabase)];
  auto* closed = new (storage) AcDbDatabase(false, true);
  readFixture("unknown-content.dxf", *closed);
  closed->~AcDbDatabase();

  auto* following = new (storage) AcDbDatabase();
  const std::string written = saved(*following);
  following->~AcDbDatabase();
  EXPECT_EQ(written.find("$FUTUREVAR"), std::string::npos);
  EXPECT_EQ(written.find("SPLINE"), std::string::npos);
}

// Light-weight polylines, paragraph texts, hatches and images as another program writes them:
// modelled, with what the model does not hold (vertex ids, seed points, image brightness, the
// image definition) kept in place, and a hatch with a spline edge kept whole.
TEST_F(DxfDrawingFile, ModelledClassesComeBackAsTheyWereRead) {
  AcDbDatabase database(false, true);
  readFixture("modelled-classes.dxf", database);

  // Handle 0x50 is a solid hatch with one loop, while 0x51, a hatch with a spline edge, is kept
  // whole as an unknown entity.
  AcDbHatch* hatch = nullptr;
  ASSERT_EQ(acdbOpenObject(hatch, idOfHandle(database, AcDbHandle(0x50)), AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(hatch->isSolidFill());
  EXPECT_EQ(hatch->numLoops(), 1);
  hatch->close();
  AcDbEntity* splineBounded = nullptr;
  ASSERT_EQ(acdbOpenObject(splineBounded, idOfHandle(database, AcDbHandle(0x51)), AcDb::kForRead), Acad::eOk);
  EXPECT_NE(DxfUnknownEntity::cast(splineBounded), nullptr);
  splineBounded->close();
  AcDbRasterImage* image = nullptr;
  ASSERT_EQ(acdbOpenObject(image, idOfHandle(database, AcDbHandle(0x52)), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(image->imageDefId(), idOfHandle(database, AcDbHandle(0x60)));
  EXPECT_EQ(image->imageSize().x, 640.0);
  AcGePoint3d origin;
  AcGeVector3d u;
  AcGeVector3d v;
  image->getOrientation(origin, u, v);
  EXPECT_EQ(u.x, 320.0);  // the file gives one pixel's width
  image->close();
  AcDbPolyline* polyline = nullptr;
  ASSERT_EQ(acdbOpenObject(polyline, idOfHandle(database, AcDbHandle(0x53)), AcDb::kForRead), Acad::eOk);
  double width = 0.0;
  EXPECT_EQ(polyline->getConstantWidth(width), Acad::eOk);
  EXPECT_EQ(width, 0.5);
  polyline->close();
  AcDbMText* text = nullptr;
  ASSERT_EQ(acdbOpenObject(text, idOfHandle(database, AcDbHandle(0x54)), AcDb::kForRead), Acad::eOk);
  std::wstring contents;  // a group 3 of 250 characters, then the group 1
  // Ten characters written 25 times give the 250 characters of the group 3; the group 1 text
  // follows them.
  for (int i = 0; i < 25; ++i) contents += L"0123456789";
  EXPECT_EQ(std::wstring(text->contentsConst()), contents + L"fine \\Ptesto");
  text->close();

  EXPECT_EQ(groupsBeyondHeader(documentOf(saved(database))),
            groupsBeyondHeader(documentOf(readFile(fixture("modelled-classes.dxf")))));
}

// Entity properties a record gives, and those it leaves out (an entity then takes layer 0, the
// colour, linetype and lineweight of its layer); a linetype the drawing lacks is written back as
// read.
TEST_F(DxfDrawingFile, EntitiesTakeThePropertiesTheirRecordsGiveAndDefaultsForTheOthers) {
  // The AcDbLine part shared by all three records. Record 0x20 gives no properties, 0x21 gives
  // layer, colour, lineweight, visibility 1 and a scale of 0, and 0x22 gives a missing linetype, a
  // true colour and a scale of 2.5.
  const std::string line = "100\nAcDbLine\n10\n0.0\n20\n0.0\n30\n0.0\n11\n1.0\n21\n1.0\n31\n0.0\n";
  writeText(folder.path("properties.dxf"),
            "0\nSECTION\n2\nENTITIES\n"
            "0\nLINE\n5\n20\n100\nAcDbEntity\n" +
                line + "0\nLINE\n5\n21\n100\nAcDbEntity\n8\nMURI\n62\n1\n370\n25\n60\n1\n48\n0.0\n" + line +
                "0\nLINE\n5\n22\n100\nAcDbEntity\n8\nMURI\n6\nNOSUCH\n420\n16711935\n48\n2.5\n" + line +
                "0\nENDSEC\n0\nEOF\n");
  AcDbDatabase database(false, true);
  std::wstring message;
  ASSERT_EQ(duvrak::readDxfFile(&database, folder.widePath("properties.dxf").c_str(), &message), Acad::eOk)
      << duvrak::toUtf8(message);
  struct Seen {
    std::string layer;
    bool byLayerLinetype;
    bool byLayerColor;
    int colorIndex;
    int red;
    AcDb::LineWeight lineWeight;
    AcDb::Visibility visibility;
    double linetypeScale;
  };
  // When the open fails, this returns a default Seen so the expectations that follow fail instead
  // of reading through a null pointer. The layer name returned by layer() is freed with
  // acutDelString.
  const auto seen = [&](std::uint64_t handle) {
    AcDbEntity* entity = nullptr;
    EXPECT_EQ(acdbOpenObject(entity, idOfHandle(database, handle), AcDb::kForRead), Acad::eOk);
    if (entity == nullptr) return Seen{};
    ACHAR* layer = entity->layer();
    Seen s{duvrak::toUtf8(layer),       entity->linetypeId() == database.byLayerLinetype(),
           entity->color().isByLayer(), entity->colorIndex(),
           entity->color().red(),       entity->lineWeight(),
           entity->visibility(),        entity->linetypeScale()};
    acutDelString(layer);
    entity->close();
    return s;
  };
  const Seen bare = seen(0x20);
  EXPECT_EQ(bare.layer, "0");
  EXPECT_TRUE(bare.byLayerLinetype);
  EXPECT_TRUE(bare.byLayerColor);
  EXPECT_EQ(bare.lineWeight, AcDb::kLnWtByLayer);
  EXPECT_EQ(bare.visibility, AcDb::kVisible);
  EXPECT_EQ(bare.linetypeScale, 1.0);
  const Seen given = seen(0x21);
  EXPECT_EQ(given.layer, "MURI");
  EXPECT_EQ(given.colorIndex, 1);
  EXPECT_EQ(given.lineWeight, AcDb::kLnWt025);
  EXPECT_EQ(given.visibility, AcDb::kInvisible);
  EXPECT_EQ(given.linetypeScale, 1.0);  // a scale of 0 is not one
  const Seen coloured = seen(0x22);
  EXPECT_EQ(coloured.red, 255);
  EXPECT_FALSE(coloured.byLayerColor);
  EXPECT_EQ(coloured.linetypeScale, 2.5);
  const DxfDocument written = documentOf(saved(database));
  const DxfSection* entities = written.section("ENTITIES");
  ASSERT_NE(entities, nullptr);
  // Records keep their order, so index 2 is handle 0x22. Its group 6 must still be "NOSUCH" even
  // though the drawing has no linetype of that name.
  ASSERT_EQ(entities->records.size(), 3u);
  const DxfGroup* linetype = findGroup(entities->records[2], 6);
  ASSERT_NE(linetype, nullptr);
  EXPECT_EQ(linetype->value, "NOSUCH");
}

// The second file is read from the first file's output rather than from the fixture, and the two
// are compared byte for byte, header included.
TEST_F(DxfDrawingFile, ASecondRoundTripWritesTheSameFile) {
  AcDbDatabase first(false, true);
  std::wstring message;
  const std::wstring fixturePath = fixture("unknown-content.dxf").wstring();
  ASSERT_EQ(duvrak::readDxfFile(&first, fixturePath.c_str(), &message), Acad::eOk) << duvrak::toUtf8(message);
  const std::wstring once = folder.widePath("once.dxf");
  ASSERT_EQ(duvrak::writeDxfFile(&first, once.c_str()), Acad::eOk);
  AcDbDatabase second(false, true);
  ASSERT_EQ(duvrak::readDxfFile(&second, once.c_str(), &message), Acad::eOk) << duvrak::toUtf8(message);
  const std::wstring twice = folder.widePath("twice.dxf");
  ASSERT_EQ(duvrak::writeDxfFile(&second, twice.c_str()), Acad::eOk);
  EXPECT_EQ(readFile(folder.path("once.dxf")), readFile(folder.path("twice.dxf")));
}

// One refused input: the name is printed for the case, the content is written to the file as it
// stands, and the read must return `status` with `says` somewhere in its message.
struct RefusedFile {
  const char* name;
  std::string content;
  Acad::ErrorStatus status;
  const char* says;
};

// Lets gtest print a case by its name instead of by its bytes.
void PrintTo(const RefusedFile& c, std::ostream* out) { *out << c.name; }

class DxfDrawingFileRefuses : public ::testing::TestWithParam<RefusedFile> {};

TEST_P(DxfDrawingFileRefuses, WithAMessageAndTheFileUntouched) {
  TempFolder folder;
  const RefusedFile& c = GetParam();
  writeText(folder.path("bad.dxf"), c.content);
  const std::wstring path = folder.widePath("bad.dxf");
  AcDbDatabase database(false, true);
  std::wstring message;
  EXPECT_EQ(duvrak::readDxfFile(&database, path.c_str(), &message), c.status);
  EXPECT_NE(duvrak::toUtf8(message).find(c.says), std::string::npos) << duvrak::toUtf8(message);
  // The read must not alter the file it refused.
  EXPECT_EQ(readFile(folder.path("bad.dxf")), c.content);
}

const std::string kGoodStart = "0\nSECTION\n2\nENTITIES\n";

INSTANTIATE_TEST_SUITE_P(
    DxfDrawingFile, DxfDrawingFileRefuses,
    ::testing::Values(
        RefusedFile{"Truncated", kGoodStart + "0\nLINE\n8\n0\n10\n", Acad::eDxfReadAborted, "line 9:"},
        RefusedFile{"MissingEndsec", kGoodStart + "0\nEOF\n", Acad::eDxfReadAborted, "line 5: found EOF"},
        RefusedFile{"BadNumber", kGoodStart + "0\nLINE\n10\n1.2.3\n0\nENDSEC\n0\nEOF\n", Acad::eDxfReadAborted,
                    "line 8: group 10 needs a real number"},
        RefusedFile{"BadRecordInATable",
                    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLINE\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n",
                    Acad::eDxfReadAborted, "line 9: a LINE record in table LAYER"},
        RefusedFile{"InvalidLayerName",
                    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\na<b\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n",
                    Acad::eDxfReadAborted, "line 9: LAYER record with an invalid name"},
        RefusedFile{"Dwg", std::string("AC1027\0\0\x03\x01", 10), Acad::eNotImplementedYet, "DWG drawing"},
        RefusedFile{"BinaryDxf", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), Acad::eNotImplementedYet,
                    "binary DXF"}));

// A missing file gives eFileNotFound. A database created with its default contents is not empty,
// so a read into it is refused with eInvalidInput even though the file is valid.
TEST_F(DxfDrawingFile, AMissingFileAndANonEmptyDatabaseAreRefused) {
  AcDbDatabase empty(false, true);
  const std::wstring missing = folder.widePath("missing.dxf");
  EXPECT_EQ(duvrak::readDxfFile(&empty, missing.c_str()), Acad::eFileNotFound);
  writeText(folder.path("plain.dxf"), "0\nEOF\n");
  AcDbDatabase drawing(true, true);
  const std::wstring plain = folder.widePath("plain.dxf");
  EXPECT_EQ(duvrak::readDxfFile(&drawing, plain.c_str()), Acad::eInvalidInput);
}

// Only BLOCCO.dxf is ever written, yet reading the name BLOCCO.dwg loads its single circle into
// model space.
TEST_F(DxfDrawingFile, ADwgNameIsReadFromTheDxfBesideIt) {
  AcDbDatabase source(true, true);
  duvrak::test::appendToModelSpace(source, new AcDbCircle(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, 3));
  const std::wstring dxf = folder.widePath("BLOCCO.dxf");
  ASSERT_EQ(duvrak::writeDxfFile(&source, dxf.c_str()), Acad::eOk);
  AcDbDatabase side(false, true);
  const std::wstring dwg = folder.widePath("BLOCCO.dwg");
  EXPECT_EQ(duvrak::readDxfFile(&side, dwg.c_str()), Acad::eOk);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, side.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(space->entityIds().size(), 1u);
  space->close();
}

TEST_F(DxfDrawingFile, AFailedWriteLeavesTheFileAsItWas) {
  writeText(folder.path("kept.dxf"), "old content");
  AcDbDatabase database(true, true);
  // The NaN end point makes the write fail with eInvalidInput, and kept.dxf must keep its old
  // text.
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(std::numeric_limits<double>::quiet_NaN(), 0, 0));
  const AcDbObjectId lineId = duvrak::test::appendToModelSpace(database, line);
  std::wstring message;
  const std::wstring path = folder.widePath("kept.dxf");
  EXPECT_EQ(duvrak::writeDxfFile(&database, path.c_str(), &message), Acad::eInvalidInput);
  EXPECT_NE(duvrak::toUtf8(message).find("not a finite number"), std::string::npos) << duvrak::toUtf8(message);
  // The message names the entity that holds the value.
  std::ostringstream entity;
  entity << "LINE " << std::uppercase << std::hex << lineId.handle().value() << ":";
  EXPECT_NE(duvrak::toUtf8(message).find(entity.str()), std::string::npos) << duvrak::toUtf8(message);
  EXPECT_EQ(readFile(folder.path("kept.dxf")), "old content");

  // An object still open for write is refused too rather than left out.
  AcDbDatabase other(true, true);
  // The circle stays open for write after it is appended, because it is closed only after the
  // check. The write is refused while that entity is open and succeeds at nothing, leaving
  // kept.dxf as it was.
  auto* open = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, other.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  space->appendAcDbEntity(open);
  space->close();
  EXPECT_EQ(duvrak::writeDxfFile(&other, path.c_str()), Acad::eInvalidInput);
  EXPECT_EQ(readFile(folder.path("kept.dxf")), "old content");
  open->close();
}

}  // namespace
