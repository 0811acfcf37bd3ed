// The library's small geometric functions: interpolation, comparison in plan, coordinate
// conversions, result-buffer chains and angles.
#include "DvGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "CasePrinter.h"
#include "WorkingDrawing.h"
#include "acdocman.h"
#include "acutads.h"
#include "duvrak/ArxDocuments.h"
#include "duvrak/EditorView.h"

namespace {

using duvrak::test::PrintTo;

// Tests the geometric helpers with fixed numbers: the division point, the equal-in-plan test,
// angles, degree conversion and result-buffer chains work on plain values. Only the conversions
// need a drawing. The DvConversions fixture opens a document, turns its UCS about (10,0,0), twists
// the current view a quarter turn, and closes the document when it is destroyed, so each UCS,
// world and display result can be traced by hand.
constexpr double kPi = std::numbers::pi;

TEST(DvDividePoint, MovesFromTheFirstPointByTheKthPartOfTheWay) {
  const ads_point a = {0.0, 10.0, -4.0};
  const ads_point b = {8.0, 2.0, 4.0};
  ads_point result;
  // The result is a + (b - a) / k: with k = 2, x = 0 + 8/2 = 4 and y = 10 - 8/2 = 6; with k = 4, x
  // = 2 and y = 8.
  DvDividePoint(result, a, b, 2.0);
  EXPECT_DOUBLE_EQ(result[X], 4.0);
  EXPECT_DOUBLE_EQ(result[Y], 6.0);
  EXPECT_DOUBLE_EQ(result[Z], 0.0);
  DvDividePoint(result, a, b, 4.0);
  EXPECT_DOUBLE_EQ(result[X], 2.0);
  EXPECT_DOUBLE_EQ(result[Y], 8.0);
  // The result may be the first point itself.
  ads_point same = {0.0, 10.0, -4.0};
  DvDividePoint(same, same, b, 2.0);
  EXPECT_DOUBLE_EQ(same[X], 4.0);
}

struct EqualCase {
  const char* name;
  double dx;
  double dy;
  double dz;
  bool equal;
};

class DvEqualXYCase : public ::testing::TestWithParam<EqualCase> {};

// b is a shifted by the case's offsets, and both argument orders are checked so the test stays
// symmetric.
TEST_P(DvEqualXYCase, ComparesXAndYWithinAThousandth) {
  const ads_point a = {100.0, 200.0, 3.0};
  const ads_point b = {a[X] + GetParam().dx, a[Y] + GetParam().dy, a[Z] + GetParam().dz};
  EXPECT_EQ(DvEqualXY(a, b), GetParam().equal);
  EXPECT_EQ(DvEqualXY(b, a), GetParam().equal);
}

// Z is ignored, 0.0005 counts as equal, and a difference of exactly 0.001 already counts as
// different.
INSTANTIATE_TEST_SUITE_P(Differences, DvEqualXYCase,
                         ::testing::Values(EqualCase{"Same", 0.0, 0.0, 0.0, true},
                                           EqualCase{"OnlyZDiffers", 0.0, 0.0, 50.0, true},
                                           EqualCase{"WellInsideTolerance", 0.0005, -0.0005, 0.0, true},
                                           EqualCase{"XAThousandthApart", 0.001, 0.0, 0.0, false},
                                           EqualCase{"YAThousandthApart", 0.0, -0.001, 0.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AngleCase {
  const char* name;
  double dx;
  double dy;
  double expected;
};

class DvVectorAngleCase : public ::testing::TestWithParam<AngleCase> {};

TEST_P(DvVectorAngleCase, LiesFromZeroUpToAFullTurn) {
  const double angle = DvVectorAngle(GetParam().dx, GetParam().dy);
  EXPECT_NEAR(angle, GetParam().expected, 1e-12);
  EXPECT_GE(angle, 0.0);
  EXPECT_LT(angle, 2.0 * kPi);
}

INSTANTIATE_TEST_SUITE_P(Directions, DvVectorAngleCase,
                         ::testing::Values(AngleCase{"East", 1.0, 0.0, 0.0}, AngleCase{"North", 0.0, 2.0, kPi / 2.0},
                                           AngleCase{"West", -1.0, 0.0, kPi},
                                           AngleCase{"South", 0.0, -1.0, 3.0 * kPi / 2.0},
                                           AngleCase{"SouthEast", 1.0, -1.0, 7.0 * kPi / 4.0},
                                           AngleCase{"JustBelowEast", 1.0, -1e-300, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DvDegToRad, TurnsDegreesIntoRadians) {
  EXPECT_DOUBLE_EQ(DvDegToRad(180.0), kPi);
  EXPECT_DOUBLE_EQ(DvDegToRad(-90.0), -kPi / 2.0);
  EXPECT_DOUBLE_EQ(DvDegToRad(0.0), 0.0);
}

TEST(DvRbAppend, LinksTheSecondChainAfterTheLastItemOfTheFirst) {
  resbuf* head = nullptr;
  resbuf* first = acutBuildList(RTSHORT, 1, RTSHORT, 2, RTNONE);
  DvRbAppend(&head, first);
  // Passing the address of a null head lets the function replace the head itself.
  EXPECT_EQ(head, first) << "an empty head becomes the appended chain";
  resbuf* second = acutBuildList(RTSHORT, 3, RTNONE);
  DvRbAppend(&head, second);
  std::vector<int> values;
  // Walks rbnext from the head, which only reaches 3 if the second chain was joined after the last
  // item of the first.
  for (const resbuf* item = head; item != nullptr; item = item->rbnext) values.push_back(item->resval.rint);
  EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
  // Both chains are linked, so one release frees all three items.
  acutRelRb(head);
}

// Conversions in a drawing whose UCS is turned a quarter turn about (10, 0, 0), seen in a plan
// view twisted a quarter turn.
class DvConversions : public duvrak::test::WorkingDrawing {
 protected:
  // The document is opened in the initialiser list so document_ is set before the body changes the
  // UCS and the view, and the destructor can close it.
  DvConversions() : document_(duvrak::openDocument(std::make_unique<AcApDocument>(L"C:\\Disegni\\Conv.dxf"))) {
    EXPECT_EQ(db().setUcs(AcGePoint3d(10.0, 0.0, 0.0), AcGeVector3d(0.0, 1.0, 0.0), AcGeVector3d(-1.0, 0.0, 0.0)),
              Acad::eOk);
    duvrak::EditorView view = duvrak::currentView();
    view.twist = kPi / 2.0;
    duvrak::setCurrentView(view);
  }
  ~DvConversions() override { duvrak::closeDocument(document_); }

  AcApDocument* document_;
};

TEST_F(DvConversions, GoBetweenTheUcsTheWorldAndTheDisplay) {
  ads_point point = {1.0, 0.0, 0.0};
  // UCS X is world (0,1,0) from origin (10,0,0), so UCS (1,0,0) is world (10,1,0); input and
  // output may be the same array.
  EXPECT_EQ(DvUcsToWcs(point, point), RTNORM);
  EXPECT_NEAR(point[X], 10.0, 1e-12);
  EXPECT_NEAR(point[Y], 1.0, 1e-12);
  // The world's (10, 1) in the twisted plan view: the world X axis points up.
  ads_point display;
  ASSERT_EQ(DvWcsToDcs(display, point), RTNORM);
  EXPECT_NEAR(display[X], -1.0, 1e-12);
  EXPECT_NEAR(display[Y], 10.0, 1e-12);
  // UCS X is world Y, which the twisted view shows pointing left.
  const ads_point ucsPoint = {1.0, 0.0, 0.0};
  ASSERT_EQ(DvUcsToDcs(display, ucsPoint), RTNORM);
  EXPECT_NEAR(display[X], -1.0, 1e-12);
  EXPECT_NEAR(display[Y], 10.0, 1e-12);
  ads_point back;
  // Converting the display point back gives UCS (1,0) again, so the two conversions undo each
  // other.
  ASSERT_EQ(DvDcsToUcs(back, display), RTNORM);
  EXPECT_NEAR(back[X], 1.0, 1e-12);
  EXPECT_NEAR(back[Y], 0.0, 1e-12);
}

}  // namespace
