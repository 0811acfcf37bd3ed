// Hatches from boundary curves (pattern kinds, loops, layer and colour, the owning block, the ties
// to the boundaries, and no hatch left behind by a failure), and the inside test of one closed
// outline in another, convex and concave.
#include "DvHatch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "FakeHostServices.h"
#include "ScriptedInput.h"
#include "TempPrefix.h"
#include "acutmem.h"
#include "WorkingDrawing.h"
#include "dbhatch.h"
#include "dbpl.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::ScriptedInput;
using duvrak::test::WorkingDrawing;

// --- DvPolyInside ---

using Outline = std::vector<std::pair<double, double>>;

// Tests DvPolyInside on closed outlines given as point lists, and DvMkHatch on square polylines
// drawn in a working drawing. The hatch fixture writes pattern catalogues and one custom pattern
// into a temporary prefix and installs fake host services whose support path points there, so
// pattern names can be looked up without a real host. Each hatch case then reads back its pattern,
// loops, owner, layer, colour, associated ids and reactors. The failure cases check that no hatch
// stays in model space and that the boundaries lose every tie to it.
AcGePoint3dArray pointsOf(const Outline& outline, double z = 0.0) {
  AcGePoint3dArray points;
  // Every point gets the same z; candidates are passed at z 5 against a container at z 0, so the
  // inside results are worked out in plan.
  for (const auto& [x, y] : outline) points.append(AcGePoint3d(x, y, z));
  return points;
}

// The last point repeats the first, while kU does not, so both closed and open point lists serve
// as outlines.
const Outline kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
// A U open at the top: two arms x 0-3 and 7-10 from y 2 up to 10, joined by the bottom y 0-2.
const Outline kU{{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 2}, {3, 2}, {3, 10}, {0, 10}};

struct InsideCase {
  const char* name;
  Outline container;
  Outline candidate;
  bool inside;
};

class DvPolyInsideCases : public ::testing::TestWithParam<InsideCase> {};

TEST_P(DvPolyInsideCases, TrueOnlyForACandidateWhollyInside) {
  // SharingAnEdgeFromInside and VertexOnTheEdge expect true, so points on the container's boundary
  // count as inside.
  EXPECT_EQ(DvPolyInside(pointsOf(GetParam().container), pointsOf(GetParam().candidate, 5.0)), GetParam().inside);
}

// VerticesInsideAnEdgeAcrossTheNotch has every vertex in an arm (x 1 and 9, y 5 to 6), but its
// edges cross the notch between x 3 and 7, so the edges are tested and not only the vertices.
// Collinear containers and empty candidates give false.
INSTANTIATE_TEST_SUITE_P(
    Table, DvPolyInsideCases,
    ::testing::Values(InsideCase{"WhollyInside", kSquare, {{2, 2}, {8, 2}, {8, 8}, {2, 8}, {2, 2}}, true},
                      InsideCase{"OpenListWhollyInside", kSquare, {{2, 2}, {8, 2}, {5, 8}}, true},
                      InsideCase{"CrossingAnEdge", kSquare, {{5, 5}, {15, 5}, {15, 8}, {5, 8}}, false},
                      InsideCase{"Outside", kSquare, {{20, 20}, {30, 20}, {30, 30}}, false},
                      InsideCase{"SurroundingTheContainer", kSquare, {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}}, false},
                      InsideCase{"SharingAnEdgeFromInside", kSquare, {{0, 0}, {10, 0}, {10, 4}, {0, 4}}, true},
                      InsideCase{"VertexOnTheEdge", kSquare, {{5, 0}, {8, 5}, {2, 5}}, true},
                      InsideCase{"EqualToTheContainer", kSquare, kSquare, true},
                      InsideCase{"ConcaveArm", kU, {{0.5, 3}, {2.5, 3}, {2.5, 9}, {0.5, 9}}, true},
                      InsideCase{"ConcaveBottomAndBothArms",
                                 kU,
                                 {{1, 1}, {9, 1}, {9, 9}, {8, 9}, {8, 1.5}, {2, 1.5}, {2, 9}, {1, 9}},
                                 true},
                      InsideCase{"InTheNotch", kU, {{4, 4}, {6, 4}, {6, 8}, {4, 8}}, false},
                      InsideCase{"VerticesInsideAnEdgeAcrossTheNotch", kU, {{1, 5}, {9, 5}, {9, 6}, {1, 6}}, false},
                      InsideCase{"ContainerWithoutArea", {{0, 0}, {5, 5}, {10, 10}}, {{1, 1}, {2, 2}, {1, 2}}, false},
                      InsideCase{"NoCandidate", kSquare, {}, false}),
    [](const auto& info) { return info.param.name; });

