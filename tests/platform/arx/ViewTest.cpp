// The view of each document and the editor functions on it: acedTrans between the world, a turned
// UCS, a twisted view and entity systems; acedSetCurrentView; one view per document and the one
// a drawing file saves; acedDragGen and its sampler; temporary vectors and graphics flushes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "DbTestSupport.h"
#include "DxfTestDrawing.h"
#include "ScriptedInput.h"
#include "acdocman.h"
#include "acedads.h"
#include "actrans.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "duvrak/ArxDocuments.h"
#include "duvrak/EditorView.h"
#include "duvrak/ScreenGraphics.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::ScriptedInput;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Transformed coordinates are compared within 1e-9, not exactly, since the rotations pass through
// sines and cosines.
constexpr double kTolerance = 1e-9;

// Names a coordinate system by its acedTrans code; these tests use 0 for the world, 1 for the UCS,
// 2 for the display, and 3 as a code that is refused.
resbuf systemCode(short code) {
  resbuf system{};
  system.restype = RTSHORT;
  system.resval.rint = code;
  return system;
}

// Names the entity coordinate system of an extrusion normal; only the direction of (x, y, z)
// matters, as the normal (0, 0, -5) below shows.
resbuf normalSystem(double x, double y, double z) {
  resbuf system{};
  system.restype = RT3DPOINT;
  system.resval.rpoint[X] = x;
  system.resval.rpoint[Y] = y;
  system.resval.rpoint[Z] = z;
  return system;
}

// Names the coordinate system of an entity; because the resbuf is returned by value, the lookup is
// checked with EXPECT, not ASSERT.
resbuf entitySystem(AcDbObjectId id) {
  resbuf system{};
  system.restype = RTENAME;
  EXPECT_EQ(acdbGetAdsName(system.resval.rlname, id), Acad::eOk);
  return system;
}

void expectPoint(const ads_point actual, double x, double y, double z) {
  EXPECT_NEAR(actual[X], x, kTolerance);
  EXPECT_NEAR(actual[Y], y, kTolerance);
  EXPECT_NEAR(actual[Z], z, kTolerance);
}

// A working drawing and a document of its own, whose view starts as the default one.
class ViewTest : public duvrak::dbtest::DatabaseTest {
 protected:
  // Each test opens a document of its own so that the view being changed is that document's view;
  // the destructor closes it.
  ViewTest() : document_(duvrak::openDocument(std::make_unique<AcApDocument>(L"C:\\Disegni\\Vista.dxf"))) {}
  ~ViewTest() override { duvrak::closeDocument(document_); }

  // A UCS turned 30 degrees about Z with its origin at (10, 20, 5), and a view looking down the
  // direction (1, -1, 1) at (3, 4, 0), twisted by 0.4 radians.
  void turnUcsAndView() {
    // pi / 6 is 30 degrees; the X axis is (cos, sin, 0) and the Y axis the perpendicular (-sin,
    // cos, 0).
    const double angle = std::numbers::pi / 6.0;
    ASSERT_EQ(db->setUcs(AcGePoint3d(10.0, 20.0, 5.0), AcGeVector3d(std::cos(angle), std::sin(angle), 0.0),
                         AcGeVector3d(-std::sin(angle), std::cos(angle), 0.0)),
              Acad::eOk);
    // Starting from the current view keeps every field not set below at its current value.
    duvrak::EditorView view = duvrak::currentView();
    view.direction = AcGeVector3d(1.0, -1.0, 1.0);
    view.target = AcGePoint3d(3.0, 4.0, 0.0);
    view.twist = 0.4;
    duvrak::setCurrentView(view);
  }

  AcApDocument* document_;
};

// --- acedTrans ---

struct TransPair {
  short from;
  short to;
};

class TransRoundTrip : public ViewTest, public ::testing::WithParamInterface<TransPair> {};

