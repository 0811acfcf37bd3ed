// DDATTE from a script: each editable attribute asked with its prompt and current value, Enter
// keeping it, Esc leaving every attribute as it was, and the picks the command refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "HostFixture.h"
#include "acedads.h"
#include "ScriptedInput.h"
#include "cadhost/CommandLoop.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbobjptr.h"
#include "dbsymtb.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::HasSubstr;

// One attribute seen twice: as a definition in the block and as the reference's attribute with the
// same tag. Constant ones are never asked by DDATTE.
struct AttributeSpec {
  const wchar_t* tag;
  const wchar_t* prompt;  // of the definition
  const wchar_t* value;   // of the reference's attribute
  bool constant = false;
};

// A host with a new drawing holding the block POZZETTO and one reference to it.
class AttributeEdit : public HostFixture {
 protected:
  // The host is started in the constructor, so db() has a working database in every test.
  AttributeEdit() { startHost(); }

  AcDbDatabase& db() { return *acdbHostApplicationServices()->workingDatabase(); }

  // Opens the block for write and appends the entity, then hands ownership to the database with
  // release() and close(). Without the release, the unique_ptr would delete an object the database
  // now holds.
  AcDbObjectId append(AcDbObjectId blockId, std::unique_ptr<AcDbEntity> entity) {
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
    AcDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, entity.get()), Acad::eOk);
    entity.release()->close();
    return id;
  }

  // The block with a definition per spec and a reference at (10, 10) with an attribute per spec,
  // on `layer` when given; the attributes' ids in `attributeIds_`.
  AcDbObjectId addReference(const std::vector<AttributeSpec>& specs, const ACHAR* layer = nullptr) {
    // The block table is closed right after POZZETTO is added, before the block record is reopened
    // for the appends.
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db().getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto block = std::make_unique<AcDbBlockTableRecord>();
    block->setName(L"POZZETTO");
    AcDbObjectId blockId;
    EXPECT_EQ(table->add(blockId, block.get()), Acad::eOk);
    block.release()->close();
    table->close();
    for (const AttributeSpec& spec : specs) {
      // Each definition sits at the origin with an empty default; only its tag, prompt and
      // constant flag are used by DDATTE here.
      auto definition = std::make_unique<AcDbAttributeDefinition>(AcGePoint3d(), L"", spec.tag, spec.prompt);
      definition->setConstant(spec.constant);
      append(blockId, std::move(definition));
    }
    // The reference and its attributes sit at (10, 10); the point pick at 10.1,10.1 relies on
    // this.
    auto reference = std::make_unique<AcDbBlockReference>(AcGePoint3d(10, 10, 0), blockId);
    if (layer != nullptr) reference->setLayer(layer);
    const AcDbObjectId referenceId = append(db().modelSpaceId(), std::move(reference));
    // Kept open for write until the function returns, while every attribute is appended to it.
    AcDbObjectPointer<AcDbBlockReference> opened(referenceId, AcDb::kForWrite);
    for (const AttributeSpec& spec : specs) {
      auto attribute = std::make_unique<AcDbAttribute>(AcGePoint3d(10, 10, 0), spec.value, spec.tag);
      attribute->setConstant(spec.constant);
      if (layer != nullptr) attribute->setLayer(layer);
      AcDbObjectId attributeId;
      EXPECT_EQ(opened->appendAttribute(attributeId, attribute.get()), Acad::eOk);
      attribute.release()->close();
      // Ids are stored in spec order, so valueOf(i) reads the i-th spec's attribute.
      attributeIds_.append(attributeId);
    }
    return referenceId;
  }

  AcDbObjectId addStandardReference(const ACHAR* layer = nullptr) {
    // CODICE has a prompt, FISSO is constant, and NOTE has an empty prompt. So indexes 0 and 2 are
    // asked and index 1 never is.
    return addReference(
        {{L"CODICE", L"Codice zona", L"A1"}, {L"FISSO", L"Mai chiesto", L"K", true}, {L"NOTE", L"", L"nota"}}, layer);
  }

  // A "#" followed by the handle text: the answer form the tests use to pick an entity by its
  // handle.
  static std::wstring handleLine(AcDbObjectId id) { return L"#" + id.handle().text(); }

  // Runs DDATTE at the command prompt with the answers given; what it showed.
  std::wstring runDdatte(std::vector<std::wstring> answers) {
    ScriptedInput input(std::move(answers));
    EXPECT_TRUE(host::runTypedCommand(*host_, L"DDATTE", host::CommandContext::AtCommandPrompt));
    // A leftover answer means DDATTE asked fewer questions than the test expected, which fails the
    // test.
    EXPECT_FALSE(input.nextLine().has_value()) << "every answer was taken";
    return input.transcript();
  }

  std::wstring valueOf(int index) {
    AcDbObjectPointer<AcDbAttribute> attribute(attributeIds_[index], AcDb::kForRead);
    return attribute->textStringConst();
  }

  AcDbObjectIdArray attributeIds_;
};

TEST_F(AttributeEdit, AsksEachEditableValueWithItsPromptAndEnterKeepsIt) {
  const AcDbObjectId referenceId = addStandardReference();
  // Pick, then Z12 for CODICE and Enter for NOTE; FISSO is skipped, so two values suffice.
  const std::wstring shown = runDdatte({handleLine(referenceId), L"Z12", L""});
  EXPECT_THAT(shown, HasSubstr(L"Codice zona <A1>: Z12\n"));
  EXPECT_THAT(shown, HasSubstr(L"NOTE <nota>: \n")) << "a definition without a prompt is asked by its tag";
  EXPECT_THAT(shown, ::testing::Not(HasSubstr(L"Mai chiesto")));
  EXPECT_EQ(valueOf(0), L"Z12");
  EXPECT_EQ(valueOf(1), L"K");
  EXPECT_EQ(valueOf(2), L"nota");
}

