// Block references and attributes: values read and written by tag, rescaling and turning with the
// attributes following, the attribute definitions of a block, and block names from file names.
#include "DvBlockAttributes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "DvBlockNames.h"
#include "ScriptedInput.h"
#include "WorkingDrawing.h"
#include "dbents.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::ScriptedInput;
using duvrak::test::WorkingDrawing;
using ::testing::HasSubstr;

// --- Block names from file names ---

struct BlockNameCase {
  // Becomes the test's name through the lambda passed to INSTANTIATE_TEST_SUITE_P.
  const char* name;
  const wchar_t* fileName;
  const wchar_t* blockName;
  // Expected result of DvMakeBlockName. The cases show it is true only when some character was
  // replaced with an underscore, and dropping the extension does not count.
  bool replaced;
};

class DvMakeBlockNameCases : public ::testing::TestWithParam<BlockNameCase> {};

// The name starts as "old", so every case, the empty one included, also shows that the output
// overwrites the string instead of adding to it.
TEST_P(DvMakeBlockNameCases, KeepsNameCharactersAndDropsTheDrawingExtension) {
  CString blockName(L"old");
  EXPECT_EQ(DvMakeBlockName(blockName, GetParam().fileName), GetParam().replaced);
  EXPECT_STREQ(blockName, GetParam().blockName);
}

// ".dwg" is dropped in any case, but only when it is the last extension. In "Tav.dwg.bak" and
// "Tav.dxf" each dot is replaced instead. Blanks also become underscores, while "$", "-", "_" and
// accented letters are kept.
INSTANTIATE_TEST_SUITE_P(Table, DvMakeBlockNameCases,
                         ::testing::Values(BlockNameCase{"InnerDotReplaced", L"Tav.01.DWG", L"Tav_01", true},
                                           BlockNameCase{"PlainName", L"Pozzetto", L"Pozzetto", false},
                                           BlockNameCase{"ExtensionDropped", L"Pozzetto.dwg", L"Pozzetto", false},
                                           BlockNameCase{"BlankReplaced", L"Via Roma", L"Via_Roma", true},
                                           BlockNameCase{"AllowedMarks", L"A$B-C_D", L"A$B-C_D", false},
                                           BlockNameCase{"AccentedLetters", L"Città", L"Città", false},
                                           BlockNameCase{"DwgNotLast", L"Tav.dwg.bak", L"Tav_dwg_bak", true},
                                           BlockNameCase{"OtherExtension", L"Tav.dxf", L"Tav_dxf", true},
                                           BlockNameCase{"Empty", L"", L"", false}),
                         [](const auto& info) { return info.param.name; });

// --- A drawing with blocks and references ---

struct DefinitionSpec {
  // A constant definition is skipped by DvCountAttDefs, DvGetAttDefs and DvGetAttDefMap, as the
  // definition tests below show.
  const wchar_t* tag;
  const wchar_t* prompt;
  bool constant = false;
};

// Positions are given in drawing coordinates and are not transformed by the reference's insertion
// point, scale or rotation.
struct AttributeSpec {
  const wchar_t* tag;
  const wchar_t* value;
  AcGePoint3d position;
  AcDbObjectId layer = AcDbObjectId::kNull;  // the current layer when null
};

// Every attribute added by addReference gets these three values. The scale cases compare against
// them as ratios.
constexpr double kHeight = 2.5;
constexpr double kWidthFactor = 0.8;
constexpr double kRotation = 0.3;

class BlockDrawing : public WorkingDrawing {
 protected:
  // The host has its entity classes registered from its start, as a running host has.
  BlockDrawing() { AcDbAttributeDefinition::rxInit(); }

  // Each definition is placed at the origin with an empty default value, and only its tag, prompt
  // and constant flag vary.
  AcDbObjectId addBlockWith(const ACHAR* name, const std::vector<DefinitionSpec>& definitions) {
    const AcDbObjectId blockId = addBlock(name);
    for (const DefinitionSpec& spec : definitions) {
      auto definition = std::make_unique<AcDbAttributeDefinition>(AcGePoint3d(), L"", spec.tag, spec.prompt);
      definition->setConstant(spec.constant);
      add(std::move(definition), blockId);
    }
    return blockId;
  }

