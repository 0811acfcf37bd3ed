// An associative hatch keeps the curves each of its loops came from through a save and an open:
// a loop drawn from several curves keeps every one of them, in order, and each curve has the
// hatch among its reactors again, whether or not the file lists them.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "dbents.h"
#include "dbhatch.h"
#include "duvrak/DxfFiles.h"
#include "duvrak/Utf.h"
#include "DxfTestDrawing.h"
#include "gelnsg2d.h"

namespace {

using duvrak::test::appendToModelSpace;
using duvrak::test::readFile;
using duvrak::test::idOfHandle;
using duvrak::test::TempFolder;
using duvrak::test::writeText;

struct Outline {
  std::vector<AcDbObjectId> sides;  // four lines, a square from (0,0) to (10,10)
  AcDbObjectId circle;              // an island inside it
  AcDbObjectId hatch;
};

// A square drawn as four lines and a circle inside it, hatched: the outer loop is an edge loop of
// the four sides, the island the circle's loop; both associative, with the reactors a host sets.
Outline makeHatchedSquare(AcDbDatabase& database) {
  Outline outline;
  const AcGePoint2d corners[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  std::vector<std::unique_ptr<AcGeLineSeg2d>> edges;
  AcGeVoidPointerArray edgePointers;
  AcGeIntArray edgeTypes;
  for (int i = 0; i < 4; ++i) {
    const AcGePoint2d& from = corners[i];
    const AcGePoint2d& to = corners[(i + 1) % 4];
    outline.sides.push_back(
        appendToModelSpace(database, new AcDbLine(AcGePoint3d(from.x, from.y, 0), AcGePoint3d(to.x, to.y, 0))));
    edges.push_back(std::make_unique<AcGeLineSeg2d>(from, to));
    edgePointers.append(edges.back().get());
    edgeTypes.append(AcDbHatch::kLine);
  }
  outline.circle = appendToModelSpace(database, new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 2.0));

  auto* hatch = new AcDbHatch();
  EXPECT_EQ(hatch->setPattern(AcDbHatch::kPreDefined, L"SOLID"), Acad::eOk);
  hatch->setAssociative(true);
  EXPECT_EQ(hatch->appendLoop(AcDbHatch::kExternal, edgePointers, edgeTypes), Acad::eOk);
  AcDbObjectIdArray sideIds;
  for (const AcDbObjectId& side : outline.sides) sideIds.append(side);
  EXPECT_EQ(hatch->setAssocObjIdsAt(0, sideIds), Acad::eOk);
  AcDbObjectIdArray island;
  island.append(outline.circle);
  EXPECT_EQ(hatch->appendLoop(AcDbHatch::kDefault, island), Acad::eOk);
  outline.hatch = appendToModelSpace(database, hatch);

  std::vector<AcDbObjectId> curves = outline.sides;
  curves.push_back(outline.circle);
  for (const AcDbObjectId& curveId : curves) {
    AcDbObject* curve = nullptr;
    EXPECT_EQ(acdbOpenObject(curve, curveId, AcDb::kForWrite), Acad::eOk);
    curve->addPersistentReactor(outline.hatch);
    curve->close();
  }
  return outline;
}

// The file's text without the record of `type` whose handle (group 5) is `handle`.
std::string withoutRecord(const std::string& text, const std::string& type, const std::string& handle) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  const auto code = [&](std::size_t i) { return std::stoi(lines[i]); };
  std::string out;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    const bool dropped =
        code(i) == 0 && lines[i + 1] == type && i + 3 < lines.size() && code(i + 2) == 5 && lines[i + 3] == handle;
    if (dropped) {
      for (i += 2; i + 1 < lines.size() && code(i) != 0; i += 2) {
      }
      i -= 2;
      continue;
    }
    out += lines[i] + "\n" + lines[i + 1] + "\n";
  }
  return out;
}

class DxfHatchAssociation : public ::testing::Test {
 protected:
  void save(const AcDbDatabase& database, const std::string& name) {
    std::wstring message;
    ASSERT_EQ(duvrak::writeDxfFile(&database, folder.widePath(name).c_str(), &message), Acad::eOk)
        << duvrak::toUtf8(message);
  }

  std::unique_ptr<AcDbDatabase> open(const std::string& name) {
    auto database = std::make_unique<AcDbDatabase>(false, true);
    std::wstring message;
    EXPECT_EQ(duvrak::readDxfFile(database.get(), folder.widePath(name).c_str(), &message), Acad::eOk)
        << duvrak::toUtf8(message);
    return database;
  }

