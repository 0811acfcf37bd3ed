// The drawing commands a script draws with: LINE, PLINE, CIRCLE, ARC and -INSERT, each from the
// lines a script types to the entities it leaves in the drawing (kind, points, bulges, closed
// flag), the current space and layer they go to, and the attribute values -INSERT asks for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <share.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "DrawingCommandFixture.h"
#include "dbpl.h"
#include "duvrak/DrawingFiles.h"
#include "duvrak/WinFormat.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A number with six significant digits, never "-0".
std::wstring number(double value) {
  // %.6g keeps six significant digits, so 0.41421356 prints as "0.414214". "-0" is turned into "0"
  // so that points on an axis compare as text.
  std::wstring text = formatWideV(L"%.6g", value);
  return text == L"-0" ? L"0" : text;
}

// The z coordinate is left out.
std::wstring xy(const AcGePoint3d& point) { return number(point.x) + L"," + number(point.y); }

std::wstring degrees(double radians) {
  // fmod keeps the sign of its argument, so a negative angle is moved into 0..360. For example,
  // -45 becomes 315. A value within 1e-9 of 360 is printed as 0.
  double turned = std::fmod(radians * 180.0 / M_PI, 360.0);
  if (turned < 0) turned += 360.0;
  return number(std::abs(turned - 360.0) < 1e-9 ? 0.0 : turned);
}

// One line of text per entity: "LINE 0,0 10,0", "CIRCLE 5,5 r2", "ARC 0,0 r5 0..90",
// "LWPOLYLINE 0,0/0 10,0/1 closed" (each vertex with the bulge of the segment leaving it).
std::wstring describe(AcDbObjectId id) {
  // The casts are tried in turn, and a kind not handled here is described by its DXF name alone.
  AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
  if (const auto* line = AcDbLine::cast(entity.object())) {
    return L"LINE " + xy(line->startPoint()) + L" " + xy(line->endPoint());
  }
  if (const auto* circle = AcDbCircle::cast(entity.object())) {
    return L"CIRCLE " + xy(circle->center()) + L" r" + number(circle->radius());
  }
  if (const auto* arc = AcDbArc::cast(entity.object())) {
    return L"ARC " + xy(arc->center()) + L" r" + number(arc->radius()) + L" " + degrees(arc->startAngle()) + L".." +
           degrees(arc->endAngle());
  }
  if (const auto* polyline = AcDbPolyline::cast(entity.object())) {
    std::wstring text = L"LWPOLYLINE";
    // Each vertex carries the bulge of the segment leaving it. For a closed polyline, the last
    // bulge belongs to the closing segment.
    for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
      AcGePoint3d point;
      double bulge = 0.0;
      polyline->getPointAt(i, point);
      polyline->getBulgeAt(i, bulge);
      text += L" " + xy(point) + L"/" + number(bulge);
    }
    return text + (polyline->isClosed() ? L" closed" : L" open");
  }
  return entity->isA()->dxfName();
}

class EntityCommands : public DrawingCommandFixture {
 protected:
  std::vector<std::wstring> drawn(AcDbObjectId spaceId = AcDbObjectId::kNull) {
    std::vector<std::wstring> texts;
    // With the default id, entities() lists model space, which the TILEMODE test relies on.
    for (const AcDbObjectId& id : entities(spaceId)) texts.push_back(describe(id));
    return texts;
  }
};

struct DrawCase {
  const char* name;
  std::vector<std::wstring> lines;
  std::vector<std::wstring> entities;
};

class DrawingFromAScript : public EntityCommands, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DrawingFromAScript, LeavesTheseEntities) {
  const std::wstring shown = run(GetParam().lines);
  // The transcript is printed when the entities differ.
  EXPECT_THAT(drawn(), ElementsAreArray(GetParam().entities)) << shown;
}

