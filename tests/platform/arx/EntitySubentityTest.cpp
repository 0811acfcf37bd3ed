/*
 * Checks the entity classes' runtime metadata and the sub-entities that entities own. It covers
 * DXF names and creation through the class descriptor, and kind and cast checks across the class
 * tree. It then tests block-reference attributes: iteration over erased ones, ownership next to a
 * sequence end, property propagation, and building an attribute from its definition. It also
 * covers vertex entities of 2D and 3D polylines before and after they join a drawing, and the
 * in-entity vertex data of lightweight polylines: widths, segment kinds, length, area and world
 * points.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "EntityTestSupport.h"
#include "acutmem.h"
#include "dbents.h"
#include "dbhatch.h"
#include "dbmtext.h"
#include "dbpl.h"
#include "imgent.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::EntityDrawing;
using duvrak::test::Opened;

constexpr double kPi = std::numbers::pi;

struct DxfNameCase {
  const char* name;
  // The descriptor is fetched through a function, so desc() runs when the case executes rather
  // than when the table is built.
  std::function<AcRxClass*()> rxClass;
  const wchar_t* dxfName;
};

class EntityDxfName : public ::testing::TestWithParam<DxfNameCase> {};

TEST_P(EntityDxfName, OfTheRuntimeClass) {
  // Several classes share one DXF name (both heavy polylines, both vertex kinds, INSERT for
  // references and MInserts), so the class name, not the DXF name, names each case.
  EXPECT_STREQ(GetParam().rxClass()->dxfName(), GetParam().dxfName);
  // A new object of the class is made by the runtime class, as a reader of drawings does.
  std::unique_ptr<AcRxObject> made(GetParam().rxClass()->create());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->isA(), GetParam().rxClass());
}

#define DXF_CASE(CLASS, NAME)                  \
  DxfNameCase {                                \
#CLASS, [] { return CLASS::desc(); }, NAME \
  }

INSTANTIATE_TEST_SUITE_P(Table, EntityDxfName,
                         ::testing::Values(DXF_CASE(AcDbLine, L"LINE"), DXF_CASE(AcDbArc, L"ARC"),
                                           DXF_CASE(AcDbCircle, L"CIRCLE"), DXF_CASE(AcDbPoint, L"POINT"),
                                           DXF_CASE(AcDbSolid, L"SOLID"), DXF_CASE(AcDbPolyline, L"LWPOLYLINE"),
                                           DXF_CASE(AcDb2dPolyline, L"POLYLINE"), DXF_CASE(AcDb3dPolyline, L"POLYLINE"),
                                           DXF_CASE(AcDb2dVertex, L"VERTEX"), DXF_CASE(AcDb3dPolylineVertex, L"VERTEX"),
                                           DXF_CASE(AcDbText, L"TEXT"), DXF_CASE(AcDbMText, L"MTEXT"),
                                           DXF_CASE(AcDbAttributeDefinition, L"ATTDEF"),
                                           DXF_CASE(AcDbAttribute, L"ATTRIB"), DXF_CASE(AcDbBlockReference, L"INSERT"),
                                           DXF_CASE(AcDbMInsertBlock, L"INSERT"), DXF_CASE(AcDbSequenceEnd, L"SEQEND"),
                                           DXF_CASE(AcDbHatch, L"HATCH"), DXF_CASE(AcDbRasterImage, L"IMAGE")),
                         [](const auto& info) { return info.param.name; });

TEST(EntityClasses, KindsFollowTheClassTree) {
  AcDbAttribute attribute;
  EXPECT_TRUE(attribute.isKindOf(AcDbText::desc()));
  // An attribute is a kind of text but not a curve.
  EXPECT_FALSE(attribute.isKindOf(AcDbCurve::desc()));
  AcDbMInsertBlock grid;
  EXPECT_NE(AcDbBlockReference::cast(&grid), nullptr);
  AcDb2dPolyline polyline2d;
  // The heavy 2D polyline is not the lightweight AcDbPolyline class despite the name, yet both are
  // curves.
  EXPECT_EQ(AcDbPolyline::cast(&polyline2d), nullptr);
  EXPECT_NE(AcDbCurve::cast(&polyline2d), nullptr);
}

// Attributes of a block reference.
class ReferenceAttributes : public ::testing::Test {
 protected:
  // Builds a "Zona" reference holding attributes A, B and C in that order, so index 1 of
  // attributes is always B. The "Testi" layer exists for tests that move the reference onto it.
  ReferenceAttributes() {
    drawing.addLayer(L"Testi");
    block = drawing.defineBlock(L"Zona", {new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0)});
    referenceId = drawing.append(new AcDbBlockReference(AcGePoint3d(0, 0, 0), block));
    Opened<AcDbBlockReference> reference(referenceId, AcDb::kForWrite);
    for (const wchar_t* tag : {L"A", L"B", L"C"}) {
      auto* attribute = new AcDbAttribute(AcGePoint3d(0, 0, 0), L"v", tag);
      AcDbObjectId id;
      EXPECT_EQ(reference->appendAttribute(id, attribute), Acad::eOk);
      EXPECT_TRUE(attribute->isWriteEnabled());  // left open for the caller
      // appendAttribute leaves the attribute open for write, so it must be closed here before it
      // can be opened again by id.
      attribute->close();
      attributes.push_back(id);
    }
  }

  std::vector<std::wstring> tagsSeen(bool skipErased) {
    Opened<AcDbBlockReference> reference(referenceId, AcDb::kForRead);
    std::unique_ptr<AcDbObjectIterator> iterator(reference->attributeIterator());
    std::vector<std::wstring> tags;
    // The first step argument keeps the direction forward; the second decides whether erased ids
    // are returned at all.
    for (iterator->start(); !iterator->done(); iterator->step(false, skipErased)) {
      Opened<AcDbAttribute> attribute(iterator->objectId(), AcDb::kForRead);
      // An erased attribute fails to open for read, and "?" records that the iterator still
      // returned its id.
      if (attribute.status() == Acad::eOk) {
        tags.emplace_back(attribute->tagConst());
      } else {
        tags.emplace_back(L"?");
      }
    }
    return tags;
  }

  EntityDrawing drawing;
  AcDbObjectId block;
  AcDbObjectId referenceId;
  std::vector<AcDbObjectId> attributes;
};

TEST_F(ReferenceAttributes, IterationSkipsErasedAttributes) {
  {
    Opened<AcDbAttribute> middle(attributes[1], AcDb::kForWrite);
    ASSERT_EQ(middle->erase(), Acad::eOk);
  }
  EXPECT_EQ(tagsSeen(true), (std::vector<std::wstring>{L"A", L"C"}));
  // Told not to skip, the iterator lists the erased one too (which no longer opens).
  EXPECT_EQ(tagsSeen(false), (std::vector<std::wstring>{L"A", L"?", L"C"}));
}

TEST_F(ReferenceAttributes, OwnedBySequenceEndedAndCarryingTheReferenceProperties) {
  Opened<AcDbBlockReference> reference(referenceId, AcDb::kForWrite);
  AcDbObjectIdArray owned;
  reference->getOwnedObjectIds(owned);
  // Three attributes plus the sequence end, which the test expects last in the owned list.
  ASSERT_EQ(owned.length(), 4);
  AcDbSequenceEnd* end = nullptr;
  ASSERT_EQ(reference->openSequenceEnd(end, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(end->objectId(), owned[3]);
  EXPECT_EQ(end->ownerId(), referenceId);
  end->close();

  AcCmColor red;
  red.setColorIndex(1);
  // The default form of setColor also passes the colour to the attributes; the later call with
  // false changes the reference alone.
  ASSERT_EQ(reference->setColor(red), Acad::eOk);
  ASSERT_EQ(reference->setLayer(L"Testi"), Acad::eOk);
  AcCmColor green;
  green.setColorIndex(3);
  ASSERT_EQ(reference->setColor(green, false), Acad::eOk);
  for (const AcDbObjectId& id : attributes) {
    Opened<AcDbAttribute> attribute(id, AcDb::kForRead);
    EXPECT_EQ(attribute->ownerId(), referenceId);
    EXPECT_EQ(attribute->colorIndex(), 1);  // the change without sub-entities stayed on the reference
    // The layer change made through the reference must show on every attribute.
    EXPECT_EQ(attribute->layerId(), reference->layerId());
  }
}

TEST(BlockReferenceAttributes, NeedAResidentReference) {
  AcDbBlockReference reference;
  AcDbAttribute attribute;
  // The reference and attribute live on the stack, outside any database, so attaching fails and no
  // sequence end exists to open.
  EXPECT_EQ(reference.appendAttribute(&attribute), Acad::eNoDatabase);
  AcDbSequenceEnd* end = nullptr;
  EXPECT_NE(reference.openSequenceEnd(end, AcDb::kForRead), Acad::eOk);
}

TEST(BlockReferenceAttributes, FromTheDefinitionThroughTheTransform) {
  AcDbAttributeDefinition definition(AcGePoint3d(1, 0, 0), L"12", L"NUMERO", L"Numero della zona");
  definition.setHeight(2.0);
  definition.setInvisible(true);
  definition.setFieldLength(6);
  AcDbAttribute attribute;
  // The product scales first and then translates: the definition point (1,0,0) becomes (3,0,0) and
  // then (13,0,0), and height 2 becomes 6.
  ASSERT_EQ(attribute.setAttributeFromBlock(&definition, AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)) *
                                                             AcGeMatrix3d::scaling(3.0)),
            Acad::eOk);
  EXPECT_STREQ(attribute.tagConst(), L"NUMERO");
  EXPECT_STREQ(attribute.textStringConst(), L"12");
  EXPECT_TRUE(attribute.position().isEqualTo(AcGePoint3d(13, 0, 0)));
  EXPECT_NEAR(attribute.height(), 6.0, 1e-12);
  // Invisibility and field length are copied from the definition unchanged.
  EXPECT_TRUE(attribute.isInvisible());
  EXPECT_EQ(attribute.fieldLength(), 6);
  EXPECT_EQ(attribute.setAttributeFromBlock(nullptr, AcGeMatrix3d::kIdentity), Acad::eNullEntityPointer);
  // A tag containing a space is rejected.
  EXPECT_EQ(attribute.setTag(L"DUE PAROLE"), Acad::eInvalidInput);
  // prompt() hands back a new string that the caller frees with acutDelString.
  ACHAR* prompt = definition.prompt();
  EXPECT_STREQ(prompt, L"Numero della zona");
  acutDelString(prompt);
}

// Polylines with vertex entities.
TEST(PolylineVertices, NewPolylineKeepsItsVerticesUntilItJoinsTheDatabase) {
  EntityDrawing drawing;
  const AcDbObjectId layer = drawing.addLayer(L"Linee");
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(1, 1, 1));
  // Two points from the array plus the appended vertex make three vertices, all held by the
  // polyline in memory before it has a database.
  auto* polyline = new AcDb3dPolyline(AcDb::k3dSimplePoly, points, true);
  polyline->appendVertex(new AcDb3dPolylineVertex(AcGePoint3d(2, 0, 5)));
  {
    std::unique_ptr<AcDbObjectIterator> iterator(polyline->vertexIterator());
    int count = 0;
    for (iterator->start(); !iterator->done(); iterator->step()) {
      ASSERT_NE(iterator->entity(), nullptr);
      // Before joining the drawing, the vertices exist only as entities, without object ids.
      EXPECT_TRUE(iterator->objectId().isNull());
      ++count;
    }
    EXPECT_EQ(count, 3);
  }
  // The layer is set before appending, and every vertex should carry it once the polyline is
  // resident.
  polyline->setLayer(layer);
  const AcDbObjectId id = drawing.append(polyline);
  Opened<AcDb3dPolyline> resident(id, AcDb::kForWrite);
  AcDbObjectIdArray owned;
  resident->getOwnedObjectIds(owned);
  ASSERT_EQ(owned.length(), 4);  // three vertices and the sequence end
  std::vector<AcGePoint3d> positions;
  std::unique_ptr<AcDbObjectIterator> iterator(resident->vertexIterator());
  for (iterator->start(); !iterator->done(); iterator->step()) {
    AcDb3dPolylineVertex* vertex = nullptr;
    // openVertex opens only vertices owned by this polyline; the polyline's own id is rejected
    // below.
    ASSERT_EQ(resident->openVertex(vertex, iterator->objectId(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(vertex->ownerId(), id);
    EXPECT_EQ(vertex->layerId(), layer);
    positions.push_back(vertex->position());
    vertex->close();
  }
  ASSERT_EQ(positions.size(), 3u);
  EXPECT_TRUE(positions[2].isEqualTo(AcGePoint3d(2, 0, 5)));
  // A vertex appended now takes the polyline's layer at once.
  auto* late = new AcDb3dPolylineVertex(AcGePoint3d(9, 9, 9));
  AcDbObjectId lateId;
  // appendVertex leaves the new vertex open, which is why it is closed after the layer check.
  ASSERT_EQ(resident->appendVertex(lateId, late), Acad::eOk);
  EXPECT_EQ(late->layerId(), layer);
  late->close();
  AcDb3dPolylineVertex* notOurs = nullptr;
  EXPECT_EQ(resident->openVertex(notOurs, id, AcDb::kForRead), Acad::eInvalidInput);
}

TEST(PolylineVertices, InsertAtTheStartOrAfterAVertex) {
  EntityDrawing drawing;
  const AcDbObjectId id = drawing.append(new AcDb2dPolyline());
  Opened<AcDb2dPolyline> polyline(id, AcDb::kForWrite);
  // Appends when atEnd is true, otherwise inserts after the given vertex id. The vertex is closed
  // only when the polyline accepted it and deleted when it did not.
  const auto add = [&](AcDbObjectId after, double x, bool atEnd = false) {
    auto* vertex = new AcDb2dVertex(AcGePoint3d(x, 0, 0));
    AcDbObjectId vertexId;
    const Acad::ErrorStatus status =
        atEnd ? polyline->appendVertex(vertexId, vertex) : polyline->insertVertexAt(vertexId, after, vertex);
    if (status == Acad::eOk) {
      vertex->close();
    } else {
      delete vertex;
    }
    return std::pair{status, vertexId};
  };
  // The traced order: append 2 gives [2]; after null, 0 goes first, [0,2]; after two, 3 gives
  // [0,2,3]; after two again, 2.5 gives [0,2,2.5,3].
  const AcDbObjectId two = add({}, 2, true).second;
  add(AcDbObjectId::kNull, 0);
  add(two, 3);
  add(two, 2.5);
  EXPECT_EQ(add(id, 9).first, Acad::eInvalidInput);  // not a vertex of the polyline
  std::vector<double> xs;
  std::unique_ptr<AcDbObjectIterator> iterator(polyline->vertexIterator());
  for (iterator->start(); !iterator->done(); iterator->step()) {
    Opened<AcDb2dVertex> vertex(iterator->objectId(), AcDb::kForRead);
    xs.push_back(vertex->position().x);
  }
  EXPECT_EQ(xs, (std::vector<double>{0, 2, 2.5, 3}));
  AcGePoint3d end;
  // The polyline is open, so its end point is the last vertex, at x 3.
  ASSERT_EQ(polyline->getEndPoint(end), Acad::eOk);
  EXPECT_TRUE(end.isEqualTo(AcGePoint3d(3, 0, 0)));
}

TEST(PolylineVertices, ColourReachesTheVerticesWhenAsked) {
  EntityDrawing drawing;
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(1, 0, 0));
  const AcDbObjectId id = drawing.append(new AcDb2dPolyline(AcDb::k2dSimplePoly, points));
  Opened<AcDb2dPolyline> polyline(id, AcDb::kForWrite);
  AcCmColor blue;
  blue.setColorIndex(5);
  ASSERT_EQ(polyline->setColor(blue), Acad::eOk);
  AcDbObjectIdArray owned;
  polyline->getOwnedObjectIds(owned);
  // Two vertices plus the sequence end; the loop expects the colour on all three, sequence end
  // included.
  ASSERT_EQ(owned.length(), 3);
  for (int i = 0; i < owned.length(); ++i) {
    Opened<AcDbEntity> subentity(owned[i], AcDb::kForRead);
    EXPECT_EQ(subentity->colorIndex(), 5) << i;
  }
}

// The light-weight polyline's own vertices.
TEST(LightweightPolyline, VertexOperations) {
  AcDbPolyline polyline;
  // The constant width is set before any vertex exists; vertices added with default widths take
  // it.
  polyline.setConstantWidth(0.5);
  ASSERT_EQ(polyline.addVertexAt(0, AcGePoint2d(0, 0)), Acad::eOk);
  ASSERT_EQ(polyline.addVertexAt(1, AcGePoint2d(4, 0), 1.0, 0.1, 0.2), Acad::eOk);
  // Inserting at index 1 pushes (4,0) with its bulge and widths to index 2, giving (0,0), (2,0),
  // (4,0).
  ASSERT_EQ(polyline.addVertexAt(1, AcGePoint2d(2, 0)), Acad::eOk);  // between the two
  // With three vertices the largest accepted index is 3, appending at the end; 5 is past it.
  EXPECT_EQ(polyline.addVertexAt(5, AcGePoint2d(9, 9)), Acad::eInvalidIndex);
  ASSERT_EQ(polyline.numVerts(), 3u);
  AcGePoint2d point;
  polyline.getPointAt(1, point);
  EXPECT_TRUE(point.isEqualTo(AcGePoint2d(2, 0)));
  double start = 0, end = 0;
  polyline.getWidthsAt(0, start, end);
  EXPECT_EQ(start, 0.5);  // a default width takes the constant width
  polyline.getWidthsAt(2, start, end);
  EXPECT_EQ(end, 0.2);
  double width = 0;
  // Vertex 2 carries 0.1/0.2, so the widths differ and there is no single constant width to
  // report.
  EXPECT_EQ(polyline.getConstantWidth(width), Acad::eInvalidInput);
  EXPECT_EQ(polyline.removeVertexAt(3), Acad::eInvalidIndex);
  // Removing index 0 leaves (2,0) and the bulged (4,0), whose bulge starts no segment while the
  // polyline is open.
  ASSERT_EQ(polyline.removeVertexAt(0), Acad::eOk);
  EXPECT_EQ(polyline.numVerts(), 2u);
  EXPECT_TRUE(polyline.isOnlyLines());  // the last vertex of an open polyline starts no segment
  polyline.setBulgeAt(0, 0.5);
  EXPECT_FALSE(polyline.isOnlyLines());
}

// Widths of their own stay with their vertices wherever vertices come and go, in copies and
// through transformations; a constant width again makes them all one.
TEST(LightweightPolyline, OwnWidthsStayWithTheirVertices) {
  AcDbPolyline polyline;
  // The out-parameters start at -1, so a value the call never wrote would show up in the
  // comparison.
  const auto widthsAt = [&polyline](unsigned int index) {
    double start = -1, end = -1;
    EXPECT_EQ(polyline.getWidthsAt(index, start, end), Acad::eOk);
    return std::vector<double>{start, end};
  };
  using Widths = std::vector<double>;
  ASSERT_EQ(polyline.addVertexAt(0, AcGePoint2d(2, 0), 0.0, 1.0, 2.0), Acad::eOk);  // the first vertex
  ASSERT_EQ(polyline.addVertexAt(0, AcGePoint2d(0, 0)), Acad::eOk);                 // before it
  ASSERT_EQ(polyline.addVertexAt(2, AcGePoint2d(4, 0), 0.0, 0.25, 0.5), Acad::eOk);
  // The order traces to (0,0), (1,0), (2,0) with 1/2, then (4,0) with 0.25/0.5; the widths follow
  // their points as indices shift.
  ASSERT_EQ(polyline.addVertexAt(1, AcGePoint2d(1, 0)), Acad::eOk);
  EXPECT_EQ(widthsAt(0), (Widths{0, 0}));
  EXPECT_EQ(widthsAt(1), (Widths{0, 0}));
  EXPECT_EQ(widthsAt(2), (Widths{1, 2}));
  EXPECT_EQ(widthsAt(3), (Widths{0.25, 0.5}));
  double width = 0;
  EXPECT_EQ(polyline.getConstantWidth(width), Acad::eInvalidInput);
  ASSERT_EQ(polyline.removeVertexAt(0), Acad::eOk);
  ASSERT_EQ(polyline.removeVertexAt(0), Acad::eOk);
  // After the first two vertices are removed, the widened ones move to indices 0 and 1 with their
  // widths unchanged.
  EXPECT_EQ(widthsAt(0), (Widths{1, 2}));
  EXPECT_EQ(widthsAt(1), (Widths{0.25, 0.5}));

  // The copy is taken before scaling, and it must keep the old 0.25/0.5 when the original's widths
  // double.
  std::unique_ptr<AcDbObject> copy = polyline.cloneData();
  ASSERT_EQ(polyline.transformBy(AcGeMatrix3d::scaling(2.0)), Acad::eOk);
  EXPECT_EQ(widthsAt(0), (Widths{2, 4}));
  EXPECT_EQ(widthsAt(1), (Widths{0.5, 1}));
  double start = 0, end = 0;
  AcDbPolyline::cast(copy.get())->getWidthsAt(1, start, end);
  EXPECT_EQ((Widths{start, end}), (Widths{0.25, 0.5}));

  ASSERT_EQ(polyline.setConstantWidth(0.75), Acad::eOk);
  EXPECT_EQ(widthsAt(0), (Widths{0.75, 0.75}));
  // A vertex added after setConstantWidth gets the constant width too.
  ASSERT_EQ(polyline.addVertexAt(2, AcGePoint2d(9, 0)), Acad::eOk);
  EXPECT_EQ(widthsAt(2), (Widths{0.75, 0.75}));
  ASSERT_EQ(polyline.getConstantWidth(width), Acad::eOk);
  EXPECT_EQ(width, 0.75);
  // Scaling by 2 doubles the constant width from 0.75 to 1.5.
  ASSERT_EQ(polyline.transformBy(AcGeMatrix3d::scaling(2.0)), Acad::eOk);
  EXPECT_EQ(widthsAt(1), (Widths{1.5, 1.5}));
  // Setting a vertex to the current constant width keeps the polyline constant; a different start
  // width then breaks it, leaving the other vertices at 1.5.
  ASSERT_EQ(polyline.setWidthsAt(1, 1.5, 1.5), Acad::eOk);  // the constant width: still constant
  ASSERT_EQ(polyline.getConstantWidth(width), Acad::eOk);
  ASSERT_EQ(polyline.setWidthsAt(1, 0.0, 1.5), Acad::eOk);
  EXPECT_EQ(polyline.getConstantWidth(width), Acad::eInvalidInput);
  EXPECT_EQ(widthsAt(0), (Widths{1.5, 1.5}));
  EXPECT_EQ(widthsAt(1), (Widths{0, 1.5}));
}

TEST(LightweightPolyline, SegmentsByKind) {
  AcDbPolyline polyline;
  // With no vertices, segment 0 is empty; with one vertex it degenerates to a point.
  EXPECT_EQ(polyline.segType(0), AcDbPolyline::kEmpty);
  polyline.addVertexAt(0, AcGePoint2d(0, 0), 1.0);
  EXPECT_EQ(polyline.segType(0), AcDbPolyline::kPoint);
  polyline.addVertexAt(1, AcGePoint2d(2, 0));
  // Two vertices at the same point make segment 1 zero-length (coincident).
  polyline.addVertexAt(2, AcGePoint2d(2, 0));
  polyline.addVertexAt(3, AcGePoint2d(2, 2));
  EXPECT_EQ(polyline.segType(0), AcDbPolyline::kArc);
  EXPECT_EQ(polyline.segType(1), AcDbPolyline::kCoincident);
  EXPECT_EQ(polyline.segType(2), AcDbPolyline::kLine);
  // In an open polyline the last vertex starts no segment, so it reads as a point. Closing the
  // polyline turns it into the line back to (0,0).
  EXPECT_EQ(polyline.segType(3), AcDbPolyline::kPoint);
  polyline.setClosed(true);
  EXPECT_EQ(polyline.segType(3), AcDbPolyline::kLine);
  AcGeCircArc2d arc;
  // The bulge of 1 on the segment from (0,0) to (2,0) is a half circle about its midpoint (1,0).
  ASSERT_EQ(polyline.getArcSegAt(0, arc), Acad::eOk);
  EXPECT_TRUE(arc.center().isEqualTo(AcGePoint2d(1, 0)));
  AcGeLineSeg2d line;
  EXPECT_EQ(polyline.getLineSegAt(0, line), Acad::eNotApplicable);
  EXPECT_EQ(polyline.getArcSegAt(2, arc), Acad::eNotApplicable);
  ASSERT_EQ(polyline.getLineSegAt(3, line), Acad::eOk);
  EXPECT_TRUE(line.endPoint().isEqualTo(AcGePoint2d(0, 0)));
  // A closed four-vertex polyline has segments 0 to 3, so index 4 is out of range.
  EXPECT_EQ(polyline.getLineSegAt(4, line), Acad::eInvalidIndex);
}

TEST(LightweightPolyline, LengthAreaAndWorldPoints) {
  // A half disc: the diameter from (0,0) to (2,0) and the half circle below it back.
  AcDbPolyline polyline;
  polyline.addVertexAt(0, AcGePoint2d(2, 0), 1.0);
  polyline.addVertexAt(1, AcGePoint2d(0, 0));
  polyline.setClosed(true);
  // The half circle of radius 1 has length π, and the closing diameter adds 2.
  EXPECT_NEAR(polyline.length(), kPi + 2.0, 1e-12);
  double area = 0;
  ASSERT_EQ(polyline.getArea(area), Acad::eOk);
  EXPECT_NEAR(area, kPi / 2, 1e-12);
  AcGePoint3d middle;
  // Parameter 0.5 is halfway along segment 0, the arc from (2,0) to (0,0), whose middle the test
  // expects at (1,1).
  ASSERT_EQ(polyline.getPointAtParam(0.5, middle), Acad::eOk);
  EXPECT_TRUE(middle.isEqualTo(AcGePoint3d(1, 1, 0))) << middle.x << "," << middle.y;
  // In the plane of -Z the entity X axis is world -X.
  polyline.setNormal(AcGeVector3d(0, 0, -1));
  // The elevation lies along the normal, so with the normal at -Z the world z is -2, and the
  // vertex (2,0) maps to (-2,0,-2).
  polyline.setElevation(2.0);
  AcGePoint3d first;
  ASSERT_EQ(polyline.getPointAt(0, first), Acad::eOk);
  EXPECT_TRUE(first.isEqualTo(AcGePoint3d(-2, 0, -2)));
}

}  // namespace
