// Block definitions loaded from drawing files: found on the support path or in the drawing's
// folder, under the name asked for, and the refusals with their lines, which leave the drawing as
// it was.
#include "DvBlockLoad.h"

#include <gtest/gtest.h>

#include "CasePrinter.h"
#include "DrawingFixture.h"
#include "DvSymbolTables.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::DrawingTest;
using duvrak::test::Opened;

// Every test starts with three drawings: CROCE on the support path with two lines, POZZO in
// C:\Progetti with one circle, and ROTTO, which cannot be read.
class DvBlockLoadTest : public DrawingTest {
 protected:
  DvBlockLoadTest() {
    saveBlockDrawing(L"C:\\Support\\CROCE.dxf", {new AcDbLine(AcGePoint3d(-1, 0, 0), AcGePoint3d(1, 0, 0)),
                                                 new AcDbLine(AcGePoint3d(0, -1, 0), AcGePoint3d(0, 1, 0))});
    saveBlockDrawing(L"C:\\Progetti\\POZZO.dxf", {new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0)});
    // The text where a coordinate should be is what makes reading ROTTO abort with
    // eDxfReadAborted.
    writeSupportFile("ROTTO.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nnot a number\n");
  }

  // The entities of the block, or -1 when the drawing has no such block.
  int entitiesOf(LPCTSTR name) const {
    AcDbBlockTableRecord* block = nullptr;
    if (DvGetBlock(name, block, AcDb::kForRead) != Acad::eOk) return -1;
    const int count = static_cast<int>(block->entityIds().size());
    block->close();
    return count;
  }
};

struct LoadCase {
  const char* name;
  const wchar_t* block;
  Acad::ErrorStatus status;
  int entities;  // of the block afterwards; -1 none
  const wchar_t* printed;
};

class DvGetOrLoadBlockTest : public DvBlockLoadTest, public ::testing::WithParamInterface<LoadCase> {};

// On success the block found through the returned id must have exactly the name asked for.
TEST_P(DvGetOrLoadBlockTest, LoadsTheBlockDrawingNamedAfterIt) {
  const LoadCase& c = GetParam();
  AcDbObjectId id;
  EXPECT_EQ(DvGetOrLoadBlock(c.block, id, db()), c.status);
  EXPECT_EQ(entitiesOf(c.block), c.entities);
  if (c.status == Acad::eOk) {
    CString name;
    ASSERT_EQ(DvGetBlockName(id, name), Acad::eOk);
    EXPECT_STREQ(name, c.block);
  }
  EXPECT_EQ(mInput.transcript(), c.printed);
}

// The missing-file message names "MANCANTE.dwg", while the malformed file is reported with the
// full path where it was found.
INSTANTIATE_TEST_SUITE_P(
    Files, DvGetOrLoadBlockTest,
    ::testing::Values(LoadCase{"OnTheSupportPath", L"CROCE", Acad::eOk, 2, L""},
                      LoadCase{"InTheDrawingsFolder", L"POZZO", Acad::eOk, 1, L""},
                      LoadCase{"NotAValidName", L"CRO*CE", Acad::eInvalidBlockName, -1,
                               L"*** loadBlockDefinition: \"CRO*CE\" is not a valid symbol name\n"},
                      LoadCase{"NowhereToBeFound", L"MANCANTE", Acad::eFileNotFound, -1,
                               L"*** loadBlockDefinition: couldn't find \"MANCANTE.dwg\"\n"},
                      LoadCase{"AMalformedDrawing", L"ROTTO", Acad::eDxfReadAborted, -1,
                               L"*** loadBlockDefinition: couldn't load \"C:\\Support\\ROTTO.dxf\" "
                               L"(es=eDxfReadAborted)\n"}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

// The file named does not exist, yet the message is about the name. The name is therefore checked
// before any file is searched for.
TEST_F(DvBlockLoadTest, AnInvalidNameIsRefusedBeforeAnyFileIsLookedFor) {
  AcDbObjectId id;
  EXPECT_EQ(loadBlockDefinition(db(), L"A*B", L"MANCANTE.dwg", id), Acad::eInvalidBlockName);
  EXPECT_EQ(mInput.transcript(), L"*** loadBlockDefinition: \"A*B\" is not a valid symbol name\n");
}

// The file is rewritten with a single point and the block is asked for in lower case. The same id
// and the two original entities show that the existing block was found without case and not read
// again.
TEST_F(DvBlockLoadTest, ABlockTheDrawingHasIsNotLoadedAgain) {
  AcDbObjectId first;
  ASSERT_EQ(DvGetOrLoadBlock(L"CROCE", first), Acad::eOk);
  saveBlockDrawing(L"C:\\Support\\CROCE.dxf", {new AcDbPoint(AcGePoint3d(0, 0, 0))});
  AcDbObjectId second;
  ASSERT_EQ(DvGetOrLoadBlock(L"croce", second), Acad::eOk);
  EXPECT_EQ(second, first);
  EXPECT_EQ(entitiesOf(L"CROCE"), 2);
}

// The block takes the name passed in, and no block named after the file is made.
TEST_F(DvBlockLoadTest, AFileGivesABlockOfAnyName) {
  AcDbObjectId id;
  ASSERT_EQ(loadBlockDefinition(db(), L"SEGNO", L"CROCE.dxf", id), Acad::eOk);
  EXPECT_EQ(entitiesOf(L"SEGNO"), 2);
  EXPECT_EQ(entitiesOf(L"CROCE"), -1);
}

}  // namespace
