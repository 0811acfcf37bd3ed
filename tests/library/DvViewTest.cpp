// The library's view functions in a drawing of their own: paper lengths in drawing units, the
// window the view shows, zooming to windows, extents and entities, graphics flushes, and the point
// given by dragging a rectangle.
#include "DvView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CasePrinter.h"
#include "DocData.h"
#include "DrawingFixture.h"
#include "DvDragPoint.h"
#include "acedads.h"
#include "dbents.h"
#include "dbobjptr.h"
#include "dbpl.h"
#include "duvrak/EditorView.h"
#include "duvrak/ScreenGraphics.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::ScriptedInput;
using ::testing::HasSubstr;

// Tolerance for view values computed in floating point.
constexpr double kTolerance = 1e-9;

// An ASSERT inside this void helper ends only the helper, so the caller goes on even if the
// variable was not set.
void setShort(const wchar_t* name, short value) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = value;
  ASSERT_EQ(acedSetVar(name, &rb), RTNORM) << name;
}

// VIEWSIZE is the view height in drawing units; a failed read is reported, but the value is still
// returned and the test goes on.
double viewSize() {
  resbuf rb{};
  EXPECT_EQ(acedGetVar(L"VIEWSIZE", &rb), RTNORM);
  return rb.resval.rreal;
}

// VIEWCTR, the view centre, returned as a point.
AcGePoint3d viewCenter() {
  resbuf rb{};
  EXPECT_EQ(acedGetVar(L"VIEWCTR", &rb), RTNORM);
  return {rb.resval.rpoint[X], rb.resval.rpoint[Y], rb.resval.rpoint[Z]};
}

class DvViewTest : public duvrak::test::DrawingTest {};

// --- Paper lengths ---

struct PaperCase {
  // A case holds TILEMODE, the CVPORT used on a layout, the document scale, and a paper length
  // with the drawing length expected.
  const char* name;
  short tileMode;
  short viewport;  // CVPORT, on a layout
  int scale;
  double length;
  double expected;
};

class DvPaperToDwgCase : public DvViewTest, public ::testing::WithParamInterface<PaperCase> {};

// The length is multiplied by scale/1000 in model space and in a layout viewport: 10 at 2000 gives
// 20, 3 at 500 gives 1.5. In layout paper space, CVPORT 1, it stays 10. CVPORT is set back to 2
// afterwards.
TEST_P(DvPaperToDwgCase, ScalesModelSpaceLengthsOnly) {
  const PaperCase& c = GetParam();
  CurDocData()->m_scale = c.scale;
  setShort(L"TILEMODE", c.tileMode);
  if (c.tileMode == 0) setShort(L"CVPORT", c.viewport);
  EXPECT_DOUBLE_EQ(DvPaperToDwg(c.length), c.expected);
  if (c.tileMode == 0) setShort(L"CVPORT", 2);
}