// For each pair of systems, checks a point and then a displacement: going there and back returns
// the start within 1e-9, and going through the world lands where the direct transform did.
TEST_P(TransRoundTrip, GoesThereAndBackAndAgreesWithTheWayThroughTheWorld) {
  turnUcsAndView();
  const resbuf from = systemCode(GetParam().from);
  const resbuf to = systemCode(GetParam().to);
  const resbuf world = systemCode(0);
  const ads_point start = {7.5, -3.25, 2.0};
  for (const int disp : {0, 1}) {
    SCOPED_TRACE(disp != 0 ? "displacement" : "point");
    ads_point there;
    ASSERT_EQ(acedTrans(start, &from, &to, disp, there), RTNORM);
    ads_point back;
    ASSERT_EQ(acedTrans(there, &to, &from, disp, back), RTNORM);
    expectPoint(back, start[X], start[Y], start[Z]);
    ads_point viaWorld;
    ASSERT_EQ(acedTrans(start, &from, &world, disp, viaWorld), RTNORM);
    // The same array is passed as input and output, so acedTrans must read the point before it
    // writes the result.
    ASSERT_EQ(acedTrans(viaWorld, &world, &to, disp, viaWorld), RTNORM);
    expectPoint(viaWorld, there[X], there[Y], there[Z]);
  }
}

INSTANTIATE_TEST_SUITE_P(EverySystemPair, TransRoundTrip,
                         ::testing::Values(TransPair{0, 1}, TransPair{0, 2}, TransPair{1, 2}, TransPair{1, 0},
                                           TransPair{2, 0}, TransPair{2, 1}));

TEST_F(ViewTest, TransTurnsTheUcsAndTheViewAsTheirAxesSay) {
  const double quarter = std::numbers::pi / 2.0;
  // The UCS origin is (10, 0, 0), its X axis is the world's Y and its Y axis the world's -X, so
  // the UCS point (1, 0, 0) is 10 + (0, 1, 0) = (10, 1, 0) and the displacement is (0, 1, 0).
  ASSERT_EQ(db->setUcs(AcGePoint3d(10.0, 0.0, 0.0), AcGeVector3d(0.0, 1.0, 0.0), AcGeVector3d(-1.0, 0.0, 0.0)),
            Acad::eOk);
  const resbuf world = systemCode(0);
  const resbuf ucs = systemCode(1);
  const resbuf display = systemCode(2);
  ads_point result;
  const ads_point unitX = {1.0, 0.0, 0.0};
  ASSERT_EQ(acedTrans(unitX, &ucs, &world, 0, result), RTNORM);
  expectPoint(result, 10.0, 1.0, 0.0);
  ASSERT_EQ(acedTrans(unitX, &ucs, &world, 1, result), RTNORM);  // no origin shift
  expectPoint(result, 0.0, 1.0, 0.0);

  // A plan view twisted a quarter turn shows the world X axis pointing up.
  duvrak::EditorView view = duvrak::currentView();
  view.twist = quarter;
  // The world point (2, 1, 0) lies one unit along world X from the target (1, 1, 0); with a
  // quarter-turn twist that one unit becomes display (0, 1, 0).
  view.target = AcGePoint3d(1.0, 1.0, 0.0);
  duvrak::setCurrentView(view);
  const ads_point worldPoint = {2.0, 1.0, 0.0};
  ASSERT_EQ(acedTrans(worldPoint, &world, &display, 0, result), RTNORM);
  expectPoint(result, 0.0, 1.0, 0.0);
}

