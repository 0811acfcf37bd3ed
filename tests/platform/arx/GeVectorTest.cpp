/*
 * Tests vector and point basics: unsigned and reference-signed angles, the 2D angle range,
 * tolerance-aware parallel, perpendicular and equality checks, normalizing a zero vector,
 * cross-product handedness, and rotating or scaling points about a centre. Angle cases run as a
 * value-parameterized table; the rest are single tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "CasePrinter.h"
#include "gepnt3d.h"
#include "gevec2d.h"
#include "gevec3d.h"

namespace {

using duvrak::test::PrintTo;

constexpr double kPi = std::numbers::pi;

// One angle pair: unsignedAngle lies in [0, pi], and referencedAngle is the counterclockwise angle
// seen looking down the reference, in [0, 2pi).
struct AngleCase {
  AcGeVector3d from, to, reference;
  double unsignedAngle, referencedAngle;
};

class GeVectorAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(GeVectorAngle, UnsignedAndAboutAReference) {
  const AngleCase& c = GetParam();
  EXPECT_NEAR(c.from.angleTo(c.to), c.unsignedAngle, 1e-12);
  EXPECT_NEAR(c.from.angleTo(c.to, c.reference), c.referencedAngle, 1e-12);
}

// When from x to points along the reference, the referenced angle equals the unsigned one; when it
// points against the reference, it is 2pi minus that. For example, x cross -y is -z, opposite the
// +z reference, so pi/2 becomes 3pi/2. In the last row (1,1,0) x (0,0,3) = (3,-3,0) lies along
// (1,-1,0), so pi/2 stays.
INSTANTIATE_TEST_SUITE_P(Table, GeVectorAngle,
                         ::testing::Values(AngleCase{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, kPi / 2, kPi / 2},
                                           AngleCase{{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, kPi / 2, 3 * kPi / 2},
                                           AngleCase{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}, kPi / 2, 3 * kPi / 2},
                                           AngleCase{{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, kPi, kPi},
                                           AngleCase{{2, 0, 0}, {5, 0, 0}, {0, 0, 1}, 0.0, 0.0},
                                           AngleCase{{1, 1, 0}, {0, 0, 3}, {1, -1, 0}, kPi / 2, kPi / 2}));

TEST(GeVector2d, AngleFromXAxisCoversTheFullTurn) {
  EXPECT_DOUBLE_EQ(AcGeVector2d(1, 0).angle(), 0.0);
  // angle() is measured counterclockwise from +X into [0, 2pi), so straight down is 3pi/2, not
  // -pi/2.
  EXPECT_DOUBLE_EQ(AcGeVector2d(0, -1).angle(), 3 * kPi / 2);
  EXPECT_DOUBLE_EQ(AcGeVector2d(-1, 0).angle(), kPi);
  // angleTo between 2D vectors is unsigned: the clockwise quarter turn still gives pi/2.
  EXPECT_NEAR(AcGeVector2d(1, 0).angleTo(AcGeVector2d(0, -1)), kPi / 2, 1e-15);
}

TEST(GeVector3d, ParallelAndPerpendicularHonourTheTolerance) {
  const AcGeVector3d x(1, 0, 0);
  EXPECT_TRUE(x.isParallelTo(AcGeVector3d(-3, 0, 0)));
  EXPECT_TRUE(x.isCodirectionalTo(AcGeVector3d(3, 0, 0)));
  EXPECT_FALSE(x.isCodirectionalTo(AcGeVector3d(-3, 0, 0)));
  // A deviation of 1e-6 is outside the default vector tolerance but inside the loosened 1e-5
  // below.
  EXPECT_FALSE(x.isParallelTo(AcGeVector3d(1, 1e-6, 0)));
  AcGeTol loose;
  loose.setEqualVector(1e-5);
  EXPECT_TRUE(x.isParallelTo(AcGeVector3d(1, 1e-6, 0), loose));
  EXPECT_TRUE(x.isPerpendicularTo(AcGeVector3d(0, 0, 7)));
  // The zero vector has no direction.
  EXPECT_FALSE(x.isParallelTo(AcGeVector3d::kIdentity));
  EXPECT_FALSE(x.isPerpendicularTo(AcGeVector3d::kIdentity));
}

TEST(GeVector3d, NormalizingTheZeroVectorLeavesItAndSaysSo) {
  AcGeVector3d v(0, 0, 0);
  AcGe::ErrorCondition flag = AcGe::kOk;
  v.normalize(AcGeContext::gTol, flag);
  // k0This reports the zero input, and v is left zero.
  EXPECT_EQ(flag, AcGe::k0This);
  EXPECT_TRUE(v.isZeroLength());
  AcGeVector3d w(3, 4, 0);
  w.normalize(AcGeContext::gTol, flag);
  EXPECT_EQ(flag, AcGe::kOk);
  EXPECT_TRUE(w.isEqualTo(AcGeVector3d(0.6, 0.8, 0)));
}

TEST(GeVector3d, CrossProductIsRightHanded) {
  EXPECT_TRUE(AcGeVector3d::kXAxis.crossProduct(AcGeVector3d::kYAxis).isEqualTo(AcGeVector3d::kZAxis));
  EXPECT_TRUE(AcGeVector3d::kZAxis.crossProduct(AcGeVector3d::kYAxis).isEqualTo(-AcGeVector3d::kXAxis));
}

TEST(GePoint3d, EqualityIsWithinTheGlobalTolerance) {
  const AcGePoint3d p(1, 2, 3);
  // 1e-11 lies inside the global point tolerance that == uses, and 1e-9 lies outside it.
  EXPECT_TRUE(p == AcGePoint3d(1, 2, 3 + 1e-11));
  EXPECT_FALSE(p == AcGePoint3d(1, 2, 3 + 1e-9));
  AcGeTol loose;
  loose.setEqualPoint(1e-3);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(1.0005, 2, 3), loose));
  EXPECT_DOUBLE_EQ(p.distanceTo(AcGePoint3d(4, 6, 3)), 5.0);
}

TEST(GePoint3d, RotateByTurnsAboutAnAxisThroughTheCentre) {
  AcGePoint3d p(2, 1, 5);
  // Relative to (1,1,0) the point is (1,0,5); a quarter turn about Z gives (0,1,5), which is
  // (1,2,5) back in world terms, with Z untouched.
  p.rotateBy(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d(1, 1, 0));
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(1, 2, 5))) << p.x << "," << p.y << "," << p.z;
  AcGePoint3d q(0, 1, 0);
  q.rotateBy(kPi / 2, AcGeVector3d::kXAxis);
  EXPECT_TRUE(q.isEqualTo(AcGePoint3d(0, 0, 1)));
}

TEST(GePoint2d, RotateAndScaleAboutAPoint) {
  AcGePoint2d p(3, 1);
  // (3,1) is one unit right of (2,1), so a half turn puts it at (1,1); scaling by 3 about (2,1)
  // then takes the offset (-1,0) to (-3,0), which is the point (-1,1).
  p.rotateBy(kPi, AcGePoint2d(2, 1));
  EXPECT_TRUE(p.isEqualTo(AcGePoint2d(1, 1)));
  p.scaleBy(3, AcGePoint2d(2, 1));
  EXPECT_TRUE(p.isEqualTo(AcGePoint2d(-1, 1)));
}

}  // namespace
