// The symbol-table family: presence tests, look-ups by name with their open modes, names by id of
// the right kind only, and erased records that are never found.
#include "DvSymbolTables.h"

#include <gtest/gtest.h>

#include "CasePrinter.h"
#include "DrawingFixture.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::DrawingTest;
using duvrak::test::Opened;

// A readable case name, one of the presence functions, the symbol to look for, and the expected
// answer.
struct PresenceCase {
  const char* name;
  bool (*has)(LPCTSTR);
  const wchar_t* symbol;
  bool expected;
};

class DvHasTest : public DrawingTest, public ::testing::WithParamInterface<PresenceCase> {};

TEST_P(DvHasTest, FindsTheNameWithoutCase) {
  const PresenceCase& c = GetParam();
  EXPECT_EQ(c.has(c.symbol), c.expected);
}

// A fresh drawing already holds "*Model_Space", layer "0", "Continuous" and "Standard"; each is
// looked up in a different case. Empty and null names are never found. The lambda names each
// instance from its name field, so those names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Tables, DvHasTest,
                         ::testing::Values(PresenceCase{"ModelSpace", DvHasBlock, L"*model_space", true},
                                           PresenceCase{"MissingBlock", DvHasBlock, L"CROCE", false},
                                           PresenceCase{"LayerZero", DvHasLayer, L"0", true},
                                           PresenceCase{"MissingLayer", DvHasLayer, L"ZV_A", false},
                                           PresenceCase{"Continuous", DvHasLinetype, L"continuous", true},
                                           PresenceCase{"MissingLinetype", DvHasLinetype, L"DASHED", false},
                                           PresenceCase{"Standard", DvHasTextStyle, L"STANDARD", true},
                                           PresenceCase{"MissingTextStyle", DvHasTextStyle, L"Romans", false},
                                           PresenceCase{"EmptyBlockName", DvHasBlock, L"", false},
                                           PresenceCase{"NullBlockName", DvHasBlock, nullptr, false},
                                           PresenceCase{"EmptyLayerName", DvHasLayer, L"", false},
                                           PresenceCase{"NullLayerName", DvHasLayer, nullptr, false},
                                           PresenceCase{"NullLinetypeName", DvHasLinetype, nullptr, false},
                                           PresenceCase{"EmptyTextStyleName", DvHasTextStyle, L"", false}),
                         [](const ::testing::TestParamInfo<PresenceCase>& info) { return info.param.name; });

class DvSymbolTablesTest : public DrawingTest {};

// Each look-up hands back the record open in the mode asked, and the caller must close it.
TEST_F(DvSymbolTablesTest, LookUpsHandBackTheRecordOpenInTheModeAsked) {
  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(DvGetLayer(L"0", layer, AcDb::kForWrite), Acad::eOk);
  EXPECT_TRUE(layer->isWriteEnabled());
  layer->close();

  AcDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(DvGetBlock(L"*Model_Space", block, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(block->isWriteEnabled());
  block->close();

  AcDbTextStyleTableRecord* style = nullptr;
  EXPECT_EQ(DvGetTextStyle(L"NOSUCHSTYLE", style, AcDb::kForRead), Acad::eKeyNotFound);
  // A name that is not found gives eKeyNotFound and a null record.
  EXPECT_EQ(style, nullptr);

  AcDbObjectId continuous;
  // The linetype look-up gives an id, not an open record.
  ASSERT_EQ(DvGetLinetype(L"Continuous", continuous), Acad::eOk);
  EXPECT_EQ(continuous, db()->continuousLinetype());
}

// Each name getter accepts only an id of its own record kind.
TEST_F(DvSymbolTablesTest, NamesAreReadByIdOfTheRightKindOnly) {
  CString name = L"prima";
  EXPECT_EQ(DvGetLayerName(db()->layerZero(), name), Acad::eOk);
  EXPECT_STREQ(name, L"0");
  EXPECT_EQ(DvGetLinetypeName(db()->continuousLinetype(), name), Acad::eOk);
  EXPECT_STREQ(name, L"Continuous");
  EXPECT_EQ(DvGetBlockName(db()->modelSpaceId(), name), Acad::eOk);
  EXPECT_STREQ(name, L"*Model_Space");

  name = L"prima";
  // An id of another kind gives eNotThatKindOfClass, and a null id gives eNullObjectId. In every
  // failing case the name keeps its former text.
  EXPECT_EQ(DvGetBlockName(db()->layerZero(), name), Acad::eNotThatKindOfClass);
  EXPECT_EQ(DvGetLayerName(db()->continuousLinetype(), name), Acad::eNotThatKindOfClass);
  EXPECT_EQ(DvGetLinetypeName(AcDbObjectId(), name), Acad::eNullObjectId);
  EXPECT_STREQ(name, L"prima");
}

TEST_F(DvSymbolTablesTest, ErasedRecordsAreNeverFound) {
  const AcDbObjectId blockId = addBlock(L"CANCELLATO");
  ASSERT_TRUE(DvHasBlock(L"CANCELLATO"));
  {
    // Opened is scoped so the erased record is closed before the look-ups that follow.
    Opened<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
    ASSERT_EQ(block->erase(), Acad::eOk);
  }
  EXPECT_FALSE(DvHasBlock(L"CANCELLATO"));
  AcDbBlockTableRecord* record = nullptr;
  EXPECT_EQ(DvGetBlock(L"CANCELLATO", record, AcDb::kForRead), Acad::eKeyNotFound);
}

// While the test holds the layer table open for write, the presence test answers false, and the
// look-up passes back the open error.
TEST_F(DvSymbolTablesTest, ATableThatCannotBeOpenedHoldsNothing) {
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db()->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  EXPECT_FALSE(DvHasLayer(L"0"));
  AcDbLayerTableRecord* layer = nullptr;
  EXPECT_EQ(DvGetLayer(L"0", layer, AcDb::kForRead), Acad::eWasOpenForWrite);
  table->close();
}

// Without the drawing fixture there is no working database, so look-ups report eNoDatabase.
TEST(DvSymbolTablesWithoutADrawing, SayThereIsNoDatabase) {
  ASSERT_EQ(DvWorkingDatabase(), nullptr);
  EXPECT_FALSE(DvHasLayer(L"0"));
  AcDbObjectId id;
  EXPECT_EQ(DvGetLinetype(L"CONTINUOUS", id), Acad::eNoDatabase);
}

}  // namespace