TEST_F(ViewTest, TransTakesEntitySystemsByNameOrByNormal) {
  const AcDbObjectId circle =
      addToModelSpace(std::make_unique<AcDbCircle>(AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(0.0, 0.0, -1.0), 2.0));
  const AcDbObjectId line =
      addToModelSpace(std::make_unique<AcDbLine>(AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(1.0, 1.0, 1.0)));
  const resbuf world = systemCode(0);
  const ads_point ecsPoint = {1.0, 2.0, 3.0};
  ads_point result;
  // The plane of the normal (0, 0, -1): its X axis is the world's -X by the arbitrary-axis rule.
  const resbuf ofCircle = entitySystem(circle);
  ASSERT_EQ(acedTrans(ecsPoint, &ofCircle, &world, 0, result), RTNORM);
  expectPoint(result, -1.0, 2.0, -3.0);
  const resbuf ofNormal = normalSystem(0.0, 0.0, -5.0);
  ASSERT_EQ(acedTrans(ecsPoint, &ofNormal, &world, 0, result), RTNORM);
  expectPoint(result, -1.0, 2.0, -3.0);
  // A line's coordinates are the world's.
  const resbuf ofLine = entitySystem(line);
  ASSERT_EQ(acedTrans(ecsPoint, &ofLine, &world, 0, result), RTNORM);
  expectPoint(result, 1.0, 2.0, 3.0);
}

TEST_F(ViewTest, TransRefusesWhatNamesNoSystem) {
  const ads_point point = {1.0, 2.0, 3.0};
  ads_point result = {9.0, 9.0, 9.0};
  const resbuf world = systemCode(0);
  const resbuf paperDisplay = systemCode(3);
  const resbuf noNormal = normalSystem(0.0, 0.0, 0.0);
  const resbuf unknownEntity{nullptr, RTENAME, {}};
  const resbuf text{nullptr, RTSTR, {}};
  // Each of the four is refused whether it is the source or the target system.
  for (const resbuf* bad : {&paperDisplay, &noNormal, &unknownEntity, &text}) {
    EXPECT_EQ(acedTrans(point, bad, &world, 0, result), RTERROR);
    EXPECT_EQ(acedTrans(point, &world, bad, 0, result), RTERROR);
  }
  EXPECT_EQ(acedTrans(point, nullptr, &world, 0, result), RTERROR);
  EXPECT_EQ(acedTrans(nullptr, &world, &world, 0, result), RTERROR);
  // None of the refused calls wrote to `result`, so it still holds the 9, 9, 9 it was filled with.
  expectPoint(result, 9.0, 9.0, 9.0);
}

// --- acedSetCurrentView ---

TEST_F(ViewTest, SetCurrentViewShowsTheRecordsWindowInTheScreensProportions) {
  AcDbViewTableRecord record;
  record.setCenterPoint(AcGePoint2d(5.0, 6.0));
  record.setHeight(10.0);
  // With a width of 0 the height alone decides: VIEWSIZE is 10 and VIEWCTR is (5, 6, 0).
  record.setWidth(0.0);
  ASSERT_EQ(acedSetCurrentView(&record, nullptr), Acad::eOk);
  resbuf value{};
  ASSERT_EQ(acedGetVar(L"VIEWSIZE", &value), RTNORM);
  EXPECT_DOUBLE_EQ(value.resval.rreal, 10.0);
  ASSERT_EQ(acedGetVar(L"VIEWCTR", &value), RTNORM);
  expectPoint(value.resval.rpoint, 5.0, 6.0, 0.0);

  // A window wider than the screen's proportions: the height grows to show all of it.
  record.setWidth(40.0);
  ASSERT_EQ(acedSetCurrentView(&record, nullptr), Acad::eOk);
  // A width of 40 on a 1280 by 720 screen needs a height of 40 * 720 / 1280 = 22.5, which beats
  // the record's 10.
  EXPECT_DOUBLE_EQ(duvrak::currentView().height, 40.0 * 720.0 / 1280.0);
  // A window of no height: its width decides.
  record.setHeight(0.0);
  ASSERT_EQ(acedSetCurrentView(&record, nullptr), Acad::eOk);
  EXPECT_DOUBLE_EQ(duvrak::currentView().height, 40.0 * 720.0 / 1280.0);
}