  // The handles of the curves of each loop of the hatch of `hatchHandle` in `database`.
  static std::vector<std::vector<AcDbHandle>> loopSources(AcDbDatabase& database, AcDbHandle hatchHandle) {
    std::vector<std::vector<AcDbHandle>> loops;
    AcDbHatch* hatch = nullptr;
    if (acdbOpenObject(hatch, idOfHandle(database, hatchHandle), AcDb::kForRead) != Acad::eOk) {
      ADD_FAILURE() << "no hatch with the handle";
      return loops;
    }
    EXPECT_TRUE(hatch->associative());
    for (int loop = 0; loop < hatch->numLoops(); ++loop) {
      AcDbObjectIdArray ids;
      EXPECT_EQ(hatch->getAssocObjIdsAt(loop, ids), Acad::eOk);
      auto& handles = loops.emplace_back();
      for (const AcDbObjectId& id : ids) handles.push_back(id.handle());
    }
    hatch->close();
    return loops;
  }

  static bool hasReactor(AcDbDatabase& database, AcDbHandle curveHandle, AcDbHandle hatchHandle) {
    AcDbObject* curve = nullptr;
    if (acdbOpenObject(curve, idOfHandle(database, curveHandle), AcDb::kForRead) != Acad::eOk) return false;
    const bool has = curve->hasPersistentReactor(idOfHandle(database, hatchHandle));
    curve->close();
    return has;
  }

  // What the reopened drawing must hold: the same loops with the same curves, and every curve
  // with the hatch among its reactors; the outer loop keeps the geometry it was drawn with.
  void expectAssociationKept(AcDbDatabase& reopened) {
    const std::vector<std::vector<AcDbHandle>> expected = {{outline.sides[0].handle(), outline.sides[1].handle(),
                                                            outline.sides[2].handle(), outline.sides[3].handle()},
                                                           {outline.circle.handle()}};
    EXPECT_EQ(loopSources(reopened, outline.hatch.handle()), expected);
    for (const auto& loop : expected) {
      for (const AcDbHandle& curve : loop) {
        EXPECT_TRUE(hasReactor(reopened, curve, outline.hatch.handle())) << "curve " << duvrak::toUtf8(curve.text());
      }
    }
    AcDbHatch* hatch = nullptr;
    ASSERT_EQ(acdbOpenObject(hatch, idOfHandle(reopened, outline.hatch.handle()), AcDb::kForRead), Acad::eOk);
    Adesk::Int32 type = 0;
    AcGeVoidPointerArray edges;
    AcGeIntArray types;
    EXPECT_EQ(hatch->getLoopAt(0, type, edges, types), Acad::eOk);
    EXPECT_EQ(type & AcDbHatch::kExternal, AcDbHatch::kExternal);
    ASSERT_EQ(edges.length(), 4);
    EXPECT_EQ(static_cast<const AcGeLineSeg2d*>(edges[2])->startPoint(), AcGePoint2d(10, 10));
    hatch->close();
  }

  TempFolder folder;
  AcDbDatabase original{true, true};
  Outline outline = makeHatchedSquare(original);
};

TEST_F(DxfHatchAssociation, LoopOfSeveralCurvesKeepsEveryCurveThroughTwoRoundTrips) {
  save(original, "first.dxf");
  const std::unique_ptr<AcDbDatabase> reopened = open("first.dxf");
  expectAssociationKept(*reopened);
  // What was read is written again as it was.
  save(*reopened, "second.dxf");
  expectAssociationKept(*open("second.dxf"));
  EXPECT_EQ(readFile(folder.path("second.dxf")), readFile(folder.path("first.dxf")));
}

TEST_F(DxfHatchAssociation, ReactorsAreRebuiltWhenTheFileDoesNotListThem) {
  save(original, "with-reactors.dxf");
  const std::string text = readFile(folder.path("with-reactors.dxf"));
  static const std::regex reactors(R"( *102\r?\n\{ACAD_REACTORS\r?\n( *330\r?\n[0-9A-Fa-f]+\r?\n)+ *102\r?\n\}\r?\n)");
  const std::string without = std::regex_replace(text, reactors, "");
  ASSERT_NE(without, text) << "the curves' reactors were not written";
  writeText(folder.path("without-reactors.dxf"), without);
  expectAssociationKept(*open("without-reactors.dxf"));
}

TEST_F(DxfHatchAssociation, CurveMissingFromTheFileLeavesTheOthersAssociated) {
  save(original, "whole.dxf");
  // The third side goes: its LINE record, up to the next record.
  const std::string without =
      withoutRecord(readFile(folder.path("whole.dxf")), "LINE", duvrak::toUtf8(outline.sides[2].handle().text()));
  ASSERT_EQ(without.find("LINE\n  5\n" + duvrak::toUtf8(outline.sides[2].handle().text()) + "\n"), std::string::npos);
  writeText(folder.path("without-side.dxf"), without);
  const std::unique_ptr<AcDbDatabase> reopened = open("without-side.dxf");
  const std::vector<std::vector<AcDbHandle>> expected = {{outline.sides[0].handle(), outline.sides[1].handle(),
                                                          outline.sides[3].handle()},
                                                         {outline.circle.handle()}};
  EXPECT_EQ(loopSources(*reopened, outline.hatch.handle()), expected);
  EXPECT_TRUE(hasReactor(*reopened, outline.sides[3].handle(), outline.hatch.handle()));
}

}  // namespace