// Bulge is tan(angle/4): 1 is a half circle, 0.414214 a quarter and 2.41421 three quarters. A
// radius point at 8,9 from 5,5 gives 5 (3, 4, 5). When the three arc points are collinear, the end
// point is asked for again, and 5,-5 gives centre 2.5,-2.5 with radius √12.5. Arcs are kept
// counter-clockwise, so both three-point orders end up as 0..180.
INSTANTIATE_TEST_SUITE_P(
    Host, DrawingFromAScript,
    ::testing::Values(
        DrawCase{"LineSegments", {L"LINE", L"0,0", L"10,0", L"10,10", L""}, {L"LINE 0,0 10,0", L"LINE 10,0 10,10"}},
        DrawCase{"LineClosed",
                 {L"LINEA", L"0,0", L"10,0", L"10,10", L"c"},
                 {L"LINE 0,0 10,0", L"LINE 10,0 10,10", L"LINE 10,10 0,0"}},
        DrawCase{"LineUndoSegment",
                 {L"_LINE", L"0,0", L"10,0", L"10,10", L"_U", L"5,5", L""},
                 {L"LINE 0,0 10,0", L"LINE 10,0 5,5"}},
        DrawCase{"LineRelativePoint", {L"LINE", L"0,0", L"10,0", L" @0,5", L""}, {L"LINE 0,0 10,0", L"LINE 10,0 10,5"}},
        DrawCase{"LineEndedByEsc", {L"LINE", L"0,0", L"10,0", L"^C"}, {L"LINE 0,0 10,0"}},
        DrawCase{"PolylineOpen", {L"PLINE", L"0,0", L"10,0", L"10,10", L""}, {L"LWPOLYLINE 0,0/0 10,0/0 10,10/0 open"}},
        DrawCase{"PolylineWithArcClosed",
                 {L"PLINEA", L"0,0", L"10,0", L"a", L"10,10", L"L", L"0,10", L"C"},
                 {L"LWPOLYLINE 0,0/0 10,0/1 10,10/0 0,10/0 closed"}},
        DrawCase{"PolylineStartingWithAnArc",
                 {L"PLINE", L"0,0", L"_A", L"0,10", L""},
                 {L"LWPOLYLINE 0,0/1 0,10/0 open"}},
        DrawCase{"PolylineArcAfterArc",
                 {L"PLINE", L"0,0", L"AR", L"0,10", L"-5,5", L""},
                 {L"LWPOLYLINE 0,0/1 0,10/0.414214 -5,5/0 open"}},
        DrawCase{"PolylineClosedByAnArc",
                 {L"PLINE", L"0,0", L"10,0", L"10,10", L"ar", L"_C"},
                 {L"LWPOLYLINE 0,0/0 10,0/0 10,10/2.41421 closed"}},
        DrawCase{"PolylineArcStraightBehindRefused",
                 {L"PLINE", L"0,0", L"10,0", L"ar", L"0,0", L"10,5", L""},
                 {L"LWPOLYLINE 0,0/0 10,0/1 10,5/0 open"}},
        DrawCase{"PolylineUndoVertex",
                 {L"PLINE", L"0,0", L"10,0", L"10,10", L"AN", L"0,10", L""},
                 {L"LWPOLYLINE 0,0/0 10,0/0 0,10/0 open"}},
        DrawCase{"PolylineOfOnePointIsNothing", {L"PLINE", L"0,0", L""}, {}},
        DrawCase{"CircleRadius", {L"CIRCLE", L"5,5", L"2"}, {L"CIRCLE 5,5 r2"}},
        DrawCase{"CircleDiameter", {L"CERCHIO", L"5,5", L"D", L"4"}, {L"CIRCLE 5,5 r2"}},
        DrawCase{"CircleRadiusByPoint", {L"CIRCLE", L"5,5", L"8,9"}, {L"CIRCLE 5,5 r5"}},
        DrawCase{"CircleZeroRadiusRefused", {L"CIRCLE", L"5,5", L"0", L"1"}, {L"CIRCLE 5,5 r1"}},
        DrawCase{"ArcThroughThreePointsClockwise", {L"ARC", L"0,0", L"5,5", L"10,0"}, {L"ARC 5,0 r5 0..180"}},
        DrawCase{"ArcThroughThreePointsCounterClockwise", {L"ARCO", L"10,0", L"5,5", L"0,0"}, {L"ARC 5,0 r5 0..180"}},
        DrawCase{"ArcCollinearAskedAgain",
                 {L"ARC", L"0,0", L"5,0", L"10,0", L"5,-5"},
                 {L"ARC 2.5,-2.5 r3.53553 315..135"}},
        DrawCase{"ArcFromCentre", {L"ARC", L"C", L"0,0", L"5,0", L"0,9"}, {L"ARC 0,0 r5 0..90"}},
        DrawCase{"ArcFromCentreGlobalKeyword", {L"ARC", L"_CENTER", L"0,0", L"0,5", L"5,0"}, {L"ARC 0,0 r5 90..0"}}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

TEST_F(EntityCommands, APolylineWidthGoesToItsSegmentsAndBecomesTheDefault) {
  // The two numbers become the start and end widths of the first segment. The end width also
  // carries on to the next segment and becomes PLINEWID.
  run({L"PLINE", L"0,0", L"L", L"1", L"2", L"10,0", L"20,0", L""});
  ASSERT_EQ(entities().size(), 1u);
  AcDbObjectPointer<AcDbPolyline> polyline(entities().front(), AcDb::kForRead);
  double start = 0, end = 0;
  polyline->getWidthsAt(0, start, end);
  EXPECT_EQ(start, 1.0);
  EXPECT_EQ(end, 2.0);
  polyline->getWidthsAt(1, start, end);
  EXPECT_EQ(start, 2.0);
  EXPECT_EQ(end, 2.0);
  EXPECT_EQ(drawing().plinewid(), 2.0);
}

TEST_F(EntityCommands, EntitiesGoToTheCurrentSpaceOnTheCurrentLayer) {
  AcDbObjectId walls;
  {
    AcDbObjectPointer<AcDbLayerTable> layers(drawing().layerTableId(), AcDb::kForWrite);
    auto layer = std::make_unique<AcDbLayerTableRecord>();
    layer->setName(L"MURI");
    ASSERT_EQ(layers->add(walls, layer.get()), Acad::eOk);
    layer.release()->close();
  }
  // MURI is made the current layer, and TILEMODE 0 sends new entities to paper space.
  ASSERT_EQ(drawing().setClayer(walls), Acad::eOk);
  ASSERT_EQ(drawing().setTilemode(false), Acad::eOk);
  run({L"CIRCLE", L"0,0", L"1", L"LINE", L"0,0", L"1,1", L""});
  EXPECT_THAT(entities(), IsEmpty()) << "nothing in model space with TILEMODE 0";
  const std::vector<AcDbObjectId> inPaper = entities(drawing().paperSpaceId());
  ASSERT_EQ(inPaper.size(), 2u);
  for (const AcDbObjectId& id : inPaper) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    EXPECT_EQ(entity->layerId(), walls);
  }
}

TEST_F(EntityCommands, ACommandWithoutADrawingSaysSo) {
  // Once the only drawing is closed, each command only says that no drawing is open, and the
  // prompt returns for the next one.
  host_->documents().closeDrawing(*host_->documents().current());
  EXPECT_THAT(run({L"LINE", L"CIRCLE", L"U"}), HasSubstr(L"Nessun disegno aperto.\nComando: "));
}

// -INSERT of a block with two attribute definitions (one constant), and of drawing files.
class InsertCommand : public EntityCommands {
 protected:
  // The block TARGA holds a circle, an attribute definition with tag NUMERO and default A1, and a
  // constant one, TIPO. The constant one is not asked for and gives the reference no attribute.
  InsertCommand() {
    AcDbObjectPointer<AcDbBlockTable> blocks(drawing().blockTableId(), AcDb::kForWrite);
    auto block = std::make_unique<AcDbBlockTableRecord>();
    block->setName(L"TARGA");
    EXPECT_EQ(blocks->add(blockId, block.get()), Acad::eOk);
    append(*block, std::make_unique<AcDbCircle>(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0));
    append(*block,
           std::make_unique<AcDbAttributeDefinition>(AcGePoint3d(0, 2, 0), L"A1", L"NUMERO", L"Numero della stanza"));
    auto constant = std::make_unique<AcDbAttributeDefinition>(AcGePoint3d(0, 3, 0), L"fisso", L"TIPO", L"Tipo");
    constant->setConstant(true);
    append(*block, std::move(constant));
    block.release()->close();
  }

  static void append(AcDbBlockTableRecord& block, std::unique_ptr<AcDbEntity> entity) {
    // After the append succeeds, the block owns the entity, so it is released and closed.
    ASSERT_EQ(block.appendAcDbEntity(entity.get()), Acad::eOk);
    entity.release()->close();
  }

  // The one block reference of model space, with its attributes as "TAG=value".
  std::vector<std::wstring> attributesOf(AcDbObjectId referenceId) {
    std::vector<std::wstring> texts;
    AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForRead);
    // The attribute iterator is owned by the caller and deleted by the unique_ptr.
    std::unique_ptr<AcDbObjectIterator> attributes(reference->attributeIterator());
    for (attributes->start(); !attributes->done(); attributes->step()) {
      AcDbObjectPointer<AcDbAttribute> attribute(attributes->objectId(), AcDb::kForRead);
      texts.push_back(std::wstring(attribute->tagConst()) + L"=" + attribute->textStringConst());
    }
    return texts;
  }

  AcDbObjectId blockId;
};