// The record's centre is in display coordinates; with a quarter twist the display's (2, 0) is
// VIEWCTR (0, -2, 0), and transforming VIEWCTR back to the display gives (2, 0, 0) again.
TEST_F(ViewTest, SetCurrentViewPlacesTheCentreInTheTwistedDisplay) {
  AcDbViewTableRecord record;
  record.setCenterPoint(AcGePoint2d(2.0, 0.0));
  record.setHeight(5.0);
  record.setViewTwist(std::numbers::pi / 2.0);
  // Front clipping on and not at the eye shows up as the two matching VIEWMODE flags.
  record.setFrontClipEnabled(true);
  record.setFrontClipAtEye(false);
  ASSERT_EQ(acedSetCurrentView(&record, nullptr), Acad::eOk);
  resbuf value{};
  ASSERT_EQ(acedGetVar(L"VIEWCTR", &value), RTNORM);
  expectPoint(value.resval.rpoint, 0.0, -2.0, 0.0);
  ASSERT_EQ(acedGetVar(L"VIEWMODE", &value), RTNORM);
  EXPECT_EQ(value.resval.rint, duvrak::kViewFrontClip | duvrak::kViewFrontClipNotAtEye);
  const resbuf ucs = systemCode(1);
  const resbuf display = systemCode(2);
  ads_point shown;
  ASSERT_EQ(acedGetVar(L"VIEWCTR", &value), RTNORM);
  ASSERT_EQ(acedTrans(value.resval.rpoint, &ucs, &display, 0, shown), RTNORM);
  expectPoint(shown, 2.0, 0.0, 0.0);
}

TEST_F(ViewTest, SetCurrentViewRefusesARecordThatMakesNoView) {
  const duvrak::EditorView before = duvrak::currentView();
  // The records refused here are a null record, one with no height and no width, one with a
  // negative height, and one with a zero view direction; each leaves the height and centre as they
  // were.
  EXPECT_EQ(acedSetCurrentView(nullptr, nullptr), Acad::eNullObjectPointer);
  AcDbViewTableRecord empty;
  empty.setHeight(0.0);
  empty.setWidth(0.0);
  EXPECT_EQ(acedSetCurrentView(&empty, nullptr), Acad::eInvalidInput);
  AcDbViewTableRecord negative;
  negative.setHeight(-1.0);
  negative.setWidth(5.0);
  EXPECT_EQ(acedSetCurrentView(&negative, nullptr), Acad::eInvalidInput);
  AcDbViewTableRecord blind;
  blind.setViewDirection(AcGeVector3d(0.0, 0.0, 0.0));
  EXPECT_EQ(acedSetCurrentView(&blind, nullptr), Acad::eInvalidInput);
  EXPECT_EQ(duvrak::currentView().height, before.height);
  EXPECT_EQ(duvrak::currentView().center, before.center);
}

