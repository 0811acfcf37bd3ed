// -BOUNDARY run in-process in a host, typed as a person types it and with the answers the module
// gives it through acedCommand: the polylines it makes (order, vertices, bulges, area and sense,
// width, layer), what it says, and which curves it uses (the view's, a selected set, visible
// layers only).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "ScriptedInput.h"
#include "acedads.h"
#include "acedcommand.h"
#include "acedselection.h"
#include "cadhost/CommandLoop.h"
#include "cadhost/boundary/BoundaryLoop.h"
#include "dbents.h"
#include "dbobjptr.h"
#include "dbpl.h"
#include "dbsymtb.h"
#include "duvrak/EditorView.h"
#include "duvrak/SelectionSets.h"

namespace duvrak::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr double kPi = std::numbers::pi;

struct MadePolyline {
  std::size_t vertices;
  double area;  // signed: positive counter-clockwise
  std::vector<double> bulges;
  bool closed;
  double width;
  AcDbObjectId layerId;
};

class BoundaryCommand : public HostFixture {
 protected:
  BoundaryCommand() {
    startHost();
    database_ = host_->documents().current()->database();
    view_.center.set(0.0, 0.0, 0.0);
    view_.height = 200.0;
    setCurrentView(view_);
  }
  ~BoundaryCommand() override { setCurrentView(EditorView{}); }

  AcDbObjectId add(std::unique_ptr<AcDbEntity> entity, AcDbObjectId layerId = AcDbObjectId::kNull) {
    if (!layerId.isNull()) entity->setLayer(layerId);
    AcDbObjectPointer<AcDbBlockTableRecord> space(database_->modelSpaceId(), AcDb::kForWrite);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity.get()), Acad::eOk);
    entity.release()->close();
    ++drawn_;
    return id;
  }

  // Four lines.
  std::vector<AcDbObjectId> addRectangle(double x0, double y0, double x1, double y1,
                                         AcDbObjectId layerId = AcDbObjectId::kNull) {
    return {add(std::make_unique<AcDbLine>(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y0, 0)), layerId),
            add(std::make_unique<AcDbLine>(AcGePoint3d(x1, y0, 0), AcGePoint3d(x1, y1, 0)), layerId),
            add(std::make_unique<AcDbLine>(AcGePoint3d(x1, y1, 0), AcGePoint3d(x0, y1, 0)), layerId),
            add(std::make_unique<AcDbLine>(AcGePoint3d(x0, y1, 0), AcGePoint3d(x0, y0, 0)), layerId)};
  }

  AcDbObjectId addLayer(const wchar_t* name, bool off, bool frozen) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(database_->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto record = std::make_unique<AcDbLayerTableRecord>();
    record->setName(name);
    record->setIsOff(off);
    record->setIsFrozen(frozen);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record.get()), Acad::eOk);
    record.release()->close();
    table->close();
    return id;
  }

  std::wstring run(std::vector<std::wstring> lines) {
    ScriptedInput input(std::move(lines));
    host::runCommandLoop(*host_);
    return input.transcript();
  }

  // A new selection set holding the entities, as a calling command hands it over.
  static void makeSelectionSet(const std::vector<AcDbObjectId>& ids, ads_name set) {
    for (const AcDbObjectId& id : ids) {
      ads_name name{};
      ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
      ASSERT_EQ(acedSSAdd(name, set, set), RTNORM);
    }
  }

  // "-BOUNDARY" as the module calls it: the set handed over as the boundary set, then the point.
  static int runOverHandedOverSet(const ads_name set, const ads_point point) {
    return acedCommand(RTSTR, L"_-BOUNDARY", RTSTR, L"_A", RTSTR, L"_B", RTSTR, L"_N", RTPICKS, set, RTSTR, L"", RTSTR,
                       L"", RTPOINT, point, RTSTR, L"", 0);
  }

  // The entities added after the drawing was made, in order: each must be a polyline.
  std::vector<MadePolyline> polylinesMade() {
    AcDbObjectPointer<AcDbBlockTableRecord> space(database_->modelSpaceId(), AcDb::kForRead);
    const std::vector<AcDbObjectId> ids = space->entityIds();
    std::vector<MadePolyline> made;
    for (std::size_t index = drawn_; index < ids.size(); ++index) {
      AcDbObjectPointer<AcDbPolyline> polyline(ids[index], AcDb::kForRead);
      EXPECT_EQ(polyline.openStatus(), Acad::eOk) << "entity " << index << " is no polyline";
      if (polyline.openStatus() != Acad::eOk) continue;
      host::boundary::BoundaryLoop loop;
      for (unsigned int vertex = 0; vertex < polyline->numVerts(); ++vertex) {
        AcGePoint2d point;
        double bulge = 0.0;
        polyline->getPointAt(vertex, point);
        polyline->getBulgeAt(vertex, bulge);
        loop.vertices.push_back(point);
        loop.bulges.push_back(bulge);
      }
      double width = -1.0;
      polyline->getConstantWidth(width);
      made.push_back(
          {loop.vertices.size(), loop.area(), loop.bulges, polyline->isClosed(), width, polyline->layerId()});
    }
    return made;
  }

  AcDbDatabase* database_ = nullptr;
  EditorView view_;
  std::size_t drawn_ = 0;
};

