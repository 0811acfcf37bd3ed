// Copying one object: into its own owner or another block, and the statuses of the refusals.
#include "DvClone.h"

#include <gtest/gtest.h>

#include "DrawingFixture.h"
#include "DvLayers.h"

namespace {

using duvrak::test::DrawingTest;
using duvrak::test::Opened;

class DvCloneTest : public DrawingTest {
 protected:
  // The polyline has a bulge of 0.5 on its first segment, is closed, and uses layer ZV_CONFINI and
  // color 4, so the copy can be checked against each of these. DvMkLayer must run first so that
  // setLayer finds the layer.
  AcDbObjectId addPolyline() const {
    EXPECT_EQ(DvMkLayer(L"ZV_CONFINI"), Acad::eOk);
    auto* polyline = new AcDbPolyline();
    polyline->addVertexAt(0, AcGePoint2d(0, 0), 0.5);
    polyline->addVertexAt(1, AcGePoint2d(4, 0));
    polyline->addVertexAt(2, AcGePoint2d(4, 3));
    polyline->setClosed(true);
    polyline->setLayer(L"ZV_CONFINI");
    polyline->setColorIndex(4);
    return append(polyline);
  }
  size_t entitiesIn(AcDbObjectId blockId) const {
    Opened<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
    return block->entityIds().size();
  }
};

// The copy goes into the source's own owner, model space, which then holds the original and the
// copy.
TEST_F(DvCloneTest, APolylineIsCopiedIntoItsSpaceWithItsProperties) {
  const AcDbObjectId source = addPolyline();
  AcDbObjectId clone;
  ASSERT_EQ(DvCloneObject(source, clone), Acad::eOk);
  EXPECT_NE(clone, source);
  EXPECT_EQ(entitiesIn(db()->modelSpaceId()), 2u);

  Opened<AcDbPolyline> original(source, AcDb::kForRead);
  Opened<AcDbPolyline> copy(clone, AcDb::kForRead);
  EXPECT_EQ(copy->ownerId(), db()->modelSpaceId());
  EXPECT_EQ(copy->layerId(), original->layerId());
  EXPECT_EQ(copy->colorIndex(), 4);
  EXPECT_TRUE(copy->isClosed());
  ASSERT_EQ(copy->numVerts(), 3u);
  double bulge = 0.0;
  copy->getBulgeAt(0, bulge);
  EXPECT_DOUBLE_EQ(bulge, 0.5);
  EXPECT_EQ(mInput.transcript(), L"");
}

// Model space still holds only the source, so copying into another owner adds nothing to the
// source's owner.
TEST_F(DvCloneTest, AnOwnerCanBeChosen) {
  const AcDbObjectId source = addPolyline();
  const AcDbObjectId blockId = addBlock(L"ZV_COPIE");
  AcDbObjectId clone;
  ASSERT_EQ(DvCloneInOwner(source, blockId, clone), Acad::eOk);
  Opened<AcDbEntity> copy(clone, AcDb::kForRead);
  EXPECT_EQ(copy->ownerId(), blockId);
  EXPECT_EQ(entitiesIn(db()->modelSpaceId()), 1u);
}

// A null source is refused with eNullObjectId and its error line, and the clone id stays null.
TEST_F(DvCloneTest, RefusalsAreReportedWithTheirStatus) {
  AcDbObjectId clone;
  EXPECT_EQ(DvCloneObject(AcDbObjectId(), clone), Acad::eNullObjectId);
  EXPECT_EQ(mInput.takeTranscript(), L"\n*** ERROR: couldn't open source object (es=eNullObjectId)\n");
  EXPECT_TRUE(clone.isNull());

  const AcDbObjectId source = addPolyline();
  // Layer zero is not a block, so the copy is refused. The exact status is not fixed, and the
  // expected line is built from whatever status came back.
  const Acad::ErrorStatus status = DvCloneInOwner(source, db()->layerZero(), clone);
  EXPECT_NE(status, Acad::eOk);
  CString expected;
  expected.Format(L"\n*** ERROR: couldn't clone objects (es=%s)\n", acadErrorStatusText(status));
  EXPECT_EQ(mInput.transcript(), expected.GetString());
  EXPECT_TRUE(clone.isNull());
  EXPECT_EQ(entitiesIn(db()->modelSpaceId()), 1u);
}

}  // namespace
