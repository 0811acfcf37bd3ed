// Deep clone within a database: copies with their Xdata and extension dictionaries, what they own
// (attributes, vertices, sequence ends) copied rather than shared, ids inside the copied set
// translated, copies drawn on top, the id mapping, and the refusals.
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "acutads.h"
#include "dbdict.h"
#include "dbents.h"
#include "dbidmap.h"
#include "dbxrecrd.h"
#include "duvrak/UndoJournal.h"
#include "sorttab.h"

namespace duvrak::dbtest {
namespace {

// Appends the ids in the order given, duplicates included, so a test can write its id list inline.
AcDbObjectIdArray idsOf(std::initializer_list<AcDbObjectId> list) {
  AcDbObjectIdArray array;
  for (const AcDbObjectId& id : list) array.append(id);
  return array;
}

// Registers the "DVCLONE" application in the constructor, before any test runs, so that setXData
// has a registered name to put after group 1001.
class DeepCloneTest : public DatabaseTest {
 protected:
  DeepCloneTest() { acdbRegApp(L"DVCLONE"); }

  // Gives the entity an Xrecord (under "LINK" in its extension dictionary) naming `target`.
  AcDbObjectId linkTo(AcDbObjectId entityId, AcDbObjectId target) {
    // Opens the entity for write and expects createExtensionDictionary to succeed.
    auto entity = openAs<AcDbObject>(entityId, AcDb::kForWrite);
    EXPECT_EQ(entity->createExtensionDictionary(), Acad::eOk);
    auto dictionary = openAs<AcDbDictionary>(entity->extensionDictionary(), AcDb::kForWrite);
    // The unique_ptr owns the Xrecord only until setAt adds it to the dictionary; after that,
    // release()->close() passes it to the database instead of deleting it.
    auto xrecord = std::make_unique<AcDbXrecord>();
    ads_name name;
    EXPECT_EQ(acdbGetAdsName(name, target), Acad::eOk);
    // The chain is a group 1 marker string and then a group 330 soft-pointer to `target`, given as
    // an ads_name. linkOf reads back only the 330 item.
    resbuf* data = acutBuildList(1, L"link", 330, name, 0);
    EXPECT_EQ(xrecord->setFromRbChain(*data), Acad::eOk);
    acutRelRb(data);
    AcDbObjectId xrecordId;
    EXPECT_EQ(dictionary->setAt(L"LINK", xrecord.get(), xrecordId), Acad::eOk);
    // Closed only after setAt has succeeded, so the returned id names an Xrecord that is in the
    // database.
    xrecord.release()->close();
    return xrecordId;
  }

  // The object the "LINK" Xrecord of the entity names.
  AcDbObjectId linkOf(AcDbObjectId entityId) {
    // Follows the chain entity, then its extension dictionary, then the "LINK" Xrecord, then its
    // data. It returns a null id if the data holds no group 330.
    const AcDbObjectId dictionaryId = openAs<AcDbObject>(entityId, AcDb::kForRead)->extensionDictionary();
    AcDbObjectId xrecordId;
    EXPECT_EQ(openAs<AcDbDictionary>(dictionaryId, AcDb::kForRead)->getAt(L"LINK", xrecordId), Acad::eOk);
    resbuf* data = nullptr;
    EXPECT_EQ(openAs<AcDbXrecord>(xrecordId, AcDb::kForRead)->rbChain(data), Acad::eOk);
    AcDbObjectId linked;
    // Keeps the last 330 item found; linkTo writes exactly one.
    for (const resbuf* item = data; item != nullptr; item = item->rbnext) {
      if (item->restype == 330) acdbGetObjectId(linked, item->resval.rlname);
    }
    acutRelRb(data);
    return linked;
  }

