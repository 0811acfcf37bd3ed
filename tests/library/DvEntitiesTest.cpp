// New entities and the access to existing ones: where DvAppendToSpace puts an entity and the
// per-document defaults it applies, lines, polylines and rectangles in the current UCS, 3D
// vertices, extents, erasing, and the locked-layer test.
#include "DvEntities.h"

#include <gtest/gtest.h>

#include "CasePrinter.h"
#include "DocData.h"
#include "DrawingFixture.h"
#include "DvLayers.h"
#include "DvSymbolTables.h"
#include "DvSysVars.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::DrawingTest;
using duvrak::test::Opened;

// Tests DvAppendToSpace, the line, polyline and rectangle makers that work in the current UCS,
// DvAdd3dVertex, DvGetExtents, DvEntDel and DvIsOnLockedLayer. Every entity is put into the test
// drawing. Results are read back through the per-document data: m_lastAppended names the entity
// added last, and m_pNewEntBlockName, the new-entity colour and m_newEntLinetype decide where a
// new entity goes and what it gets. The fixture's destructor clears the colour and sets CVPORT to
// 2 and TILEMODE to 1, so the next test starts in model space whatever a case has changed.
class DvEntitiesTest : public DrawingTest {
 protected:
  ~DvEntitiesTest() override {
    DvSetNewEntColor(nullptr);
    DvSetVarInt(L"CVPORT", 2);
    DvSetVarInt(L"TILEMODE", 1);
  }

  // DvAppendToSpace sets this per-document field; the tests read it to find the entity just made
  // without keeping its pointer.
  AcDbObjectId lastAppended() const { return CurDocData()->m_lastAppended; }
  CString ownerName(AcDbObjectId id) const {
    Opened<AcDbEntity> entity(id, AcDb::kForRead);
    CString name;
    DvGetBlockName(entity->ownerId(), name);
    return name;
  }
  CString layerName(AcDbObjectId id) const {
    Opened<AcDbEntity> entity(id, AcDb::kForRead);
    CString name;
    DvGetLayerName(entity->layerId(), name);
    return name;
  }
  // On an ASSERT failure the function returns early with the layer not opened, so there is nothing
  // to close.
  void lockLayer(LPCTSTR name, bool locked) const {
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(DvGetLayer(name, layer, AcDb::kForWrite), Acad::eOk);
    layer->setIsLocked(locked);
    layer->close();
  }
};

// --- Where an entity goes ---

struct TargetCase {
  const char* name;
  int tilemode;
  int cvport;
  // When not null, this sends new entities to that block if no block is passed; the fixture
  // destructor resets it because it points at the case's string literal.
  const wchar_t* documentBlock;  // the document's block for new entities
  const wchar_t* named;          // the block passed
  const wchar_t* expected;
};

class DvAppendToSpaceTest : public DvEntitiesTest, public ::testing::WithParamInterface<TargetCase> {
 protected:
  // Creates the block that the TheDocumentsBlock and TheBlockNamed cases refer to by name.
  DvAppendToSpaceTest() { addBlock(L"ZV_BLOCCO"); }
  ~DvAppendToSpaceTest() override { CurDocData()->m_pNewEntBlockName = nullptr; }
};

TEST_P(DvAppendToSpaceTest, PutsTheEntityWhereTheSpacesSay) {
  const TargetCase& c = GetParam();
  // TILEMODE is 0 while CVPORT is written and gets the case's value afterwards, so each case
  // starts from its own viewport number.
  ASSERT_EQ(DvSetVarInt(L"TILEMODE", 0), RTNORM);
  ASSERT_EQ(DvSetVarInt(L"CVPORT", c.cvport), RTNORM);
  ASSERT_EQ(DvSetVarInt(L"TILEMODE", c.tilemode), RTNORM);
  CurDocData()->m_pNewEntBlockName = c.documentBlock;

  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  // The entity stays open after the append, so the test reads its id and closes it.
  ASSERT_EQ(DvAppendToSpace(db(), line, c.named), Acad::eOk);
  const AcDbObjectId id = line->objectId();
  line->close();
  EXPECT_EQ(lastAppended(), id);
  EXPECT_STREQ(ownerName(id), c.expected);
}