TEST_F(ViewTest, TheViewIsKeptInTheWorldWhenTheUcsChanges) {
  duvrak::EditorView view = duvrak::currentView();
  view.center = AcGePoint3d(50.0, 60.0, 0.0);
  duvrak::setCurrentView(view);
  // The view centre stays at world (50, 60); moving the UCS origin to (50, 0, 0) only changes how
  // VIEWCTR reports it, here as (0, 60, 0).
  ASSERT_EQ(db->setUcs(AcGePoint3d(50.0, 0.0, 0.0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis), Acad::eOk);
  resbuf value{};
  ASSERT_EQ(acedGetVar(L"VIEWCTR", &value), RTNORM);
  expectPoint(value.resval.rpoint, 0.0, 60.0, 0.0);
}

// --- One view per document ---

TEST_F(ViewTest, EachDocumentKeepsItsOwnView) {
  duvrak::EditorView zoomed = duvrak::currentView();
  zoomed.height = 12.5;
  duvrak::setCurrentView(zoomed);
  // Opening another document makes it current with a default view; the 99.0 then set belongs to it
  // alone, and closing it makes document_ current again with its 12.5.
  AcApDocument* other = duvrak::openDocument(std::make_unique<AcApDocument>(L"C:\\Disegni\\Altro.dxf"));
  EXPECT_DOUBLE_EQ(duvrak::currentView().height, duvrak::EditorView{}.height) << "a new drawing's default view";
  zoomed.height = 99.0;
  duvrak::setCurrentView(zoomed);
  ASSERT_EQ(acDocManager->setCurDocument(document_), Acad::eOk);
  EXPECT_DOUBLE_EQ(duvrak::currentView().height, 12.5);
  ASSERT_EQ(acDocManager->setCurDocument(other), Acad::eOk);
  EXPECT_DOUBLE_EQ(duvrak::currentView().height, 99.0);
  duvrak::closeDocument(other);
  EXPECT_EQ(acDocManager->curDocument(), document_);
  EXPECT_DOUBLE_EQ(duvrak::currentView().height, 12.5);
}

TEST_F(ViewTest, PreviousViewsComeBackInTurn) {
  const double first = duvrak::currentView().height;
  // Each setCurrentView keeps the view it replaces, so two changes leave two views to return to:
  // first 10.0, then the starting height.
  for (const double height : {10.0, 20.0}) {
    duvrak::EditorView view = duvrak::currentView();
    view.height = height;
    duvrak::setCurrentView(view);
  }
  ASSERT_TRUE(duvrak::restorePreviousView());
  EXPECT_DOUBLE_EQ(duvrak::currentView().height, 10.0);
  ASSERT_TRUE(duvrak::restorePreviousView());
  EXPECT_DOUBLE_EQ(duvrak::currentView().height, first);
  // With no previous view left, restorePreviousView returns false and leaves the view unchanged.
  EXPECT_FALSE(duvrak::restorePreviousView());
  EXPECT_DOUBLE_EQ(duvrak::currentView().height, first);
}

// A drawing file with an active viewport record: centre (DCS) 100,50, height 80, twisted 90
// degrees; `height` replaces the height's text.
std::string activeViewportTable(const std::string& height) {
  // Each value follows its group code on the next line; the lines are joined with bare newlines
  // here and turned into CR LF when inserted.
  return "  0\nTABLE\n  2\nVPORT\n 70\n1\n  0\nVPORT\n  2\n*ACTIVE\n 70\n0\n 12\n100.0\n 22\n50.0\n 40\n" + height +
         "\n 16\n0.0\n 26\n0.0\n 36\n1.0\n 17\n0.0\n 27\n0.0\n 37\n0.0\n 51\n90.0\n  0\nENDTAB\n";
}

// Saves a fresh drawing with the VPORT table put into its TABLES section and reads it back.
std::unique_ptr<AcDbDatabase> drawingWithViewport(const duvrak::test::TempFolder& folder, const std::string& table) {
  AcDbDatabase fresh;
  const std::wstring path = folder.widePath("vista.dxf");
  EXPECT_EQ(fresh.saveAs(path.c_str()), Acad::eOk);
  std::string text = duvrak::test::readFile(folder.path("vista.dxf"));
  // Drawing files end their lines with CR LF.
  const std::string tables = "TABLES\r\n";
  const std::size_t at = text.find(tables);
  EXPECT_NE(at, std::string::npos);
  std::string inserted;
  for (const char c : table) inserted += c == '\n' ? std::string("\r\n") : std::string(1, c);
  text.insert(at + tables.size(), inserted);
  duvrak::test::writeText(folder.path("vista.dxf"), text);
  // The database is built without a default drawing, so everything in it comes from the file that
  // readDwgFile reads.
  auto read = std::make_unique<AcDbDatabase>(false, true);
  EXPECT_EQ(read->readDwgFile(path.c_str()), Acad::eOk);
  return read;
}

TEST(InitialView, IsTheActiveViewportTheDrawingFileSaved) {
  const duvrak::test::TempFolder folder;
  const std::unique_ptr<AcDbDatabase> drawing = drawingWithViewport(folder, activeViewportTable("80.0"));
  const duvrak::EditorView view = duvrak::initialViewOf(drawing.get());
  EXPECT_DOUBLE_EQ(view.height, 80.0);
  EXPECT_NEAR(view.twist, std::numbers::pi / 2.0, kTolerance);
  // The display's (100, 50) with the world X axis pointing up is the world's (50, -100).
  EXPECT_NEAR(view.center.x, 50.0, kTolerance);
  EXPECT_NEAR(view.center.y, -100.0, kTolerance);
}

TEST(InitialView, IsTheDefaultOneWhenTheSavedViewportMakesNoView) {
  const duvrak::test::TempFolder folder;
  const std::unique_ptr<AcDbDatabase> drawing = drawingWithViewport(folder, activeViewportTable("0.0"));
  const duvrak::EditorView view = duvrak::initialViewOf(drawing.get());
  // A saved height of 0 makes no view, so the default view is used; a null database gives the
  // default as well.
  EXPECT_DOUBLE_EQ(view.height, duvrak::EditorView{}.height);
  EXPECT_EQ(view.center, duvrak::EditorView{}.center);
  EXPECT_DOUBLE_EQ(duvrak::initialViewOf(nullptr).height, duvrak::EditorView{}.height);
}

// --- acedDragGen ---

struct SamplerLog {
  // Kept in a global because the sampler is a plain function pointer with no context; each test
  // resets it before dragging.
  std::vector<AcGePoint3d> points;
  int answer = RTNORM;
};
SamplerLog samplerLog;

// Records each point it is given, writes its X into the translation column of the transform, and
// returns the answer the test set up.
int recordingSampler(ads_point point, ads_matrix transform) {
  samplerLog.points.emplace_back(point[X], point[Y], point[Z]);
  transform[0][3] = point[X];
  return samplerLog.answer;
}

struct DragCase {
  const char* name;
  int samplerAnswer;
  int expected;
};

// A drag of an empty selection set.
class DragTest : public ViewTest {
 protected:
  // acedSSAdd with null entity and set names makes a new, empty selection set; the destructor
  // frees it.
  DragTest() { EXPECT_EQ(acedSSAdd(nullptr, nullptr, set_), RTNORM); }
  ~DragTest() override { acedSSFree(set_); }

  ads_name set_ = {0, 0};
};

class DragGenSampler : public DragTest, public ::testing::WithParamInterface<DragCase> {};

// The sampler sees the scripted point (3, 4, 0) once; RTNONE from it still ends in RTNORM, and
// `result` is written only when the drag ends in RTNORM, else it keeps -1, -1, -1.
TEST_P(DragGenSampler, IsCalledWithTheAnswerAndDecidesTheStatus) {
  samplerLog = SamplerLog{{}, GetParam().samplerAnswer};
  ScriptedInput input{L"3,4"};
  ads_point result = {-1.0, -1.0, -1.0};
  EXPECT_EQ(acedDragGen(set_, L"\nOrigine: ", 0, recordingSampler, result), GetParam().expected);
  ASSERT_EQ(samplerLog.points.size(), 1u);
  EXPECT_EQ(samplerLog.points[0], AcGePoint3d(3.0, 4.0, 0.0));
  if (GetParam().expected == RTNORM) {
    expectPoint(result, 3.0, 4.0, 0.0);
  } else {
    expectPoint(result, -1.0, -1.0, -1.0);
  }
  EXPECT_THAT(input.transcript(), HasSubstr(L"Origine: 3,4"));
}

INSTANTIATE_TEST_SUITE_P(SamplerAnswers, DragGenSampler,
                         ::testing::Values(DragCase{"Moves", RTNORM, RTNORM}, DragCase{"Unchanged", RTNONE, RTNORM},
                                           DragCase{"Cancels", RTCAN, RTCAN}, DragCase{"Fails", RTERROR, RTERROR}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragTest, WithoutAPointNeverCallsTheSampler) {
  samplerLog = SamplerLog{};
  // An empty answer, a cancel and a keyword each end the drag before any point is picked, so the
  // sampler is never called.
  ads_point result;
  {
    ScriptedInput input{L""};
    EXPECT_EQ(acedDragGen(set_, L"Origine: ", 0, recordingSampler, result), RTNONE);
  }
  {
    ScriptedInput input{L"^C"};
    EXPECT_EQ(acedDragGen(set_, L"Origine: ", 0, recordingSampler, result), RTCAN);
  }
  {
    ScriptedInput input{L"Base"};
    acedInitGet(0, L"Base");
    EXPECT_EQ(acedDragGen(set_, L"Origine: ", 0, recordingSampler, result), RTKWORD);
  }
  EXPECT_TRUE(samplerLog.points.empty());
  // A null set and a set name that acedSSAdd did not make are refused with RTERROR.
  EXPECT_EQ(acedDragGen(nullptr, L"Origine: ", 0, recordingSampler, result), RTERROR);
  const ads_name noSet = {1, 2};
  EXPECT_EQ(acedDragGen(noSet, L"Origine: ", 0, recordingSampler, result), RTERROR);
}

// --- Temporary vectors and graphics flushes ---

TEST_F(ViewTest, GrDrawVectorsStayUntilTheViewIsDrawnAnew) {
  // With the UCS origin at world (100, 0, 0), the vectors are stored in world coordinates while
  // describeDisplay lists them in the UCS, as 0,0,0 - 10,5,0.
  ASSERT_EQ(db->setUcs(AcGePoint3d(100.0, 0.0, 0.0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis), Acad::eOk);
  const ads_point from = {0.0, 0.0, 0.0};
  const ads_point to = {10.0, 5.0, 0.0};
  ASSERT_EQ(acedGrDraw(from, to, 2, 1), RTNORM);
  // A highlight of 0 and the colour -1 are both kept as given; the null start point is refused and
  // adds no vector.
  ASSERT_EQ(acedGrDraw(to, from, -1, 0), RTNORM);
  EXPECT_EQ(acedGrDraw(nullptr, to, 1, 0), RTERROR);
  ASSERT_EQ(duvrak::temporaryVectors().size(), 2u);
  EXPECT_EQ(duvrak::temporaryVectors()[0].from, AcGePoint3d(100.0, 0.0, 0.0)) << "kept in the world";
  EXPECT_THAT(duvrak::describeDisplay(),
              ElementsAre(HasSubstr(L"Vista:"), L"Vettori temporanei: 2", L"  0,0,0 - 10,5,0 colore 2 evidenziato",
                          L"  10,5,0 - 0,0,0 colore -1"));

  // Another document has its own screen.
  AcApDocument* other = duvrak::openDocument(std::make_unique<AcApDocument>(L"C:\\Disegni\\Altro.dxf"));
  EXPECT_TRUE(duvrak::temporaryVectors().empty());
  duvrak::closeDocument(other);
  EXPECT_EQ(duvrak::temporaryVectors().size(), 2u);

  duvrak::EditorView view = duvrak::currentView();
  view.height /= 2.0;
  duvrak::setCurrentView(view);
  EXPECT_TRUE(duvrak::temporaryVectors().empty());
}

TEST_F(ViewTest, AFlushDrawsOnlyWhatWasQueued) {
  const duvrak::DisplayRefresh before = duvrak::displayRefresh();
  AcTransactionManager* manager = actrTransactionManager;
  ASSERT_NE(manager, nullptr);
  // A flush with nothing queued draws nothing; a queued flush counts once and clears the queued
  // flag, while acedUpdateDisplay is counted separately under updates.
  EXPECT_EQ(manager->flushGraphics(), Acad::eOk);
  EXPECT_EQ(duvrak::displayRefresh().flushes, before.flushes);
  EXPECT_EQ(manager->queueForGraphicsFlush(), Acad::eOk);
  EXPECT_TRUE(duvrak::displayRefresh().flushQueued);
  EXPECT_EQ(manager->flushGraphics(), Acad::eOk);
  EXPECT_EQ(duvrak::displayRefresh().flushes, before.flushes + 1);
  EXPECT_FALSE(duvrak::displayRefresh().flushQueued);
  acedUpdateDisplay();
  EXPECT_EQ(duvrak::displayRefresh().updates, before.updates + 1);
}

}  // namespace