// --- DvMkHatch ---

constexpr double kHalfTurn = 3.14159265358979323846;

class DvMkHatchTest : public WorkingDrawing {
 protected:
  DvMkHatchTest() {
    // The same catalogue for either units: a new drawing is metric.
    for (const char* catalogue : {"drive_c/Support/acad.pat", "drive_c/Support/acadiso.pat"}) {
      // Each catalogue defines only SOLID and ANSI31, enough for the predefined cases.
      prefix_.writeFile(catalogue, "*SOLID\n45, 0,0, 0,.125\n*ANSI31, diagonali\n45, 0,0, 0,.125\n");
    }
    // A pattern stored in its own file on the support path, found when a lower-case name is asked
    // for.
    prefix_.writeFile("drive_c/Support/ZONA.pat", "*ZONA, zona di piano\n0, 0,0, 0,1\n90, 0,0, 0,1\n");
  }

  // A closed square polyline from (x, y) with side `side`, in the block given (model space when
  // null), on the layer given (the current one when null).
  AcDbObjectId addSquare(double x, double y, double side, AcDbObjectId blockId = AcDbObjectId::kNull,
                         const ACHAR* layer = nullptr, bool closed = true) {
    auto polyline = std::make_unique<AcDbPolyline>();
    polyline->addVertexAt(0, AcGePoint2d(x, y));
    polyline->addVertexAt(1, AcGePoint2d(x + side, y));
    polyline->addVertexAt(2, AcGePoint2d(x + side, y + side));
    polyline->addVertexAt(3, AcGePoint2d(x, y + side));
    // closed false gives the open boundaries that the loop failure cases need.
    polyline->setClosed(closed);
    if (layer != nullptr) polyline->setLayer(layer);
    return add(std::move(polyline), blockId);
  }

  static AcDbObjectIdArray idsOf(std::initializer_list<AcDbObjectId> ids) {
    AcDbObjectIdArray array;
    for (const AcDbObjectId& id : ids) array.append(id);
    return array;
  }

  static bool tiedTo(AcDbObjectId boundaryId, AcDbObjectId hatchId) {
    AcDbEntityPointer boundary(boundaryId, AcDb::kForRead);
    // AcDbEntityPointer is released at the end of the call, so the boundary is closed again.
    return boundary->hasPersistentReactor(hatchId);
  }

  // The hatches among the live entities of model space.
  AcDbObjectIdArray hatchesInModelSpace() {
    AcDbObjectIdArray hatches;
    const AcDbObjectIdArray live = liveEntities(db().modelSpaceId());
    for (int i = 0; i < live.length(); ++i) {
      // Opening a non-hatch as AcDbHatch fails, so only hatches pass the openStatus check.
      AcDbObjectPointer<AcDbHatch> hatch(live[i], AcDb::kForRead);
      if (hatch.openStatus() == Acad::eOk) hatches.append(live[i]);
    }
    return hatches;
  }

  duvrak::test::TempPrefix prefix_;
  // The support path is C:\Support, holding the pattern catalogue and a custom pattern.
  duvrak::test::FakeHostServices host_{L"C:\\NoHost", {L"C:\\Support"}};
  // Declared after host_ so it is built from a fully built host_ and, by reverse order, removed
  // before host_ is destroyed.
  duvrak::test::InstalledHost installed_{host_};
};

struct PatternCase {
  const char* name;
  const wchar_t* pattern;  // null: no name
  double angle;
  double scale;
  AcDbHatch::HatchPatternType type;
  const wchar_t* patternName;
  bool isDouble;
  // Compared with patternSpace for user-defined patterns and with patternScale for the others.
  double scaleOrSpace;  // the pattern scale, or the spacing of a user-defined pattern
};

