// Block insertion from a side database: its model space becomes a block definition with the
// layers, linetypes, text styles and nested blocks it uses and its attribute definitions; a block
// of that name already in the drawing is redefined and its references follow.
#include <gtest/gtest.h>

#include <filesystem>

#include "DbTestSupport.h"
#include "DxfTestDrawing.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "duvrak/DatabaseContent.h"
#include "duvrak/DxfFiles.h"
#include "duvrak/Utf.h"

namespace duvrak::dbtest {
namespace {

// The name of a symbol record.
std::wstring nameOf(AcDbObjectId recordId) {
  return openAs<AcDbSymbolTableRecord>(recordId, AcDb::kForRead)->nameText();
}

// A side database: a line on layer WALLS (linetype DASHED), a text in style NOTES, an attribute
// definition, and a reference to its block INNER (holding a circle); base point (10, 0).
class SideDatabase {
 public:
  SideDatabase() : db(true, true) {
    dashed = addRecord<AcDbLinetypeTable, AcDbLinetypeTableRecord>(db.linetypeTableId(), L"DASHED");
    walls = addRecord<AcDbLayerTable, AcDbLayerTableRecord>(db.layerTableId(), L"WALLS",
                                                            [this](AcDbLayerTableRecord& layer) {
                                                              layer.setLinetypeObjectId(dashed);
                                                            });
    notes = addRecord<AcDbTextStyleTable, AcDbTextStyleTableRecord>(db.textStyleTableId(), L"NOTES");
    inner = addRecord<AcDbBlockTable, AcDbBlockTableRecord>(db.blockTableId(), L"INNER");
    append(inner, std::make_unique<AcDbCircle>(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0));

    auto line = std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0));
    line->setLayer(walls);
    lineId = append(db.modelSpaceId(), std::move(line));
    append(db.modelSpaceId(), std::make_unique<AcDbText>(AcGePoint3d(0, 5, 0), L"note", notes, 2.5));
    append(db.modelSpaceId(),
           std::make_unique<AcDbAttributeDefinition>(AcGePoint3d(0, 8, 0), L"1", L"NUMBER", L"Number"));
    append(db.modelSpaceId(), std::make_unique<AcDbBlockReference>(AcGePoint3d(5, 5, 0), inner));
    db.setInsbase(AcGePoint3d(10, 0, 0));
  }

  template <class Table, class Record, class Prepare = void (*)(Record&)>
  AcDbObjectId addRecord(
      AcDbObjectId tableId, const ACHAR* name, Prepare prepare = [](Record&) {}) {
    auto table = openAs<Table>(tableId, AcDb::kForWrite);
    auto record = std::make_unique<Record>();
    record->setName(name);
    prepare(*record);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record.get()), Acad::eOk);
    record.release()->close();
    return id;
  }

  AcDbObjectId append(AcDbObjectId blockId, std::unique_ptr<AcDbEntity> entity) {
    auto block = openAs<AcDbBlockTableRecord>(blockId, AcDb::kForWrite);
    AcDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, entity.get()), Acad::eOk);
    entity.release()->close();
    return id;
  }

  AcDbDatabase db;
  AcDbObjectId dashed, walls, notes, inner, lineId;
};

class InsertBlockTest : public DatabaseTest {
 protected:
  // The live entities of the block.
  std::vector<AcDbObjectId> entitiesOf(AcDbObjectId blockId) {
    std::vector<AcDbObjectId> ids;
    for (const AcDbObjectId& id : openAs<AcDbBlockTableRecord>(blockId, AcDb::kForRead)->entityIds()) {
      if (!id.isErased()) ids.push_back(id);
    }
    return ids;
  }

  SideDatabase side;
};

TEST_F(InsertBlockTest, TheModelSpaceBecomesANewBlockWithWhatItUses) {
  const std::size_t sideSlots = side.db.content().slotCount();
  AcDbObjectId blockId;
  ASSERT_EQ(db->insert(blockId, L"DOOR", &side.db), Acad::eOk);
  ASSERT_FALSE(blockId.isNull());
  EXPECT_EQ(blockId.database(), db.get());
  EXPECT_EQ(nameOf(blockId), L"DOOR");

  auto block = openAs<AcDbBlockTableRecord>(blockId, AcDb::kForRead);
  EXPECT_EQ(block->origin(), AcGePoint3d(10, 0, 0));
  EXPECT_TRUE(block->hasAttributeDefinitions());
  block.reset();
  const std::vector<AcDbObjectId> entities = entitiesOf(blockId);
  ASSERT_EQ(entities.size(), 4u);

  auto line = openAs<AcDbLine>(entities[0], AcDb::kForRead);
  EXPECT_EQ(line->layerId().database(), db.get());
  EXPECT_EQ(nameOf(line->layerId()), L"WALLS");
  const AcDbObjectId layerLinetype = openAs<AcDbLayerTableRecord>(line->layerId(), AcDb::kForRead)->linetypeObjectId();
  EXPECT_EQ(layerLinetype.database(), db.get());
  EXPECT_EQ(nameOf(layerLinetype), L"DASHED");
  EXPECT_EQ(line->endPoint(), AcGePoint3d(20, 0, 0));
  line.reset();

  auto text = openAs<AcDbText>(entities[1], AcDb::kForRead);
  EXPECT_EQ(text->textStyle().database(), db.get());
  EXPECT_EQ(nameOf(text->textStyle()), L"NOTES");
  text.reset();
  EXPECT_STREQ(openAs<AcDbAttributeDefinition>(entities[2], AcDb::kForRead)->tagConst(), L"NUMBER");

  const AcDbObjectId nested = openAs<AcDbBlockReference>(entities[3], AcDb::kForRead)->blockTableRecord();
  EXPECT_EQ(nested.database(), db.get());
  EXPECT_EQ(nameOf(nested), L"INNER");
  const std::vector<AcDbObjectId> innerEntities = entitiesOf(nested);
  ASSERT_EQ(innerEntities.size(), 1u);
  EXPECT_TRUE(AcDbCircle::cast(openAs<AcDbEntity>(innerEntities[0], AcDb::kForRead).get()) != nullptr);

  // The source is left as it was.
  EXPECT_EQ(side.db.content().slotCount(), sideSlots);
  EXPECT_EQ(openAs<AcDbLine>(side.lineId, AcDb::kForRead)->layerId(), side.walls);
}