// With TILEMODE 1 the entity goes to model space. With TILEMODE 0 it goes to paper space when
// CVPORT is 1 and to model space when CVPORT is 2. The document's block beats both, and a block
// passed by name beats the document's block.
INSTANTIATE_TEST_SUITE_P(Spaces, DvAppendToSpaceTest,
                         ::testing::Values(TargetCase{"ModelSpace", 1, 2, nullptr, nullptr, L"*Model_Space"},
                                           TargetCase{"PaperSpaceOfALayout", 0, 1, nullptr, nullptr, L"*Paper_Space"},
                                           TargetCase{"InsideAViewport", 0, 2, nullptr, nullptr, L"*Model_Space"},
                                           TargetCase{"TheDocumentsBlock", 0, 1, L"ZV_BLOCCO", nullptr, L"ZV_BLOCCO"},
                                           TargetCase{"TheBlockNamed", 0, 1, L"ZV_BLOCCO", L"*Model_Space",
                                                      L"*Model_Space"}),
                         [](const ::testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

TEST_F(DvEntitiesTest, AnEntityForAMissingBlockIsNotAppended) {
  const AcDbObjectId before = lastAppended();
  auto line = std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  // A missing block gives eKeyNotFound and leaves the line outside the database (isNewObject), so
  // the unique_ptr still owns and deletes it, and m_lastAppended does not change.
  EXPECT_EQ(DvAppendToSpace(db(), line.get(), L"MANCANTE"), Acad::eKeyNotFound);
  EXPECT_TRUE(line->isNewObject());
  EXPECT_EQ(lastAppended(), before);
}

TEST_F(DvEntitiesTest, TheDocumentsColourAndLinetypeGoToNewEntitiesAndTheirParts) {
  AcCmColor red;
  red.setColorIndex(1);
  // The setter returns the current document's data, whose colour field new entities then take.
  ASSERT_EQ(DvSetNewEntColor(&red), CurDocData());
  CurDocData()->m_newEntLinetype = db()->continuousLinetype();

  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(1, 1, 1));
  auto* polyline = new AcDb3dPolyline(AcDb::k3dSimplePoly, points);
  // A null database succeeds here. The check covers both the polyline and its first owned vertex,
  // so the defaults reach the entity's parts too.
  ASSERT_EQ(DvAppendToSpace(nullptr, polyline), Acad::eOk);
  AcDbObjectIdArray parts;
  polyline->getOwnedObjectIds(parts);
  polyline->close();
  ASSERT_FALSE(parts.isEmpty());
  for (const AcDbObjectId& id : {lastAppended(), parts[0]}) {
    Opened<AcDbEntity> entity(id, AcDb::kForRead);
    EXPECT_EQ(entity->color(), red);
    EXPECT_EQ(entity->linetypeId(), db()->continuousLinetype());
  }

  // The second form applies no defaults, and a cleared colour is no longer given.
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  AcDbObjectId lineId;
  // This form takes an output id and a block id and applies neither the colour nor the linetype,
  // so this line is not red even though the defaults are still set.
  ASSERT_EQ(DvAppendToSpace(lineId, line, db()->modelSpaceId()), Acad::eOk);
  line->close();
  DvSetNewEntColor(nullptr);
  CurDocData()->m_newEntLinetype = AcDbObjectId();
  auto* other = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  ASSERT_EQ(DvAppendToSpace(nullptr, other), Acad::eOk);
  other->close();
  for (const AcDbObjectId& id : {lineId, lastAppended()}) {
    Opened<AcDbEntity> entity(id, AcDb::kForRead);
    EXPECT_NE(entity->color(), red);
  }
}

// --- Lines, polylines, rectangles in the current UCS ---

TEST_F(DvEntitiesTest, ALineInAUcsLiesInItsPlaneOnItsLayer) {
  // Y axis (0,0,1) crossed with X axis (1,0,0) gives a UCS Z of (0,-1,0); UCS (5,2,0) is then
  // (10+5, 20, 0+2) = (15,20,2) in world.
  ASSERT_EQ(db()->setUcs(AcGePoint3d(10, 20, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 0, 1)), Acad::eOk);
  ASSERT_EQ(DvMkLineUcs(L"ZV_LINEE", AcGePoint3d(0, 0, 0), AcGePoint3d(5, 2, 0)), Acad::eOk);
  Opened<AcDbLine> line(lastAppended(), AcDb::kForRead);
  EXPECT_TRUE(line->startPoint().isEqualTo(AcGePoint3d(10, 20, 0)));
  EXPECT_TRUE(line->endPoint().isEqualTo(AcGePoint3d(15, 20, 2)));
  EXPECT_TRUE(line->normal().isEqualTo(AcGeVector3d(0, -1, 0)));
  EXPECT_STREQ(layerName(lastAppended()), L"ZV_LINEE");

  // An empty layer name puts the line on layer "0".
  ASSERT_EQ(DvMkLine(L"", AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2)), Acad::eOk);
  EXPECT_STREQ(layerName(lastAppended()), L"0");
}

