/*
 * Exercises AcDbExtents as a box that starts empty and grows by points or by other boxes. It can
 * also be set directly, expanded by a vector and transformed by a matrix. An empty box stays empty
 * through expandBy and transformBy, and set refuses a minimum above the maximum while keeping the
 * old box.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "CasePrinter.h"
#include "dbextents.h"

namespace {

using duvrak::test::PrintTo;

TEST(Extents, EmptyUntilTheFirstPoint) {
  AcDbExtents ext;
  EXPECT_FALSE(ext.isValidExtents());
  // Empty is stored inverted, min at 1e20 and max at -1e20, so the first addPoint makes both
  // corners equal to that point.
  EXPECT_DOUBLE_EQ(ext.minPoint().x, 1e20);
  EXPECT_DOUBLE_EQ(ext.maxPoint().x, -1e20);
  ext.addPoint(AcGePoint3d(1, 2, 3));
  EXPECT_TRUE(ext.isValidExtents());
  EXPECT_TRUE(ext.minPoint().isEqualTo(AcGePoint3d(1, 2, 3)));
  EXPECT_TRUE(ext.maxPoint().isEqualTo(AcGePoint3d(1, 2, 3)));
  ext.addPoint(AcGePoint3d(-1, 5, 0));
  // Per component, (-1,5,0) lowers min x to -1 and min z to 0 and raises max y to 5. Min y 2 and
  // max x 1 and max z 3 stay.
  EXPECT_TRUE(ext.minPoint().isEqualTo(AcGePoint3d(-1, 2, 0)));
  EXPECT_TRUE(ext.maxPoint().isEqualTo(AcGePoint3d(1, 5, 3)));
  ext.reset();
  EXPECT_FALSE(ext.isValidExtents());
}

TEST(Extents, SetRefusesAnInvertedBox) {
  AcDbExtents ext(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1));
  // Min x 2 exceeds max x 1, so the call is refused and max stays (1,1,1).
  EXPECT_EQ(ext.set(AcGePoint3d(2, 0, 0), AcGePoint3d(1, 1, 1)), Acad::eInvalidExtents);
  EXPECT_TRUE(ext.maxPoint().isEqualTo(AcGePoint3d(1, 1, 1)));
  EXPECT_EQ(ext.set(AcGePoint3d(-1, -1, -1), AcGePoint3d(1, 1, 1)), Acad::eOk);
}

TEST(Extents, AddExtIgnoresAnEmptyBox) {
  AcDbExtents ext(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  // Merging an empty box changes nothing. Otherwise the merge is the component-wise union, e.g.
  // min y drops to -2 and max x rises to 6.
  ext.addExt(AcDbExtents());
  EXPECT_EQ(ext, AcDbExtents(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  ext.addExt(AcDbExtents(AcGePoint3d(5, -2, 0), AcGePoint3d(6, 0, 1)));
  EXPECT_EQ(ext, AcDbExtents(AcGePoint3d(0, -2, 0), AcGePoint3d(6, 1, 1)));
}

TEST(Extents, ExpandByMovesTheSideOfEachComponent) {
  AcDbExtents ext(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 2));
  // A positive component moves the max side and a negative one moves the min side: x max goes 2 to
  // 3, y min goes 0 to -3, and z is unchanged.
  ext.expandBy(AcGeVector3d(1, -3, 0));
  EXPECT_EQ(ext, AcDbExtents(AcGePoint3d(0, -3, 0), AcGePoint3d(3, 2, 2)));
  AcDbExtents empty;
  empty.expandBy(AcGeVector3d(1, 1, 1));
  EXPECT_FALSE(empty.isValidExtents());
}

struct TransformCase {
  const char* name;
  AcGeMatrix3d matrix;
  AcGePoint3d min, max;
};

class ExtentsTransform : public ::testing::TestWithParam<TransformCase> {};

TEST_P(ExtentsTransform, BoxOfTheEightMovedCorners) {
  AcDbExtents ext(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 1, 1));
  // The box (0,0,0)-(2,1,1) is moved and the result compared with the bounds of its corners.
  ext.transformBy(GetParam().matrix);
  EXPECT_TRUE(ext.minPoint().isEqualTo(GetParam().min, AcGeTol()));
  EXPECT_TRUE(ext.maxPoint().isEqualTo(GetParam().max, AcGeTol()));
}

// QuarterTurn sends corner (2,1) to (-1,2), giving x from -1 to 0 and y from 0 to 2. Mirror
// reflects through the origin and negates every corner. EighthTurn sends (2,0) to (sqrt2,sqrt2),
// (0,1) to (-sqrt2/2,sqrt2/2) and (2,1) to (sqrt2/2,3sqrt2/2).
INSTANTIATE_TEST_SUITE_P(
    Table, ExtentsTransform,
    ::testing::Values(TransformCase{"Translation", AcGeMatrix3d::translation({10, 20, 30}), {10, 20, 30}, {12, 21, 31}},
                      TransformCase{"QuarterTurn",
                                    AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kZAxis),
                                    {-1, 0, 0},
                                    {0, 2, 1}},
                      TransformCase{"Mirror", AcGeMatrix3d::mirroring(AcGePoint3d::kOrigin), {-2, -1, -1}, {0, 0, 0}},
                      // A turn of 45 degrees widens the box: the corners reach past the old ones.
                      TransformCase{"EighthTurn",
                                    AcGeMatrix3d::rotation(std::numbers::pi / 4, AcGeVector3d::kZAxis),
                                    {-std::numbers::sqrt2 / 2, 0, 0},
                                    {std::numbers::sqrt2, 3 * std::numbers::sqrt2 / 2, 1}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) { return info.param.name; });

TEST(Extents, TransformLeavesAnEmptyBoxEmpty) {
  AcDbExtents ext;
  ext.transformBy(AcGeMatrix3d::scaling(2.0));
  EXPECT_FALSE(ext.isValidExtents());
}

}  // namespace