TEST_F(InsertBlockTest, AnExistingBlockIsRedefinedAndItsReferencesFollow) {
  const AcDbObjectId doorId = addBlock(L"door");
  const AcDbObjectId oldEntity =
      addToBlock(doorId, std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectId referenceId = addToModelSpace(std::make_unique<AcDbBlockReference>(AcGePoint3d(0, 0, 0), doorId));
  const AcDbObjectId existingWalls = addLayer(L"WALLS");

  AcDbObjectId blockId;
  ASSERT_EQ(db->insert(blockId, L"DOOR", &side.db), Acad::eOk);
  EXPECT_EQ(blockId, doorId);
  EXPECT_TRUE(oldEntity.isErased());
  const std::vector<AcDbObjectId> entities = entitiesOf(doorId);
  ASSERT_EQ(entities.size(), 4u);
  // A layer of the same name already in the drawing is the one used.
  EXPECT_EQ(openAs<AcDbEntity>(entities[0], AcDb::kForRead)->layerId(), existingWalls);

  auto reference = openAs<AcDbBlockReference>(referenceId, AcDb::kForRead);
  EXPECT_EQ(reference->blockTableRecord(), doorId);
  AcDbExtents extents;
  ASSERT_EQ(reference->getGeomExtents(extents), Acad::eOk);
  // The new line runs from -10 to 10 once the base point (10, 0) is at the reference's position.
  EXPECT_NEAR(extents.minPoint().x, -10.0, 1e-9);
  EXPECT_NEAR(extents.maxPoint().x, 10.0, 1e-9);
}

TEST_F(InsertBlockTest, InsertingTwiceReusesTheNestedBlocks) {
  AcDbObjectId first;
  AcDbObjectId second;
  ASSERT_EQ(db->insert(first, L"A", &side.db), Acad::eOk);
  ASSERT_EQ(db->insert(second, L"B", &side.db), Acad::eOk);
  const AcDbObjectId nestedInA = openAs<AcDbBlockReference>(entitiesOf(first)[3], AcDb::kForRead)->blockTableRecord();
  const AcDbObjectId nestedInB = openAs<AcDbBlockReference>(entitiesOf(second)[3], AcDb::kForRead)->blockTableRecord();
  EXPECT_EQ(nestedInA, nestedInB);
  EXPECT_EQ(entitiesOf(nestedInA).size(), 1u);
}

TEST_F(InsertBlockTest, RefusesWhatItCannotInsert) {
  struct Case {
    const ACHAR* name;
    AcDbDatabase* source;
    Acad::ErrorStatus expected;
  };
  const Case cases[] = {
      {L"DOOR", nullptr, Acad::eInvalidInput},
      {L"DOOR", db.get(), Acad::eInvalidInput},
      {L"BAD<NAME", &side.db, Acad::eInvalidSymbolName},
      {L"*Model_Space", &side.db, Acad::eIllegalReplacement},
  };
  const std::size_t slotsBefore = db->content().slotCount();
  for (const Case& refused : cases) {
    AcDbObjectId blockId;
    EXPECT_EQ(db->insert(blockId, refused.name, refused.source), refused.expected);
    EXPECT_TRUE(blockId.isNull());
  }
  EXPECT_EQ(db->content().slotCount(), slotsBefore);
}

// The blocks of a side drawing that the insertion of a block named SELF must refuse.
enum class SelfLink { kDirect, kOtherCase, kThroughItsBlock, kThroughTheDestinationsBlock };

struct SelfReferenceCase {
  const char* name;
  SelfLink link;
};

void PrintTo(const SelfReferenceCase& c, std::ostream* out) { *out << c.name; }

class InsertBlockSelfReference : public InsertBlockTest, public ::testing::WithParamInterface<SelfReferenceCase> {
 protected:
  std::size_t liveEntityCount(AcDbObjectId blockId) { return entitiesOf(blockId).size(); }
};

// A block that would refer to itself (the drawing refers to a block of the name being defined,
// directly or through blocks) is refused before anything changes; a block of that name already
// in the drawing keeps its entities.
TEST_P(InsertBlockSelfReference, IsRefusedAndNothingChanges) {
  const SelfLink link = GetParam().link;
  const AcDbObjectId existing = addBlock(L"SELF");
  addToBlock(existing, std::make_unique<AcDbCircle>(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0));
  const AcDbObjectId own = side.addRecord<AcDbBlockTable, AcDbBlockTableRecord>(side.db.blockTableId(), L"SELF");
  side.append(own, std::make_unique<AcDbCircle>(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0));
  AcDbObjectId referred = own;
  if (link == SelfLink::kThroughItsBlock || link == SelfLink::kThroughTheDestinationsBlock) {
    referred = side.addRecord<AcDbBlockTable, AcDbBlockTableRecord>(side.db.blockTableId(), L"OUTER");
    side.append(referred, std::make_unique<AcDbBlockReference>(AcGePoint3d(0, 0, 0),
                                                               link == SelfLink::kThroughItsBlock ? own : side.inner));
  }
  if (link == SelfLink::kThroughTheDestinationsBlock) {
    // The drawing's own OUTER, which stands for the side drawing's, refers to SELF.
    addToBlock(addBlock(L"OUTER"), std::make_unique<AcDbBlockReference>(AcGePoint3d(0, 0, 0), existing));
  }
  side.append(side.db.modelSpaceId(), std::make_unique<AcDbBlockReference>(AcGePoint3d(1, 1, 0), referred));
  const std::size_t slotsBefore = db->content().slotCount();

  AcDbObjectId blockId;
  EXPECT_EQ(db->insert(blockId, link == SelfLink::kOtherCase ? L"self" : L"SELF", &side.db), Acad::eSelfReference);
  EXPECT_EQ(db->content().slotCount(), slotsBefore);
  EXPECT_EQ(liveEntityCount(existing), 1u);
}

INSTANTIATE_TEST_SUITE_P(Links, InsertBlockSelfReference,
                         ::testing::Values(SelfReferenceCase{"Direct", SelfLink::kDirect},
                                           SelfReferenceCase{"OtherCase", SelfLink::kOtherCase},
                                           SelfReferenceCase{"ThroughItsBlock", SelfLink::kThroughItsBlock},
                                           SelfReferenceCase{"ThroughTheDestinationsBlock",
                                                             SelfLink::kThroughTheDestinationsBlock}),
                         [](const auto& info) { return std::string(info.param.name); });

// A block drawing read from a file that refers to a block it does not define (a centroid drawing
// that shows the block it is for): inserted as that block it would refer to itself; inserted as
// another, its reference takes the drawing's block of the name, and without one it is refused.
TEST_F(InsertBlockTest, AFileReferenceToABlockItDoesNotDefine) {
  duvrak::test::TempFolder folder;
  duvrak::test::writeText(folder.path("centro.dxf"),
                          "0\nSECTION\n2\nENTITIES\n0\nINSERT\n5\n30\n8\n0\n2\nCENTRO\n10\n0.0\n20\n0.0\n30\n0.0\n"
                          "0\nENDSEC\n0\nEOF\n");
  AcDbDatabase source(false, true);
  ASSERT_EQ(duvrak::readDxfFile(&source, folder.widePath("centro.dxf").c_str()), Acad::eOk);
  const std::size_t slotsBefore = db->content().slotCount();
  AcDbObjectId blockId;
  EXPECT_EQ(db->insert(blockId, L"Centro", &source), Acad::eSelfReference);
  EXPECT_EQ(db->insert(blockId, L"SIMBOLO", &source), Acad::eMissingSymbolTableRec);
  EXPECT_EQ(db->content().slotCount(), slotsBefore);

  const AcDbObjectId centro = addBlock(L"CENTRO");
  ASSERT_EQ(db->insert(blockId, L"SIMBOLO", &source), Acad::eOk);
  const std::vector<AcDbObjectId> copied = entitiesOf(blockId);
  ASSERT_EQ(copied.size(), 1u);
  EXPECT_EQ(openAs<AcDbBlockReference>(copied[0], AcDb::kForRead)->blockTableRecord(), centro);
}

// A save never writes a block reference without its block's name: it fails, naming the
// reference, and writes nothing.
TEST_F(InsertBlockTest, AReferenceWithoutItsBlockIsNotSaved) {
  const AcDbObjectId reference =
      addToModelSpace(std::make_unique<AcDbBlockReference>(AcGePoint3d(0, 0, 0), AcDbObjectId()));
  duvrak::test::TempFolder folder;
  std::wstring message;
  EXPECT_NE(duvrak::writeDxfFile(db.get(), folder.widePath("out.dxf").c_str(), &message), Acad::eOk);
  EXPECT_NE(message.find(L"block reference " + reference.handle().text()), std::wstring::npos)
      << duvrak::toUtf8(message);
  EXPECT_FALSE(std::filesystem::exists(folder.path("out.dxf")));
}

}  // namespace
}  // namespace duvrak::dbtest
