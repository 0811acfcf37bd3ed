// DvMkBounds over the host's real -BOUNDARY, in-process: the outer boundary first and the islands
// after it without the ones nested in another island, the boundary set by layer filter, by view or
// the host's own, a point outside every area, and PLINEWID put back.
#include "DvHatch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "ScriptedInput.h"
#include "acedads.h"
#include "dbents.h"
#include "dbobjptr.h"
#include "dbpl.h"
#include "dbsymtb.h"
#include "duvrak/EditorView.h"

namespace duvrak::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

struct Rectangle {
  double x0, y0, x1, y1;
  double area() const { return (x1 - x0) * (y1 - y0); }
};

class DvMkBoundsTest : public HostFixture {
 protected:
  DvMkBoundsTest() {
    startHost();
    database_ = host_->documents().current()->database();
    // The view shows 0,0 +- 100 in height.
    EditorView view;
    view.center.set(0.0, 0.0, 0.0);
    view.height = 200.0;
    setCurrentView(view);
    EXPECT_EQ(database_->setPlinewid(0.5), Acad::eOk);
  }
  ~DvMkBoundsTest() override { setCurrentView(EditorView{}); }

  // Four lines on the layer (the current one when null).
  void addRectangle(const Rectangle& r, AcDbObjectId layerId = AcDbObjectId::kNull) {
    const AcGePoint3d corners[] = {{r.x0, r.y0, 0}, {r.x1, r.y0, 0}, {r.x1, r.y1, 0}, {r.x0, r.y1, 0}};
    for (int side = 0; side < 4; ++side) {
      auto line = std::make_unique<AcDbLine>(corners[side], corners[(side + 1) % 4]);
      if (!layerId.isNull()) line->setLayer(layerId);
      AcDbObjectPointer<AcDbBlockTableRecord> space(database_->modelSpaceId(), AcDb::kForWrite);
      AcDbObjectId id;
      ASSERT_EQ(space->appendAcDbEntity(id, line.get()), Acad::eOk);
      line.release()->close();
    }
    drawn_ += 4;
  }

  AcDbObjectId addLayer(const wchar_t* name) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(database_->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto record = std::make_unique<AcDbLayerTableRecord>();
    record->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record.get()), Acad::eOk);
    record.release()->close();
    table->close();
    return id;
  }

  // Runs DvMkBounds with no answers to give; what it printed goes to `shown_`.
  int makeBounds(double x, double y, const wchar_t* layerFilter, int displayFilter) {
    ScriptedInput input{};
    const ads_point point{x, y, 0.0};
    const int status = DvMkBounds(ids_, point, layerFilter, displayFilter);
    shown_ = input.transcript();
    return status;
  }

  // The area of each polyline in `ids_`, in order; each has no width.
  std::vector<double> areasOfIds() {
    std::vector<double> areas;
    for (int i = 0; i < ids_.length(); ++i) {
      AcDbObjectPointer<AcDbPolyline> polyline(ids_[i], AcDb::kForRead);
      EXPECT_EQ(polyline.openStatus(), Acad::eOk);
      if (polyline.openStatus() != Acad::eOk) continue;
      double area = 0.0;
      double width = -1.0;
      polyline->getArea(area);
      polyline->getConstantWidth(width);
      EXPECT_EQ(width, 0.0);
      areas.push_back(area);
    }
    return areas;
  }

  // The entities after the drawn ones that are still in the drawing.
  std::size_t entitiesLeft() {
    AcDbObjectPointer<AcDbBlockTableRecord> space(database_->modelSpaceId(), AcDb::kForRead);
    const std::vector<AcDbObjectId> ids = space->entityIds();
    std::size_t left = 0;
    for (std::size_t index = drawn_; index < ids.size(); ++index) {
      AcDbEntityPointer entity(ids[index], AcDb::kForRead);
      if (entity.openStatus() == Acad::eOk) ++left;
    }
    return left;
  }

  AcDbDatabase* database_ = nullptr;
  std::size_t drawn_ = 0;
  AcDbObjectIdArray ids_;
  std::wstring shown_;
};

// P1 inside P2 inside P3, the point between P3 and P2: the command makes P2 and P1 as islands (in
// the order drawn) and P3 last. P1 goes whichever way the two islands come.
class DvMkBoundsNestedIslands : public DvMkBoundsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DvMkBoundsNestedIslands, TheIslandInsideAnotherIsErasedAndTheOuterBoundaryComesFirst) {
  const Rectangle p3{0, 0, 20, 20};
  const Rectangle p2{2, 2, 18, 18};
  const Rectangle p1{4, 4, 16, 16};
  addRectangle(p3);
  if (GetParam()) {
    addRectangle(p1);
    addRectangle(p2);
  } else {
    addRectangle(p2);
    addRectangle(p1);
  }

