// The flag bits a drawing file gives a table record beyond the model (xref-dependent, resolved,
// referenced) go with the record when it is copied into another drawing: by inserting the
// drawing as a block, or by cloning its entities (a record replaced takes the source's bits, a
// record kept as it was keeps its own).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "CasePrinter.h"
#include "dbidmap.h"
#include "dbsymtb.h"
#include "duvrak/DxfFiles.h"
#include "duvrak/Utf.h"
#include "duvrak/dxf/DxfDocument.h"
#include "DxfTestDrawing.h"

namespace {

using duvrak::test::PrintTo;
using namespace duvrak::dxf;
using duvrak::test::readFile;
using duvrak::test::idOfHandle;
using duvrak::test::TempFolder;
using duvrak::test::writeText;

constexpr int kFrozen = 1;  // modelled
constexpr int kXrefBits = 16 | 32 | 64;

// A drawing with the layer MURI (flags `flags`) and a line on it (handle 20).
std::string drawingWithLayer(int flags) {
  return "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n5\n2\n330\n0\n100\nAcDbSymbolTable\n70\n1\n"
         "0\nLAYER\n5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\nMURI\n70\n" +
         std::to_string(flags) +
         "\n62\n7\n6\nContinuous\n0\nENDTAB\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n20\n330\n1F\n100\nAcDbEntity\n8\nMURI\n100\nAcDbLine\n"
         "10\n0.0\n20\n0.0\n30\n0.0\n11\n1.0\n21\n1.0\n31\n0.0\n0\nENDSEC\n0\nEOF\n";
}

class DxfKeptFlagsClone : public ::testing::Test {
 protected:
  std::unique_ptr<AcDbDatabase> read(const std::string& text, const std::string& name) {
    writeText(folder.path(name), text);
    auto database = std::make_unique<AcDbDatabase>(false, true);
    std::wstring message;
    EXPECT_EQ(duvrak::readDxfFile(database.get(), folder.widePath(name).c_str(), &message), Acad::eOk)
        << duvrak::toUtf8(message);
    return database;
  }

  // The flags the saved `database` writes for its layer MURI; empty when it has none.
  std::optional<std::int64_t> writtenLayerFlags(const AcDbDatabase& database) {
    std::wstring message;
    EXPECT_EQ(duvrak::writeDxfFile(&database, folder.widePath("saved.dxf").c_str(), &message), Acad::eOk)
        << duvrak::toUtf8(message);
    std::istringstream input(readFile(folder.path("saved.dxf")));
    const DxfDocument document = readDxfDocument(input);
    for (const DxfTable& table : document.section("TABLES")->tables) {
      for (const DxfRecord& record : table.records) {
        const DxfGroup* name = findGroup(record, 2);
        if (recordType(record) != "LAYER" || !name || name->value != "MURI") continue;
        const DxfGroup* flags = findGroup(record, 70);
        return flags ? std::optional(flags->integer()) : std::optional<std::int64_t>(0);
      }
    }
    return std::nullopt;
  }

  static AcDbObjectIdArray lineOf(AcDbDatabase& source) {
    AcDbObjectIdArray ids;
    ids.append(idOfHandle(source, AcDbHandle(0x20)));
    return ids;
  }

  TempFolder folder;
};

TEST_F(DxfKeptFlagsClone, InsertedDrawingsLayerKeepsItsBits) {
  const std::unique_ptr<AcDbDatabase> source = read(drawingWithLayer(kXrefBits | kFrozen), "source.dxf");
  AcDbDatabase destination(true, true);
  AcDbObjectId blockId;
  ASSERT_EQ(destination.insert(blockId, L"PIANTA", source.get()), Acad::eOk);
  EXPECT_EQ(writtenLayerFlags(destination), kXrefBits | kFrozen);
}

TEST_F(DxfKeptFlagsClone, ClonedEntitysNewLayerKeepsItsBits) {
  const std::unique_ptr<AcDbDatabase> source = read(drawingWithLayer(kXrefBits), "source.dxf");
  AcDbDatabase destination(true, true);
  AcDbIdMapping idMap;
  ASSERT_EQ(destination.wblockCloneObjects(lineOf(*source), destination.modelSpaceId(), idMap, AcDb::kDrcIgnore),
            Acad::eOk);
  EXPECT_EQ(writtenLayerFlags(destination), kXrefBits);
}

struct ExistingLayerCase {
  const char* name;
  AcDb::DuplicateRecordCloning rule;
  int sourceFlags;
  int destinationFlags;
  int written;
};

class DxfKeptFlagsExistingLayer : public DxfKeptFlagsClone, public ::testing::WithParamInterface<ExistingLayerCase> {};

TEST_P(DxfKeptFlagsExistingLayer, FollowTheDuplicateRule) {
  const ExistingLayerCase& c = GetParam();
  const std::unique_ptr<AcDbDatabase> source = read(drawingWithLayer(c.sourceFlags), "source.dxf");
  const std::unique_ptr<AcDbDatabase> destination = read(drawingWithLayer(c.destinationFlags), "destination.dxf");
  AcDbIdMapping idMap;
  ASSERT_EQ(destination->wblockCloneObjects(lineOf(*source), destination->modelSpaceId(), idMap, c.rule), Acad::eOk);
  EXPECT_EQ(writtenLayerFlags(*destination), c.written);
}

INSTANTIATE_TEST_SUITE_P(DxfTables, DxfKeptFlagsExistingLayer,
                         ::testing::Values(
                             // the replaced record takes the source's data and bits
                             ExistingLayerCase{"ReplacedTakesTheSourcesBits", AcDb::kDrcReplace, kXrefBits | kFrozen, 0,
                                               kXrefBits | kFrozen},
                             ExistingLayerCase{"ReplacedLosesBitsTheSourceHasNot", AcDb::kDrcReplace, 0, kXrefBits, 0},
                             // the kept record stays as it was
                             ExistingLayerCase{"IgnoredKeepsItsOwn", AcDb::kDrcIgnore, kXrefBits, 64, 64}),
                         [](const ::testing::TestParamInfo<ExistingLayerCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