class DvMkHatchPatterns : public DvMkHatchTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(DvMkHatchPatterns, GiveTheKindNameAngleAndScale) {
  const PatternCase& c = GetParam();
  const AcDbObjectId outerId = addSquare(0, 0, 10);
  AcDbObjectId hatchId;
  ScriptedInput input{};
  ASSERT_EQ(DvMkHatch(hatchId, L"", nullptr, c.pattern, c.angle, c.scale, idsOf({outerId}), AcDbObjectIdArray()),
            Acad::eOk);
  EXPECT_EQ(input.transcript(), L"");
  AcDbObjectPointer<AcDbHatch> hatch(hatchId, AcDb::kForRead);
  // The open for read succeeds only if DvMkHatch closed the hatch after adding it.
  ASSERT_EQ(hatch.openStatus(), Acad::eOk) << "the hatch is closed and in the drawing";
  EXPECT_EQ(hatch->patternType(), c.type);
  EXPECT_STREQ(hatch->patternName(), c.patternName);
  EXPECT_DOUBLE_EQ(hatch->patternAngle(), c.angle);
  EXPECT_EQ(hatch->patternDouble(), c.isDouble);
  EXPECT_DOUBLE_EQ(c.type == AcDbHatch::kUserDefined ? hatch->patternSpace() : hatch->patternScale(), c.scaleOrSpace);
}

// A null or empty name gives SOLID. "u" with scale -2 gives a crossed (double) _USER pattern
// spaced 2, the absolute value, while "U" with 3 gives a single one. "zona" is found as ZONA in
// its own file and marked custom-defined.
INSTANTIATE_TEST_SUITE_P(
    Table, DvMkHatchPatterns,
    ::testing::Values(PatternCase{"NoNameIsSolid", nullptr, 0.0, 1.0, AcDbHatch::kPreDefined, L"SOLID", false, 1.0},
                      PatternCase{"EmptyNameIsSolid", L"", 0.0, 1.0, AcDbHatch::kPreDefined, L"SOLID", false, 1.0},
                      PatternCase{"UserDefinedCrossedByANegativeScale", L"u", 0.7854, -2.0, AcDbHatch::kUserDefined,
                                  L"_USER", true, 2.0},
                      PatternCase{"UserDefinedSingle", L"U", 0.5, 3.0, AcDbHatch::kUserDefined, L"_USER", false, 3.0},
                      PatternCase{"PredefinedFromTheCatalogue", L"ANSI31", kHalfTurn / 4, 4.0, AcDbHatch::kPreDefined,
                                  L"ANSI31", false, 4.0},
                      PatternCase{"CustomFromItsFileOnTheSupportPath", L"zona", 0.0, 2.5, AcDbHatch::kCustomDefined,
                                  L"ZONA", false, 2.5}),
    [](const auto& info) { return info.param.name; });

TEST_F(DvMkHatchTest, AnUnknownPatternIsReportedAndNoHatchIsMade) {
  const AcDbObjectId outerId = addSquare(0, 0, 10);
  AcDbObjectId hatchId;
  ScriptedInput input{};
  EXPECT_NE(DvMkHatch(hatchId, L"", nullptr, L"NESSUNO", 0.0, 1.0, idsOf({outerId}), AcDbObjectIdArray()), Acad::eOk);
  // An unknown name is printed with its quotes, no id is returned, and no partial hatch is left in
  // model space.
  EXPECT_EQ(input.transcript(), L"\n*** hatch pattern 'NESSUNO' not found\n");
  EXPECT_TRUE(hatchId.isNull());
  EXPECT_EQ(hatchesInModelSpace().length(), 0);
}