  ASSERT_EQ(makeBounds(1, 1, L"", 0), RTNORM) << shown_;
  EXPECT_THAT(areasOfIds(), ElementsAre(p3.area(), p2.area()));
  EXPECT_EQ(entitiesLeft(), 2u) << "the nested island stays in the drawing";
  EXPECT_THAT(shown_, HasSubstr(L"Selezione con filtro layer <>\n"));
  EXPECT_DOUBLE_EQ(database_->plinewid(), 0.5);
}

INSTANTIATE_TEST_SUITE_P(DrawOrder, DvMkBoundsNestedIslands, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "InnerDrawnFirst" : "OuterDrawnFirst"; });

TEST_F(DvMkBoundsTest, IslandsSideBySideAreKeptAndOnlyTheOneInsideAnIslandGoes) {
  addRectangle({0, 0, 20, 10});
  addRectangle({2, 2, 8, 8});
  addRectangle({4, 4, 6, 6});
  addRectangle({12, 2, 18, 8});

  ASSERT_EQ(makeBounds(1, 1, nullptr, 0), RTNORM) << shown_;
  EXPECT_THAT(areasOfIds(), ElementsAre(200.0, 36.0, 36.0));
  EXPECT_EQ(entitiesLeft(), 3u);
}

// A square on LOTTI around a small one on ALTRO around the point.
class DvMkBoundsLayerFilter : public DvMkBoundsTest {
 protected:
  DvMkBoundsLayerFilter() {
    addRectangle({-50, -50, 50, 50}, addLayer(L"LOTTI"));
    addRectangle({-5, -5, 5, 5}, addLayer(L"ALTRO"));
  }
};

TEST_F(DvMkBoundsLayerFilter, TheCurvesOfTheFilteredLayersAreTheBoundarySet) {
  ASSERT_EQ(makeBounds(0, 0, L"LOTTI", 0), RTNORM) << shown_;
  EXPECT_THAT(areasOfIds(), ElementsAre(10000.0));
  EXPECT_THAT(shown_, HasSubstr(L"Selezione con filtro layer <LOTTI>\n"));
  EXPECT_THAT(shown_, Not(HasSubstr(L"Filtro sul display")));
}

TEST_F(DvMkBoundsLayerFilter, AFilterMatchingNothingSaysSoAndTakesTheHostsSet) {
  ASSERT_EQ(makeBounds(0, 0, L"NESSUNO", 0), RTNORM) << shown_;
  EXPECT_THAT(areasOfIds(), ElementsAre(100.0));
  EXPECT_THAT(shown_, HasSubstr(L"Filtro layer <NESSUNO> non utilizzato per mancanza corrispondenze\n"));
  EXPECT_THAT(shown_, Not(HasSubstr(L"Selezione con filtro")));
}

// A big square beyond the view around a small one inside it; the point lies between them.
TEST_F(DvMkBoundsTest, TheDisplayFilterLeavesOutTheCurvesBeyondTheView) {
  addRectangle({-400, -400, 400, 400});
  addRectangle({-5, -5, 5, 5});

  EXPECT_EQ(makeBounds(30, 30, L"", 1), RTNONE) << shown_;
  EXPECT_THAT(shown_, HasSubstr(L"Filtro sul display...\n"));
  EXPECT_EQ(ids_.length(), 0);
  EXPECT_EQ(entitiesLeft(), 0u);

  ASSERT_EQ(makeBounds(30, 30, L"", 0), RTNORM) << shown_;
  EXPECT_THAT(areasOfIds(), ElementsAre(640000.0, 100.0));
}

TEST_F(DvMkBoundsTest, APointOutsideEveryAreaMakesNothingAndPutsTheWidthBack) {
  addRectangle({0, 0, 10, 10});

  EXPECT_EQ(makeBounds(50, 50, L"", 0), RTNONE) << shown_;
  EXPECT_EQ(ids_.length(), 0);
  EXPECT_EQ(entitiesLeft(), 0u);
  EXPECT_DOUBLE_EQ(database_->plinewid(), 0.5);
}

TEST_F(DvMkBoundsTest, AnEmptyDrawingMakesNothing) {
  EXPECT_EQ(makeBounds(0, 0, L"", 0), RTNONE) << shown_;
  EXPECT_THAT(shown_, HasSubstr(L"Filtro layer <> non utilizzato per mancanza corrispondenze\n"));
  EXPECT_EQ(entitiesLeft(), 0u);
  EXPECT_DOUBLE_EQ(database_->plinewid(), 0.5);
}

}  // namespace
}  // namespace duvrak::test