TEST_F(AttributeEdit, AValueIsTakenWholeWithItsBlanks) {
  const AcDbObjectId referenceId = addStandardReference();
  // Enter keeps A1, while "Via Roma 3" is taken with its inner blanks rather than ended at the
  // first one.
  runDdatte({handleLine(referenceId), L"", L"Via Roma 3"});
  EXPECT_EQ(valueOf(0), L"A1");
  EXPECT_EQ(valueOf(2), L"Via Roma 3");
}

TEST_F(AttributeEdit, EscLeavesEveryValueAsItWas) {
  const AcDbObjectId referenceId = addStandardReference();
  // ^C comes after one value has been typed, and even that Z12 is dropped.
  const std::wstring shown = runDdatte({handleLine(referenceId), L"Z12", L"^C"});
  EXPECT_THAT(shown, HasSubstr(L"*Annulla*"));
  EXPECT_EQ(valueOf(0), L"A1");
  EXPECT_EQ(valueOf(2), L"nota");
}

TEST_F(AttributeEdit, AReferenceIsPickedAtAPointToo) {
  addReference({{L"CODICE", L"Codice zona", L"A1"}});
  // The reference's extents are those of its visible attribute text around (10, 10).
  runDdatte({L"10.1,10.1", L"B7"});
  EXPECT_EQ(valueOf(0), L"B7");
}

// A module runs DDATTE with the reference's name and the values as answers of the command call.
TEST_F(AttributeEdit, TakesTheReferenceAndTheValuesFromACommandCall) {
  const AcDbObjectId referenceId = addStandardReference();
  ads_name name;
  ASSERT_EQ(acdbGetAdsName(name, referenceId), Acad::eOk);
  // The ScriptedInput has no lines, so every value must come from acedCommand's own arguments; the
  // empty RTSTR keeps NOTE.
  ScriptedInput input{};
  EXPECT_EQ(acedCommand(RTSTR, L"_.DDATTE", RTENAME, name, RTSTR, L"Z12", RTSTR, L"", RTNONE), RTNORM);
  EXPECT_EQ(valueOf(0), L"Z12");
  EXPECT_EQ(valueOf(2), L"nota");
}

struct RefusalCase {
  const char* name;
  const wchar_t* says;
};

// Each RefusalCase's name selects the setup in the test body and also names the instance.
class AttributeEditRefusals : public AttributeEdit, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AttributeEditRefusals, SayWhyAndChangeNothing) {
  AcDbObjectId picked;
  const std::string which = GetParam().name;
  if (which == "NotABlock") {
    picked = append(db().modelSpaceId(), std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)));
  } else if (which == "OnlyConstantAttributes") {
    picked = addReference({{L"FISSO", L"", L"K", true}});
  } else {
    // A block with no definitions and a reference with no attributes; it is refused with the same
    // text as only constant ones.
    picked = addReference({});
  }
  EXPECT_THAT(runDdatte({handleLine(picked)}), HasSubstr(GetParam().says));
}

INSTANTIATE_TEST_SUITE_P(
    Host, AttributeEditRefusals,
    ::testing::Values(RefusalCase{"NotABlock", L"L'oggetto selezionato non è un riferimento a un blocco.\n"},
                      RefusalCase{"OnlyConstantAttributes", L"Il blocco non ha attributi modificabili.\n"},
                      RefusalCase{"NoAttributes", L"Il blocco non ha attributi modificabili.\n"}),
    [](const auto& info) { return info.param.name; });

TEST_F(AttributeEdit, NothingPickedEndsTheCommand) {
  addStandardReference();
  // A point far from the reference finds nothing, and a lone ^C at the pick prompt cancels; each
  // run takes exactly one answer.
  EXPECT_THAT(runDdatte({L"500,500"}), HasSubstr(L"Nessun oggetto trovato.\n"));
  EXPECT_THAT(runDdatte({L"^C"}), HasSubstr(L"*Annulla*\n"));
}

TEST_F(AttributeEdit, ABlockOnALockedLayerKeepsItsValues) {
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db().getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto layer = std::make_unique<AcDbLayerTableRecord>();
  layer->setName(L"BLOCCATO");
  AcDbObjectId layerId;
  EXPECT_EQ(layers->add(layerId, layer.get()), Acad::eOk);
  layer.release()->close();
  layers->close();
  const AcDbObjectId referenceId = addStandardReference(L"BLOCCATO");
  // The layer is locked only after the reference and its attributes are on it, then closed before
  // DDATTE runs.
  AcDbObjectPointer<AcDbLayerTableRecord> locked(layerId, AcDb::kForWrite);
  locked->setIsLocked(true);
  locked.close();

  // Values are typed as if editing, but the locked layer keeps both A1 and nota.
  EXPECT_THAT(runDdatte({handleLine(referenceId), L"Z12", L"altra"}),
              HasSubstr(L"Il blocco si trova su un layer bloccato: attributi non modificati.\n"));
  EXPECT_EQ(valueOf(0), L"A1");
  EXPECT_EQ(valueOf(2), L"nota");
}

}  // namespace
}  // namespace duvrak::test
