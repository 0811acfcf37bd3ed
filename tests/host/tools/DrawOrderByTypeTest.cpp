// Zavotrek_ShowBlocks on a host in-process: the draw order by type in model
// space and in paper space (each ordered in its own table), raster images made
// transparent, SORTENTS as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DrawingToolsFixture.h"
#include "dbhatch.h"
#include "dbmtext.h"
#include "imgent.h"

namespace duvrak::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The place a type takes, from the bottom.
enum Place { kSolidFill = 0, kImage = 1, kTextOrBlock = 2, kOther = 3 };

class DrawOrderByType : public DrawingToolsFixture {
 protected:
  DrawOrderByType() {
    preparePolygonalZones();  // the pattern catalogue with SOLID and ANSI31
    addBlock(L"CARTIGLIO");
  }

  AcDbObjectId add(std::unique_ptr<AcDbEntity> entity, Place place, AcDbObjectId blockId) {
    const AcDbObjectId id = append(std::move(entity), blockId);
    places_[id] = place;
    return id;
  }
  AcDbObjectId addHatch(const wchar_t* pattern, AcDbObjectId blockId) {
    auto hatch = std::make_unique<AcDbHatch>();
    EXPECT_EQ(hatch->setPattern(AcDbHatch::kPreDefined, pattern), Acad::eOk) << pattern;
    return add(std::move(hatch), std::wstring(pattern) == L"SOLID" ? kSolidFill : kOther, blockId);
  }
  AcDbObjectId addImage(AcDbObjectId blockId) {
    auto image = std::make_unique<AcDbRasterImage>();
    EXPECT_EQ(image->setOrientation(AcGePoint3d(), AcGeVector3d(10, 0, 0), AcGeVector3d(0, 10, 0)), Acad::eOk);
    return add(std::move(image), kImage, blockId);
  }
  AcDbObjectId addText(AcDbObjectId blockId) {
    return add(std::make_unique<AcDbText>(AcGePoint3d(1, 1, 0), L"Tavola 1"), kTextOrBlock, blockId);
  }
  AcDbObjectId addReference(AcDbObjectId blockId) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db().getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId definition;
    EXPECT_EQ(table->getAt(L"CARTIGLIO", definition), Acad::eOk);
    table->close();
    return add(std::make_unique<AcDbBlockReference>(AcGePoint3d(), definition), kTextOrBlock, blockId);
  }
  AcDbObjectId addLine(AcDbObjectId blockId) {
    return add(std::make_unique<AcDbLine>(AcGePoint3d(), AcGePoint3d(5, 5, 0)), kOther, blockId);
  }

  // A plan in model space and a sheet with its title block in paper space, each
  // drawn in an order that hides texts under fills.
  void drawPlanAndSheet() {
    const AcDbObjectId model = db().modelSpaceId();
    addLine(model);
    addText(model);
    addHatch(L"ANSI31", model);
    addReference(model);
    addImage(model);
    addHatch(L"SOLID", model);
    auto note = std::make_unique<AcDbMText>();
    add(std::move(note), kTextOrBlock, model);
    addHatch(L"SOLID", model);

    const AcDbObjectId paper = db().paperSpaceId();
    addReference(paper);
    addText(paper);
    addLine(paper);
    addHatch(L"SOLID", paper);
  }

  // The places of the block's entities from the bottom of its draw order up.
  std::vector<int> placesInOrder(AcDbObjectId blockId) {
    std::vector<int> places;
    for (const AcDbObjectId& id : drawOrderOf(blockId)) places.push_back(places_.at(id));
    return places;
  }

  std::map<AcDbObjectId, Place> places_;
};

TEST_F(DrawOrderByType, OrdersEverySpaceByTypeInItsOwnTable) {
  drawPlanAndSheet();
  setSortents(0);
  const std::wstring shown = run({L"Zavotrek_ShowBlocks"});

  EXPECT_THAT(placesInOrder(db().modelSpaceId()),
              ElementsAre(kSolidFill, kSolidFill, kImage, kTextOrBlock, kTextOrBlock, kTextOrBlock, kOther, kOther));
  EXPECT_THAT(placesInOrder(db().paperSpaceId()), ElementsAre(kSolidFill, kTextOrBlock, kTextOrBlock, kOther));
  EXPECT_THAT(shown, HasSubstr(L"Attendere... terminato.\n"));
  EXPECT_THAT(shown, Not(HasSubstr(L"failed")));
  EXPECT_THAT(shown, Not(HasSubstr(L"*Annullato*")));
  EXPECT_EQ(sortents(), 0);
}

TEST_F(DrawOrderByType, KeepsTheOrderOfEntitiesOfOneTypeAndShowsImagesTransparent) {
  const AcDbObjectId model = db().modelSpaceId();
  const AcDbObjectId firstLine = addLine(model);
  const AcDbObjectId image = addImage(model);
  const AcDbObjectId secondLine = addLine(model);
  const AcDbObjectId fill = addHatch(L"SOLID", model);
  run({L"Zavotrek_ShowBlocks"});

  EXPECT_THAT(drawOrderOf(model), ElementsAre(fill, image, firstLine, secondLine));
  AcDbObjectPointer<AcDbRasterImage> shown(image, AcDb::kForRead);
  ASSERT_EQ(shown.openStatus(), Acad::eOk);
  EXPECT_TRUE(shown->isSetDisplayOpt(AcDbRasterImage::kTransparent));
}

TEST_F(DrawOrderByType, AnEmptyDrawingIsReportedAndSortentsKeepsItsValue) {
  setSortents(3);
  const std::wstring shown = run({L"Zavotrek_ShowBlocks"});
  EXPECT_THAT(shown, HasSubstr(L"\nNessun oggetto presente!\n"));
  EXPECT_THAT(shown, Not(HasSubstr(L"Attendere")));
  EXPECT_EQ(sortents(), 3);
}

}  // namespace
}  // namespace duvrak::test