INSTANTIATE_TEST_SUITE_P(Spaces, DvPaperToDwgCase,
                         ::testing::Values(PaperCase{"ModelSpace", 1, 2, 2000, 10.0, 20.0},
                                           PaperCase{"LayoutPaperSpace", 0, 1, 2000, 10.0, 10.0},
                                           PaperCase{"LayoutViewport", 0, 2, 2000, 10.0, 20.0},
                                           PaperCase{"OtherScale", 1, 2, 500, 3.0, 1.5},
                                           PaperCase{"NoLength", 1, 2, 2000, 0.0, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The view window and zooms ---

TEST_F(DvViewTest, TheViewWindowIsTheViewSizeInTheScreensProportions) {
  ads_point lowerLeft;
  ads_point upperRight;
  // The height 297 on a 1280 × 720 screen gives a width of 297·1280/720 = 528, so the window runs
  // from x −54 to 474 and from y 0 to 297.
  DvGetViewWindow(lowerLeft, upperRight);
  // The default view: centre (210, 148.5), 297 high on a 1280 x 720 screen.
  const double halfWidth = 297.0 * 1280.0 / 720.0 / 2.0;
  EXPECT_NEAR(lowerLeft[X], 210.0 - halfWidth, kTolerance);
  EXPECT_NEAR(lowerLeft[Y], 0.0, kTolerance);
  EXPECT_NEAR(upperRight[X], 210.0 + halfWidth, kTolerance);
  EXPECT_NEAR(upperRight[Y], 297.0, kTolerance);
}

// Two corners and a factor for DvZoomWindow, with the centre and VIEWSIZE expected after it.
struct ZoomCase {
  const char* name;
  AcGePoint3d first;
  AcGePoint3d second;
  double factor;
  AcGePoint3d center;
  double height;  // VIEWSIZE after the zoom
};

class DvZoomWindowCase : public DvViewTest, public ::testing::WithParamInterface<ZoomCase> {};

// The window is enlarged by the factor about its middle and must fit whole. Tall: 4 × 10 doubled
// is 8 × 20, and 20 is more than the 8·720/1280 = 4.5 of height that 8 wide needs, so the height
// decides. Wide: 40 × 5, and 40 wide needs 22.5 of height, more than 5; its corners are given
// right to left.
TEST_P(DvZoomWindowCase, ShowsTheEnlargedWindowWhole) {
  const ZoomCase& c = GetParam();
  const ads_point first = {c.first.x, c.first.y, c.first.z};
  const ads_point second = {c.second.x, c.second.y, c.second.z};
  ASSERT_EQ(DvZoomWindow(first, second, c.factor), Acad::eOk);
  EXPECT_NEAR(viewSize(), c.height, kTolerance);
  const AcGePoint3d center = viewCenter();
  EXPECT_NEAR(center.x, c.center.x, kTolerance);
  EXPECT_NEAR(center.y, c.center.y, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Windows, DvZoomWindowCase,
                         ::testing::Values(
                             // A tall window: its height decides.
                             ZoomCase{"Tall", {0, 0, 0}, {4, 10, 0}, 2.0, {2, 5, 0}, 20.0},
                             // A wide window: its width, in the screen's proportions, decides.
                             ZoomCase{"Wide", {10, 0, 0}, {-30, 5, 0}, 1.0, {-10, 2.5, 0}, 40.0 * 720.0 / 1280.0},
                             // Corners closer than a thousandth: centred on the first one at the current height.
                             ZoomCase{"OnePoint", {100, 100, 0}, {100.0005, 100.0005, 0}, 5.0, {100, 100, 0}, 297.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DvViewTest, ZoomExtentsAsksForTheBoxEnlargedByTheFactor) {
  const AcDbExtents box(AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(10.0, 4.0, 0.0));
  ASSERT_EQ(DvZoomExtents(box, 5.0), Acad::eOk);
  // A view 20 high and 50 wide is asked for; 50 wide on this screen needs 28.125 of height.
  EXPECT_NEAR(viewSize(), 50.0 * 720.0 / 1280.0, kTolerance);
  // The centre asked for is the box's middle, (5, 2).
  EXPECT_NEAR(viewCenter().x, 5.0, kTolerance);
  EXPECT_NEAR(viewCenter().y, 2.0, kTolerance);
}

// The view is twisted by 0.3 and its target moved; the zoom must change only size and centre. The
// window reported afterwards is measured in the twisted display, where the 8 × 8 window starts at
// y 0 and is 8 high.
TEST_F(DvViewTest, ZoomKeepsTheViewsDirectionAndTwist) {
  duvrak::EditorView twisted = duvrak::currentView();
  twisted.twist = 0.3;
  twisted.target = AcGePoint3d(1.0, 2.0, 0.0);
  duvrak::setCurrentView(twisted);
  const ads_point first = {0.0, 0.0, 0.0};
  const ads_point second = {8.0, 8.0, 0.0};
  ASSERT_EQ(DvZoomWindow(first, second, 1.0), Acad::eOk);
  EXPECT_DOUBLE_EQ(duvrak::currentView().twist, 0.3);
  EXPECT_EQ(duvrak::currentView().target, AcGePoint3d(1.0, 2.0, 0.0));
  ads_point lowerLeft;
  ads_point upperRight;
  DvGetViewWindow(lowerLeft, upperRight);
  EXPECT_NEAR(upperRight[Y] - lowerLeft[Y], 8.0, kTolerance);
  EXPECT_NEAR(lowerLeft[Y], 0.0, kTolerance) << "the window given in display coordinates";
}

// A factor of 0 makes a window of no size: acedSetCurrentView refuses it, the error with its
// status is printed, and VIEWSIZE is unchanged.
TEST_F(DvViewTest, AWindowOfNoSizeIsReportedAndLeavesTheView) {
  const double before = viewSize();
  const ads_point first = {0.0, 0.0, 0.0};
  const ads_point second = {5.0, 5.0, 0.0};
  EXPECT_EQ(DvZoomWindow(first, second, 0.0), Acad::eInvalidInput);
  EXPECT_THAT(mInput.transcript(), HasSubstr(L"*** ERROR: acedSetCurrentView() failed (es=eInvalidInput)"));
  EXPECT_DOUBLE_EQ(viewSize(), before);
}

// The line (0,0)–(2,1) has extents 2 × 1, which times 5 is 10 × 5; 10 wide needs 5.625 of height,
// so VIEWSIZE is 5.625 around x 1. A zero name makes the extents query fail, and that failure is
// passed back with the view left alone.
TEST_F(DvViewTest, ZoomEntityShowsItsExtentsOrPassesTheQueryFailureBack) {
  ads_name line;
  ASSERT_EQ(acdbGetAdsName(line, append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 1, 0)))), Acad::eOk);
  ASSERT_EQ(DvZoomEntity(line, 5.0), Acad::eOk);
  EXPECT_NEAR(viewSize(), 10.0 * 720.0 / 1280.0, kTolerance);
  EXPECT_NEAR(viewCenter().x, 1.0, kTolerance);
  const double before = viewSize();
  const ads_name nothing = {0, 0};
  EXPECT_NE(DvZoomEntity(nothing, 5.0), Acad::eOk);
  EXPECT_DOUBLE_EQ(viewSize(), before);
}

// Needs the document's transaction manager; one call counts one flush and one display update and
// leaves nothing queued.
TEST_F(DvViewTest, FlushGraphicsDrawsTheQueuedChangesAndUpdatesTheDisplay) {
  ASSERT_NE(DvCurTransactionManager(), nullptr);
  const duvrak::DisplayRefresh before = duvrak::displayRefresh();
  DvFlushGraphics();
  EXPECT_EQ(duvrak::displayRefresh().flushes, before.flushes + 1);
  EXPECT_EQ(duvrak::displayRefresh().updates, before.updates + 1);
  EXPECT_FALSE(duvrak::displayRefresh().flushQueued);
}

// The null result is checked only where no document is open; otherwise the test is skipped.
TEST(DvCurTransactionManager, IsNullWithoutADocument) {
  if (acDocManager->curDocument() != nullptr) GTEST_SKIP() << "a document is open";
  EXPECT_EQ(DvCurTransactionManager(), nullptr);
}

// --- Dragging a rectangle ---

struct Sampled {
  // Kept in a global because a sampler is a plain function with no context; the test that uses it
  // resets it first.
  std::vector<AcGePoint3d> points;
};
Sampled sampled;

// Notes the point and moves as DvDragSampler does.
int notingSampler(ads_point point, ads_matrix transform) {
  sampled.points.emplace_back(point[X], point[Y], point[Z]);
  return DvDragSampler(point, transform);
}

// The entities of model space, erased ones included.
std::vector<AcDbObjectId> everyEntity(AcDbDatabase* database) {
  AcDbObjectPointer<AcDbBlockTableRecord> space(database->modelSpaceId(), AcDb::kForRead);
  return space->entityIds();
}

// The scripted answer 5,6 is the only point sampled and the point given back. The rectangle is
// appended after the kept line and erased at the end, so model space holds two ids with the second
// erased; opening it needs the openErased argument set to true. It is a closed polyline of four
// vertices.
TEST_F(DvViewTest, DragPointDragsATemporaryRectangleAndRemovesIt) {
  // Clears any points left by an earlier run.
  sampled = Sampled{};
  const AcDbObjectId kept = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  ScriptedInput input{L"5,6"};
  const ads_point corner1 = {0.0, 0.0, 0.0};
  const ads_point corner2 = {30.0, 4.0, 0.0};
  ads_point point = {0.0, 0.0, 0.0};
  ASSERT_EQ(DvDragPoint(point, 0, L"Origine", nullptr, corner1, corner2, notingSampler), RTNORM);
  EXPECT_DOUBLE_EQ(point[X], 5.0);
  EXPECT_DOUBLE_EQ(point[Y], 6.0);
  ASSERT_EQ(sampled.points.size(), 1u);
  EXPECT_EQ(sampled.points[0], AcGePoint3d(5.0, 6.0, 0.0));
  EXPECT_THAT(input.transcript(), HasSubstr(L"\nOrigine: 5,6"));
  // The rectangle was made in model space and is gone again; the drawing's line stays.
  const std::vector<AcDbObjectId> entities = everyEntity(db());
  ASSERT_EQ(entities.size(), 2u);
  EXPECT_EQ(entities[0], kept);
  EXPECT_FALSE(kept.isErased());
  EXPECT_TRUE(entities[1].isErased());
  AcDbObjectPointer<AcDbPolyline> rectangle(entities[1], AcDb::kForRead, true);
  ASSERT_EQ(rectangle.openStatus(), Acad::eOk);
  EXPECT_EQ(rectangle->numVerts(), 4u);
  EXPECT_TRUE(rectangle->isClosed());
}

TEST_F(DvViewTest, DragPointWithoutItsRectangleTouchesNothingElse) {
  const AcDbObjectId kept = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  // New entities go to a block that does not exist: the rectangle cannot be made.
  CurDocData()->m_pNewEntBlockName = L"NESSUNO";
  ScriptedInput input{L"7,8"};
  const ads_point corner1 = {0.0, 0.0, 0.0};
  const ads_point corner2 = {3.0, 4.0, 0.0};
  ads_point point;
  const int status = DvDragPoint(point, 0, L"Origine", nullptr, corner1, corner2, DvDragSampler);
  // The block name is reset before the ASSERT, so a failing status cannot leave later tests
  // pointing at the missing block.
  CurDocData()->m_pNewEntBlockName = nullptr;
  ASSERT_EQ(status, RTNORM);
  EXPECT_DOUBLE_EQ(point[X], 7.0);
  EXPECT_FALSE(kept.isErased());
  // Only the kept line is in model space: no rectangle was made, so none had to be erased.
  EXPECT_EQ(everyEntity(db()).size(), 1u);
}

// An empty answer takes the default: RTNONE, the point set to (1.5, 2), and the prompt shows the
// default with four decimals. With RSG_NONULL the prompt has no default and ^C gives RTCAN. Every
// entity made along the way is erased afterwards.
TEST_F(DvViewTest, DragPointShowsAndGivesItsDefault) {
  ScriptedInput input{L"", L"^C"};
  const ads_point corner1 = {0.0, 0.0, 0.0};
  const ads_point corner2 = {3.0, 4.0, 0.0};
  const ads_point fallback = {1.5, 2.0, 0.0};
  ads_point point = {0.0, 0.0, 0.0};
  ASSERT_EQ(DvDragPoint(point, 0, L"Origine", fallback, corner1, corner2, DvDragSampler), RTNONE);
  EXPECT_DOUBLE_EQ(point[X], 1.5);
  EXPECT_DOUBLE_EQ(point[Y], 2.0);
  EXPECT_THAT(input.transcript(), HasSubstr(L"\nOrigine <1.5000,2.0000,0.0000>: "));
  EXPECT_EQ(DvDragPoint(point, RSG_NONULL, L"Origine", fallback, corner1, corner2, DvDragSampler), RTCAN);
  EXPECT_THAT(input.transcript(), HasSubstr(L"\nOrigine: "));
  for (const AcDbObjectId& id : everyEntity(db())) EXPECT_TRUE(id.isErased());
}

// UCS X is world Y and UCS Y is world −X, so the cursor (2,3) becomes 2·(0,1,0) + 3·(−1,0,0) =
// (−3,2,0), the translation column; the origin (100,0,0) is not added.
TEST_F(DvViewTest, DragSamplerMovesByTheCursorTakenToTheWorld) {
  ASSERT_EQ(db()->setUcs(AcGePoint3d(100.0, 0.0, 0.0), AcGeVector3d(0.0, 1.0, 0.0), AcGeVector3d(-1.0, 0.0, 0.0)),
            Acad::eOk);
  ads_point cursor = {2.0, 3.0, 0.0};
  ads_matrix transform;
  ASSERT_EQ(DvDragSampler(cursor, transform), RTNORM);
  // A displacement: the UCS origin does not count, its axes do.
  const double expected[4][4] = {{1, 0, 0, -3}, {0, 1, 0, 2}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      EXPECT_NEAR(transform[row][column], expected[row][column], kTolerance) << row << "," << column;
    }
  }
}

}  // namespace