  // Writes Xdata for DVCLONE holding one group 1000 string.
  void setXData(AcDbObjectId id, const ACHAR* text) {
    resbuf* chain = acutBuildList(1001, L"DVCLONE", 1000, text, 0);
    EXPECT_EQ(openAs<AcDbObject>(id, AcDb::kForWrite)->setXData(chain), Acad::eOk);
    acutRelRb(chain);
  }

  std::wstring xDataText(AcDbObjectId id) {
    resbuf* chain = openAs<AcDbObject>(id, AcDb::kForRead)->xData(L"DVCLONE");
    // The chain starts with the 1001 application name, so the text is in the second item. With no
    // Xdata, or no item after the name, the result is an empty string.
    std::wstring text = chain != nullptr && chain->rbnext != nullptr ? chain->rbnext->resval.rstring : L"";
    acutRelRb(chain);
    return text;
  }

  // Passing true creates the sort table if model space has none, so the pointer is usable. The
  // full order runs from bottom to top; after moveToTop(a), the order of a, b, c reads b c a.
  AcDbObjectIdArray drawOrder() {
    auto space = openAs<AcDbBlockTableRecord>(db->modelSpaceId(), AcDb::kForRead);
    AcDbSortentsTable* sortents = nullptr;
    EXPECT_EQ(space->getSortentsTable(sortents, AcDb::kForRead, true), Acad::eOk);
    AcDbObjectIdArray order;
    sortents->getFullDrawOrder(order);
    sortents->close();
    return order;
  }