  // A reference at (10, 20) with the attributes given (height, width factor and rotation of the
  // constants above); the ids of the attributes in `attributeIds`.
  AcDbObjectId addReference(AcDbObjectId blockId, const AcGeScale3d& scale, const std::vector<AttributeSpec>& specs,
                            AcDbObjectIdArray* attributeIds = nullptr) {
    // The reference is added with its scale and rotation already set. Attributes can only be
    // appended once it has an id, so it is reopened for write afterwards.
    auto reference = std::make_unique<AcDbBlockReference>(AcGePoint3d(10, 20, 0), blockId);
    reference->setScaleFactors(scale);
    reference->setRotation(kRotation);
    const AcDbObjectId referenceId = add(std::move(reference));
    // Stays open for write until this method returns, so the caller can open the reference again
    // afterwards.
    AcDbObjectPointer<AcDbBlockReference> opened(referenceId, AcDb::kForWrite);
    for (const AttributeSpec& spec : specs) {
      auto attribute = std::make_unique<AcDbAttribute>(spec.position, spec.value, spec.tag);
      attribute->setHeight(kHeight);
      attribute->setWidthFactor(kWidthFactor);
      attribute->setRotation(kRotation);
      if (!spec.layer.isNull()) attribute->setLayer(spec.layer);
      AcDbObjectId attributeId;
      EXPECT_EQ(opened->appendAttribute(attributeId, attribute.get()), Acad::eOk);
      // After appendAttribute the reference owns the attribute, so the unique_ptr gives it up and
      // the attribute is closed instead of deleted.
      attribute.release()->close();
      // Ids are collected in the order of the specs, which is how the tests pick an attribute by
      // index.
      if (attributeIds != nullptr) attributeIds->append(attributeId);
    }
    return referenceId;
  }

  // Gives the block POZZETTO with TAG1 = "uno" and TAG2 = "due". The attribute ids are in that
  // order.
  AcDbObjectId addTwoTagReference(AcDbObjectIdArray* attributeIds = nullptr) {
    const AcDbObjectId blockId = addBlockWith(L"POZZETTO", {{L"TAG1", L"Primo"}, {L"TAG2", L"Secondo"}});
    return addReference(blockId, AcGeScale3d(1.0),
                        {{L"TAG1", L"uno", AcGePoint3d(12, 21, 0)}, {L"TAG2", L"due", AcGePoint3d(10, 18, 0)}},
                        attributeIds);
  }

  // Opens the attribute only for the read and closes it on return. Callers must therefore have
  // closed any writer first.
  static std::wstring valueOf(AcDbObjectId attributeId) {
    AcDbObjectPointer<AcDbAttribute> attribute(attributeId, AcDb::kForRead);
    return attribute->textStringConst();
  }
};

// --- Attribute values ---

using DvAttValues = BlockDrawing;

// The two CODICE attributes share a tag, so the one appended later, "B2", replaces "A1". "Note" is
// kept with its own case. The entry already in the map stays, which gives a count of 3.
TEST_F(DvAttValues, AreReadByTagAndTheLaterOfTwoEqualTagsWins) {
  const AcDbObjectId blockId = addBlockWith(L"B", {{L"CODICE", L""}});
  const AcDbObjectId referenceId = addReference(blockId, AcGeScale3d(1.0),
                                                {{L"CODICE", L"A1", AcGePoint3d()},
                                                 {L"Note", L"prima", AcGePoint3d()},
                                                 {L"CODICE", L"B2", AcGePoint3d()}});
  CMapStringToString values;
  values.SetAt(L"ALTRO", L"resta");
  AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForRead);
  EXPECT_EQ(DvGetAttValues(reference, values), Acad::eOk);
  EXPECT_EQ(values.GetCount(), 3);
  CString value;
  EXPECT_TRUE(values.Lookup(L"CODICE", value));
  EXPECT_STREQ(value, L"B2");
  EXPECT_TRUE(values.Lookup(L"Note", value));
  EXPECT_STREQ(value, L"prima");
  EXPECT_TRUE(values.Lookup(L"ALTRO", value));
}