TEST_F(DvMkHatchTest, OneExternalLoopOfAllOuterBoundariesAndOneLoopPerIsland) {
  const AcDbObjectId firstOuter = addSquare(0, 0, 10);
  const AcDbObjectId secondOuter = addSquare(20, 0, 10);
  const AcDbObjectId island = addSquare(2, 2, 3);
  AcCmColor red;
  red.setColorIndex(1);
  AcDbObjectId hatchId;
  ASSERT_EQ(DvMkHatch(hatchId, L"ZONE_TRATTEGGI", &red, L"SOLID", 0.0, 1.0, idsOf({firstOuter, secondOuter}),
                      idsOf({island})),
            Acad::eOk);

  AcDbObjectPointer<AcDbHatch> hatch(hatchId, AcDb::kForRead);
  // Two outer squares and one island give three loops: loops 0 and 1 carry kExternal and the
  // island's loop 2 does not.
  ASSERT_EQ(hatch->numLoops(), 3) << "each closed curve of the external group is a loop of its own";
  EXPECT_EQ(hatch->loopTypeAt(0) & AcDbHatch::kExternal, AcDbHatch::kExternal);
  EXPECT_EQ(hatch->loopTypeAt(1) & AcDbHatch::kExternal, AcDbHatch::kExternal);
  EXPECT_EQ(hatch->loopTypeAt(2) & AcDbHatch::kExternal, 0);
  EXPECT_TRUE(hatch->associative());
  AcDbObjectIdArray associated;
  ASSERT_EQ(hatch->getAssocObjIds(associated), Acad::eOk);
  EXPECT_EQ(associated.length(), 3);
  EXPECT_EQ(hatch->ownerId(), db().modelSpaceId());
  EXPECT_EQ(hatch->colorIndex(), 1);
  ACHAR* layer = hatch->layer();
  EXPECT_STREQ(layer, L"ZONE_TRATTEGGI");
  // layer() returns a copy that the caller must free.
  acutDelString(layer);

  for (const AcDbObjectId& boundary : {firstOuter, secondOuter, island}) {
    EXPECT_TRUE(tiedTo(boundary, hatchId));
  }
}

TEST_F(DvMkHatchTest, TheHatchGoesIntoTheBlockOfTheFirstOuterBoundary) {
  const AcDbObjectId blockId = addBlock(L"PARTICOLARE");
  // The boundary lives in PARTICOLARE, so the hatch goes there too and model space holds no hatch.
  const AcDbObjectId outerId = addSquare(0, 0, 10, blockId);
  AcDbObjectId hatchId;
  ASSERT_EQ(DvMkHatch(hatchId, L"", nullptr, L"SOLID", 0.0, 1.0, idsOf({outerId}), AcDbObjectIdArray()), Acad::eOk);
  AcDbObjectPointer<AcDbHatch> hatch(hatchId, AcDb::kForRead);
  EXPECT_EQ(hatch->ownerId(), blockId);
  EXPECT_EQ(hatchesInModelSpace().length(), 0);
}

// The ties are kept with the drawing: after a save and a new read the hatch still names its
// boundaries and each boundary still names the hatch.
TEST_F(DvMkHatchTest, TheTiesSurviveSavingAndReadingTheDrawing) {
  const AcDbObjectId outerId = addSquare(0, 0, 10);
  const AcDbObjectId islandId = addSquare(2, 2, 3);
  AcDbObjectId hatchId;
  ASSERT_EQ(DvMkHatch(hatchId, L"", nullptr, L"ANSI31", 0.0, 1.0, idsOf({outerId}), idsOf({islandId})), Acad::eOk);
  // Saving needs the folder to exist under the temporary prefix.
  prefix_.makeFolder("drive_c/Disegni");
  ASSERT_EQ(db().saveAs(L"C:\\Disegni\\Tratteggio.dxf"), Acad::eOk);

  AcDbDatabase reread(false);
  ASSERT_EQ(reread.readDwgFile(L"C:\\Disegni\\Tratteggio.dxf"), Acad::eOk);
  AcDbObjectId rereadHatch, rereadOuter, rereadIsland;
  // Ids differ between databases, so each object is found again through the handle it had when
  // saved.
  ASSERT_EQ(reread.getAcDbObjectId(rereadHatch, false, hatchId.handle()), Acad::eOk);
  ASSERT_EQ(reread.getAcDbObjectId(rereadOuter, false, outerId.handle()), Acad::eOk);
  ASSERT_EQ(reread.getAcDbObjectId(rereadIsland, false, islandId.handle()), Acad::eOk);
  {
    AcDbObjectPointer<AcDbHatch> hatch(rereadHatch, AcDb::kForRead);
    ASSERT_EQ(hatch.openStatus(), Acad::eOk);
    EXPECT_TRUE(hatch->associative());
    AcDbObjectIdArray associated;
    ASSERT_EQ(hatch->getAssocObjIds(associated), Acad::eOk);
    // The hatch lists the outer boundary first and then the island, in that order.
    EXPECT_EQ(associated, idsOf({rereadOuter, rereadIsland}));
  }
  EXPECT_TRUE(tiedTo(rereadOuter, rereadHatch));
  EXPECT_TRUE(tiedTo(rereadIsland, rereadHatch));
}