TEST_F(InsertCommand, PlacesTheBlockAndAsksTheAttributeValuesWithTheirDefaults) {
  // The answers are the block name in any case, the insertion point, an X scale of 2, an empty Y
  // scale that takes X, a rotation of 90, and the value B12.
  const std::wstring shown = run({L"-INSERT", L"targa", L"5,5", L"2", L"", L"90", L"B12"});
  EXPECT_THAT(shown, HasSubstr(L"Numero della stanza <A1>: B12\n"));
  EXPECT_THAT(shown, ::testing::Not(HasSubstr(L"Tipo <")));
  ASSERT_EQ(entities().size(), 1u);
  {
    AcDbObjectPointer<AcDbBlockReference> reference(entities().front(), AcDb::kForRead);
    EXPECT_EQ(reference->blockTableRecord(), blockId);
    EXPECT_EQ(reference->position(), AcGePoint3d(5, 5, 0));
    EXPECT_EQ(reference->scaleFactors().sx, 2.0);
    EXPECT_EQ(reference->scaleFactors().sy, 2.0);
    EXPECT_NEAR(reference->rotation(), M_PI / 2, 1e-12);
  }
  ASSERT_THAT(attributesOf(entities().front()), ElementsAre(L"NUMERO=B12"));
  AcDbObjectPointer<AcDbBlockReference> reference(entities().front(), AcDb::kForRead);
  std::unique_ptr<AcDbObjectIterator> attributes(reference->attributeIterator());
  attributes->start();
  AcDbObjectPointer<AcDbAttribute> attribute(attributes->objectId(), AcDb::kForRead);
  EXPECT_TRUE(attribute->position().isEqualTo(AcGePoint3d(1, 5, 0))) << "(0,2) in the block, scaled by 2, turned 90°";
}