// An empty reference returns eOk and neither adds to nor clears the map.
TEST_F(DvAttValues, AReferenceWithoutAttributesLeavesTheMapAsItWas) {
  const AcDbObjectId referenceId = addReference(addBlock(L"VUOTO"), AcGeScale3d(1.0), {});
  CMapStringToString values;
  values.SetAt(L"X", L"1");
  AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForRead);
  EXPECT_EQ(DvGetAttValues(reference, values), Acad::eOk);
  EXPECT_EQ(values.GetCount(), 1);
}

// "tag1" does not match TAG1, so tags are compared with case. A map key with no attribute, such as
// ASSENTE, is ignored without an error. An attribute missing from the map, TAG2, keeps its value.
TEST_F(DvAttValues, AreSetOnlyForTagsOfTheMapMatchedWithCase) {
  AcDbObjectIdArray attributeIds;
  const AcDbObjectId referenceId = addTwoTagReference(&attributeIds);
  AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForWrite);

  CMapStringToString lowerCase;
  lowerCase.SetAt(L"tag1", L"A");
  EXPECT_EQ(DvSetAttValues(reference, lowerCase), Acad::eOk);
  EXPECT_EQ(valueOf(attributeIds[0]), L"uno");

  CMapStringToString values;
  values.SetAt(L"TAG1", L"A");
  values.SetAt(L"ASSENTE", L"Z");
  EXPECT_EQ(DvSetAttValues(reference, values), Acad::eOk);
  EXPECT_EQ(valueOf(attributeIds[0]), L"A");
  EXPECT_EQ(valueOf(attributeIds[1]), L"due");
}

// An attribute held open by another reader cannot be upgraded: it is skipped, and only the last
// attempt's status comes back.
struct HeldAttributeCase {
  const char* name;
  int held;  // index of the attribute another reader holds
  Acad::ErrorStatus status;
  const wchar_t* first;
  const wchar_t* second;
};

class DvSetAttValuesHeld : public BlockDrawing, public ::testing::WithParamInterface<HeldAttributeCase> {};

TEST_P(DvSetAttValuesHeld, SkipsTheAttributeAndGivesTheLastAttemptsStatus) {
  AcDbObjectIdArray attributeIds;
  const AcDbObjectId referenceId = addTwoTagReference(&attributeIds);
  CMapStringToString values;
  values.SetAt(L"TAG1", L"A");
  values.SetAt(L"TAG2", L"B");
  {
    // Holding the attribute open for read makes DvSetAttValues' upgrade to write fail with
    // eHadMultipleReaders. With the first held, the second is still written and its success is the
    // status returned.
    AcDbObjectPointer<AcDbAttribute> otherReader(attributeIds[GetParam().held], AcDb::kForRead);
    AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForWrite);
    // Both pointers close at the end of this scope, before valueOf reopens the attributes.
    EXPECT_EQ(DvSetAttValues(reference, values), GetParam().status);
  }
  EXPECT_EQ(valueOf(attributeIds[0]), GetParam().first);
  EXPECT_EQ(valueOf(attributeIds[1]), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Table, DvSetAttValuesHeld,
                         ::testing::Values(HeldAttributeCase{"FirstHeld", 0, Acad::eOk, L"uno", L"B"},
                                           HeldAttributeCase{"LastHeld", 1, Acad::eHadMultipleReaders, L"A", L"due"}),
                         [](const auto& info) { return info.param.name; });

// --- Rescaling and turning ---

