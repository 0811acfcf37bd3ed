// The region search over a given boundary set: the answer is final once every member of the set
// has been met, whatever lies beyond; members that the search can never meet (in another space)
// only make it look further, never change the answer; curves outside the set never close an area.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "HostFixture.h"
#include "cadhost/boundary/BoundarySearch.h"
#include "dbents.h"
#include "dbobjptr.h"
#include "dbpl.h"
#include "dbsymtb.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using host::boundary::BoundarySearch;

struct SetSearchCase {
  const char* name;
  bool enclosingSquareInSet;   // the square 0,0 - 1000,1000 around the point
  bool nearLinesInSet;         // two sides of a small square near the point (no closed area alone)
  bool otherSidesInSet;        // the two other sides, which close the small square around the point
  bool paperSpaceMember;       // a circle of paper space joins the set
  std::optional<double> area;  // the region's area; nothing for no region
};

class BoundarySetSearch : public HostFixture, public ::testing::WithParamInterface<SetSearchCase> {
 protected:
  BoundarySetSearch() {
    startHost();
    database_ = host_->documents().current()->database();
  }

  AcDbObjectId add(AcDbObjectId spaceId, std::unique_ptr<AcDbEntity> entity) {
    AcDbObjectPointer<AcDbBlockTableRecord> space(spaceId, AcDb::kForWrite);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity.get()), Acad::eOk);
    entity.release()->close();
    return id;
  }

  AcDbObjectId addLine(double x0, double y0, double x1, double y1) {
    return add(database_->modelSpaceId(), std::make_unique<AcDbLine>(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)));
  }

  AcDbObjectId addSquare(double side) {
    auto square = std::make_unique<AcDbPolyline>(4);
    const AcGePoint2d corners[] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
    for (unsigned int index = 0; index < 4; ++index) square->addVertexAt(index, corners[index]);
    square->setClosed(true);
    return add(database_->modelSpaceId(), std::move(square));
  }

  AcDbDatabase* database_ = nullptr;
};

// The point 3,3 lies near the corner of the large square, so its first windows meet the small
// square's sides (2,2 - 5,5) and the large square's corner long before they could hold the whole
// large square.
TEST_P(BoundarySetSearch, FindsTheRegionOfTheSetsCurvesOnly) {
  const SetSearchCase& c = GetParam();
  BoundarySearch::BoundarySet set;
  const AcDbObjectId enclosing = addSquare(1000.0);
  if (c.enclosingSquareInSet) set.insert(enclosing);
  const AcDbObjectId near[] = {addLine(2, 2, 5, 2), addLine(5, 2, 5, 5)};
  const AcDbObjectId other[] = {addLine(5, 5, 2, 5), addLine(2, 5, 2, 2)};
  for (int side = 0; side < 2; ++side) {
    if (c.nearLinesInSet) set.insert(near[side]);
    if (c.otherSidesInSet) set.insert(other[side]);
  }
  if (c.paperSpaceMember) {
    set.insert(add(database_->paperSpaceId(),
                   std::make_unique<AcDbCircle>(AcGePoint3d(3, 3, 0), AcGeVector3d::kZAxis, 100.0)));
  }

  BoundarySearch search(*database_, std::move(set));
  const std::optional<host::boundary::Region> region = search.regionAround({3.0, 3.0}, true);

  ASSERT_EQ(region.has_value(), c.area.has_value()) << c.name;
  if (region) {
    EXPECT_NEAR(region->outer.area(), *c.area, 1e-6) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundarySetSearch,
    ::testing::Values(
        SetSearchCase{"the large square met at its corner is arranged whole", true, true, false, false, 1e6},
        SetSearchCase{"the large square alone", true, false, false, false, 1e6},
        SetSearchCase{"the small square closed by the set", true, true, true, false, 9.0},
        SetSearchCase{"open sides alone close nothing", false, true, false, false, std::nullopt},
        SetSearchCase{"a member of paper space changes nothing", true, true, false, true, 1e6},
        SetSearchCase{"a member of paper space and no closed area", false, true, false, true, std::nullopt}),
    [](const ::testing::TestParamInfo<SetSearchCase>& info) {
      std::string name = info.param.name;
      for (char& character : name) {
        if (!std::isalnum(static_cast<unsigned char>(character))) character = '_';
      }
      return name;
    });

}  // namespace
}  // namespace duvrak::test