TEST_F(BoundaryCommand, TypedMakesTheIslandsThenTheOuterBoundaryWithTheCurrentWidthAndLayer) {
  addRectangle(0, 0, 20, 10);
  addRectangle(2, 2, 8, 8);
  addRectangle(12, 2, 18, 8);
  const AcDbObjectId layer = addLayer(L"CONTORNI", false, false);
  ASSERT_EQ(database_->setClayer(layer), Acad::eOk);
  ASSERT_EQ(database_->setPlinewid(0.25), Acad::eOk);

  const std::wstring shown = run({L"-CONTORNI", L"1,1", L""});

  EXPECT_THAT(shown, HasSubstr(L"Specificare punto interno o [Opzioni avanzate]: 1,1"));
  EXPECT_THAT(shown, HasSubstr(L"3 polilinee create."));
  const std::vector<MadePolyline> made = polylinesMade();
  ASSERT_EQ(made.size(), 3u);
  const double areas[] = {-36.0, -36.0, 200.0};
  for (std::size_t index = 0; index < made.size(); ++index) {
    EXPECT_EQ(made[index].vertices, 4u);
    EXPECT_NEAR(made[index].area, areas[index], 1e-9);
    EXPECT_TRUE(made[index].closed);
    EXPECT_DOUBLE_EQ(made[index].width, 0.25);
    EXPECT_EQ(made[index].layerId, layer);
  }
}

TEST_F(BoundaryCommand, ArcsCirclesAndPolylinesKeepTheirBulges) {
  // A "D": three lines closed by a half circle, around a circle drawn as a 2D polyline.
  add(std::make_unique<AcDbLine>(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0)));
  add(std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0)));
  add(std::make_unique<AcDbLine>(AcGePoint3d(0, 10, 0), AcGePoint3d(10, 10, 0)));
  add(std::make_unique<AcDbArc>(AcGePoint3d(10, 5, 0), 5.0, -kPi / 2, kPi / 2));
  AcGePoint3dArray points;
  points.append(AcGePoint3d(4, 5, 0));
  points.append(AcGePoint3d(6, 5, 0));
  AcGeDoubleArray bulges;
  bulges.append(1.0);
  bulges.append(1.0);
  add(std::make_unique<AcDb2dPolyline>(AcDb::k2dSimplePoly, points, 0.0, true, 0.0, 0.0, &bulges));
  // A circle away from it, picked on its own.
  add(std::make_unique<AcDbCircle>(AcGePoint3d(40, 5, 0), AcGeVector3d::kZAxis, 3.0));

  const std::wstring shown = run({L"-BOUNDARY", L"2,2", L"40,5", L""});

  const std::vector<MadePolyline> made = polylinesMade();
  ASSERT_EQ(made.size(), 3u) << shown;
  EXPECT_EQ(made[0].vertices, 2u);
  EXPECT_NEAR(made[0].area, -kPi, 1e-9);
  EXPECT_THAT(made[0].bulges, ::testing::Each(::testing::DoubleNear(-1.0, 1e-12)));
  EXPECT_EQ(made[1].vertices, 4u);
  EXPECT_NEAR(made[1].area, 100.0 + 12.5 * kPi, 1e-9);
  EXPECT_THAT(made[1].bulges, ::testing::ElementsAre(0.0, ::testing::DoubleNear(1.0, 1e-12), 0.0, 0.0));
  EXPECT_EQ(made[2].vertices, 2u);
  EXPECT_NEAR(made[2].area, 9.0 * kPi, 1e-9);
}