struct ScaleCase {
  const char* name;
  AcGeScale3d initial;
  AcGeScale3d scale;
  bool multiply;
  bool scaleBlock;
  bool scaleTexts;
  double angle;
  bool addAngle;
  bool rotate;
  bool rotateTexts;
  bool rotateBlock;
  bool moveAttributes;
  // How many times DvScaleBlockRef is called in a row on the same reference. With multiply set,
  // each call compounds, as in MultiplyTwice.
  int times;
  // Expected afterwards:
  AcGeScale3d factors;
  double referenceRotation;
  double offsetTurn;        // the attribute's offset from the insertion point turned by this,
  AcGeScale3d offsetRatio;  // then scaled by this, axis by axis
  // The expected attribute height divided by kHeight. The width ratio below is read the same way
  // against kWidthFactor.
  double heightRatio;
  double widthRatio;
  double attributeRotation;
};

// The module's arguments: a uniform scale replacing the factors, attributes moved and scaled.
ScaleCase moduleCase(const char* name, double from, double to) {
  const double ratio = to / from;
  // clang-format off
  return {name, AcGeScale3d(from), AcGeScale3d(to), false, true, true, 0.0, false, false, false, false, true, 1,
          AcGeScale3d(to), kRotation, 0.0, AcGeScale3d(ratio), ratio, 1.0, kRotation};
  // clang-format on
}

class DvScaleBlockRefCases : public BlockDrawing, public ::testing::WithParamInterface<ScaleCase> {};

// The single attribute sits 2 across and 1 up from the insertion point (10, 20). Its final place
// is compared as an offset from that point, which must itself stay fixed.
TEST_P(DvScaleBlockRefCases, TheAttributesFollowTheReference) {
  const ScaleCase& c = GetParam();
  const AcGePoint3d insertion(10, 20, 0);
  const AcGeVector3d offset(2, 1, 0);
  AcDbObjectIdArray attributeIds;
  const AcDbObjectId referenceId =
      addReference(addBlockWith(L"B", {{L"T", L"t"}}), c.initial, {{L"T", L"v", insertion + offset}}, &attributeIds);
  {
    AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForWrite);
    for (int i = 0; i < c.times; ++i) {
      EXPECT_EQ(DvScaleBlockRef(reference, c.scale, c.multiply, c.scaleBlock, c.scaleTexts, c.angle, c.addAngle,
                                c.rotate, c.rotateTexts, c.rotateBlock, c.moveAttributes),
                Acad::eOk);
    }
  }
  AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForRead);
  EXPECT_EQ(reference->scaleFactors(), c.factors);
  EXPECT_NEAR(reference->rotation(), c.referenceRotation, 1e-12);
  EXPECT_EQ(reference->position(), insertion);

  AcGeVector3d expectedOffset = offset;
  expectedOffset.rotateBy(c.offsetTurn, AcGeVector3d::kZAxis);
  // Turning comes before scaling, and the scale is applied axis by axis on the turned offset. The
  // z component is not compared.
  expectedOffset = AcGeVector3d(expectedOffset.x * c.offsetRatio.sx, expectedOffset.y * c.offsetRatio.sy, 0.0);
  AcDbObjectPointer<AcDbAttribute> attribute(attributeIds[0], AcDb::kForRead);
  const AcGeVector3d movedOffset = attribute->position() - insertion;
  EXPECT_NEAR(movedOffset.x, expectedOffset.x, 1e-9);
  EXPECT_NEAR(movedOffset.y, expectedOffset.y, 1e-9);
  EXPECT_NEAR(attribute->height(), kHeight * c.heightRatio, 1e-12);
  EXPECT_NEAR(attribute->widthFactor(), kWidthFactor * c.widthRatio, 1e-12);
  EXPECT_NEAR(attribute->rotation(), c.attributeRotation, 1e-12);
}

