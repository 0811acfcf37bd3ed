// The properties every entity has: the database's defaults on addition, layer and linetype by
// name or id, and their propagation to the entities an entity owns.
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "acutmem.h"
#include "dbcurve.h"

namespace duvrak::dbtest {

// A curve class that answers nothing: the base's defaults.
class BareCurve : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(BareCurve);
  DUVRAK_DB_COPYABLE(BareCurve)
};
// The class is registered under AcDbCurve without a constructor; the test only builds it on the
// stack.
ACRX_NO_CONS_DEFINE_MEMBERS(BareCurve, AcDbCurve);

namespace {

using EntityPropertiesTest = DatabaseTest;

// layer() hands over a string that the caller frees. A null result becomes "(null)" so that
// building the wstring never reads a null pointer.
std::wstring layerName(const AcDbEntity& entity) {
  ACHAR* name = entity.layer();
  std::wstring text = name != nullptr ? name : L"(null)";
  acutDelString(name);
  return text;
}

// After setClayer, a newly added entity takes that layer, ByLayer linetype and ByLayer color, and
// model space as its owner.
TEST_F(EntityPropertiesTest, AnAddedEntityTakesTheCurrentLayerAndLinetype) {
  const AcDbObjectId current = addLayer(L"Corrente");
  ASSERT_EQ(db->setClayer(current), Acad::eOk);
  auto entity = openAs<AcDbEntity>(addPlain(), AcDb::kForRead);
  EXPECT_EQ(entity->layerId(), current);
  EXPECT_EQ(entity->linetypeId(), db->byLayerLinetype());
  EXPECT_EQ(layerName(*entity), L"Corrente");
  EXPECT_TRUE(entity->color().isByLayer());
  EXPECT_EQ(entity->blockId(), db->modelSpaceId());
}

// Layer names match without case and come back in their stored case. Each refused setLayer or
// setLinetype leaves the old value, so the linetype is still ByLayer after three refusals, one of
// them a layer's id passed as a linetype.
TEST_F(EntityPropertiesTest, SetLayerAndLinetypeNeedExistingRecords) {
  addLayer(L"Muri");
  auto entity = openAs<AcDbEntity>(addPlain(), AcDb::kForWrite);
  EXPECT_EQ(entity->setLayer(L"muri"), Acad::eOk);
  EXPECT_EQ(layerName(*entity), L"Muri");
  EXPECT_EQ(entity->setLayer(L"Inesistente"), Acad::eKeyNotFound);
  EXPECT_EQ(entity->setLinetype(L""), Acad::eKeyNotFound);
  EXPECT_EQ(entity->setLinetype(L"Tratteggio"), Acad::eKeyNotFound);
  EXPECT_EQ(entity->setLinetype(db->layerZero()), Acad::eKeyNotFound);
  EXPECT_EQ(entity->linetypeId(), db->byLayerLinetype());
  EXPECT_EQ(entity->setLinetype(L"continuous"), Acad::eOk);
  EXPECT_EQ(entity->linetypeId(), db->continuousLinetype());
  EXPECT_EQ(layerName(*entity), L"Muri");
  EXPECT_EQ(entity->setLinetypeScale(0.0), Acad::eInvalidInput);

  // A new entity looks names up in the working database.
  PlainEntity fresh;
  // fresh belongs to no database, yet "MURI" is found because the look-up goes to the working
  // database, where the layer was added.
  EXPECT_EQ(fresh.setLayer(L"MURI"), Acad::eOk);
  AcDbDatabase other;
  AcDbObjectId otherLayer = other.layerZero();
  // The id of a layer from another database is refused with eKeyNotFound.
  EXPECT_EQ(entity->setLayer(otherLayer), Acad::eKeyNotFound);
}

TEST_F(EntityPropertiesTest, PropertiesReachOwnedEntitiesOnlyWithDoSubents) {
  const AcDbObjectId muri = addLayer(L"Muri");
  AcDbObjectIdArray owned;
  const AcDbObjectId container = addContainer(2, owned);
  AcCmColor red;
  red.setColorIndex(1);
  {
    auto entity = openAs<AcDbEntity>(container, AcDb::kForWrite);
    ASSERT_EQ(entity->setColor(red), Acad::eOk);
    // With the flag false the owned entities keep layer zero. The color and the scale, set without
    // the flag, do reach them, as the loop below checks.
    ASSERT_EQ(entity->setLayer(muri, false), Acad::eOk);
    ASSERT_EQ(entity->setLinetypeScale(2.0), Acad::eOk);
  }
  for (const AcDbObjectId& id : owned) {
    auto sub = openAs<AcDbEntity>(id, AcDb::kForRead);
    EXPECT_EQ(sub->colorIndex(), 1);
    EXPECT_EQ(sub->layerId(), db->layerZero());
    EXPECT_DOUBLE_EQ(sub->linetypeScale(), 2.0);
    EXPECT_EQ(sub->blockId(), db->modelSpaceId());
  }
  // A subentity open elsewhere makes the change report it, and the others still change.
  {
    auto reader = openAs<AcDbEntity>(owned[0], AcDb::kForRead);
    auto entity = openAs<AcDbEntity>(container, AcDb::kForWrite);
    // owned[0] is open for read in reader, so the change reports eWasOpenForRead, yet owned[1]
    // still takes the new scale of 3.0.
    EXPECT_EQ(entity->setLinetypeScale(3.0), Acad::eWasOpenForRead);
  }
  EXPECT_DOUBLE_EQ(openAs<AcDbEntity>(owned[1], AcDb::kForRead)->linetypeScale(), 3.0);
}

TEST_F(EntityPropertiesTest, SetPropertiesFromCopiesTheSharedProperties) {
  const AcDbObjectId muri = addLayer(L"Muri");
  const AcDbObjectId source = addPlain();
  {
    auto entity = openAs<AcDbEntity>(source, AcDb::kForWrite);
    entity->setLayer(muri);
    entity->setColorIndex(3);
    entity->setLinetype(db->continuousLinetype());
    entity->setLineWeight(AcDb::kLnWt050);
    entity->setVisibility(AcDb::kInvisible);
  }
  auto from = openAs<AcDbEntity>(source, AcDb::kForRead);
  auto target = openAs<AcDbEntity>(addPlain(), AcDb::kForWrite);
  // Copies the layer, color, linetype, lineweight and visibility set on source.
  ASSERT_EQ(target->setPropertiesFrom(from.get()), Acad::eOk);
  EXPECT_EQ(target->layerId(), muri);
  EXPECT_EQ(target->colorIndex(), 3);
  EXPECT_EQ(target->linetypeId(), db->continuousLinetype());
  EXPECT_EQ(target->lineWeight(), AcDb::kLnWt050);
  EXPECT_EQ(target->visibility(), AcDb::kInvisible);
}

TEST(CurveDefaultsTest, QuestionsACurveCannotAnswerAreNotApplicable) {
  BareCurve curve;
  AcGePoint3d point;
  double value = 0.0;
  AcDbExtents extents;
  EXPECT_EQ(curve.getStartPoint(point), Acad::eNotApplicable);
  EXPECT_EQ(curve.getDistAtParam(1.0, value), Acad::eNotApplicable);
  // Extents report eInvalidExtents, not eNotApplicable like the other questions.
  EXPECT_EQ(curve.getGeomExtents(extents), Acad::eInvalidExtents);
  EXPECT_EQ(curve.transformBy(AcGeMatrix3d::kIdentity), Acad::eNotApplicable);
  EXPECT_FALSE(curve.isClosed());
  EXPECT_TRUE(curve.isKindOf(AcDbEntity::desc()));
}

}  // namespace
}  // namespace duvrak::dbtest
