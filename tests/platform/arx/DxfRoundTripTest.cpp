/*
 * Round-trips drawings through the DXF writer and reader. Each test builds objects in the
 * fixture's `original` database, saves it to a temporary folder and reads it into a fresh
 * database. `compare` then pairs each original object with the copy that has the same handle,
 * found through idOfHandle. Some tests edit the saved text to move records out of handle order, or
 * write DXF by hand, then check that the reader follows the file's order and that saving again
 * gives the same bytes. Parameterised suites run one make/check pair per modelled class. Another
 * fixture swaps the host services so predefined hatch patterns are looked up in a temporary
 * acad.pat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "SupportFolderTest.h"
#include "acutads.h"
#include "dbdict.h"
#include "dbents.h"
#include "dbhatch.h"
#include "dbmtext.h"
#include "dbpl.h"
#include "dbsymtb.h"
#include "dbxrecrd.h"
#include "duvrak/DxfFiles.h"
#include "duvrak/Utf.h"
#include "DxfTestDrawing.h"
#include "TempPrefix.h"
#include "duvrak/HostServices.h"
#include "duvrak/dxf/DxfDocument.h"
#include "duvrak/dxf/DxfGroupWriter.h"
#include "gearc2d.h"
#include "gelnsg2d.h"
#include "imgent.h"
#include "sorttab.h"

namespace {

using duvrak::test::appendToModelSpace;
using duvrak::test::idOfHandle;
using duvrak::test::TempFolder;

// Angles are compared within this tolerance instead of exactly, because the file may hold them in
// another unit and converting there and back can move the last bits.
constexpr double kAngleTolerance = 1e-12;

// EXPECT_DOUBLE_EQ allows only a few units in the last place, so coordinates must be written with
// enough digits to come back almost bit for bit; the 1e6 / 3.0 end point of the line test depends
// on this.
void expectSamePoint(const AcGePoint3d& a, const AcGePoint3d& b) {
  EXPECT_DOUBLE_EQ(a.x, b.x);
  EXPECT_DOUBLE_EQ(a.y, b.y);
  EXPECT_DOUBLE_EQ(a.z, b.z);
}

// A drawing saved to a file and read back into a new database.
class DxfRoundTrip : public ::testing::Test {
 protected:
  // Always saves `original` as drawing.dxf and reads that file back; tests that need other file
  // names, or that save the reopened database, call save and reopen directly.
  std::unique_ptr<AcDbDatabase> saveAndReopen() {
    save(original, "drawing.dxf");
    return reopen("drawing.dxf");
  }

  void save(const AcDbDatabase& database, const std::string& name) {
    std::wstring message;
    const std::wstring path = folder.widePath(name);
    // EXPECT rather than ASSERT, so a failed write does not end the test here; the reopen that
    // follows reports the failure again.
    EXPECT_EQ(duvrak::writeDxfFile(&database, path.c_str(), &message), Acad::eOk) << duvrak::toUtf8(message);
  }

  std::unique_ptr<AcDbDatabase> reopen(const std::string& name) {
    std::wstring message;
    const std::wstring path = folder.widePath(name);
    auto reopened = std::make_unique<AcDbDatabase>(false, true);
    // The database is returned even when the read fails, so the caller's lookups fail with their
    // own messages.
    EXPECT_EQ(duvrak::readDxfFile(reopened.get(), path.c_str(), &message), Acad::eOk) << duvrak::toUtf8(message);
    return reopened;
  }

  // The extension dictionary of the entity of `handle` in `database`; null when there is none.
  static AcDbObjectId extensionDictionaryOf(AcDbDatabase& database, AcDbHandle handle) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, idOfHandle(database, handle), AcDb::kForRead) != Acad::eOk) return {};
    const AcDbObjectId extensionId = entity->extensionDictionary();
    entity->close();
    return extensionId;
  }

  // The entity of `id` of the original and its copy in `reopened`, open for read, for `check`.
  template <class Entity>
  void compare(AcDbObjectId id, AcDbDatabase& reopened,
               const std::function<void(const Entity&, const Entity&)>& check) {
    // The original is opened with ASSERT because it must exist. The copy is opened with EXPECT, so
    // the message names the class, and `check` runs only when both are open. An ASSERT inside
    // `check` returns only from the lambda, so both objects are still closed below.
    Entity* before = nullptr;
    ASSERT_EQ(acdbOpenObject(before, id, AcDb::kForRead), Acad::eOk);
    Entity* after = nullptr;
    const Acad::ErrorStatus opened = acdbOpenObject(after, idOfHandle(reopened, id.handle()), AcDb::kForRead);
    EXPECT_EQ(opened, Acad::eOk) << "no " << duvrak::toUtf8(Entity::desc()->name()) << " with the same handle";
    if (opened == Acad::eOk) {
      check(*before, *after);
      after->close();
    }
    before->close();
  }

  // The temporary folder every file of a test is saved to and read from.
  TempFolder folder;
  // Each test starts from this new database and adds its own objects to it.
  AcDbDatabase original{true, true};
};

TEST_F(DxfRoundTrip, EntitiesKeepTheirHandlesPropertiesAndGeometry) {
  // 1e6 / 3.0 has no short decimal form, so this end point checks that the writer keeps enough
  // digits for expectSamePoint to pass.
  auto* line = new AcDbLine(AcGePoint3d(1.5, -2.25, 0.125), AcGePoint3d(1e6 / 3.0, 7.0, 0.0));
  line->setThickness(2.0);
  // Colour index, linetype scale, thickness and lineweight are each given a value other than the
  // default, so a property that is dropped on the way shows up as a difference.
  line->setColorIndex(3);
  line->setLinetypeScale(0.5);
  line->setLineWeight(AcDb::kLnWt035);
  const AcDbObjectId lineId = appendToModelSpace(original, line);

  // The start and end angles are radians (0.5 and 4.0), compared within kAngleTolerance after the
  // round trip.
  auto* arc = new AcDbArc(AcGePoint3d(10, 20, 0), 5.0, 0.5, 4.0);
  const AcDbObjectId arcId = appendToModelSpace(original, arc);
  auto* circle = new AcDbCircle(AcGePoint3d(-3, 4, 1), AcGeVector3d(0, 0, 1), 2.5);
  const AcDbObjectId circleId = appendToModelSpace(original, circle);
  auto* point = new AcDbPoint(AcGePoint3d(7, 8, 9));
  const AcDbObjectId pointId = appendToModelSpace(original, point);
  auto* solid = new AcDbSolid(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0));
  const AcDbObjectId solidId = appendToModelSpace(original, solid);
  // The string holds an accented letter and the euro sign, so it checks that characters outside
  // ASCII keep their encoding through the file.
  auto* text = new AcDbText(AcGePoint3d(2, 3, 0), L"Citt\u00e0 \u20ac 5", AcDbObjectId::kNull, 2.5, 0.3);
  // With centred text the alignment point is kept apart from the position, and both are compared
  // below.
  text->setHorizontalMode(AcDb::kTextCenter);
  text->setAlignmentPoint(AcGePoint3d(4, 3, 0));
  const AcDbObjectId textId = appendToModelSpace(original, text);

  auto reopened = saveAndReopen();
  compare<AcDbLine>(lineId, *reopened, [](const AcDbLine& a, const AcDbLine& b) {
    expectSamePoint(a.startPoint(), b.startPoint());
    expectSamePoint(a.endPoint(), b.endPoint());
    EXPECT_EQ(a.thickness(), b.thickness());
    EXPECT_EQ(a.colorIndex(), b.colorIndex());
    EXPECT_EQ(a.linetypeScale(), b.linetypeScale());
    EXPECT_EQ(a.lineWeight(), b.lineWeight());
  });
  compare<AcDbArc>(arcId, *reopened, [](const AcDbArc& a, const AcDbArc& b) {
    expectSamePoint(a.center(), b.center());
    EXPECT_EQ(a.radius(), b.radius());
    EXPECT_NEAR(a.startAngle(), b.startAngle(), kAngleTolerance);
    EXPECT_NEAR(a.endAngle(), b.endAngle(), kAngleTolerance);
  });
  compare<AcDbCircle>(circleId, *reopened, [](const AcDbCircle& a, const AcDbCircle& b) {
    expectSamePoint(a.center(), b.center());
    EXPECT_EQ(a.radius(), b.radius());
  });
  compare<AcDbPoint>(pointId, *reopened,
                     [](const AcDbPoint& a, const AcDbPoint& b) { expectSamePoint(a.position(), b.position()); });
  compare<AcDbSolid>(solidId, *reopened, [](const AcDbSolid& a, const AcDbSolid& b) {
    for (Adesk::UInt16 i = 0; i < 4; ++i) {
      AcGePoint3d before;
      AcGePoint3d after;
      a.getPointAt(i, before);
      b.getPointAt(i, after);
      expectSamePoint(before, after);
    }
  });
  compare<AcDbText>(textId, *reopened, [](const AcDbText& a, const AcDbText& b) {
    EXPECT_STREQ(a.textStringConst(), b.textStringConst());
    expectSamePoint(a.position(), b.position());
    expectSamePoint(a.alignmentPoint(), b.alignmentPoint());
    EXPECT_EQ(a.height(), b.height());
    EXPECT_NEAR(a.rotation(), b.rotation(), kAngleTolerance);
    EXPECT_EQ(a.horizontalMode(), b.horizontalMode());
    // The default text style must come back under the same handle, which shows that table records
    // keep their handles too.
    EXPECT_EQ(a.textStyle().handle(), b.textStyle().handle());
  });
}

TEST_F(DxfRoundTrip, PolylinesKeepTheirVerticesAndSequenceEnd) {
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(10, 0, 0));
  points.append(AcGePoint3d(10, 5, 0));
  AcGeDoubleArray bulges;
  bulges.append(0.0);
  bulges.append(0.5);
  bulges.append(0.0);
  // A closed 2D polyline with elevation 1.5 and bulges 0, 0.5 and 0, one for each of the three
  // points.
  auto* flat = new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 1.5, true, 0.0, 0.0, &bulges);
  const AcDbObjectId flatId = appendToModelSpace(original, flat);
  auto* spatial = new AcDb3dPolyline(AcDb::k3dSimplePoly, points, false);
  const AcDbObjectId spatialId = appendToModelSpace(original, spatial);

  auto reopened = saveAndReopen();
  compare<AcDb2dPolyline>(flatId, *reopened, [](const AcDb2dPolyline& a, const AcDb2dPolyline& b) {
    EXPECT_EQ(a.isClosed(), b.isClosed());
    EXPECT_EQ(a.elevation(), b.elevation());
    AcDbObjectIdArray before;
    AcDbObjectIdArray after;
    a.getOwnedObjectIds(before);
    b.getOwnedObjectIds(after);
    ASSERT_EQ(before.length(), after.length());  // three vertices and the sequence end
    // Vertices and the sequence end are compared by handle in order, so the reader must give each
    // one the handle it had, not a new one.
    for (int i = 0; i < before.length(); ++i) EXPECT_EQ(before[i].handle(), after[i].handle());
    AcDb2dVertex* vertex = nullptr;
    // after[1] is the second vertex, (10, 0), the only one whose bulge is not zero.
    ASSERT_EQ(acdbOpenObject(vertex, after[1], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(vertex->bulge(), 0.5);
    expectSamePoint(vertex->position(), AcGePoint3d(10, 0, 1.5));  // Z is the elevation
    vertex->close();
  });
  compare<AcDb3dPolyline>(spatialId, *reopened, [](const AcDb3dPolyline& a, const AcDb3dPolyline& b) {
    AcDbObjectIdArray before;
    AcDbObjectIdArray after;
    a.getOwnedObjectIds(before);
    b.getOwnedObjectIds(after);
    // Only the number of owned objects is compared for the 3D polyline: its three vertices and the
    // sequence end.
    EXPECT_EQ(before.length(), after.length());
  });
}

TEST_F(DxfRoundTrip, BlocksWithAttributeDefinitionsAndReferencesWithAttributes) {
  AcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(original.getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
  auto* door = new AcDbBlockTableRecord();
  door->setName(L"DOOR");
  door->setOrigin(AcGePoint3d(1, 1, 0));
  AcDbObjectId doorId;
  // The block table is closed once the block is added; `door` stays open until its two entities
  // are appended.
  ASSERT_EQ(blocks->add(doorId, door), Acad::eOk);
  blocks->close();
  // The default value "90" differs from the "120" given to the reference's attribute below, so the
  // checks can tell the definition from the attribute.
  auto* definition = new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), L"90", L"WIDTH", L"Larghezza?");
  definition->setInvisible(true);
  AcDbObjectId definitionId;
  door->appendAcDbEntity(definitionId, definition);
  definition->close();
  auto* leaf = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0.9, 0, 0));
  // This line makes the block's second entity, next to the attribute definition, which gives the
  // count of 2 checked after the read.
  door->appendAcDbEntity(leaf);
  leaf->close();
  door->close();

  auto* reference = new AcDbBlockReference(AcGePoint3d(5, 5, 0), doorId);
  // Only sx is compared after the read; the 2 here differs from the default of 1.
  reference->setScaleFactors(AcGeScale3d(2, 2, 1));
  const AcDbObjectId referenceId = appendToModelSpace(original, reference);
  AcDbBlockReference* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, referenceId, AcDb::kForWrite), Acad::eOk);
  auto* attribute = new AcDbAttribute(AcGePoint3d(5, 5, 0), L"120", L"WIDTH");
  ASSERT_EQ(opened->appendAttribute(attribute), Acad::eOk);
  attribute->close();
  opened->close();

  auto reopened = saveAndReopen();
  compare<AcDbAttributeDefinition>(definitionId, *reopened,
                                   [](const AcDbAttributeDefinition& a, const AcDbAttributeDefinition& b) {
                                     EXPECT_STREQ(a.tagConst(), b.tagConst());
                                     EXPECT_STREQ(a.promptConst(), b.promptConst());
                                     EXPECT_STREQ(a.textStringConst(), b.textStringConst());
                                     EXPECT_EQ(a.isInvisible(), b.isInvisible());
                                   });
  compare<AcDbBlockReference>(referenceId, *reopened, [](const AcDbBlockReference& a, const AcDbBlockReference& b) {
    // The reference must still name the DOOR block by its handle, so the block record keeps its
    // handle as well.
    EXPECT_EQ(a.blockTableRecord().handle(), b.blockTableRecord().handle());
    EXPECT_EQ(a.scaleFactors().sx, b.scaleFactors().sx);
    AcDbObjectIdArray owned;
    b.getOwnedObjectIds(owned);
    ASSERT_EQ(owned.length(), 2);  // the attribute and the sequence end
    AcDbAttribute* attribute = nullptr;
    // owned[0] is the attribute; owned[1] is the sequence end that closes the list.
    ASSERT_EQ(acdbOpenObject(attribute, owned[0], AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(attribute->tagConst(), L"WIDTH");
    EXPECT_STREQ(attribute->textStringConst(), L"120");
    attribute->close();
  });
  AcDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(acdbOpenObject(block, idOfHandle(*reopened, doorId.handle()), AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(block->hasAttributeDefinitions());
  // Two entities: the invisible attribute definition and the door leaf line.
  EXPECT_EQ(block->entityIds().size(), 2u);
  expectSamePoint(block->origin(), AcGePoint3d(1, 1, 0));
  block->close();
}

TEST_F(DxfRoundTrip, XdataExtensionDictionariesXrecordsAndDrawOrder) {
  AcDbRegAppTable* apps = nullptr;
  ASSERT_EQ(original.getRegAppTable(apps, AcDb::kForWrite), Acad::eOk);
  auto* app = new AcDbRegAppTableRecord();
  app->setName(L"DUVRAK");
  // The application name is registered first, so the xdata set on the line below can name DUVRAK.
  apps->add(app);
  app->close();
  apps->close();

  const AcDbObjectId first = appendToModelSpace(original, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  const AcDbObjectId second =
      appendToModelSpace(original, new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1));
  AcDbEntity* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, first, AcDb::kForWrite), Acad::eOk);
  const ads_point where = {1.0, 2.0, 3.0};
  // Six items: the application name (1001), a string with an accented letter (1000), a 16-bit
  // integer (1070), a 32-bit integer (1071), a real (1040) and a point (1010). These give the six
  // items counted after the read.
  resbuf* xdata =
      acutBuildList(1001, L"DUVRAK", 1000, L"zona \u00e8", 1070, 7, 1071, 123456, 1040, 0.1, 1010, where, 0);
  ASSERT_EQ(line->setXData(xdata), Acad::eOk);
  acutRelRb(xdata);
  ASSERT_EQ(line->createExtensionDictionary(), Acad::eOk);
  AcDbDictionary* extension = nullptr;
  // The extension dictionary is opened while the line is still open for write, because the id is
  // read from the line.
  ASSERT_EQ(acdbOpenObject(extension, line->extensionDictionary(), AcDb::kForWrite), Acad::eOk);
  line->close();
  auto* record = new AcDbXrecord();
  resbuf* data =
      acutBuildList(1, L"testo", 40, 2.5, 70, 3, 90, 70000, 160, static_cast<Adesk::Int64>(1) << 40, 290, 1, 0);
  ASSERT_EQ(record->setFromRbChain(*data), Acad::eOk);
  acutRelRb(data);
  AcDbObjectId recordId;
  ASSERT_EQ(extension->setAt(L"DATI", record, recordId), Acad::eOk);
  record->close();
  extension->close();

  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, original.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbSortentsTable* order = nullptr;
  // The last argument creates the model space's sort table if it has none yet.
  ASSERT_EQ(space->getSortentsTable(order, AcDb::kForWrite, true), Acad::eOk);
  space->close();
  AcDbObjectIdArray bottom;
  bottom.append(second);
  // Moving the circle to the bottom makes it drawn first, before the line that was made before it.
  ASSERT_EQ(order->moveToBottom(bottom), Acad::eOk);
  order->close();

  auto reopened = saveAndReopen();
  compare<AcDbLine>(first, *reopened, [&](const AcDbLine& a, const AcDbLine& b) {
    const duvrak::ResbufChain before(a.xData(L"DUVRAK"));
    const duvrak::ResbufChain after(b.xData(L"DUVRAK"));
    int items = 0;
    const resbuf* x = before.get();
    const resbuf* y = after.get();
    // Walks both chains in step and compares their type codes; when the loop ends, both pointers
    // are null only if the chains have the same length.
    for (; x && y; x = x->rbnext, y = y->rbnext, ++items) EXPECT_EQ(x->restype, y->restype);
    EXPECT_EQ(x, nullptr);
    EXPECT_EQ(y, nullptr);
    EXPECT_EQ(items, 6);
    ASSERT_FALSE(b.extensionDictionary().isNull());
    // The extension dictionary must come back with the handle it had, not merely exist.
    EXPECT_EQ(b.extensionDictionary().handle(), a.extensionDictionary().handle());
  });
  AcDbXrecord* copy = nullptr;
  ASSERT_EQ(acdbOpenObject(copy, idOfHandle(*reopened, recordId.handle()), AcDb::kForRead), Acad::eOk);
  resbuf* copied = nullptr;
  copy->rbChain(copied);
  const duvrak::ResbufChain owned(copied);
  copy->close();
  ASSERT_NE(copied, nullptr);
  EXPECT_STREQ(copied->resval.rstring, L"testo");
  int count = 0;
  for (const resbuf* item = copied; item; item = item->rbnext) ++count;
  EXPECT_EQ(count, 6);

  AcDbBlockTableRecord* reopenedSpace = nullptr;
  ASSERT_EQ(acdbOpenObject(reopenedSpace, reopened->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbSortentsTable* reopenedOrder = nullptr;
  // The last argument is false here, so the read fails unless the reader itself built a sort table
  // from the file.
  ASSERT_EQ(reopenedSpace->getSortentsTable(reopenedOrder, AcDb::kForRead, false), Acad::eOk);
  reopenedSpace->close();
  AcDbObjectIdArray drawn;
  reopenedOrder->getFullDrawOrder(drawn);
  reopenedOrder->close();
  ASSERT_EQ(drawn.length(), 2);
  EXPECT_EQ(drawn[0].handle(), second.handle());  // still drawn first
}

// The full draw order of model space, as handles.
std::vector<AcDbHandle> drawnHandles(AcDbDatabase& database) {
  std::vector<AcDbHandle> handles;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, database.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return handles;
  AcDbSortentsTable* order = nullptr;
  const Acad::ErrorStatus status = space->getSortentsTable(order, AcDb::kForRead, false);
  space->close();
  if (status != Acad::eOk) return handles;
  AcDbObjectIdArray drawn;
  order->getFullDrawOrder(drawn);
  order->close();
  for (const AcDbObjectId& id : drawn) handles.push_back(id.handle());
  return handles;
}

// A drawing whose order has nothing left of the order its entities were made in (a random
// permutation of thousands, plus a run kept in place and one reversed) comes back drawn exactly so,
// and is written again as it was read.
TEST_F(DxfRoundTrip, AThoroughlyShuffledDrawOrderComesBackWhole) {
  std::vector<AcDbObjectId> made;
  // 3000 lines, each at its own x, made in handle order.
  for (int index = 0; index < 3000; ++index) {
    made.push_back(
        appendToModelSpace(original, new AcDbLine(AcGePoint3d(index, 0, 0), AcGePoint3d(index, 1 + index % 7, 0))));
  }
  // The middle 2600 lines are shuffled with a fixed seed (3), so the order is the same on every
  // run. The first 200 lines stay in front in the order they were made, and the last 200 go at the
  // end in reverse, from the 3000th line back to the 2801st.
  std::vector<AcDbObjectId> shuffled(made.begin() + 200, made.end() - 200);
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
  shuffled.insert(shuffled.begin(), made.begin(), made.begin() + 200);
  shuffled.insert(shuffled.end(), made.rbegin(), made.rbegin() + 200);
  AcDbObjectIdArray wanted;
  for (const AcDbObjectId& id : shuffled) wanted.append(id);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, original.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbSortentsTable* order = nullptr;
  ASSERT_EQ(space->getSortentsTable(order, AcDb::kForWrite, true), Acad::eOk);
  space->close();
  // Every model space entity is passed in, so the whole draw order is set from `wanted`.
  ASSERT_EQ(order->setRelativeDrawOrder(wanted), Acad::eOk);
  order->close();
  std::vector<AcDbHandle> expected;
  for (const AcDbObjectId& id : shuffled) expected.push_back(id.handle());
  // The original must already draw in this order, so any difference after the read comes from the
  // file and not from the sort table.
  ASSERT_EQ(drawnHandles(original), expected);

  auto reopened = saveAndReopen();
  EXPECT_EQ(drawnHandles(*reopened), expected);
  save(*reopened, "again.dxf");
  // The reopened drawing, saved again, must give a file identical byte for byte to the first one,
  // so the draw order is written back as it was read.
  EXPECT_EQ(duvrak::test::readFile(folder.path("again.dxf")), duvrak::test::readFile(folder.path("drawing.dxf")));
}

// The entities of a drawing are read into its database as they come, before the blocks, layers
// and objects made after them in the drawing's life (with later handles): every object still
// comes back with its handle, so that saving the drawing read gives the file it was read from.
TEST_F(DxfRoundTrip, ObjectsMadeInAnyOrderKeepTheirHandlesAndTheFileStaysTheSame) {
  // This line gets the lowest handle of everything made below. Its layer and extension dictionary
  // are made later and therefore have higher handles.
  const AcDbObjectId first = appendToModelSpace(original, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  AcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(original.getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
  auto* mark = new AcDbBlockTableRecord();
  mark->setName(L"MARK");
  AcDbObjectId markId;
  ASSERT_EQ(blocks->add(markId, mark), Acad::eOk);
  blocks->close();
  // The block defines only CODE, while each reference below carries CODE and NOTE, so attributes
  // with no definition must survive as well.
  auto* definition = new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), L"", L"CODE", L"Code?");
  mark->appendAcDbEntity(definition);
  definition->close();
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(original.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* late = new AcDbLayerTableRecord();
  late->setName(L"LATE");
  AcDbObjectId lateId;
  ASSERT_EQ(layers->add(lateId, late), Acad::eOk);
  late->close();
  layers->close();
  // Three references on the LATE layer, each with two attributes, made before the block gets its
  // circle.
  for (int i = 0; i < 3; ++i) {
    auto* reference = new AcDbBlockReference(AcGePoint3d(i, 1, 0), markId);
    reference->setLayer(lateId);
    const AcDbObjectId referenceId = appendToModelSpace(original, reference);
    AcDbBlockReference* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, referenceId, AcDb::kForWrite), Acad::eOk);
    for (const wchar_t* tag : {L"CODE", L"NOTE"}) {
      auto* attribute = new AcDbAttribute(AcGePoint3d(i, 1, 0), L"x", tag);
      ASSERT_EQ(opened->appendAttribute(attribute), Acad::eOk);
      attribute->close();
    }
    opened->close();
  }
  auto* ring = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 0.5);
  mark->appendAcDbEntity(ring);  // the block grows after its references were drawn
  ring->close();
  mark->close();
  AcDbEntity* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, first, AcDb::kForWrite), Acad::eOk);
  // The line now points to a layer made after it, with a higher handle.
  line->setLayer(lateId);
  ASSERT_EQ(line->createExtensionDictionary(), Acad::eOk);
  const AcDbObjectId extensionId = line->extensionDictionary();
  line->close();
  AcDbDictionary* extension = nullptr;
  ASSERT_EQ(acdbOpenObject(extension, extensionId, AcDb::kForWrite), Acad::eOk);
  // The first record names the second, which comes after it in the file.
  auto* record = new AcDbXrecord();
  AcDbObjectId recordId;
  ASSERT_EQ(extension->setAt(L"DATI", record, recordId), Acad::eOk);
  auto* later = new AcDbXrecord();
  AcDbObjectId laterId;
  ASSERT_EQ(extension->setAt(L"ALTRO", later, laterId), Acad::eOk);
  later->close();
  ads_name laterName;
  ASSERT_EQ(acdbGetAdsName(laterName, laterId), Acad::eOk);
  // The 340 group names ALTRO, a record made after DATI, so the reader meets a reference to a
  // handle it has not read yet.
  resbuf* data = acutBuildList(1, L"dati", 340, laterName, 0);
  ASSERT_EQ(record->setFromRbChain(*data), Acad::eOk);
  acutRelRb(data);
  record->close();
  extension->close();
  // One more entity made last, after all the objects above.
  appendToModelSpace(original, new AcDbLine(AcGePoint3d(0, 2, 0), AcGePoint3d(1, 2, 0)));

  save(original, "first.dxf");
  const auto reopened = reopen("first.dxf");
  save(*reopened, "second.dxf");
  // The file saved from the reopened database must equal byte for byte the one it was read from,
  // so every handle and every record order was kept.
  EXPECT_EQ(duvrak::test::readFile(folder.path("second.dxf")), duvrak::test::readFile(folder.path("first.dxf")));
  compare<AcDbLine>(first, *reopened, [&](const AcDbLine& a, const AcDbLine& b) {
    EXPECT_EQ(b.extensionDictionary().handle(), a.extensionDictionary().handle());
    EXPECT_EQ(b.layerId().handle(), lateId.handle());
  });
  AcDbXrecord* reread = nullptr;
  ASSERT_EQ(acdbOpenObject(reread, idOfHandle(*reopened, recordId.handle()), AcDb::kForRead), Acad::eOk);
  resbuf* rereadData = nullptr;
  reread->rbChain(rereadData);
  const duvrak::ResbufChain rereadChain(rereadData);
  reread->close();
  ASSERT_NE(rereadData, nullptr);
  ASSERT_NE(rereadData->rbnext, nullptr);
  AcDbObjectId named;
  // rbnext is the 340 item; converting its name back to an id must give ALTRO's handle.
  ASSERT_EQ(acdbGetObjectId(named, rereadData->rbnext->resval.rlname), Acad::eOk);
  EXPECT_EQ(named.handle(), laterId.handle());
}

// Extension dictionaries made in the reverse order of their entities are listed in the OBJECTS
// section in another order than their owners: each still goes back to its own entity, and the
// file reads and saves the same.
TEST_F(DxfRoundTrip, ExtensionDictionariesInAnotherOrderThanTheirOwnersFindThem) {
  std::vector<AcDbObjectId> lines;
  for (int i = 0; i < 5; ++i) {
    lines.push_back(appendToModelSpace(original, new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0))));
  }
  // The dictionaries are made from the last line back to the first, so the first line's dictionary
  // gets the highest handle of the five.
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, *line, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(entity->createExtensionDictionary(), Acad::eOk);
    const AcDbObjectId extensionId = entity->extensionDictionary();
    entity->close();
    AcDbDictionary* extension = nullptr;
    ASSERT_EQ(acdbOpenObject(extension, extensionId, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbXrecord();
    // The record stores its owner's handle as decimal text, checked against the owner after the
    // read.
    resbuf* data = acutBuildList(1, std::to_wstring(line->handle().value()).c_str(), 0);
    ASSERT_EQ(record->setFromRbChain(*data), Acad::eOk);
    acutRelRb(data);
    AcDbObjectId recordId;
    ASSERT_EQ(extension->setAt(L"PROPRIETARIO", record, recordId), Acad::eOk);
    record->close();
    extension->close();
  }
  save(original, "first.dxf");
  const auto reopened = reopen("first.dxf");
  for (const AcDbObjectId& line : lines) {
    AcDbDictionary* extension = nullptr;
    ASSERT_EQ(acdbOpenObject(extension, extensionDictionaryOf(*reopened, line.handle()), AcDb::kForRead), Acad::eOk);
    AcDbObject* record = nullptr;
    ASSERT_EQ(extension->getAt(L"PROPRIETARIO", record, AcDb::kForRead), Acad::eOk);
    // The dictionary's owner must be the line it hangs from, not the line at the same position in
    // the file's order.
    EXPECT_EQ(extension->ownerId().handle(), line.handle());
    extension->close();
    resbuf* data = nullptr;
    AcDbXrecord::cast(record)->rbChain(data);
    const duvrak::ResbufChain chain(data);
    record->close();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::wstring(data->resval.rstring), std::to_wstring(line.handle().value()));
  }
  save(*reopened, "second.dxf");
  EXPECT_EQ(duvrak::test::readFile(folder.path("second.dxf")), duvrak::test::readFile(folder.path("first.dxf")));
}

// A file may list extension dictionaries in another order than their handles, going back and
// forth among their owners (runs down, runs up, jumps back to the first): each dictionary still
// becomes its own entity's.
TEST_F(DxfRoundTrip, ExtensionDictionariesListedOutOfHandleOrderFindTheirOwners) {
  std::vector<AcDbObjectId> lines;
  // Each line gets its dictionary right after it is made, so the dictionaries' handles rise in the
  // same order as their owners'.
  for (int i = 0; i < 8; ++i) {
    lines.push_back(appendToModelSpace(original, new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0))));
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, lines.back(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(entity->createExtensionDictionary(), Acad::eOk);
    entity->close();
  }
  save(original, "ordered.dxf");
  std::string text = duvrak::test::readFile(folder.path("ordered.dxf"));
  // The dictionaries' records, one after the other in the order of their owners' handles.
  std::vector<std::string> records;
  std::size_t first = std::string::npos;
  std::size_t end = std::string::npos;
  for (const AcDbObjectId& line : lines) {
    // The owner group, 330, followed by the line's handle. It is searched for only after the
    // OBJECTS section starts, so the entity's own groups are never matched, and the search relies
    // on the writer ending lines with CRLF.
    const std::string owner = "\n330\r\n" + duvrak::toUtf8(line.handle().text()) + "\r\n";
    const std::size_t ownerAt = text.find(owner, text.find("\nOBJECTS\r\n"));
    ASSERT_NE(ownerAt, std::string::npos);
    // Steps back from the owner group to the start of the DICTIONARY record that holds it.
    const std::size_t at = text.rfind("\n  0\r\nDICTIONARY\r\n", ownerAt);
    // Each record must start where the one before it ended; only then can the whole span be
    // replaced below without losing anything that lies between the records.
    ASSERT_TRUE(end == std::string::npos || at == end) << "the dictionaries are not listed together";
    end = text.find("\n  0\r\n", at + 1);
    if (first == std::string::npos) first = at;
    records.push_back(text.substr(at, end - at));
  }
  std::string reordered;
  // The order goes down (7, 6), then up (2, 3, 4), then back to the first (0), then to 5 and 1.
  for (const std::size_t index : {7u, 6u, 2u, 3u, 4u, 0u, 5u, 1u}) reordered += records[index];
  // Replaces the span of all eight records with the same records in the new order, so the file
  // holds the same bytes in another order.
  text.replace(first, end - first, reordered);
  duvrak::test::writeText(folder.path("reordered.dxf"), text);

  const auto reopened = reopen("reordered.dxf");
  for (const AcDbObjectId& line : lines) {
    AcDbObject* extension = nullptr;
    ASSERT_EQ(acdbOpenObject(extension, extensionDictionaryOf(*reopened, line.handle()), AcDb::kForRead), Acad::eOk)
        << std::hex << line.handle().value();
    EXPECT_EQ(extension->ownerId().handle(), line.handle());
    extension->close();
  }
}

// A file may list its entities in another order than their handles: they are drawn, and saved
// again, in the file's order.
TEST_F(DxfRoundTrip, EntitiesListedOutOfHandleOrderKeepTheFilesOrder) {
  const AcDbObjectId low = appendToModelSpace(original, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  // The circle is made second, so its handle is higher than the line's.
  const AcDbObjectId high = appendToModelSpace(original, new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1));
  save(original, "ordered.dxf");
  std::string text = duvrak::test::readFile(folder.path("ordered.dxf"));
  // The line is the first entity after the ENTITIES marker, and the circle follows it directly.
  const std::size_t lineAt = text.find("\n  0\r\nLINE\r\n", text.find("\nENTITIES\r\n"));
  const std::size_t circleAt = text.find("\n  0\r\nCIRCLE\r\n", lineAt);
  const std::size_t circleEnd = text.find("\n  0\r\n", circleAt + 1);
  ASSERT_NE(circleEnd, std::string::npos);
  const std::string lineRecord = text.substr(lineAt, circleAt - lineAt);
  const std::string circleRecord = text.substr(circleAt, circleEnd - circleAt);
  // Swaps the two records, so the higher handle comes first in the file.
  text.replace(lineAt, circleEnd - lineAt, circleRecord + lineRecord);
  duvrak::test::writeText(folder.path("swapped.dxf"), text);

  const auto reopened = reopen("swapped.dxf");
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, reopened->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  std::vector<AcDbHandle> order;
  for (const AcDbObjectId& id : space->entityIds()) order.push_back(id.handle());
  space->close();
  EXPECT_EQ(order, (std::vector<AcDbHandle>{high.handle(), low.handle()}));
  save(*reopened, "again.dxf");
  // Saving again must write the file's order, not handle order, so the output equals the swapped
  // text.
  EXPECT_EQ(duvrak::test::readFile(folder.path("again.dxf")), text);
}

// A table's record count is a 16-bit group: a drawing of more layers than it holds still reopens
// with all of them.
TEST_F(DxfRoundTrip, ATableOfMoreRecordsThanA16BitCountHoldsReopensWhole) {
  // 66000 is more than 65535, the largest count a 16-bit group holds, so a reader that relies on
  // that count would see fewer records.
  constexpr int kLayers = 66000;
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(original.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  for (int made = 0; made < kLayers; ++made) {
    auto* layer = new AcDbLayerTableRecord();
    layer->setName((L"L" + std::to_wstring(made)).c_str());
    ASSERT_EQ(layers->add(layer), Acad::eOk);
    layer->close();
  }
  layers->close();
  const std::unique_ptr<AcDbDatabase> reopened = saveAndReopen();
  ASSERT_EQ(reopened->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
  // One more than was made, for the layer the new database already held.
  EXPECT_EQ(layers->recordIds().size(), static_cast<std::size_t>(kLayers) + 1);
  EXPECT_TRUE(layers->has(L"L65999"));
  layers->close();
}

// A circle or an arc of no radius, or of a negative one, as another program may write it, has no
// place in the model: it is kept as it was read, never given another radius.
TEST_F(DxfRoundTrip, CirclesAndArcsWithoutAPositiveRadiusComeBackAsRead) {
  // Each case is a record type, its handle (hex text) and its radius text, as the hand-written
  // file holds them.
  struct Case {
    const char* type;
    const char* handle;
    const char* radius;
  };
  const Case cases[] = {{"CIRCLE", "30", "0.0"}, {"ARC", "31", "-2.0"}, {"ARC", "32", "0.0"}};
  // A minimal file: only an ENTITIES section, with LF line ends and unpadded group codes, unlike
  // the files the writer produces.
  std::string text = "0\nSECTION\n2\nENTITIES\n";
  for (const Case& c : cases) {
    text += std::string("0\n") + c.type + "\n5\n" + c.handle +
            "\n100\nAcDbEntity\n8\n0\n100\nAcDbCircle\n10\n1.0\n20\n2.0\n30\n0.0\n40\n" + c.radius + "\n";
    // Arcs also get start and end angles of 0 and 90.
    if (std::string(c.type) == "ARC") text += "100\nAcDbArc\n50\n0.0\n51\n90.0\n";
  }
  duvrak::test::writeText(folder.path("radius.dxf"), text + "0\nENDSEC\n0\nEOF\n");
  const std::unique_ptr<AcDbDatabase> read = reopen("radius.dxf");
  save(*read, "saved.dxf");
  const std::string saved = duvrak::test::readFile(folder.path("saved.dxf"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " of radius " + c.radius);
    AcDbEntity* entity = nullptr;
    // Handles are hex text, so "30" is parsed in base 16.
    const AcDbHandle handle(std::stoull(c.handle, nullptr, 16));
    ASSERT_EQ(acdbOpenObject(entity, idOfHandle(*read, handle), AcDb::kForRead), Acad::eOk);
    // The entity must not be modelled as a circle or an arc, since that would need a positive
    // radius.
    EXPECT_FALSE(entity->isKindOf(AcDbCircle::desc()) || entity->isKindOf(AcDbArc::desc()));
    entity->close();
    // The saved file uses CRLF and right-aligned group codes, so the record is found by its type,
    // handle group and handle.
    const std::size_t record = saved.find(std::string(c.type) + "\r\n  5\r\n" + c.handle + "\r\n");
    ASSERT_NE(record, std::string::npos);
    const std::size_t radius = saved.find(" 40\r\n", record);
    ASSERT_NE(radius, std::string::npos);
    // Takes the 40 group up to the end of its value line. The radius must be the text read, "0.0"
    // or "-2.0", not a value written again.
    EXPECT_EQ(saved.substr(radius, saved.find("\r\n", radius + 5) - radius), std::string(" 40\r\n") + c.radius);
  }
}

TEST_F(DxfRoundTrip, TablesAndHeaderKeepWhatTheHostUses) {
  AcDbLinetypeTable* linetypes = nullptr;
  ASSERT_EQ(original.getLinetypeTable(linetypes, AcDb::kForWrite), Acad::eOk);
  auto* dashed = new AcDbLinetypeTableRecord();
  dashed->setName(L"TRATTEGGIO");
  dashed->setComments(L"__ __ __");
  // Two dashes, 0.5 drawn and 0.25 blank; the pattern length 0.75 is the sum of their absolute
  // lengths.
  dashed->setNumDashes(2);
  dashed->setDashLengthAt(0, 0.5);
  dashed->setDashLengthAt(1, -0.25);
  dashed->setPatternLength(0.75);
  AcDbObjectId dashedId;
  linetypes->add(dashedId, dashed);
  dashed->close();
  linetypes->close();
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(original.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* walls = new AcDbLayerTableRecord();
  walls->setName(L"MURI");
  walls->setIsLocked(true);
  AcCmColor red;
  red.setColorIndex(1);
  walls->setColor(red);
  walls->setLinetypeObjectId(dashedId);
  AcDbObjectId wallsId;
  layers->add(wallsId, walls);
  walls->close();
  layers->close();
  // Three header values, each set to something other than the default, so losing one shows.
  original.setClayer(wallsId);
  original.setTextsize(3.5);
  original.setLuprec(2);

  auto reopened = saveAndReopen();
  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(acdbOpenObject(layer, idOfHandle(*reopened, wallsId.handle()), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(layer->nameText(), L"MURI");
  EXPECT_TRUE(layer->isLocked());
  EXPECT_EQ(layer->color().colorIndex(), 1);
  EXPECT_EQ(layer->linetypeObjectId().handle(), dashedId.handle());
  layer->close();
  AcDbLinetypeTableRecord* linetype = nullptr;
  ASSERT_EQ(acdbOpenObject(linetype, idOfHandle(*reopened, dashedId.handle()), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(linetype->numDashes(), 2);
  EXPECT_EQ(linetype->dashLengthAt(1), -0.25);
  linetype->close();
  EXPECT_EQ(reopened->clayer().handle(), wallsId.handle());
  EXPECT_EQ(reopened->textsize(), 3.5);
  EXPECT_EQ(reopened->luprec(), 2);
  // The handle seed must not fall below the original's, so objects made after the read never take
  // a handle already in use.
  EXPECT_GE(reopened->handseed().value(), original.handseed().value());
}

// ---- Each modelled class, saved and read back: a table of cases ----

constexpr double kPlacementTolerance = 1e-9;

// Vectors and 2D points may be derived or normalised during the round trip, so they are compared
// within 1e-9 rather than exactly.
void expectNearVector(const AcGeVector3d& a, const AcGeVector3d& b) {
  EXPECT_NEAR(a.x, b.x, kPlacementTolerance);
  EXPECT_NEAR(a.y, b.y, kPlacementTolerance);
  EXPECT_NEAR(a.z, b.z, kPlacementTolerance);
}

void expectSamePoint2d(const AcGePoint2d& a, const AcGePoint2d& b) {
  EXPECT_NEAR(a.x, b.x, kPlacementTolerance);
  EXPECT_NEAR(a.y, b.y, kPlacementTolerance);
}

// Plain function pointers keep the case a simple value that gtest can copy into each parameterised
// test.
struct ClassCase {
  const char* name;
  // Makes the entity in the database's model space; returns its id.
  AcDbObjectId (*make)(AcDbDatabase& database);
  // Compares the original with its copy read back (of the same class).
  void (*check)(const AcDbEntity& before, const AcDbEntity& after);
};

// Lets gtest print the case by its name in failure messages.
void PrintTo(const ClassCase& c, std::ostream* out) { *out << c.name; }

class DxfClassRoundTrip : public DxfRoundTrip, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(DxfClassRoundTrip, ComesBackAsTheSameClassWithItsData) {
  const ClassCase& c = GetParam();
  const AcDbObjectId id = c.make(original);
  ASSERT_FALSE(id.isNull());
  auto reopened = saveAndReopen();
  compare<AcDbEntity>(id, *reopened, [&](const AcDbEntity& before, const AcDbEntity& after) {
    // The class is asserted first, because every `check` casts with static_cast, which is valid
    // only if the copy has the same class; the ASSERT returns from the lambda before `check` runs.
    ASSERT_EQ(before.isA(), after.isA()) << "read back as " << duvrak::toUtf8(after.isA()->name());
    EXPECT_EQ(before.layerId().handle(), after.layerId().handle());
    c.check(before, after);
  });
}

AcDbObjectId makeLightweightPolyline(AcDbDatabase& database) {
  auto* polyline = new AcDbPolyline();
  // The three vertices each have different start and end widths, so the polyline has no constant
  // width; the bulges are 0, 0.5 and -0.25.
  polyline->addVertexAt(0, AcGePoint2d(0, 0), 0.0, 0.25, 0.5);
  polyline->addVertexAt(1, AcGePoint2d(10, 0), 0.5, 0.0, 0.0);
  polyline->addVertexAt(2, AcGePoint2d(10, 5), -0.25, 1.0, 1.0);
  polyline->setClosed(true);
  polyline->setPlinegen(true);
  polyline->setElevation(2.5);
  polyline->setThickness(1.25);
  // A tilted unit normal (0.6² + 0.8² = 1), so elevation and vertices lie in a plane that is not
  // the XY plane.
  polyline->setNormal(AcGeVector3d(0, 0.6, 0.8));
  return appendToModelSpace(database, polyline);
}

AcDbObjectId makeConstantWidthPolyline(AcDbDatabase& database) {
  auto* polyline = new AcDbPolyline();
  polyline->addVertexAt(0, AcGePoint2d(0, 0));
  polyline->addVertexAt(1, AcGePoint2d(4, 3), 1.0);
  // Sets one width for every segment, so getConstantWidth reports a constant width for this case,
  // unlike the one above.
  polyline->setConstantWidth(0.75);
  return appendToModelSpace(database, polyline);
}

void checkLightweightPolyline(const AcDbEntity& before, const AcDbEntity& after) {
  const auto& a = static_cast<const AcDbPolyline&>(before);
  const auto& b = static_cast<const AcDbPolyline&>(after);
  ASSERT_EQ(a.numVerts(), b.numVerts());
  for (unsigned int i = 0; i < a.numVerts(); ++i) {
    AcGePoint2d pointA, pointB;
    double bulgeA = 0, bulgeB = 0, startA = 0, startB = 0, endA = 0, endB = 0;
    a.getPointAt(i, pointA);
    b.getPointAt(i, pointB);
    a.getBulgeAt(i, bulgeA);
    b.getBulgeAt(i, bulgeB);
    a.getWidthsAt(i, startA, endA);
    b.getWidthsAt(i, startB, endB);
    EXPECT_EQ(pointA, pointB) << "vertex " << i;
    EXPECT_EQ(bulgeA, bulgeB) << "vertex " << i;
    EXPECT_EQ(startA, startB) << "vertex " << i;
    EXPECT_EQ(endA, endB) << "vertex " << i;
  }
  // Both widths start at -1, so a call that leaves its output unset on both sides still compares
  // equal, while the flags it returns are compared on their own.
  double widthA = -1, widthB = -1;
  EXPECT_EQ(a.getConstantWidth(widthA), b.getConstantWidth(widthB));
  EXPECT_EQ(widthA, widthB);
  EXPECT_EQ(a.isClosed(), b.isClosed());
  EXPECT_EQ(a.hasPlinegen(), b.hasPlinegen());
  EXPECT_EQ(a.elevation(), b.elevation());
  EXPECT_EQ(a.thickness(), b.thickness());
  expectNearVector(a.normal(), b.normal());
}

AcDbObjectId makeMText(AcDbDatabase& database) {
  auto* text = new AcDbMText();
  text->setLocation(AcGePoint3d(3, 4, 0.5));
  // Longer than one group holds, with a two-byte character across the first split.
  text->setContents(
      (std::wstring(249, L'a') + L"\u00e8\\P{\\C1;rosso} " + std::wstring(300, L'b') + L" \u20ac").c_str());
  text->setTextHeight(2.5);
  text->setWidth(40);
  text->setHeight(12);
  text->setAttachment(AcDbMText::kMiddleCenter);
  text->setRotation(0.3);
  text->setLineSpacingFactor(1.5);
  return appendToModelSpace(database, text);
}

void checkMText(const AcDbEntity& before, const AcDbEntity& after) {
  const auto& a = static_cast<const AcDbMText&>(before);
  const auto& b = static_cast<const AcDbMText&>(after);
  EXPECT_STREQ(a.contentsConst(), b.contentsConst());
  expectSamePoint(a.location(), b.location());
  EXPECT_EQ(a.textHeight(), b.textHeight());
  EXPECT_EQ(a.width(), b.width());
  EXPECT_EQ(a.height(), b.height());
  EXPECT_EQ(a.attachment(), b.attachment());
  EXPECT_NEAR(a.rotation(), b.rotation(), kAngleTolerance);
  expectNearVector(a.direction(), b.direction());
  EXPECT_EQ(a.lineSpacingFactor(), b.lineSpacingFactor());
  EXPECT_EQ(a.textStyle().handle(), b.textStyle().handle());
}

// EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value; the
// caller goes on with the hatch either way.
AcDbHatch* newHatch(AcDbHatch::HatchPatternType type, const wchar_t* pattern) {
  auto* hatch = new AcDbHatch();
  EXPECT_EQ(hatch->setPattern(type, pattern), Acad::eOk);
  return hatch;
}

AcDbObjectId makeSolidHatchWithPolylineLoops(AcDbDatabase& database) {
  AcDbHatch* hatch = newHatch(AcDbHatch::kPreDefined, L"SOLID");
  hatch->setElevation(1.5);
  AcGePoint2dArray outer;
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}})
    outer.append(AcGePoint2d(x, y));
  AcGeDoubleArray bulges;
  // One bulge for each vertex of the outer square; the 0.5 and -0.25 make two curved sides.
  for (const double bulge : {0.0, 0.5, 0.0, -0.25}) bulges.append(bulge);
  EXPECT_EQ(hatch->appendLoop(AcDbHatch::kExternal, outer, bulges), Acad::eOk);
  AcGePoint2dArray island;
  for (const auto& [x, y] : {std::pair{2.0, 2.0}, {4.0, 2.0}, {3.0, 4.0}}) island.append(AcGePoint2d(x, y));
  // An empty bulge array gives the triangle island straight sides.
  EXPECT_EQ(hatch->appendLoop(AcDbHatch::kDefault, island, AcGeDoubleArray()), Acad::eOk);
  return appendToModelSpace(database, hatch);
}

AcDbObjectId makeUserHatchWithEdgeLoops(AcDbDatabase& database) {
  AcDbHatch* hatch = newHatch(AcDbHatch::kUserDefined, L"_USER");
  hatch->setPatternSpace(2.5);
  hatch->setPatternAngle(std::numbers::pi / 6);
  hatch->setPatternDouble(true);
  hatch->setHatchStyle(AcDbHatch::kOuter);
  // A normal pointing down -Z, so the hatch's plane and the arcs' direction must come back
  // unchanged.
  hatch->setNormal(AcGeVector3d(0, 0, -1));
  // Lines and half circles, one counter-clockwise and one clockwise; then a whole circle.
  AcGeLineSeg2d bottom(AcGePoint2d(0, 0), AcGePoint2d(10, 0));
  AcGeCircArc2d right(AcGePoint2d(10, 0), AcGePoint2d(10, 10), 1.0);
  AcGeLineSeg2d top(AcGePoint2d(10, 10), AcGePoint2d(0, 10));
  AcGeCircArc2d left(AcGePoint2d(0, 10), AcGePoint2d(0, 0), -1.0);
  AcGeVoidPointerArray edges;
  AcGeIntArray types;
  for (const auto& [edge, type] : {std::pair<AcGeCurve2d*, int>{&bottom, AcDbHatch::kLine},
                                   {&right, AcDbHatch::kCirArc},
                                   {&top, AcDbHatch::kLine},
                                   {&left, AcDbHatch::kCirArc}}) {
    edges.append(edge);
    types.append(type);
  }
  // The outer loop is made of edges, not vertices, so checkLoop compares it edge by edge.
  EXPECT_EQ(hatch->appendLoop(AcDbHatch::kExternal | AcDbHatch::kOutermost, edges, types), Acad::eOk);
  // A whole circle, the single edge of the island loop.
  AcGeCircArc2d circle(AcGePoint2d(6, 5), 1.5);
  AcGeVoidPointerArray circleEdge;
  circleEdge.append(&circle);
  AcGeIntArray circleType;
  circleType.append(AcDbHatch::kCirArc);
  EXPECT_EQ(hatch->appendLoop(AcDbHatch::kDefault, circleEdge, circleType), Acad::eOk);
  return appendToModelSpace(database, hatch);
}

AcDbObjectId makeAssociativeHatch(AcDbDatabase& database) {
  // The circle is added first, so its id exists for the boundary, and the hatch's associated
  // objects are then compared by handle.
  const AcDbObjectId circle =
      appendToModelSpace(database, new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 3.0));
  AcDbHatch* hatch = newHatch(AcDbHatch::kPreDefined, L"SOLID");
  AcDbObjectIdArray boundary;
  boundary.append(circle);
  EXPECT_EQ(hatch->appendLoop(AcDbHatch::kExternal, boundary), Acad::eOk);
  hatch->setAssociative(true);
  return appendToModelSpace(database, hatch);
}

// The loop is first read as a polyline. If the original's loop is a polyline, the copy's must be
// one too; otherwise both are read as edge lists.
void checkLoop(const AcDbHatch& a, const AcDbHatch& b, int index) {
  Adesk::Int32 typeA = 0, typeB = 0;
  AcGePoint2dArray verticesA, verticesB;
  AcGeDoubleArray bulgesA, bulgesB;
  if (a.getLoopAt(index, typeA, verticesA, bulgesA) == Acad::eOk) {
    ASSERT_EQ(b.getLoopAt(index, typeB, verticesB, bulgesB), Acad::eOk) << "loop " << index << " is no polyline loop";
    EXPECT_EQ(typeA, typeB);
    EXPECT_EQ(verticesA, verticesB);
    EXPECT_EQ(bulgesA, bulgesB);
    return;
  }
  AcGeVoidPointerArray edgesA, edgesB;
  AcGeIntArray kindsA, kindsB;
  ASSERT_EQ(a.getLoopAt(index, typeA, edgesA, kindsA), Acad::eOk);
  ASSERT_EQ(b.getLoopAt(index, typeB, edgesB, kindsB), Acad::eOk) << "loop " << index << " is no edge loop";
  EXPECT_EQ(typeA, typeB);
  // The edge kinds are asserted equal first, so both arrays have the same length before edgesB is
  // indexed by edgesA's positions.
  ASSERT_EQ(kindsA, kindsB);
  for (int i = 0; i < edgesA.length(); ++i) {
    const auto* edgeA = static_cast<const AcGeCurve2d*>(edgesA[i]);
    const auto* edgeB = static_cast<const AcGeCurve2d*>(edgesB[i]);
    AcGePoint2d startA, startB, endA, endB;
    EXPECT_EQ(edgeA->hasStartPoint(startA), edgeB->hasStartPoint(startB));
    EXPECT_EQ(edgeA->hasEndPoint(endA), edgeB->hasEndPoint(endB));
    // Start and end points are compared even when hasStartPoint or hasEndPoint reports none; the
    // outputs are then default points on both sides.
    expectSamePoint2d(startA, startB);
    expectSamePoint2d(endA, endB);
    if (kindsA[i] == AcDbHatch::kCirArc) {
      const auto* arcA = static_cast<const AcGeCircArc2d*>(edgeA);
      const auto* arcB = static_cast<const AcGeCircArc2d*>(edgeB);
      expectSamePoint2d(arcA->center(), arcB->center());
      EXPECT_EQ(arcA->radius(), arcB->radius());
      EXPECT_EQ(arcA->isClockWise(), arcB->isClockWise());
      // Arcs with the same ends, centre and radius can still sweep different parts of the circle,
      // which the length tells apart.
      EXPECT_NEAR(arcA->length(), arcB->length(), kPlacementTolerance);
    }
  }
}

void checkHatch(const AcDbEntity& before, const AcDbEntity& after) {
  const auto& a = static_cast<const AcDbHatch&>(before);
  const auto& b = static_cast<const AcDbHatch&>(after);
  EXPECT_EQ(a.patternType(), b.patternType());
  EXPECT_STREQ(a.patternName(), b.patternName());
  EXPECT_EQ(a.isSolidFill(), b.isSolidFill());
  EXPECT_NEAR(a.patternAngle(), b.patternAngle(), kAngleTolerance);
  EXPECT_EQ(a.patternSpace(), b.patternSpace());
  EXPECT_EQ(a.patternScale(), b.patternScale());
  EXPECT_EQ(a.numPatternDefinitions(), b.numPatternDefinitions());
  EXPECT_EQ(a.patternDouble(), b.patternDouble());
  EXPECT_EQ(a.hatchStyle(), b.hatchStyle());
  EXPECT_EQ(a.elevation(), b.elevation());
  expectNearVector(a.normal(), b.normal());
  EXPECT_EQ(a.associative(), b.associative());
  AcDbObjectIdArray sourcesA, sourcesB;
  a.getAssocObjIds(sourcesA);
  b.getAssocObjIds(sourcesB);
  ASSERT_EQ(sourcesA.length(), sourcesB.length());
  for (int i = 0; i < sourcesA.length(); ++i) EXPECT_EQ(sourcesA[i].handle(), sourcesB[i].handle());
  ASSERT_EQ(a.numLoops(), b.numLoops());
  for (int i = 0; i < a.numLoops(); ++i) checkLoop(a, b, i);
}

AcDbObjectId makeRasterImage(AcDbDatabase& database) {
  auto* image = new AcDbRasterImage();
  // A 640 by 480 pixel image, placed by a U vector of 64 and a V vector of 48 units.
  image->setImageSize(AcGeVector2d(640, 480));
  image->setOrientation(AcGePoint3d(1, 2, 0), AcGeVector3d(64, 0, 0), AcGeVector3d(0, 48, 0));
  AcGePoint2dArray clip;
  for (const auto& [x, y] : {std::pair{10.0, 10.0}, {600.0, 20.0}, {300.0, 400.0}}) clip.append(AcGePoint2d(x, y));
  // A polygonal clip of three points, compared exactly as an array after the read.
  image->setClipBoundary(AcDbRasterImage::kPoly, clip);
  image->setClipped(true);
  image->setDisplayOpt(AcDbRasterImage::kTransparent, true);
  image->setDisplayOpt(AcDbRasterImage::kShowUnAligned, true);
  return appendToModelSpace(database, image);
}

void checkRasterImage(const AcDbEntity& before, const AcDbEntity& after) {
  const auto& a = static_cast<const AcDbRasterImage&>(before);
  const auto& b = static_cast<const AcDbRasterImage&>(after);
  AcGePoint3d originA, originB;
  AcGeVector3d uA, uB, vA, vB;
  a.getOrientation(originA, uA, vA);
  b.getOrientation(originB, uB, vB);
  expectSamePoint(originA, originB);
  expectNearVector(uA, uB);
  expectNearVector(vA, vB);
  EXPECT_EQ(a.imageSize().x, b.imageSize().x);
  EXPECT_EQ(a.imageSize().y, b.imageSize().y);
  EXPECT_EQ(a.clipBoundaryType(), b.clipBoundaryType());
  EXPECT_EQ(a.clipBoundary(), b.clipBoundary());
  EXPECT_EQ(a.isClipped(), b.isClipped());
  // Options that were not set here (kShow, kClip) are compared too, so their default state must
  // also survive.
  for (const auto option : {AcDbRasterImage::kShow, AcDbRasterImage::kShowUnAligned, AcDbRasterImage::kClip,
                            AcDbRasterImage::kTransparent}) {
    EXPECT_EQ(a.isSetDisplayOpt(option), b.isSetDisplayOpt(option)) << "option " << option;
  }
}

INSTANTIATE_TEST_SUITE_P(
    DxfClasses, DxfClassRoundTrip,
    ::testing::Values(ClassCase{"LightweightPolyline", &makeLightweightPolyline, &checkLightweightPolyline},
                      ClassCase{"ConstantWidthPolyline", &makeConstantWidthPolyline, &checkLightweightPolyline},
                      ClassCase{"MText", &makeMText, &checkMText},
                      ClassCase{"SolidHatchWithPolylineLoops", &makeSolidHatchWithPolylineLoops, &checkHatch},
                      ClassCase{"UserHatchWithEdgeLoops", &makeUserHatchWithEdgeLoops, &checkHatch},
                      ClassCase{"AssociativeHatch", &makeAssociativeHatch, &checkHatch},
                      ClassCase{"RasterImage", &makeRasterImage, &checkRasterImage}),
    [](const ::testing::TestParamInfo<ClassCase>& info) { return std::string(info.param.name); });

// ---- Predefined patterns, against the host's catalogue ----

// The same line families, as drawn.
void expectSameDefinitions(const AcDbHatch& a, const AcDbHatch& b) {
  ASSERT_EQ(a.numPatternDefinitions(), b.numPatternDefinitions());
  for (int i = 0; i < a.numPatternDefinitions(); ++i) {
    double lineA[5], lineB[5];
    AcGeDoubleArray dashesA, dashesB;
    ASSERT_EQ(a.getPatternDefinitionAt(i, lineA[0], lineA[1], lineA[2], lineA[3], lineA[4], dashesA), Acad::eOk);
    ASSERT_EQ(b.getPatternDefinitionAt(i, lineB[0], lineB[1], lineB[2], lineB[3], lineB[4], dashesB), Acad::eOk);
    for (int v = 0; v < 5; ++v) EXPECT_NEAR(lineA[v], lineB[v], 1e-9) << "family " << i << ", value " << v;
    ASSERT_EQ(dashesA.length(), dashesB.length());
    for (int d = 0; d < dashesA.length(); ++d) EXPECT_NEAR(dashesA[d], dashesB[d], 1e-9);
  }
}

// A catalogue with one pattern, ANSI37, made of two line families; the second has a dash.
constexpr const char* kCatalogue = "*ANSI37, Incrociato\n45, 0,0, 0,.125\n135, 0,0, 0,.125, .25,-.125\n";

struct CatalogueCase {
  const char* name;
  // Whether the hatch must come back as AcDbHatch with this catalogue is held in `modelled`.
  const char* catalogueWhenRead;  // acad.pat as the drawing is read back
  bool modelled;
};

void PrintTo(const CatalogueCase& c, std::ostream* out) { *out << c.name; }

// The HATCH record of a file's ENTITIES section, as its groups.
std::string hatchRecordOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const duvrak::dxf::DxfDocument document = duvrak::dxf::readDxfDocument(in);
  std::string out;
  duvrak::dxf::DxfGroupWriter writer(out);
  if (const duvrak::dxf::DxfSection* entities = document.section("ENTITIES")) {
    for (const duvrak::dxf::DxfRecord& record : entities->records) {
      if (duvrak::dxf::recordType(record) == "HATCH") duvrak::dxf::writeDxfRecord(record, writer);
    }
  }
  return out;
}

class DxfPredefinedHatch : public DxfRoundTrip, public ::testing::WithParamInterface<CatalogueCase> {
 protected:
  // An imperial drawing: its hatches take the patterns of acad.pat.
  DxfPredefinedHatch() : previous_(duvrak::installHostServices(&host_)) {
    setCatalogue(kCatalogue);
    original.setMeasurement(AcDb::kEnglish);
  }
  // Puts back the services that were installed before, before the prefix and host are destroyed.
  ~DxfPredefinedHatch() override { duvrak::installHostServices(previous_); }

  // Overwrites the prefix's acad.pat, so a test can change the catalogue between saving a drawing
  // and reading it.
  void setCatalogue(const char* text) { prefix_.writeFile("drive_c/Support/acad.pat", text); }

  // An ANSI37 hatch over a square at `x`, in the original drawing's model space.
  AcDbObjectId appendHatch(double x) {
    AcDbHatch* hatch = newHatch(AcDbHatch::kPreDefined, L"ANSI37");
    // Scale 2 and a 15° angle, so the families drawn differ from the catalogue's plain lines and
    // must come from the hatch itself.
    hatch->setPatternScale(2.0);
    hatch->setPatternAngle(std::numbers::pi / 12);
    AcGePoint2dArray square;
    for (const auto& [dx, y] : {std::pair{0.0, 0.0}, {5.0, 0.0}, {5.0, 5.0}, {0.0, 5.0}}) {
      square.append(AcGePoint2d(x + dx, y));
    }
    EXPECT_EQ(hatch->appendLoop(AcDbHatch::kExternal, square, AcGeDoubleArray()), Acad::eOk);
    return appendToModelSpace(original, hatch);
  }

  duvrak::test::TempPrefix prefix_;
  duvrak::test::SupportFolderHost host_;
  duvrak::HostServices* previous_;
};

// A hatch whose pattern the catalogue holds is modelled, with the lines the file gives (another
// catalogue's lines stay the hatch's); one whose pattern it lacks is kept whole. Either way its
// lines are saved as read.
TEST_P(DxfPredefinedHatch, IsModelledWhenTheCatalogueHoldsItsPattern) {
  const AcDbObjectId id = appendHatch(0.0);
  save(original, "drawing.dxf");

  // The catalogue changes only after the save, so the file always holds the lines of kCatalogue.
  setCatalogue(GetParam().catalogueWhenRead);
  std::unique_ptr<AcDbDatabase> reopened = reopen("drawing.dxf");
  compare<AcDbEntity>(id, *reopened, [&](const AcDbEntity& before, const AcDbEntity& after) {
    // Reading back as AcDbHatch is the sign that the hatch was modelled; anything else means it
    // was kept whole.
    ASSERT_EQ(AcDbHatch::cast(&after) != nullptr, GetParam().modelled)
        << "read back as " << duvrak::toUtf8(after.isA()->name());
    if (GetParam().modelled) {
      checkHatch(before, after);
      expectSameDefinitions(static_cast<const AcDbHatch&>(before), static_cast<const AcDbHatch&>(after));
    }
  });
  save(*reopened, "again.dxf");
  const std::string written = hatchRecordOf(folder.path("drawing.dxf"));
  // The first file's hatch record must name its pattern, so the comparison below is not between
  // two empty strings.
  EXPECT_NE(written.find("ANSI37"), std::string::npos);
  // Whether modelled or kept whole, the hatch must be written again with the same groups as in the
  // first file.
  EXPECT_EQ(hatchRecordOf(folder.path("again.dxf")), written);
}

// A read looks each pattern up once for all its hatches, and the next read looks again: a
// catalogue changed between two reads is seen by the second.
TEST_F(DxfPredefinedHatch, EachReadLooksThePatternsUpAgain) {
  // Three hatches of the same pattern, at x 0, 10 and 20.
  const AcDbObjectId ids[] = {appendHatch(0.0), appendHatch(10.0), appendHatch(20.0)};
  save(original, "drawing.dxf");
  for (const auto& [catalogue, modelled] :
       {std::pair{kCatalogue, true}, {"*ANSI31\n45, 0,0, 0,.25\n", false}, {kCatalogue, true}}) {
    setCatalogue(catalogue);
    std::unique_ptr<AcDbDatabase> reopened = reopen("drawing.dxf");
    for (const AcDbObjectId id : ids) {
      compare<AcDbEntity>(id, *reopened, [&](const AcDbEntity&, const AcDbEntity& after) {
        EXPECT_EQ(AcDbHatch::cast(&after) != nullptr, modelled) << catalogue;
      });
    }
  }
}

// The same catalogue, other lines for ANSI37, other families for ANSI37, and a catalogue without
// ANSI37.
INSTANTIATE_TEST_SUITE_P(
    DxfCatalogues, DxfPredefinedHatch,
    ::testing::Values(CatalogueCase{"TheSameCatalogue", kCatalogue, true},
                      CatalogueCase{"OtherLines", "*ANSI37\n45, 0,0, 0,.25\n135, 0,0, 0,.25\n", true},
                      CatalogueCase{"OtherFamilies", "*ANSI37\n0, 0,0, 0,1\n", true},
                      CatalogueCase{"NoSuchPattern", "*ANSI31\n45, 0,0, 0,.125\n", false}),
    [](const ::testing::TestParamInfo<CatalogueCase>& info) { return std::string(info.param.name); });

}  // namespace