// A quarter turn takes the offset (2, 1) to (-1, 2) in the case that turns the points without
// turning the reference.
constexpr double kQuarterTurn = std::numbers::pi / 2;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, DvScaleBlockRefCases,
    ::testing::Values(
        moduleCase("ModuleArgumentsFromOne", 1.0, 1.5), moduleCase("ModuleArgumentsFromTwoToThree", 2.0, 3.0),
        ScaleCase{"NonUniformReplace", AcGeScale3d(1.0), AcGeScale3d(2, 1, 1), false, true, true, 0.0, false, false,
                  false, false, true, 1, AcGeScale3d(2, 1, 1), kRotation, 0.0, AcGeScale3d(2, 1, 1), 1.0, 2.0,
                  kRotation},
        ScaleCase{"MultiplyTwice", AcGeScale3d(1.0), AcGeScale3d(2.0), true, true, true, 0.0, false, false, false,
                  false, true, 2, AcGeScale3d(4.0), kRotation, 0.0, AcGeScale3d(4.0), 4.0, 1.0, kRotation},
        ScaleCase{"RotateWithoutRotateBlockStillTurnsThePoints", AcGeScale3d(1.0), AcGeScale3d(1.0), false, false,
                  false, kQuarterTurn, false, true, false, false, true, 1, AcGeScale3d(1.0), kRotation, kQuarterTurn,
                  AcGeScale3d(1.0), 1.0, 1.0, kRotation},
        ScaleCase{"RotateAllAddingTheAngle", AcGeScale3d(1.0), AcGeScale3d(1.0), false, false, false, 0.5, true, true,
                  true, true, true, 1, AcGeScale3d(1.0), kRotation + 0.5, 0.5, AcGeScale3d(1.0), 1.0, 1.0,
                  kRotation + 0.5},
        ScaleCase{"RotateAllToTheAngle", AcGeScale3d(1.0), AcGeScale3d(1.0), false, false, false, 0.5, false, true,
                  true, true, false, 1, AcGeScale3d(1.0), 0.5, 0.0, AcGeScale3d(1.0), 1.0, 1.0, 0.5},
        ScaleCase{"ScaleBlockOffMeasuresTheChangeFromOne", AcGeScale3d(2.0), AcGeScale3d(3.0), false, false, true,
                  0.0, false, false, false, false, true, 1, AcGeScale3d(2.0), kRotation, 0.0, AcGeScale3d(3.0), 3.0,
                  1.0, kRotation},
        ScaleCase{"AttributesLeftInPlace", AcGeScale3d(1.0), AcGeScale3d(2.0), false, true, false, 0.0, false, false,
                  false, false, false, 1, AcGeScale3d(2.0), kRotation, 0.0, AcGeScale3d(1.0), 1.0, 1.0,
                  kRotation}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST_F(BlockDrawing, ScaleStopsAtAnAttributeThatCannotBeWrittenKeepingWhatWasDone) {
  // The layer is created locked, as the eOnLockedLayer status below shows. Only the second
  // attribute is put on it.
  const AcDbObjectId locked = addLayer(L"BLOCCATO", true);
  AcDbObjectIdArray attributeIds;
  const AcGePoint3d insertion(10, 20, 0);
  const AcDbObjectId referenceId = addReference(addBlockWith(L"B", {{L"A", L""}, {L"B", L""}}), AcGeScale3d(1.0),
                                                {{L"A", L"a", insertion + AcGeVector3d(1, 0, 0)},
                                                 {L"B", L"b", insertion + AcGeVector3d(0, 1, 0), locked}},
                                                &attributeIds);
  {
    AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForWrite);
    // The reference's factors are changed and attribute A is moved from (1, 0) to (2, 0) before B
    // fails. Nothing is undone, so those changes remain while B keeps its place and height.
    EXPECT_EQ(DvScaleBlockRef(reference, AcGeScale3d(2.0), false, true, true, 0.0, false, false, false, false, true),
              Acad::eOnLockedLayer);
  }
  AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForRead);
  EXPECT_EQ(reference->scaleFactors(), AcGeScale3d(2.0));
  AcDbObjectPointer<AcDbAttribute> first(attributeIds[0], AcDb::kForRead);
  EXPECT_EQ(first->position(), insertion + AcGeVector3d(2, 0, 0));
  AcDbObjectPointer<AcDbAttribute> second(attributeIds[1], AcDb::kForRead);
  EXPECT_EQ(second->position(), insertion + AcGeVector3d(0, 1, 0));
  EXPECT_EQ(second->height(), kHeight);
}

// --- Attribute definitions of a block ---