  // Clones within `db` and puts the copies into model space; `map` collects every source-to-copy
  // pair.
  Acad::ErrorStatus cloneToModelSpace(const AcDbObjectIdArray& ids, AcDbIdMapping& map) {
    return db->deepCloneObjects(ids, db->modelSpaceId(), map);
  }
};

// The source carries Xdata and a link to `outside`. `outside` is not in the cloned set, so the
// link must survive unchanged.
TEST_F(DeepCloneTest, CopiesKeepXDataAndGetExtensionDictionariesOfTheirOwn) {
  const AcDbObjectId source = addPlain(5);
  const AcDbObjectId outside = addPlain(6);
  setXData(source, L"kept");
  const AcDbObjectId xrecordId = linkTo(source, outside);

  AcDbIdMapping map;
  ASSERT_EQ(cloneToModelSpace(idsOf({source}), map), Acad::eOk);
  // valueOf looks up the copy for a source id; a null result would mean the source was not cloned.
  const AcDbObjectId copy = map.valueOf(source);
  ASSERT_FALSE(copy.isNull());
  EXPECT_NE(copy, source);
  EXPECT_EQ(openAs<PlainEntity>(copy, AcDb::kForRead)->value(), 5);
  EXPECT_EQ(xDataText(copy), L"kept");

  const AcDbObjectId copyDictionary = openAs<AcDbObject>(copy, AcDb::kForRead)->extensionDictionary();
  const AcDbObjectId sourceDictionary = openAs<AcDbObject>(source, AcDb::kForRead)->extensionDictionary();
  ASSERT_FALSE(copyDictionary.isNull());
  EXPECT_NE(copyDictionary, sourceDictionary);
  // The copy gets a dictionary of its own, and that dictionary is owned by the copy, not shared
  // with the source.
  EXPECT_EQ(openAs<AcDbObject>(copyDictionary, AcDb::kForRead)->ownerId(), copy);
  // A link out of the copied set is kept as it is.
  EXPECT_EQ(linkOf(copy), outside);
  // compute fills the pair found for the key. The Xrecord was cloned as something owned, not
  // listed, so it is cloned but not primary.
  AcDbIdPair xrecordPair(xrecordId, AcDbObjectId(), false);
  ASSERT_TRUE(map.compute(xrecordPair));
  EXPECT_TRUE(xrecordPair.isCloned());
  EXPECT_FALSE(xrecordPair.isPrimary());
  // The source is untouched.
  EXPECT_EQ(linkOf(source), outside);
  // The source's Xrecord still belongs to the source's own dictionary.
  EXPECT_EQ(openAs<AcDbObject>(xrecordId, AcDb::kForRead)->ownerId(), sourceDictionary);
}

// Both the Xrecord link and the persistent reactor point at objects inside the cloned set, so each
// must be moved to the matching copy.
TEST_F(DeepCloneTest, IdsInsideTheCopiedSetAreTranslated) {
  const AcDbObjectId first = addPlain(1);
  const AcDbObjectId second = addPlain(2);
  linkTo(first, second);
  {
    auto entity = openAs<AcDbObject>(second, AcDb::kForWrite);
    // `second` lists `first` as a persistent reactor, so the copy of `second` must list the copy
    // of `first` instead.
    entity->addPersistentReactor(first);
  }
  AcDbIdMapping map;
  ASSERT_EQ(cloneToModelSpace(idsOf({first, second}), map), Acad::eOk);
  const AcDbObjectId firstCopy = map.valueOf(first);
  const AcDbObjectId secondCopy = map.valueOf(second);
  EXPECT_EQ(linkOf(firstCopy), secondCopy);
  auto copy = openAs<AcDbObject>(secondCopy, AcDb::kForRead);
  EXPECT_TRUE(copy->hasPersistentReactor(firstCopy));
  EXPECT_FALSE(copy->hasPersistentReactor(first));
}

// Passing true as the fourth argument defers translation, so the first copy's link still names the
// source `second`. The later call, with false and the same map, clones `second` and translates all
// pending ids, including those from the first call.
TEST_F(DeepCloneTest, DeferredTranslationWaitsForALaterCall) {
  const AcDbObjectId first = addPlain(1);
  const AcDbObjectId second = addPlain(2);
  linkTo(first, second);
  AcDbIdMapping map;
  ASSERT_EQ(db->deepCloneObjects(idsOf({first}), db->modelSpaceId(), map, true), Acad::eOk);
  EXPECT_EQ(linkOf(map.valueOf(first)), second);
  ASSERT_EQ(db->deepCloneObjects(idsOf({second}), db->modelSpaceId(), map, false), Acad::eOk);
  EXPECT_EQ(linkOf(map.valueOf(first)), map.valueOf(second));
}

// A block reference with two attributes owns three objects: the two attributes in order, then the
// sequence end.
TEST_F(DeepCloneTest, ReferencesComeWithTheirOwnAttributesAndSequenceEnd) {
  const AcDbObjectId blockId = addBlock(L"TAG");
  const AcDbObjectId referenceId = addToModelSpace(std::make_unique<AcDbBlockReference>(AcGePoint3d(1, 2, 0), blockId));
  AcDbObjectIdArray sourceOwned;
  {
    auto reference = openAs<AcDbBlockReference>(referenceId, AcDb::kForWrite);
    for (const ACHAR* value : {L"A-1", L"B-2"}) {
      auto attribute = std::make_unique<AcDbAttribute>(AcGePoint3d(1, 2, 0), value, L"CODE");
      ASSERT_EQ(reference->appendAttribute(attribute.get()), Acad::eOk);
      attribute.release()->close();
    }
    reference->getOwnedObjectIds(sourceOwned);
  }
  ASSERT_EQ(sourceOwned.length(), 3);

  AcDbIdMapping map;
  ASSERT_EQ(cloneToModelSpace(idsOf({referenceId}), map), Acad::eOk);
  const AcDbObjectId copyId = map.valueOf(referenceId);
  AcDbObjectIdArray copyOwned;
  {
    auto copy = openAs<AcDbBlockReference>(copyId, AcDb::kForRead);
    EXPECT_EQ(copy->blockTableRecord(), blockId);
    EXPECT_EQ(copy->position(), AcGePoint3d(1, 2, 0));
    copy->getOwnedObjectIds(copyOwned);
  }
  ASSERT_EQ(copyOwned.length(), 3);
  // Checks position by position that each owned copy has a new id, is the mapped value of its
  // source, and is owned by the copied reference.
  for (int index = 0; index < 3; ++index) {
    EXPECT_NE(copyOwned[index], sourceOwned[index]);
    EXPECT_EQ(map.valueOf(sourceOwned[index]), copyOwned[index]) << index;
    EXPECT_EQ(openAs<AcDbEntity>(copyOwned[index], AcDb::kForRead)->ownerId(), copyId);
  }
  EXPECT_STREQ(openAs<AcDbAttribute>(copyOwned[1], AcDb::kForRead)->textStringConst(), L"B-2");
  EXPECT_TRUE(AcDbSequenceEnd::cast(openAs<AcDbObject>(copyOwned[2], AcDb::kForRead).get()) != nullptr);
  // Changing a copied attribute leaves the source's alone.
  openAs<AcDbAttribute>(copyOwned[0], AcDb::kForWrite)->setTextString(L"changed");
  // Only the copy's first attribute was changed, so the source still reads "A-1".
  EXPECT_STREQ(openAs<AcDbAttribute>(sourceOwned[0], AcDb::kForRead)->textStringConst(), L"A-1");
}

// A closed simple 2D polyline with elevation 2.0 and three vertices; its vertices must be cloned
// rather than shared.
TEST_F(DeepCloneTest, PolylinesComeWithTheirOwnVertices) {
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(5, 0, 0));
  points.append(AcGePoint3d(5, 5, 0));
  const AcDbObjectId sourceId =
      addToModelSpace(std::make_unique<AcDb2dPolyline>(AcDb::k2dSimplePoly, points, 2.0, true));
  AcDbIdMapping map;
  ASSERT_EQ(cloneToModelSpace(idsOf({sourceId}), map), Acad::eOk);
  auto copy = openAs<AcDb2dPolyline>(map.valueOf(sourceId), AcDb::kForRead);
  EXPECT_TRUE(copy->isClosed());
  EXPECT_DOUBLE_EQ(copy->elevation(), 2.0);
  AcDbObjectIdArray sourceOwned;
  AcDbObjectIdArray copyOwned;
  openAs<AcDb2dPolyline>(sourceId, AcDb::kForRead)->getOwnedObjectIds(sourceOwned);
  copy->getOwnedObjectIds(copyOwned);
  ASSERT_EQ(copyOwned.length(), sourceOwned.length());
  // Stops before the last owned id, the sequence end, which is not opened as a vertex. With three
  // vertices plus the sequence end, indexes 0 to 2 are compared.
  for (int index = 0; index + 1 < copyOwned.length(); ++index) {
    EXPECT_NE(copyOwned[index], sourceOwned[index]);
    EXPECT_EQ(openAs<AcDb2dVertex>(copyOwned[index], AcDb::kForRead)->position(),
              openAs<AcDb2dVertex>(sourceOwned[index], AcDb::kForRead)->position());
  }
}

// Before the clone the order is b c a. The copies go on top in their sources' relative order, b
// below a, which gives b c a b' a'.
TEST_F(DeepCloneTest, CopiesDrawOnTopInTheOrderTheirSourcesDrew) {
  const AcDbObjectId a = addPlain(1);
  const AcDbObjectId b = addPlain(2);
  const AcDbObjectId c = addPlain(3);
  {
    auto space = openAs<AcDbBlockTableRecord>(db->modelSpaceId(), AcDb::kForRead);
    AcDbSortentsTable* sortents = nullptr;
    ASSERT_EQ(space->getSortentsTable(sortents, AcDb::kForWrite, true), Acad::eOk);
    sortents->moveToTop(idsOf({a}));  // b c a
    sortents->close();
  }
  AcDbIdMapping map;
  ASSERT_EQ(cloneToModelSpace(idsOf({a, b}), map), Acad::eOk);
  const AcDbObjectIdArray expected = idsOf({b, c, a, map.valueOf(b), map.valueOf(a)});
  EXPECT_TRUE(drawOrder() == expected);
}

TEST_F(DeepCloneTest, TheMappingIteratesOverEveryPairInOrder) {
  const AcDbObjectId source = addPlain(1);
  // A self-link means the clone holds three objects: the entity, its extension dictionary and the
  // Xrecord.
  linkTo(source, source);
  AcDbIdMapping map;
  ASSERT_EQ(cloneToModelSpace(idsOf({source}), map), Acad::eOk);
  AcDbIdMappingIter iterator(map);
  int pairs = 0;
  int primaries = 0;
  for (iterator.start(); !iterator.done(); iterator.next()) {
    AcDbIdPair pair;
    ASSERT_TRUE(iterator.getMap(pair));
    EXPECT_TRUE(pair.isCloned());
    EXPECT_NE(pair.key(), pair.value());
    primaries += pair.isPrimary() ? 1 : 0;
    ++pairs;
  }
  // Only the listed entity is primary; the dictionary and Xrecord come along as owned objects.
  EXPECT_EQ(pairs, 3);  // the entity, its dictionary, the Xrecord
  EXPECT_EQ(primaries, 1);
  // A self-reference points at the copy itself.
  EXPECT_EQ(linkOf(map.valueOf(source)), map.valueOf(source));
  // Cloning within one database reports that same database as the destination.
  AcDbDatabase* destination = nullptr;
  map.destDb(destination);
  EXPECT_EQ(destination, db.get());
}

// Each case has to fail with its own status and leave its map empty. The slot count checked after
// all cases shows that no object was created by any of them.
TEST_F(DeepCloneTest, RefusalsCopyNothing) {
  const AcDbObjectId plain = addPlain(1);
  AcDbObjectIdArray owned;
  const AcDbObjectId container = addContainer(2, owned);
  AcDbDatabase other;
  const std::size_t slotsBefore = db->content().slotCount();
  struct Case {
    AcDbObjectIdArray ids;
    AcDbObjectId owner;
    Acad::ErrorStatus expected;
  };
  // Covers an owner of the wrong kind, an owner in another database, an id from another database,
  // a mix of the plain entity and the container, and layer zero into the named objects dictionary.
  const Case cases[] = {
      {idsOf({plain}), db->layerTableId(), Acad::eInvalidOwnerObject},
      {idsOf({plain}), other.modelSpaceId(), Acad::eInvalidOwnerObject},
      {idsOf({other.modelSpaceId()}), db->modelSpaceId(), Acad::eWrongDatabase},
      {idsOf({plain, container}), db->modelSpaceId(), Acad::eNotApplicable},
      {idsOf({db->layerZero()}), db->namedObjectsDictionaryId(), Acad::eNotApplicable},
  };
  for (const Case& refused : cases) {
    AcDbIdMapping map;
    EXPECT_EQ(db->deepCloneObjects(refused.ids, refused.owner, map), refused.expected);
    EXPECT_EQ(map.size(), 0u);
  }
  EXPECT_EQ(db->content().slotCount(), slotsBefore);
}

// The dictionary already holds "SETTINGS", so the copy is added under "SETTINGS_2" and the
// original keeps its name.
TEST_F(DeepCloneTest, ObjectsCopyIntoADictionaryUnderAFreeName) {
  AcDbObjectId xrecordId;
  {
    auto named = openAs<AcDbDictionary>(db->namedObjectsDictionaryId(), AcDb::kForWrite);
    auto xrecord = std::make_unique<AcDbXrecord>();
    ASSERT_EQ(named->setAt(L"SETTINGS", xrecord.get(), xrecordId), Acad::eOk);
    xrecord.release()->close();
  }
  AcDbIdMapping map;
  ASSERT_EQ(db->deepCloneObjects(idsOf({xrecordId}), db->namedObjectsDictionaryId(), map), Acad::eOk);
  auto named = openAs<AcDbDictionary>(db->namedObjectsDictionaryId(), AcDb::kForRead);
  AcDbObjectId original;
  AcDbObjectId copy;
  EXPECT_EQ(named->getAt(L"SETTINGS", original), Acad::eOk);
  EXPECT_EQ(named->getAt(L"SETTINGS_2", copy), Acad::eOk);
  EXPECT_EQ(original, xrecordId);
  EXPECT_EQ(copy, map.valueOf(xrecordId));
}

TEST_F(DeepCloneTest, ACloneIsOneUndoStep) {
  const AcDbObjectId source = addPlain(1);
  linkTo(source, source);
  // This boundary shuts the setup into its own step, so the one step undone below holds only the
  // clone.
  db->undoJournal().stepBoundary();
  AcDbIdMapping map;
  ASSERT_EQ(cloneToModelSpace(idsOf({source}), map), Acad::eOk);
  db->undoJournal().stepBoundary(L"COPY");
  // Undoing one step must erase every copied object, dictionary and Xrecord included, and return
  // the draw order to just the source.
  ASSERT_EQ(db->undoJournal().undoSteps(1), Acad::eOk);
  AcDbIdMappingIter iterator(map);
  for (iterator.start(); !iterator.done(); iterator.next()) {
    AcDbIdPair pair;
    iterator.getMap(pair);
    EXPECT_TRUE(pair.value().isErased());
  }
  EXPECT_TRUE(drawOrder() == idsOf({source}));
}

TEST_F(DeepCloneTest, FromAnotherDatabaseTheRecordsComeByName) {
  // The source database is built with its default tables, so it has a layer table and model space
  // to add to.
  AcDbDatabase other(true, true);
  AcDbObjectId layerId;
  {
    auto layers = openAs<AcDbLayerTable>(other.layerTableId(), AcDb::kForWrite);
    auto layer = std::make_unique<AcDbLayerTableRecord>();
    layer->setName(L"PIPES");
    ASSERT_EQ(layers->add(layerId, layer.get()), Acad::eOk);
    layer.release()->close();
  }
  AcDbObjectId lineId;
  {
    auto space = openAs<AcDbBlockTableRecord>(other.modelSpaceId(), AcDb::kForWrite);
    auto line = std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0));
    line->setLayer(layerId);
    ASSERT_EQ(space->appendAcDbEntity(lineId, line.get()), Acad::eOk);
    line.release()->close();
  }
  AcDbIdMapping map;
  // The line comes from `other` into `db`. The layer it names is not in the list but still has to
  // be brought along.
  ASSERT_EQ(db->wblockCloneObjects(idsOf({lineId}), db->modelSpaceId(), map, AcDb::kDrcIgnore), Acad::eOk);
  const AcDbObjectId copyId = map.valueOf(lineId);
  ASSERT_EQ(copyId.database(), db.get());
  auto copy = openAs<AcDbLine>(copyId, AcDb::kForRead);
  EXPECT_EQ(copy->endPoint(), AcGePoint3d(3, 4, 0));
  const AcDbObjectId copiedLayer = copy->layerId();
  // The copy's layer is a record of `db` with the same name, not the one in `other`.
  EXPECT_EQ(copiedLayer.database(), db.get());
  EXPECT_EQ(openAs<AcDbLayerTableRecord>(copiedLayer, AcDb::kForRead)->nameText(), L"PIPES");
  // The layer shows up in the map as a cloned pair even though only the line was listed.
  AcDbIdPair layerPair(layerId, AcDbObjectId(), false);
  ASSERT_TRUE(map.compute(layerPair));
  EXPECT_EQ(layerPair.value(), copiedLayer);
  EXPECT_TRUE(layerPair.isCloned());
}

}  // namespace
}  // namespace duvrak::dbtest
