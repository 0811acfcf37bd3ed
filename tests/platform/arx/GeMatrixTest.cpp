/*
 * Tests 3D transformation matrices: composition order, inversion, determinants, singular handling,
 * coordinate-system setup and alignment, scale extraction, and the arbitrary-axis rule behind
 * planeToWorld and worldToPlane. sampleTransforms supplies a mix of translation, rotations,
 * scalings, a mirror and a plane transform, which the inverse test runs through. pointsNear and
 * vectorsNear compare with an explicit distance tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "CasePrinter.h"
#include "gemat3d.h"
#include "gescl3d.h"

namespace {

using duvrak::test::PrintTo;

constexpr double kPi = std::numbers::pi;

::testing::AssertionResult pointsNear(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol) {
  if (actual.distanceTo(expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult vectorsNear(const AcGeVector3d& actual, const AcGeVector3d& expected, double tol) {
  // A vector is compared as the point it reaches from the origin, so the distance check and
  // message are shared.
  return pointsNear(AcGePoint3d::kOrigin + actual, AcGePoint3d::kOrigin + expected, tol);
}

// Transformations typical of block references: placement, rotation, scale, mirror.
std::vector<AcGeMatrix3d> sampleTransforms() {
  // Identity with the first diagonal entry negated reflects X, so the composed sample below has a
  // negative determinant.
  AcGeMatrix3d mirrorX;
  mirrorX.entry[0][0] = -1;
  return {AcGeMatrix3d::translation({10, -4, 2}),
          AcGeMatrix3d::rotation(0.7, {1, 2, 3}, {5, 5, 5}),
          AcGeMatrix3d::scaling(2.5, {1, 1, 0}),
          AcGeMatrix3d(AcGeScale3d(2, -3, 0.5)),
          mirrorX * AcGeMatrix3d::rotation(1.1, AcGeVector3d::kZAxis),
          AcGeMatrix3d::planeToWorld({0.3, -0.4, 0.866})};
}

TEST(GeMatrix3d, CompositionAppliesTheRightFactorFirst) {
  const AcGeMatrix3d move = AcGeMatrix3d::translation({1, 0, 0});
  const AcGeMatrix3d turn = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis);
  // turn after move: (0,0,0) -> (1,0,0) -> (0,1,0).
  EXPECT_TRUE(pointsNear((turn * move) * AcGePoint3d::kOrigin, {0, 1, 0}, 1e-12));
  // Move after turn: the turn leaves the origin where it is, then the move takes it to (1,0,0).
  EXPECT_TRUE(pointsNear((move * turn) * AcGePoint3d::kOrigin, {1, 0, 0}, 1e-12));

  AcGeMatrix3d pre = move, post = move;
  // preMultBy puts its argument on the left, so pre becomes turn * move; postMultBy puts it on the
  // right.
  pre.preMultBy(turn);
  post.postMultBy(turn);
  EXPECT_EQ(pre, turn * move);
  EXPECT_EQ(post, move * turn);
}

TEST(GeMatrix3d, InverseUndoesEveryTransformOnPointsAndVectors) {
  const AcGePoint3d p(3, -7, 11);
  const AcGeVector3d v(-2, 5, 1);
  for (const AcGeMatrix3d& m : sampleTransforms()) {
    const AcGeMatrix3d inv = m.inverse();
    EXPECT_TRUE((inv * m).isEqualTo(AcGeMatrix3d::kIdentity, AcGeTol()));
    EXPECT_TRUE(pointsNear(inv * (m * p), p, 1e-9));
    EXPECT_TRUE(vectorsNear(inv * (m * v), v, 1e-9));
    AcGeMatrix3d twice = m;
    // invert returns the matrix itself, which lets the two calls chain; inverting twice must
    // restore the original within the default tolerance.
    twice.invert().invert();
    EXPECT_TRUE(twice.isEqualTo(m));
  }
}

TEST(GeMatrix3d, DeterminantOfKnownTransforms) {
  EXPECT_NEAR(AcGeMatrix3d::rotation(0.3, {1, 1, 0}).det(), 1.0, 1e-12);
  // The determinant of a scaling is the product of its factors: 2 * -3 * 0.5 = -3. Rotations and
  // translations keep volume, so theirs is 1.
  EXPECT_NEAR(AcGeMatrix3d(AcGeScale3d(2, -3, 0.5)).det(), -3.0, 1e-12);
  EXPECT_NEAR(AcGeMatrix3d::translation({4, 5, 6}).det(), 1.0, 1e-12);
}

TEST(GeMatrix3d, SingularMatrixStaysUnchangedWhenInverted) {
  // A zero Z factor flattens space onto the XY plane, giving a determinant of 0.
  const AcGeMatrix3d flat(AcGeScale3d(1, 1, 0));
  EXPECT_TRUE(flat.isSingular());
  AcGeMatrix3d copy = flat;
  // invert on a singular matrix must leave it unchanged, and the overload taking an output and a
  // tolerance must return false.
  copy.invert();
  EXPECT_EQ(copy, flat);
  AcGeMatrix3d out;
  EXPECT_FALSE(flat.inverse(out, 1e-10));
  // Small but regular matrices are not singular.
  EXPECT_FALSE(AcGeMatrix3d::scaling(1e-4).isSingular());
}

TEST(GeMatrix3d, CoordSystemRoundTripAndAlignment) {
  const AcGePoint3d origin(1, 2, 3);
  const AcGeVector3d x(0, 1, 0), y(-1, 0, 0), z(0, 0, 1);
  AcGeMatrix3d m;
  // x, y and z are the images of the world axes and origin is the image of the world origin; here
  // X maps to +Y and Y to -X, a quarter turn about Z.
  m.setCoordSystem(origin, x, y, z);
  AcGePoint3d o;
  AcGeVector3d gx, gy, gz;
  m.getCoordSystem(o, gx, gy, gz);
  EXPECT_TRUE(o.isEqualTo(origin));
  EXPECT_TRUE(gx.isEqualTo(x) && gy.isEqualTo(y) && gz.isEqualTo(z));
  // (1,0,0) goes to origin + 1 * x = (1,2,3) + (0,1,0) = (1,3,3).
  EXPECT_TRUE(pointsNear(m * AcGePoint3d(1, 0, 0), {1, 3, 3}, 1e-12));

  // Aligning world to that system maps points as m does; the reverse alignment undoes it.
  const AcGeMatrix3d align = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                                         AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, origin, x, y, z);
  EXPECT_TRUE(align.isEqualTo(m));
  // The reverse alignment maps that system back to the world, so composed with align it gives
  // identity.
  const AcGeMatrix3d back = AcGeMatrix3d::alignCoordSys(origin, x, y, z, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                                        AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  EXPECT_TRUE((back * align).isEqualTo(AcGeMatrix3d::kIdentity));
}

TEST(GeMatrix3d, ScaleAndOrthogonality) {
  // The axes are scaled by 2, 3 and 1 and then rotated, so they stay perpendicular but unequal.
  const AcGeMatrix3d m = AcGeMatrix3d::rotation(0.4, AcGeVector3d::kZAxis) * AcGeMatrix3d(AcGeScale3d(2, 3, 1));
  // scale() reports the largest axis factor, 3 here.
  EXPECT_NEAR(m.scale(), 3.0, 1e-12);
  EXPECT_TRUE(m.isScaledOrtho());
  EXPECT_FALSE(m.isUniScaledOrtho());
  EXPECT_TRUE(AcGeMatrix3d::scaling(2.0).isUniScaledOrtho());
  AcGeScale3d extracted;
  // extractScale recovers the per-axis factors (2,3,1) even though a rotation was applied after
  // the scaling.
  extracted.extractScale(m);
  EXPECT_TRUE(extracted.isEqualTo(AcGeScale3d(2, 3, 1)));
}

// Entity coordinate systems: the X and Y axes that the arbitrary-axis rule gives a normal.
struct EcsCase {
  const char* name;
  AcGeVector3d normal;
  AcGeVector3d xAxis, yAxis;
};

class GeArbitraryAxis : public ::testing::TestWithParam<EcsCase> {};

TEST_P(GeArbitraryAxis, PlaneToWorldHasTheExpectedAxes) {
  const EcsCase& c = GetParam();
  const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(c.normal);
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  toWorld.getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(origin.isEqualTo(AcGePoint3d::kOrigin));
  EXPECT_TRUE(vectorsNear(x, c.xAxis, 1e-12));
  EXPECT_TRUE(vectorsNear(y, c.yAxis, 1e-12));
  EXPECT_TRUE(vectorsNear(z, c.normal.normal(), 1e-12));
  // World to plane is the inverse.
  EXPECT_TRUE((AcGeMatrix3d::worldToPlane(c.normal) * toWorld).isEqualTo(AcGeMatrix3d::kIdentity));
}

const double kNearZ = 0.01;  // under the 1/64 threshold
// Length of the unnormalized NearZ X axis (1, 0, -0.01).
const double kNearZLength = std::sqrt(1 + kNearZ * kNearZ);

// When both nx and ny of the normalized normal are under 1/64, X is world Y cross N; otherwise it
// is world Z cross N, and Y is N cross X. For MinusZ this gives X = (0,1,0) x (0,0,-1) = (-1,0,0)
// and Y = (0,1,0). For General, N along (1,1,1) gives X along (-1,1,0) and Y along (1,1,1) x
// (-1,1,0) = (-1,-1,2). LongWorldZ checks that the normal is normalized first.
INSTANTIATE_TEST_SUITE_P(Table, GeArbitraryAxis,
                         ::testing::Values(EcsCase{"WorldZ", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                                           EcsCase{"LongWorldZ", {0, 0, 5}, {1, 0, 0}, {0, 1, 0}},
                                           EcsCase{"MinusZ", {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
                                           // Near Z: X = Wy x N = (nz, 0, -nx) / |.|.
                                           EcsCase{"NearZ",
                                                   {kNearZ, 0, 1},
                                                   AcGeVector3d(1, 0, -kNearZ) / kNearZLength,
                                                   AcGeVector3d(0, 1, 0)},
                                           // Past the threshold: X = Wz x N = (-ny, nx, 0) / |.|.
                                           EcsCase{"WorldX", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                           EcsCase{"General", AcGeVector3d(1, 1, 1).normal(),
                                                   AcGeVector3d(-1, 1, 0).normal(), AcGeVector3d(-1, -1, 2).normal()}),
                         [](const ::testing::TestParamInfo<EcsCase>& info) { return info.param.name; });

TEST(GeMatrix3d, WorldToPlaneGivesObjectCoordinates) {
  // A point of the plane with normal -Z, seen in that plane's coordinates, has its X negated.
  const AcGePoint3d ocs = AcGeMatrix3d::worldToPlane({0, 0, -1}) * AcGePoint3d(2, 3, 4);
  // For normal -Z the plane's axes are X = (-1,0,0), Y = (0,1,0) and Z = (0,0,-1), so (2,3,4)
  // reads as (-2,3,-4).
  EXPECT_TRUE(pointsNear(ocs, {-2, 3, -4}, 1e-12));
}

}  // namespace