using DvAttDefs = BlockDrawing;

// CINQUE has two constant and three variable definitions, so the count is 3. A block with no
// definitions gives 0, while a block that does not exist gives -1, and none of these prints
// anything.
TEST_F(DvAttDefs, OnlyVariableDefinitionsAreCounted) {
  addBlockWith(L"CINQUE", {{L"C1", L"", true}, {L"V1", L""}, {L"C2", L"", true}, {L"V2", L""}, {L"V3", L""}});
  addBlockWith(L"SOLO_COSTANTI", {{L"C1", L"", true}});
  addBlock(L"SENZA");
  ScriptedInput input{};
  EXPECT_EQ(DvCountAttDefs(L"CINQUE"), 3);
  EXPECT_EQ(DvCountAttDefs(L"cinque"), 3) << "block names are found without case";
  EXPECT_EQ(DvCountAttDefs(L"SOLO_COSTANTI"), 0);
  EXPECT_EQ(DvCountAttDefs(L"SENZA"), 0);
  EXPECT_EQ(DvCountAttDefs(L"MANCANTE"), -1);
  EXPECT_EQ(input.transcript(), L"");
}

// The second definition is held open for write for the rest of the test. The count skips it,
// prints the error line with the status and still counts the other two.
TEST_F(DvAttDefs, ADefinitionThatCannotBeOpenedIsSkippedWithTheErrorLine) {
  const AcDbObjectId blockId = addBlockWith(L"B", {{L"V1", L""}, {L"V2", L""}, {L"V3", L""}});
  AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
  const AcDbObjectId heldId = block->entityIds()[1];
  block.close();
  AcDbEntityPointer held(heldId, AcDb::kForWrite);
  ScriptedInput input{};
  EXPECT_EQ(DvCountAttDefs(L"B"), 2);
  EXPECT_EQ(input.transcript(), L"\n*** ERROR: getEntity() failed (es=eWasOpenForWrite)\n");
}

// "prima" is already in the tags, so the tags are appended after it instead of replacing it. The
// constant FISSO is left out and the repeated CODICE appears twice. The prompts start empty and
// get one entry per variable definition.
TEST_F(DvAttDefs, TagsAndPromptsOfVariableDefinitionsInOrder) {
  const AcDbObjectId blockId = addBlockWith(
      L"B", {{L"CODICE", L"Codice zona"}, {L"FISSO", L"mai", true}, {L"NOTE", L""}, {L"CODICE", L"Codice ripetuto"}});
  CStringArray tags;
  CStringArray prompts;
  tags.Add(L"prima");
  EXPECT_EQ(DvGetAttDefs(blockId, &tags, &prompts), Acad::eOk);
  ASSERT_EQ(tags.GetSize(), 4);
  EXPECT_STREQ(tags[1], L"CODICE");
  EXPECT_STREQ(tags[2], L"NOTE");
  EXPECT_STREQ(tags[3], L"CODICE");
  ASSERT_EQ(prompts.GetSize(), 3);
  EXPECT_STREQ(prompts[0], L"Codice zona");
  EXPECT_STREQ(prompts[1], L"");

  CStringArray onlyPrompts;
  EXPECT_EQ(DvGetAttDefs(blockId, nullptr, &onlyPrompts), Acad::eOk);
  EXPECT_EQ(onlyPrompts.GetSize(), 3);

  CMapStringToString map;
  // In the map the later CODICE replaces the earlier one, leaving two entries, CODICE and NOTE.
  EXPECT_EQ(DvGetAttDefMap(blockId, map), Acad::eOk);
  EXPECT_EQ(map.GetCount(), 2);
  CString prompt;
  EXPECT_TRUE(map.Lookup(L"CODICE", prompt));
  EXPECT_STREQ(prompt, L"Codice ripetuto");
  EXPECT_FALSE(map.Lookup(L"FISSO", prompt));
}