TEST_F(DvEntitiesTest, ARectangleRunsThroughItsCornersInOrder) {
  ASSERT_EQ(db()->setUcs(AcGePoint3d(100, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)), Acad::eOk);
  DvMkRectangle(L"ZV_RETT", AcGePoint3d(0, 0, 0), AcGePoint3d(4, 2, 0));
  Opened<AcDbPolyline> rectangle(lastAppended(), AcDb::kForRead);
  EXPECT_TRUE(rectangle->isClosed());
  // The UCS origin and Z axis put the rectangle's plane through world z 0, so the elevation is 0.
  EXPECT_DOUBLE_EQ(rectangle->elevation(), 0.0);
  ASSERT_EQ(rectangle->numVerts(), 4u);
  // UCS (0,0), (4,0), (4,2), (0,2) in a UCS turned a quarter about Z at (100, 0).
  const AcGePoint3d expected[] = {{100, 0, 0}, {100, 4, 0}, {98, 4, 0}, {98, 0, 0}};
  for (unsigned i = 0; i < 4; ++i) {
    AcGePoint3d corner;
    rectangle->getPointAt(i, corner);
    EXPECT_TRUE(corner.isEqualTo(expected[i])) << "corner " << i;
    // Starts at 1 so that a getBulgeAt that wrote nothing would fail the check.
    double bulge = 1.0;
    rectangle->getBulgeAt(i, bulge);
    EXPECT_EQ(bulge, 0.0);
  }
  EXPECT_STREQ(layerName(lastAppended()), L"ZV_RETT");
}

TEST_F(DvEntitiesTest, LightweightVerticesAreTakenInTheUcsOfATiltedPolyline) {
  ASSERT_EQ(db()->setUcs(AcGePoint3d(0, 0, 5), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 0, 1)), Acad::eOk);
  // The polyline comes back open and takes the UCS Z, (0,-1,0), as its normal; the test has to
  // close it.
  AcDbPolyline* polyline = DvMkLwPline(L"", 0.0);
  ASSERT_NE(polyline, nullptr);
  EXPECT_TRUE(polyline->normal().isEqualTo(AcGeVector3d(0, -1, 0)));
  DvAddLwVertex(polyline, AcGePoint3d(0, 0, 0), 0.5);
  // UCS (3,4,0) from origin (0,0,5) with X (1,0,0) and Y (0,0,1) is world (3, 0, 5+4) = (3,0,9).
  DvAddLwVertex(polyline, AcGePoint3d(3, 4, 0), 0.0);
  AcGePoint3d second;
  polyline->getPointAt(1, second);
  EXPECT_TRUE(second.isEqualTo(AcGePoint3d(3, 0, 9)));
  double bulge = 0.0;
  polyline->getBulgeAt(0, bulge);
  EXPECT_DOUBLE_EQ(bulge, 0.5);
  polyline->close();
}