TEST_F(BoundaryCommand, APointOutsideEveryBoundaryMakesNothingAndSaysSo) {
  addRectangle(0, 0, 10, 10);
  const std::wstring shown = run({L"-BOUNDARY", L"50,50", L""});
  EXPECT_THAT(shown, HasSubstr(L"Impossibile determinare un contorno chiuso."));
  EXPECT_THAT(shown, HasSubstr(L"Nessuna polilinea creata."));
  EXPECT_TRUE(polylinesMade().empty());
}

TEST_F(BoundaryCommand, YesAfterThePointEndsTheCommandAsEnterDoes) {
  addRectangle(0, 0, 10, 10);
  const std::wstring shown = run({L"-BOUNDARY", L"50,50", L"_Y", L"LINE"});
  EXPECT_THAT(shown, HasSubstr(L"Nessuna polilinea creata.\nComando: LINE"));
}

TEST_F(BoundaryCommand, EscMakesNothing) {
  addRectangle(0, 0, 10, 10);
  const std::wstring shown = run({L"-BOUNDARY", L"5,5", L"^C"});
  EXPECT_THAT(shown, HasSubstr(L"*Annulla*"));
  EXPECT_TRUE(polylinesMade().empty());
}

TEST_F(BoundaryCommand, CurvesOnLayersOffOrFrozenAreLeftOut) {
  addRectangle(0, 0, 10, 10, addLayer(L"SPENTO", true, false));
  addRectangle(-1, -1, 11, 11, addLayer(L"CONGELATO", false, true));
  addRectangle(-2, -2, 12, 12);
  run({L"-BOUNDARY", L"5,5", L""});
  const std::vector<MadePolyline> made = polylinesMade();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NEAR(made[0].area, 196.0, 1e-9);
}

TEST_F(BoundaryCommand, IslandDetectionCanBeTurnedOff) {
  addRectangle(0, 0, 10, 10);
  addRectangle(2, 2, 8, 8);
  const std::wstring shown = run({L"-BOUNDARY", L"_A", L"_I", L"_N", L"", L"1,1", L""});
  EXPECT_THAT(shown, HasSubstr(L"Rilevare le isole? [Sì/No] <Sì>: _N"));
  const std::vector<MadePolyline> made = polylinesMade();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NEAR(made[0].area, 100.0, 1e-9);
}

// The view shows 0,0 +- 100 (height 200, wide screen): a boundary lying beyond it is not there
// for the view's curves, and is for a set that holds it; the set leaves out every curve it does
// not hold (here the small square around the point).
TEST_F(BoundaryCommand, TheSetGivenIsUsedInPlaceOfTheViewsCurves) {
  addRectangle(-400, -400, 400, 400);
  addRectangle(-5, -5, 5, 5);

  run({L"-BOUNDARY", L"30,30", L""});
  EXPECT_TRUE(polylinesMade().empty()) << "the big square lies outside the view";

  const std::wstring shown =
      run({L"-BOUNDARY", L"_A", L"_B", L"_N", L"-400,0", L"400,0", L"0,400", L"0,-400", L"", L"", L"0,0", L""});
  EXPECT_THAT(shown, HasSubstr(L"Specificare gruppo di contorni [Nuovo/Tutto] <Tutto>: _N"));
  const std::vector<MadePolyline> made = polylinesMade();
  ASSERT_EQ(made.size(), 1u) << shown;
  EXPECT_NEAR(made[0].area, 640000.0, 1e-6);
}