// An empty block gives eOk and adds nothing. A line gives eNotThatKindOfClass and a null id gives
// eNullObjectId, and neither adds anything to tags, which is still empty at the end.
TEST_F(DvAttDefs, StatusesOfTheBlockAndOfTheLastEntity) {
  CStringArray tags;
  CMapStringToString map;
  EXPECT_EQ(DvGetAttDefs(addBlock(L"VUOTO"), &tags, nullptr), Acad::eOk);
  const AcDbObjectId lineId = add(std::make_unique<AcDbLine>(AcGePoint3d(), AcGePoint3d(1, 1, 0)));
  EXPECT_EQ(DvGetAttDefs(lineId, &tags, nullptr), Acad::eNotThatKindOfClass);
  EXPECT_EQ(DvGetAttDefMap(AcDbObjectId::kNull, map), Acad::eNullObjectId);

  const AcDbObjectId blockId = addBlockWith(L"B", {{L"V1", L"uno"}, {L"V2", L"due"}});
  AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
  const AcDbObjectId lastId = block->entityIds()[1];
  block.close();
  {
    AcDbEntityPointer held(lastId, AcDb::kForWrite);
    // The first definition is still added to the map, which ends with one entry, but the returned
    // status is the one from the last entity.
    EXPECT_EQ(DvGetAttDefMap(blockId, map), Acad::eWasOpenForWrite) << "the last entity did not open";
  }
  EXPECT_EQ(map.GetCount(), 1);
  EXPECT_EQ(tags.GetSize(), 0);
}

// --- The block of a reference ---

TEST_F(BlockDrawing, TheBlockNameOfAReference) {
  // DvGetBlockRefName takes an ads_name, so the reference's id is turned into one first.
  const AcDbObjectId referenceId = addTwoTagReference();
  ads_name name;
  ASSERT_EQ(acdbGetAdsName(name, referenceId), Acad::eOk);
  CString blockName(L"prima");
  EXPECT_EQ(DvGetBlockRefName(name, blockName), Acad::eOk);
  EXPECT_STREQ(blockName, L"POZZETTO");

  const AcDbObjectId lineId = add(std::make_unique<AcDbLine>(AcGePoint3d(), AcGePoint3d(1, 1, 0)));
  ASSERT_EQ(acdbGetAdsName(name, lineId), Acad::eOk);
  blockName = L"prima";
  // For an entity that is not a reference, the status is returned and the string keeps its earlier
  // value.
  EXPECT_EQ(DvGetBlockRefName(name, blockName), Acad::eNotThatKindOfClass);
  EXPECT_STREQ(blockName, L"prima");
}

// CON has only a constant definition yet still counts as having definitions, so DvBlkHasAttDef
// does not skip constants the way the counting functions do.
TEST_F(BlockDrawing, WhetherTheBlockOfAReferenceHasDefinitions) {
  const AcDbObjectId withId = addReference(addBlockWith(L"CON", {{L"C", L"", true}}), AcGeScale3d(1.0), {});
  const AcDbObjectId withoutBlock = addBlock(L"SENZA");
  const AcDbObjectId withoutId = addReference(withoutBlock, AcGeScale3d(1.0), {});
  ScriptedInput input{};
  {
    AcDbObjectPointer<AcDbBlockReference> with(withId, AcDb::kForRead);
    EXPECT_TRUE(DvBlkHasAttDef(with));
  }
  AcDbObjectPointer<AcDbBlockReference> without(withoutId, AcDb::kForRead);
  EXPECT_FALSE(DvBlkHasAttDef(without));
  // takeTranscript empties the transcript, so the next check sees only the line printed by the
  // failing call.
  EXPECT_EQ(input.takeTranscript(), L"");

  // With the block held for write, DvBlkHasAttDef cannot open it. It then answers false and prints
  // the error line.
  AcDbObjectPointer<AcDbBlockTableRecord> heldBlock(withoutBlock, AcDb::kForWrite);
  EXPECT_FALSE(DvBlkHasAttDef(without));
  EXPECT_EQ(input.transcript(),
            L"\n*** ERROR: [DvBlkHasAttDef] couldn't open the Block Table Record (es=eWasOpenForWrite)\n");
}

}  // namespace