TEST_F(InsertCommand, EnterTakesTheDefaultsAndACancelAddsNothing) {
  // An empty X scale gives 1 and Y is 3. An empty attribute answer takes the default A1.
  run({L"-INSERT", L"TARGA", L"0,0", L"", L"3", L"", L""});
  ASSERT_EQ(entities().size(), 1u);
  ASSERT_THAT(attributesOf(entities().front()), ElementsAre(L"NUMERO=A1"));
  {
    AcDbObjectPointer<AcDbBlockReference> reference(entities().front(), AcDb::kForRead);
    EXPECT_EQ(reference->scaleFactors().sx, 1.0);
    EXPECT_EQ(reference->scaleFactors().sy, 3.0);
  }
  // ^C at the attribute prompt drops the whole insertion.
  run({L"-INSERT", L"TARGA", L"0,0", L"", L"", L"", L"^C"});
  EXPECT_EQ(entities().size(), 1u);
}

TEST_F(InsertCommand, ABlockComesFromADrawingFileByNameOrByNameEqualsFile) {
  {
    AcDbDatabase side(true, true);
    AcDbObjectPointer<AcDbBlockTableRecord> model(side.modelSpaceId(), AcDb::kForWrite);
    append(*model.object(), std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)));
    model.close();
    // This writes a drawing file for -INSERT to find by name.
    ASSERT_EQ(saveDrawingFile(side, L"C:\\Lavori\\porta.dxf"), Acad::eOk);
  }
  // "porta" finds porta.dxf and makes block PORTA, while "ANTA=file" makes block ANTA from the
  // same file. "finestra" matches neither a block nor a file, and the U after it takes back the
  // ANTA insertion.
  const std::wstring shown = run({L"-INSERT", L"porta", L"0,0", L"", L"", L"", L"-INSERT", L"ANTA=C:\\Lavori\\porta",
                                  L"10,0", L"", L"", L"", L"-INSERT", L"finestra", L"U"});
  EXPECT_THAT(shown, HasSubstr(L"Impossibile trovare il blocco o il file \"finestra.dwg\"."));
  ASSERT_EQ(entities().size(), 1u) << "U took back the second insertion";
  AcDbObjectPointer<AcDbBlockTable> blocks(drawing().blockTableId(), AcDb::kForRead);
  EXPECT_TRUE(blocks->has(L"PORTA"));
  EXPECT_FALSE(blocks->has(L"ANTA")) << "the block made by the insertion went with it";
  EXPECT_FALSE(blocks->has(L"FINESTRA"));
}