struct LoopFailureCase {
  const char* name;
  bool openOuter;  // the outer boundary is an open polyline, else the island is
  const wchar_t* message;
};

class DvMkHatchLoopFailures : public DvMkHatchTest, public ::testing::WithParamInterface<LoopFailureCase> {};

TEST_P(DvMkHatchLoopFailures, LeaveNoHatch) {
  // openOuter makes the outer square open and the island closed, or the other way round.
  const AcDbObjectId outerId = addSquare(0, 0, 10, AcDbObjectId::kNull, nullptr, !GetParam().openOuter);
  const AcDbObjectId islandId = addSquare(2, 2, 3, AcDbObjectId::kNull, nullptr, GetParam().openOuter);
  AcDbObjectId hatchId;
  ScriptedInput input{};
  EXPECT_EQ(DvMkHatch(hatchId, L"", nullptr, L"SOLID", 0.0, 1.0, idsOf({outerId}), idsOf({islandId})),
            Acad::eInvalidInput);
  EXPECT_EQ(input.transcript(), GetParam().message);
  EXPECT_TRUE(hatchId.isNull());
  EXPECT_EQ(hatchesInModelSpace().length(), 0);
  // Only the two boundary squares remain, so a failed loop takes the new hatch away again.
  EXPECT_EQ(liveEntities(db().modelSpaceId()).length(), 2);
}

// An open outer boundary fails with nothing printed, while an open island prints the appendLoop
// error with code 3; both return eInvalidInput.
INSTANTIATE_TEST_SUITE_P(Table, DvMkHatchLoopFailures,
                         ::testing::Values(LoopFailureCase{"OpenOuterBoundary", true, L""},
                                           LoopFailureCase{"OpenIsland", false,
                                                           L"*** Error: appendLoop() failed! err=3 (eInvalidInput)\n"}),
                         [](const auto& info) { return info.param.name; });

// A boundary that cannot take the reactor (on a locked layer): the hatch made a moment before is
// erased again and the boundaries tied before are untied, so the drawing is as it was.
TEST_F(DvMkHatchTest, ABoundaryThatCannotBeTiedTakesTheHatchAway) {
  // The second argument makes BLOCCATO a locked layer, which keeps the island from taking the
  // hatch's reactor.
  addLayer(L"BLOCCATO", true);
  const AcDbObjectId outerId = addSquare(0, 0, 10);
  const AcDbObjectId lockedIsland = addSquare(2, 2, 3, AcDbObjectId::kNull, L"BLOCCATO");
  // Taken before the call so the ids left afterwards can be compared one for one.
  const AcDbObjectIdArray before = liveEntities(db().modelSpaceId());
  AcDbObjectId hatchId;
  EXPECT_EQ(DvMkHatch(hatchId, L"", nullptr, L"SOLID", 0.0, 1.0, idsOf({outerId}), idsOf({lockedIsland})),
            Acad::eOnLockedLayer);
  EXPECT_TRUE(hatchId.isNull());
  EXPECT_EQ(liveEntities(db().modelSpaceId()), before);
  AcDbEntityPointer outer(outerId, AcDb::kForRead);
  AcDbObjectIdArray reactors;
  ASSERT_EQ(outer->getPersistentReactors(reactors), Acad::eOk);
  // The outer boundary carries no persistent reactor once the hatch is taken away.
  EXPECT_EQ(reactors.length(), 0);
}

}  // namespace
