// Handles never wrap: a drawing whose handle seed is at the top of the handle range refuses the new
// objects it has no handle for, whole, and a save never writes a handle twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "dbents.h"
#include "dbsymtb.h"
#include "duvrak/DatabaseContent.h"
#include "duvrak/DxfFiles.h"
#include "duvrak/Utf.h"
#include "DxfTestDrawing.h"

namespace {

using duvrak::test::readFile;
using duvrak::test::TempFolder;
using duvrak::test::writeText;

constexpr Adesk::UInt64 kTop = 0xFFFFFFFFFFFFFFFFULL;

// A drawing of one line whose file gives the handle seed `seed`.
std::string drawingWithSeed(const std::string& seed) {
  return "0\nSECTION\n2\nHEADER\n9\n$HANDSEED\n5\n" + seed +
         "\n0\nENDSEC\n"
         "0\nSECTION\n2\nBLOCKS\n"
         "0\nBLOCK\n5\n20\n8\n0\n2\n*Model_Space\n70\n0\n10\n0.0\n20\n0.0\n30\n0.0\n3\n*Model_"
         "Space\n0\nENDBLK\n5\n21\n8\n0\n"
         "0\nBLOCK\n5\n22\n8\n0\n2\n*Paper_Space\n70\n0\n10\n0.0\n20\n0.0\n30\n0.0\n3\n*Paper_"
         "Space\n0\nENDBLK\n5\n23\n8\n0\n"
         "0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n30\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n11\n1.0\n21\n1.0\n31\n0.0\n"
         "0\nENDSEC\n0\nEOF\n";
}

// Every handle a file gives its records (groups 5 and 105 outside the header's seed).
std::multiset<std::string> handlesIn(const std::string& text) {
  std::multiset<std::string> handles;
  std::istringstream lines(text);
  std::string code;
  std::string value;
  bool seedFollows = false;
  while (std::getline(lines, code) && std::getline(lines, value)) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    const int number = std::stoi(code);
    if ((number == 5 || number == 105) && !seedFollows) handles.insert(value);
    seedFollows = number == 9 && value == "$HANDSEED";
  }
  return handles;
}

class HandleRange : public ::testing::Test {
 protected:
  void read(const std::string& seed) {
    writeText(folder.path("in.dxf"), drawingWithSeed(seed));
    std::wstring message;
    ASSERT_EQ(duvrak::readDxfFile(&database, folder.widePath("in.dxf").c_str(), &message), Acad::eOk)
        << duvrak::toUtf8(message);
  }

  Acad::ErrorStatus append(AcDbEntity* entity) {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, database.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    const Acad::ErrorStatus status = space->appendAcDbEntity(entity);
    space->close();
    if (status == Acad::eOk) {
      entity->close();
    } else {
      delete entity;
    }
    return status;
  }

  std::size_t modelSpaceSize() {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, database.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    const std::size_t size = space->entityIds().size();
    space->close();
    return size;
  }

  static AcDb2dPolyline* triangle() {
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(5, 0, 0));
    points.append(AcGePoint3d(5, 5, 0));
    return new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 0.0, true);
  }

  TempFolder folder;
  AcDbDatabase database{false, true};
};

TEST_F(HandleRange, ADrawingWithoutAHandleLeftRefusesNewObjectsAndSavesEveryHandleOnce) {
  read("FFFFFFFFFFFFFFFF");
  EXPECT_EQ(database.handseed().value(), kTop);
  const std::size_t slots = database.content().slotCount();

  EXPECT_EQ(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 0))), Acad::eOutOfRange);
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(database.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(L"NUOVO");
  EXPECT_EQ(layers->add(layer), Acad::eOutOfRange);
  EXPECT_FALSE(layers->has(L"NUOVO"));
  layers->close();
  delete layer;
  EXPECT_EQ(database.content().slotCount(), slots);
  EXPECT_EQ(modelSpaceSize(), 1u);

  std::wstring message;
  ASSERT_EQ(duvrak::writeDxfFile(&database, folder.widePath("out.dxf").c_str(), &message), Acad::eOk)
      << duvrak::toUtf8(message);
  const std::string written = readFile(folder.path("out.dxf"));
  const std::multiset<std::string> handles = handlesIn(written);
  EXPECT_EQ(std::set<std::string>(handles.begin(), handles.end()).size(), handles.size()) << written;
  EXPECT_EQ(handles.count("0"), 0u);
  EXPECT_NE(written.find("$HANDSEED\r\n  5\r\nFFFFFFFFFFFFFFFF\r\n"), std::string::npos);
}

// The last handle goes to a line; a polyline, which needs one for itself, each vertex and its
// sequence end, is refused whole when they are not all left.
TEST_F(HandleRange, TheLastHandlesGoOnlyToWhatTheyAreAllEnoughFor) {
  read("FFFFFFFFFFFFFFFC");
  const std::size_t slots = database.content().slotCount();
  EXPECT_EQ(append(triangle()), Acad::eOutOfRange);
  EXPECT_EQ(database.content().slotCount(), slots);
  EXPECT_EQ(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 0))), Acad::eOk);
  EXPECT_EQ(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 3, 0))), Acad::eOk);
  EXPECT_EQ(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 4, 0))), Acad::eOk);
  EXPECT_EQ(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0))), Acad::eOutOfRange);
  EXPECT_EQ(modelSpaceSize(), 4u);
  EXPECT_EQ(database.handseed().value(), kTop);
}

// A new block's BLOCK and ENDBLK records need handles of their own when it is saved: without them
// the save fails, naming the block, rather than writing a handle twice or one of 0.
TEST_F(HandleRange, ASaveWithoutHandlesForANewBlocksRecordsFailsNamingTheBlock) {
  read("FFFFFFFFFFFFFFFE");
  AcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(database.getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord();
  block->setName(L"SIMBOLO");
  ASSERT_EQ(blocks->add(block), Acad::eOk);
  block->close();
  blocks->close();

  std::wstring message;
  EXPECT_NE(duvrak::writeDxfFile(&database, folder.widePath("out.dxf").c_str(), &message), Acad::eOk);
  EXPECT_NE(message.find(L"record of block \"SIMBOLO\""), std::wstring::npos) << duvrak::toUtf8(message);
  EXPECT_FALSE(std::filesystem::exists(folder.path("out.dxf")));
}

// A file whose objects leave no handle for one it gives none is refused, naming that object.
TEST(HandleRangeRead, AnObjectWithoutAHandleLeftForItIsNamed) {
  TempFolder folder;
  writeText(folder.path("in.dxf"),
            "0\nSECTION\n2\nENTITIES\n"
            "0\nLINE\n5\nFFFFFFFFFFFFFFFE\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n11\n1.0\n21\n1.0\n31\n0.0\n"
            "0\nCIRCLE\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n40\n1.0\n"
            "0\nENDSEC\n0\nEOF\n");
  AcDbDatabase database(false, true);
  std::wstring message;
  EXPECT_NE(duvrak::readDxfFile(&database, folder.widePath("in.dxf").c_str(), &message), Acad::eOk);
  const std::string said = duvrak::toUtf8(message);
  EXPECT_NE(said.find("line 23:"), std::string::npos) << said;
  EXPECT_NE(said.find("CIRCLE"), std::string::npos) << said;
  EXPECT_NE(said.find("no handle is left for it"), std::string::npos) << said;
}

}  // namespace