// A drawing that refers to the block it would define (a centroid drawing showing its own block)
// is refused with the reason, and the drawing keeps nothing of it.
TEST_F(InsertCommand, ADrawingThatRefersToTheBlockItWouldDefineIsRefused) {
  {
    // The side drawing defines an empty block CENTRO and references it in model space. Inserting
    // the file as CENTRO would therefore put the block inside itself.
    AcDbDatabase side(true, true);
    AcDbObjectId own;
    {
      AcDbObjectPointer<AcDbBlockTable> blocks(side.blockTableId(), AcDb::kForWrite);
      auto block = std::make_unique<AcDbBlockTableRecord>();
      block->setName(L"CENTRO");
      ASSERT_EQ(blocks->add(own, block.get()), Acad::eOk);
      block.release()->close();
    }
    AcDbObjectPointer<AcDbBlockTableRecord> model(side.modelSpaceId(), AcDb::kForWrite);
    append(*model.object(), std::make_unique<AcDbBlockReference>(AcGePoint3d(0, 0, 0), own));
    model.close();
    ASSERT_EQ(saveDrawingFile(side, L"C:\\Lavori\\centro.dxf"), Acad::eOk);
  }
  const std::wstring shown = run({L"-INSERT", L"centro"});
  EXPECT_THAT(shown, HasSubstr(L"Il blocco \"centro\" fa riferimento a se stesso nel disegno"));
  EXPECT_TRUE(entities().empty());
  AcDbObjectPointer<AcDbBlockTable> blocks(drawing().blockTableId(), AcDb::kForRead);
  EXPECT_FALSE(blocks->has(L"CENTRO"));
}

}  // namespace
}  // namespace duvrak::test
