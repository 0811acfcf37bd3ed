// A symbol table's records and their index are shared with the table's copies (the before-images
// kept for cancel and undo): a copy costs the same whatever the table's size, yet each copy and
// the table answer for their own records and names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DbTestSupport.h"
#include "duvrak/UndoJournal.h"

namespace duvrak::dbtest {
namespace {

using Ids = std::vector<AcDbObjectId>;

class SymbolTableSharing : public DatabaseTest {
 protected:
  Ids layerIds() { return openAs<AcDbLayerTable>(db->layerTableId(), AcDb::kForRead)->recordIds(); }

  std::unique_ptr<AcDbObject> copyOfLayers() {
    return openAs<AcDbLayerTable>(db->layerTableId(), AcDb::kForRead)->cloneData();
  }

  AcDbObjectId found(const std::wstring& name) {
    return openAs<AcDbLayerTable>(db->layerTableId(), AcDb::kForRead)->findRecord(name);
  }

  Ids addLayers(const std::wstring& prefix, int count) {
    Ids added;
    for (int index = 0; index < count; ++index) added.push_back(addLayer((prefix + std::to_wstring(index)).c_str()));
    return added;
  }

  void putBack(const AcDbObject& copy) {
    auto layers = openAs<AcDbLayerTable>(db->layerTableId(), AcDb::kForWrite);
    layers->assertWriteEnabled();
    layers->restoreData(copy);
  }
};

TEST_F(SymbolTableSharing, ACopySharesTheRecordsAndKeepsItsOwnNames) {
  addLayers(L"Prima", 20);
  const Ids before = layerIds();
  const std::unique_ptr<AcDbObject> copy = copyOfLayers();
  const auto& copied = static_cast<const AcDbLayerTable&>(*copy);
  EXPECT_EQ(&copied.recordIds()[0], &openAs<AcDbLayerTable>(db->layerTableId(), AcDb::kForRead)->recordIds()[0])
      << "the copy holds no list of its own";

  const Ids later = addLayers(L"Dopo", 30);
  EXPECT_EQ(Ids(copied.recordIds()), before);
  EXPECT_TRUE(copied.findRecord(L"DOPO3").isNull()) << "a name added after the copy";
  EXPECT_EQ(copied.findRecord(L"prima3"), before[4]);
  EXPECT_EQ(found(L"Dopo3"), later[3]);

  // Put back, the table answers as the copy; what it adds then is its own again.
  putBack(copied);
  EXPECT_EQ(layerIds(), before);
  EXPECT_TRUE(found(L"Dopo3").isNull());
  const Ids other = addLayers(L"Dopo", 2);
  EXPECT_EQ(found(L"Dopo1"), other[1]);
  EXPECT_NE(other[1], later[1]);
  EXPECT_TRUE(copied.findRecord(L"Dopo1").isNull());
}

TEST_F(SymbolTableSharing, RenamesAndTheirUndoFollowTheNames) {
  duvrak::db::UndoJournal& journal = db->undoJournal();
  const AcDbObjectId muri = addLayer(L"Muri");
  journal.stepBoundary(L"ADD");
  {
    auto layer = openAs<AcDbLayerTableRecord>(muri, AcDb::kForWrite);
    ASSERT_EQ(layer->setName(L"Pareti"), Acad::eOk);
  }
  journal.stepBoundary(L"RENAME");
  EXPECT_EQ(found(L"PARETI"), muri);
  EXPECT_TRUE(found(L"Muri").isNull());
  EXPECT_FALSE(addLayer(L"Muri").isNull()) << "the old name is free";
  journal.stepBoundary(L"ADD AGAIN");

  ASSERT_EQ(journal.undoSteps(2), Acad::eOk);
  EXPECT_EQ(found(L"muri"), muri);
  EXPECT_TRUE(found(L"Pareti").isNull());
  ASSERT_EQ(journal.undoSteps(1), Acad::eOk);
  EXPECT_TRUE(found(L"Muri").isNull());
}

}  // namespace
}  // namespace duvrak::dbtest
