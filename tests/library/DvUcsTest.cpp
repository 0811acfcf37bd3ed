// The current UCS as new entities see it: angles relative to its X axis, its normal and its points.
#include "DvUcs.h"

#include <gtest/gtest.h>

#include <numbers>

#include "CasePrinter.h"
#include "DrawingFixture.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::DrawingTest;
constexpr double kPi = std::numbers::pi;

// The UCS axes, the angle passed to DvUcsAngle and the result expected.
struct AngleCase {
  const char* name;
  AcGeVector3d xAxis;
  AcGeVector3d yAxis;
  double angle;
  double expected;
};

class DvUcsAngleTest : public DrawingTest, public ::testing::WithParamInterface<AngleCase> {};

// The UCS origin plays no part: the angle of the UCS X axis from world X is added and the sum
// reduced by whole turns. So pi/2 + 1.5pi gives 0, a UCS X along −Y counts as 1.5pi rather than
// −pi/2, −pi/2 keeps its sign and 4pi + 1 gives 1.
TEST_P(DvUcsAngleTest, AddsTheUcsAngleModuloAFullTurn) {
  const AngleCase& c = GetParam();
  ASSERT_EQ(db()->setUcs(AcGePoint3d(5, 5, 0), c.xAxis, c.yAxis), Acad::eOk);
  EXPECT_NEAR(DvUcsAngle(c.angle), c.expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Systems, DvUcsAngleTest,
    ::testing::Values(AngleCase{"World", AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, 0.5, 0.5},
                      AngleCase{"QuarterTurn", AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0), 0.0, kPi / 2},
                      AngleCase{"FullTurnReduced", AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0), 1.5 * kPi, 0.0},
                      AngleCase{"UcsAngleTakenPositive", AcGeVector3d(0, -1, 0), AcGeVector3d(1, 0, 0), 0.0, 1.5 * kPi},
                      AngleCase{"NegativeSumKeepsItsSign", AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, -kPi / 2,
                                -kPi / 2},
                      AngleCase{"TwoTurnsReduced", AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, 4 * kPi + 1.0, 1.0}),
    [](const ::testing::TestParamInfo<AngleCase>& info) { return info.param.name; });

class DvUcsTest : public DrawingTest {};

// Y along world Z makes the normal X × Y = (0,−1,0); the UCS point (1,2,3) is (10,20,0) + 1·X +
// 2·Y + 3·normal = (11,17,2).
TEST_F(DvUcsTest, NormalAndPointsFollowTheUcs) {
  ASSERT_EQ(db()->setUcs(AcGePoint3d(10, 20, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 0, 1)), Acad::eOk);
  EXPECT_TRUE(DvUcsNormal().isEqualTo(AcGeVector3d(0, -1, 0)));
  EXPECT_TRUE(DvUcsToWcsPoint(AcGePoint3d(1, 2, 3)).isEqualTo(AcGePoint3d(11, 17, 2)));
}

}  // namespace