// The two calls of the module: the boundary set handed over as a selection set, and the point
// alone with the view's curves.
TEST_F(BoundaryCommand, TheModulesCommandCallsMakeTheBoundaries) {
  const std::vector<AcDbObjectId> big = addRectangle(-400, -400, 400, 400);
  addRectangle(-5, -5, 5, 5);
  ads_name set{};
  ASSERT_NO_FATAL_FAILURE(makeSelectionSet(big, set));
  ScriptedInput input{};
  const ads_point inside{0, 0, 0};
  ASSERT_EQ(runOverHandedOverSet(set, inside), RTNORM);
  acedSSFree(set);
  ASSERT_EQ(acedCommand(RTSTR, L"_-BOUNDARY", RTPOINT, inside, RTSTR, L"", 0), RTNORM);

  const std::vector<MadePolyline> made = polylinesMade();
  ASSERT_EQ(made.size(), 2u) << input.transcript();
  EXPECT_NEAR(made[0].area, 640000.0, 1e-6);
  EXPECT_NEAR(made[1].area, 100.0, 1e-9);
  EXPECT_THAT(input.transcript(), Not(HasSubstr(L"Impossibile")));
}

// A set handed over is only read: the drawing's previous selection stays, nothing stays
// highlighted.
TEST_F(BoundaryCommand, AHandedOverSetIsOnlyRead) {
  const std::vector<AcDbObjectId> big = addRectangle(-400, -400, 400, 400);
  const std::vector<AcDbObjectId> small = addRectangle(-5, -5, 5, 5);
  setPreviousSelection(*database_, small);
  ads_name set{};
  ASSERT_NO_FATAL_FAILURE(makeSelectionSet(big, set));
  ScriptedInput input{};
  const ads_point inside{0, 0, 0};
  ASSERT_EQ(runOverHandedOverSet(set, inside), RTNORM);
  acedSSFree(set);
  ASSERT_EQ(polylinesMade().size(), 1u) << input.transcript();
  EXPECT_THAT(input.transcript(), HasSubstr(L"Selezionare oggetti: 4 trovato(i)"));
  EXPECT_EQ(previousSelection(*database_), small);
  EXPECT_EQ(highlightedEntityLines(*database_).front(), L"Evidenziati: 0");
}

// Answers after the set, before the Enter, go on selecting.
TEST_F(BoundaryCommand, AnswersAfterAHandedOverSetAddToIt) {
  const std::vector<AcDbObjectId> big = addRectangle(-400, -400, 400, 400);
  addRectangle(-5, -5, 5, 5);
  ads_name set{};
  ASSERT_NO_FATAL_FAILURE(makeSelectionSet({big[0], big[1]}, set));
  // A crossing window over the top side meets the left and right sides too.
  ScriptedInput input{};
  const ads_point inside{0, 0, 0};
  ASSERT_EQ(acedCommand(RTSTR, L"_-BOUNDARY", RTSTR, L"_A", RTSTR, L"_B", RTSTR, L"_N", RTPICKS, set, RTSTR, L"C",
                        RTSTR, L"-450,350", RTSTR, L"450,450", RTSTR, L"", RTSTR, L"", RTPOINT, inside, RTSTR, L"", 0),
            RTNORM);
  acedSSFree(set);
  const std::vector<MadePolyline> made = polylinesMade();
  ASSERT_EQ(made.size(), 1u) << input.transcript();
  EXPECT_NEAR(made[0].area, 640000.0, 1e-6);
}

TEST_F(BoundaryCommand, TheViewsCurvesFindARegionLargerThanTheFirstWindow) {
  addRectangle(-90, -90, 90, 90);
  addRectangle(-1, -1, 1, 1);
  run({L"-BOUNDARY", L"50,50", L""});
  const std::vector<MadePolyline> made = polylinesMade();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_NEAR(made[0].area, -4.0, 1e-9);
  EXPECT_NEAR(made[1].area, 180.0 * 180.0, 1e-6);
}

}  // namespace
}  // namespace duvrak::test
