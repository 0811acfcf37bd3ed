// Coordinate conversions: entity systems by the arbitrary-axis rule and the current UCS.
#include <gtest/gtest.h>

#include "CasePrinter.h"
#include "DbTestSupport.h"
#include "dbxutil.h"

namespace duvrak::dbtest {
namespace {

using duvrak::test::PrintTo;

struct EcsCase {
  const char* name;
  ads_point normal;
  ads_point ecs;
  ads_point wcs;
};

class EcsTest : public ::testing::TestWithParam<EcsCase> {};

void expectPoint(const ads_point actual, const ads_point expected) {
  for (int i = X; i <= Z; ++i) {
    EXPECT_NEAR(actual[i], expected[i], 1e-12) << "coordinate " << i;
  }
}

TEST_P(EcsTest, ConvertsBothWays) {
  const EcsCase& c = GetParam();
  ads_point result;
  ASSERT_TRUE(acdbEcs2Wcs(c.ecs, result, c.normal, false));
  expectPoint(result, c.wcs);
  ASSERT_TRUE(acdbWcs2Ecs(c.wcs, result, c.normal, false));
  expectPoint(result, c.ecs);
  // Displacements take the same axes (there is no origin shift in an ECS).
  ASSERT_TRUE(acdbEcs2Wcs(c.ecs, result, c.normal, true));
  expectPoint(result, c.wcs);
}

// Known values of the arbitrary-axis rule: the X axis is Wz x N, or Wy x N near the Z axis.
INSTANTIATE_TEST_SUITE_P(Normals, EcsTest,
                         ::testing::Values(EcsCase{"WorldZ", {0, 0, 1}, {1, 2, 3}, {1, 2, 3}},
                                           EcsCase{"MinusZ", {0, 0, -1}, {1, 2, 3}, {-1, 2, -3}},
                                           EcsCase{"WorldX", {1, 0, 0}, {1, 2, 3}, {3, 1, 2}},
                                           EcsCase{"WorldY", {0, 1, 0}, {1, 2, 3}, {-1, 3, 2}},
                                           EcsCase{"NotUnit", {0, 0, -5}, {1, 2, 3}, {-1, 2, -3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EcsRefusalTest, AZeroNormalLeavesTheResultAlone) {
  const ads_point normal = {0, 0, 0};
  const ads_point point = {1, 2, 3};
  ads_point result = {7, 7, 7};
  EXPECT_FALSE(acdbWcs2Ecs(point, result, normal, false));
  EXPECT_FALSE(acdbEcs2Wcs(point, result, normal, false));
  EXPECT_EQ(result[X], 7);
}

using UcsTest = DatabaseTest;

TEST_F(UcsTest, PointsMoveWithTheOriginAndDisplacementsOnlyTurn) {
  // A UCS at (10, 20, 0) turned a quarter turn about Z.
  ASSERT_EQ(db->setUcs(AcGePoint3d(10, 20, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)), Acad::eOk);
  const ads_point ucsPoint = {1, 2, 3};
  ads_point result;
  ASSERT_TRUE(acdbUcs2Wcs(ucsPoint, result, false));
  const ads_point wcsPoint = {8, 21, 3};
  expectPoint(result, wcsPoint);
  ASSERT_TRUE(acdbWcs2Ucs(wcsPoint, result, false));
  expectPoint(result, ucsPoint);
  ASSERT_TRUE(acdbUcs2Wcs(ucsPoint, result, true));
  const ads_point turned = {-2, 1, 3};
  expectPoint(result, turned);
  // The same array may be both the point and the result.
  ads_point inPlace = {1, 2, 3};
  ASSERT_TRUE(acdbUcs2Wcs(inPlace, inPlace, false));
  expectPoint(inPlace, wcsPoint);
}

TEST_F(UcsTest, AxesThatAreNotPerpendicularAreRefused) {
  EXPECT_EQ(db->setUcs(AcGePoint3d(), AcGeVector3d(1, 0, 0), AcGeVector3d(1, 1, 0)), Acad::eInvalidInput);
  EXPECT_EQ(db->setUcs(AcGePoint3d(), AcGeVector3d(0, 0, 0), AcGeVector3d(0, 1, 0)), Acad::eInvalidInput);
  EXPECT_EQ(db->ucsxdir(), AcGeVector3d::kXAxis);
}

}  // namespace
}  // namespace duvrak::dbtest