TEST_F(DvEntitiesTest, A3dVertexTakesThePolylinesProperties) {
  ASSERT_EQ(DvMkLayer(L"ZV_3D"), Acad::eOk);
  auto* polyline = new AcDb3dPolyline();
  polyline->setLayer(L"ZV_3D");
  polyline->setColorIndex(5);
  const AcDbObjectId polylineId = append(polyline);
  {
    Opened<AcDb3dPolyline> opened(polylineId, AcDb::kForWrite);
    // The polyline is open for write while vertices are added; the scope closes it before it is
    // reopened for read.
    EXPECT_EQ(DvAdd3dVertex(opened.get(), AcGePoint3d(1, 2, 3)), Acad::eOk);
    EXPECT_EQ(DvAdd3dVertex(opened.get(), AcGePoint3d(4, 5, 6)), Acad::eOk);
  }
  Opened<AcDb3dPolyline> opened(polylineId, AcDb::kForRead);
  AcDbObjectIdArray vertices;
  opened->getOwnedObjectIds(vertices);
  ASSERT_GE(vertices.length(), 2);
  Opened<AcDb3dPolylineVertex> vertex(vertices[1], AcDb::kForRead);
  EXPECT_TRUE(vertex->position().isEqualTo(AcGePoint3d(4, 5, 6)));
  // The second vertex takes colour 5 and layer ZV_3D from its polyline.
  EXPECT_EQ(vertex->colorIndex(), 5);
  EXPECT_STREQ(layerName(vertices[1]), L"ZV_3D");
}

// --- Extents, erasing, locked layers ---

TEST_F(DvEntitiesTest, ExtentsByIdAndByNameAndAfterErasing) {
  const AcDbObjectId id = append(new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(4, -1, 0)));
  AcDbExtents extents;
  ASSERT_EQ(DvGetExtents(id, extents), Acad::eOk);
  // The line from (1,2) to (4,-1) spans x 1 to 4 and y -1 to 2, so the corners come from different
  // endpoints.
  EXPECT_TRUE(extents.minPoint().isEqualTo(AcGePoint3d(1, -1, 0)));
  EXPECT_TRUE(extents.maxPoint().isEqualTo(AcGePoint3d(4, 2, 0)));
  ads_name name;
  ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
  AcDbExtents byName;
  ASSERT_EQ(DvGetExtents(name, byName), Acad::eOk);
  EXPECT_TRUE(byName.maxPoint().isEqualTo(AcGePoint3d(4, 2, 0)));

  EXPECT_EQ(DvEntDel(id), Acad::eOk);
  // Once erased, both the extents and a second erase report eWasErased instead of acting.
  EXPECT_EQ(DvGetExtents(id, extents), Acad::eWasErased);
  EXPECT_EQ(DvEntDel(id), Acad::eWasErased);
}

TEST_F(DvEntitiesTest, OnlyALockedLayerMakesTheLockedLayerTestTrue) {
  ASSERT_EQ(DvMkLayer(L"BLOCCATO"), Acad::eOk);
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  line->setLayer(L"BLOCCATO");
  const AcDbObjectId onLocked = append(line);
  const AcDbObjectId free = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0)));
  const AcDbObjectId erased = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  ASSERT_EQ(DvEntDel(erased), Acad::eOk);

  // The layer is still unlocked here, so the test depends on the lock and not on the layer's name.
  EXPECT_FALSE(DvIsOnLockedLayer(onLocked));
  lockLayer(L"BLOCCATO", true);
  EXPECT_TRUE(DvIsOnLockedLayer(onLocked));
  EXPECT_FALSE(DvIsOnLockedLayer(free));
  EXPECT_FALSE(DvIsOnLockedLayer(erased));
  // A null id gives false rather than an error.
  EXPECT_FALSE(DvIsOnLockedLayer(AcDbObjectId()));
  // DvEntDel refuses an entity on a locked layer.
  EXPECT_EQ(DvEntDel(onLocked), Acad::eOnLockedLayer);

  // The test leaves the entity it opened as it was, closed.
  Opened<AcDbEntity> entity(free, AcDb::kForWrite);
  // A write open would fail if DvIsOnLockedLayer had left the entity open.
  EXPECT_NE(entity.get(), nullptr);
}

}  // namespace
