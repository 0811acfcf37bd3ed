// Zone replacement from the error list: a polygonal zone whose code left the table takes a chosen
// code and is then, entity by entity, the zone insertion draws with that code; a custom pattern as
// target; Cancel, a locked member, a missing pattern and a lost outline leave the drawing as it was
// (every refusal told in a box naming the zone) and the entry listed; one U gives the old zone back; a point zone keeps
// its world place in a turned UCS; a boundary's linetype scale is the rule's after two replacements; a linear zone is
// restyled.
#include "ZoneReplacement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "DvDictionaries.h"
#include "ZoneCheckFixture.h"
#include "dbhatch.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::HasSubstr;
using ::testing::Not;

// One member of a zone as the drawing holds it: its part, its size and its links.
struct MemberLook {
  // Compared field by field through the defaulted operator== below. kind is one of HATCH, INSERT
  // or CURVE, as zoneLook sets it, and pattern stays empty for anything but a hatch.
  std::wstring layer, kind, pattern;
  // Holds the pattern scale of a hatch or the linetype scale of a curve. It stays 0 for a block
  // reference, so two inserts compare equal on scale whatever their size.
  double scale = 0.0;
  std::wstring xdata;  // "theme/code" of the main entity, empty for members
  // True only when the member's owner list holds exactly one id, the main entity's. The main
  // entity itself always leaves it false.
  bool ownedByMain = false;

  // Lets EXPECT_EQ compare whole vectors of looks, so member order counts as much as each member's
  // values.
  bool operator==(const MemberLook&) const = default;
};

// gtest uses this printer when a comparison of looks fails. Each wide character is narrowed to
// char by truncation, which keeps plain ASCII names readable.
void PrintTo(const MemberLook& look, std::ostream* out) {
  *out << std::string(look.layer.begin(), look.layer.end()) << " " << std::string(look.kind.begin(), look.kind.end())
       << " " << std::string(look.pattern.begin(), look.pattern.end()) << " " << look.scale << " "
       << std::string(look.xdata.begin(), look.xdata.end()) << (look.ownedByMain ? " owned" : " not owned");
}

// Each test starts from the check fixture with one extra polygonal row, B9, in ZNT, and a Lavori
// folder in the prefix.
class ZoneReplacement : public ZoneCheckFixture {
 protected:
  ZoneReplacement() {
    // B9: another polygonal zone, of other patterns and line, without centroid; it leaves the table.
    execute(
        L"INSERT INTO ZNT (Zona, Descrizione, Tipologia, Shape, TipoLinea, TipoLineaScala, PAT1, COL1, ALFA1, DFS1) "
        L"VALUES ('B9', 'Vecchia', 'P', 'VECCHIO', 'CONTINUOUS', 7, 'ANSI31', '5', 0, 9)");
    prefix_.makeFolder("drive_c/Lavori");
  }

  // A polygonal zone drawn by insertion around the point, without centroid; its main hatch.
  AcDbObjectId drawZone(const wchar_t* code, const wchar_t* point) {
    // The record is read while B9 is still in the table. checkAndFix deletes the row only later,
    // so zones of B9 can be drawn first and reported afterwards.
    ZoneRecord record = recordOf(code);
    // The internal point, then an empty line to end the prompts. Unlike the plan fixture, the last
    // insertion argument is 0 and no attribute answer is scripted.
    ScriptedInput input{point, L""};
    InsertPolygonalZone(document_, code, record, L"", 0, 0);
    // Found by code, so with several zones of one code this returns the first match in
    // liveEntities order, not necessarily the zone just drawn.
    return mainOf(code);
  }

  // Returns the first live entity whose zone Xdata carries the code, or a null id when none does.
  // Tests rely on the null id to prove that no zone of a code is left.
  AcDbObjectId mainOf(const wchar_t* code) {
    for (const AcDbObjectId& id : liveEntities()) {
      AcDbEntityPointer entity(id, AcDb::kForRead);
      CString theme, found;
      if (zavtGetXD(entity.object(), theme, found) == Acad::eOk && found == code) return id;
    }
    return {};
  }

  // The main entity is opened for read in its own scope and closed before the members are opened,
  // because the main can appear in its own member list.
  std::vector<MemberLook> zoneLook(AcDbObjectId mainId) {
    std::vector<MemberLook> looks;
    AcDbObjectIdArray members;
    {
      AcDbEntityPointer main(mainId, AcDb::kForRead);
      EXPECT_EQ(DvGetIdArray(main.object(), kZoneEntitiesList, members), Acad::eOk);
    }
    for (int i = 0; i < members.length(); ++i) {
      AcDbEntityPointer entity(members[i], AcDb::kForRead);
      MemberLook look;
      look.layer = layerOf(*entity);
      CString theme, code;
      if (zavtGetXD(entity.object(), theme, code) == Acad::eOk)
        look.xdata = std::wstring(theme) + L"/" + code.GetString();
      // The kind is chosen by cast order: hatch first, then block reference. Every other entity
      // counts as a curve and reports its linetype scale.
      if (const AcDbHatch* hatch = AcDbHatch::cast(entity.object())) {
        look.kind = L"HATCH";
        look.pattern = hatch->patternName();
        look.scale = hatch->patternScale();
      } else if (AcDbBlockReference::cast(entity.object())) {
        look.kind = L"INSERT";
      } else {
        look.kind = L"CURVE";
        look.scale = entity->linetypeScale();
      }
      AcDbObjectIdArray owner;
      // The main entity is skipped, and a member without an owner list stays not owned.
      if (members[i] != mainId && DvGetIdArray(entity.object(), kZoneOwnerList, owner) == Acad::eOk) {
        look.ownedByMain = owner.length() == 1 && owner[0] == mainId;
      }
      looks.push_back(look);
    }
    return looks;
  }

  // Erases every listed member, the main included when listed. ASSERT_EQ leaves the helper at the
  // first member that can't be opened or erased, and the main's read pointer is closed before any
  // member is opened for write.
  void eraseZone(AcDbObjectId mainId) {
    AcDbObjectIdArray members;
    {
      AcDbEntityPointer main(mainId, AcDb::kForRead);
      ASSERT_EQ(DvGetIdArray(main.object(), kZoneEntitiesList, members), Acad::eOk);
    }
    for (int i = 0; i < members.length(); ++i) {
      AcDbEntityPointer member(members[i], AcDb::kForWrite);
      ASSERT_EQ(member->erase(), Acad::eOk);
    }
  }

  // The check with the zone B9 out of the table, the answers given to the error list.
  std::wstring checkAndFix(std::vector<std::wstring> lines) {
    // B9 leaves the table just before the check, so every zone drawn with it becomes an error of a
    // code the table no longer has.
    execute(L"DELETE FROM ZNT WHERE Zona = 'B9'");
    // runCommand fails the test if the command was not run or if any scripted answer was left
    // untaken.
    return runCommand(L"Zavotrek_CheckShape", std::move(lines));
  }

  // Reads the document's error list itself, independently of what the dialog last showed.
  bool listed(const wchar_t* code) {
    for (int i = 0; i < document_->m_errors.length(); ++i) {
      if (document_->m_errors[i].m_code == code) return true;
    }
    return false;
  }
};

// B1 is drawn once to record how insertion lays it out, then erased, and B9 is drawn in the same
// place. After the fix to B1, the old main id must carry B1 and its members must equal that fresh
// B1 zone.
TEST_F(ZoneReplacement, AFixedZoneIsTheZoneInsertionDrawsAndOneUGivesTheOldOneBack) {
  const std::vector<MemberLook> fresh = zoneLook(drawZone(L"B1", L"2,2"));
  eraseZone(mainOf(L"B1"));
  const AcDbObjectId old = drawZone(L"B9", L"2,2");
  // Snapshot for the end: the single U must bring back exactly this text.
  const std::vector<std::string> before = drawingText();

  const std::wstring shown =
      checkAndFix({L"@select 2026 P:B9", L"@click 2001", L"@select 2026 B1", L"@click 2000", L"@show", L"@ok"});
  EXPECT_THAT(shown, Not(HasSubstr(L"*** ERROR")));
  // Only the text after the last [2026] dump is searched, that is, the list as it stood after the
  // replacement.
  EXPECT_THAT(shown.substr(shown.rfind(L"[2026]")), Not(HasSubstr(L"\"P:B9\""))) << "the fixed row left the list";
  EXPECT_EQ(mainOf(L"B1"), old) << "the main hatch stays";
  EXPECT_EQ(zoneLook(old), fresh);
  EXPECT_FALSE(listed(L"B9"));

  // U runs as a typed command, so the whole check with its replacement has to come back in this
  // one undo step.
  runCommand(L"U");
  EXPECT_EQ(drawingText(), before);
}

// The pattern file is copied into the prefix's Supporto folder before the UL row that names it as
// PAT1 is added.
TEST_F(ZoneReplacement, AZoneWithACustomPatternCanBeTheTarget) {
  std::filesystem::copy_file(std::filesystem::path(DUVRAK_SOURCE_DIR) / "support" / "ULIVETO.pat",
                             prefix_.dir() / "drive_c" / "Supporto" / "ULIVETO.pat");
  execute(
      L"INSERT INTO ZNT (Zona, Descrizione, Tipologia, Shape, TipoLinea, TipoLineaScala, PAT1, COL1, ALFA1, DFS1) "
      L"VALUES ('UL', 'Uliveto', 'P', 'AGRI', 'ZV_CONFINE', 2, 'ULIVETO', '3', 0, 1)");
  const std::vector<MemberLook> fresh = zoneLook(drawZone(L"UL", L"2,2"));
  eraseZone(mainOf(L"UL"));
  const AcDbObjectId old = drawZone(L"B9", L"2,2");
  checkAndFix({L"@select 2026 P:B9", L"@click 2001", L"@select 2026 UL", L"@click 2000", L"@ok"});
  EXPECT_EQ(zoneLook(old), fresh);
}

// Three B9 zones are drawn, and the third one's outline is put on a locked layer. Pressing 2002
// converts the first two to B1, then stops at the third; exactly one B9 row and one B9 error entry
// must remain.
TEST_F(ZoneReplacement, FixAllConvertsEveryZoneOfTheCodeAndAfterAFailureKeepsOnlyWhatRemains) {
  addRectangleOfLines(40, 0, 60, 10);
  addRectangleOfLines(80, 0, 100, 10);
  const AcDbObjectId first = drawZone(L"B9", L"2,2");
  drawZone(L"B9", L"45,5");
  // mainOf yields the first match, so second is null whenever the first zone is still found first.
  // The loop below then keeps the last zone entity, in liveEntities order, that is neither of
  // these.
  const AcDbObjectId second = mainOf(L"B9") == first ? AcDbObjectId() : mainOf(L"B9");
  drawZone(L"B9", L"85,5");
  // The third zone's outline goes to a locked layer of its own: its conversion must fail.
  AcDbObjectId third;
  for (const AcDbObjectId& id : liveEntities()) {
    AcDbEntityPointer entity(id, AcDb::kForRead);
    CString theme, code;
    if (zavtGetXD(entity.object(), theme, code) == Acad::eOk && id != first && id != second) third = id;
  }
  addLayer(L"BLOCCATO", false);
  AcDbObjectIdArray members;
  {
    AcDbEntityPointer main(third, AcDb::kForRead);
    ASSERT_EQ(DvGetIdArray(main.object(), kZoneEntitiesList, members), Acad::eOk);
    // The outline is taken as the first member of the list, as in the other tests of this file.
    AcDbEntityPointer outline(members[0], AcDb::kForWrite);
    ASSERT_EQ(outline->setLayer(L"BLOCCATO"), Acad::eOk);
  }
  {
    AcDbObjectPointer<AcDbLayerTableRecord> layer(layerId(L"BLOCCATO"), AcDb::kForWrite);
    layer->setIsLocked(true);
  }
  // The two @answer ok lines close the two boxes checked below: the refusal naming B9, then the
  // note that the replacement stopped.
  const std::wstring shown = checkAndFix({L"@select 2026 #0", L"@show", L"@click 2002", L"@select 2026 B1",
                                          L"@click 2000", L"@answer ok", L"@answer ok", L"@show", L"@ok"});
  EXPECT_THAT(shown, HasSubstr(L"La zona \"B9\" non è stata sostituita: un suo oggetto non si può modificare "
                               L"(layer bloccato o oggetto in uso)."));
  EXPECT_THAT(shown, HasSubstr(L"La sostituzione si è interrotta: 1 zone restano nella lista."));
  const std::wstring rows = shown.substr(shown.rfind(L"[2026]"));
  EXPECT_THAT(rows, HasSubstr(L"\"P:B9\""));
  // find and rfind agree only when P:B9 occurs exactly once in the last dump.
  EXPECT_EQ(rows.find(L"\"P:B9\""), rows.rfind(L"\"P:B9\"")) << "one row left";
  int listedB9 = 0;
  for (int i = 0; i < document_->m_errors.length(); ++i) listedB9 += document_->m_errors[i].m_code == L"B9" ? 1 : 0;
  EXPECT_EQ(listedB9, 1);
  // Counts entities whose zone Xdata now carries B1, and expects one for each of the two converted
  // zones.
  int converted = 0;
  for (const AcDbObjectId& id : liveEntities()) {
    AcDbEntityPointer entity(id, AcDb::kForRead);
    CString theme, code;
    if (zavtGetXD(entity.object(), theme, code) == Acad::eOk && code == L"B1") ++converted;
  }
  EXPECT_EQ(converted, 2);
  AcDbEntityPointer thirdMain(third, AcDb::kForRead);
  CString theme, code;
  ASSERT_EQ(zavtGetXD(thirdMain.object(), theme, code), Acad::eOk);
  // The third zone's main entity must still carry B9 after the failed conversion.
  EXPECT_EQ(code, L"B9") << "the failed zone is whole and as it was";
}

// BP names the block POZZO and has no linetype. B1 to BP must add a centroid insert that keeps the
// old attribute value of the same tag, and BP to B9, whose row names no block, must drop it again.
TEST_F(ZoneReplacement, ACentroidTakesTheNewBlockWithItsValuesOrGoesWhenTheNewZoneHasNone) {
  execute(
      L"INSERT INTO ZNT (Zona, Descrizione, Tipologia, Shape, NomeBlocco, TipoLineaScala, PAT1, COL1, ALFA1, DFS1) "
      L"VALUES ('BP', 'Con pozzo', 'P', 'AGRI', 'POZZO', 1, 'ANSI31', '2', 0, 1)");
  drawZones();
  const AcDbObjectId main = mainOf(L"B1");
  AcDbObjectIdArray ids;
  ids.append(main);
  // Reduces each member to kind and layer, in list order, so ElementsAre also checks the order of
  // the members.
  const auto kindsOf = [this](AcDbObjectId mainId) {
    std::vector<std::wstring> kinds;
    for (const MemberLook& look : zoneLook(mainId)) kinds.push_back(look.kind + L" " + look.layer);
    return kinds;
  };

  CString code = L"B1";
  {
    ScriptedInput input{L"@select 2026 BP", L"@click 2000"};
    ASSERT_EQ(ReplaceZone(ids, code), 0) << input.transcript();
  }
  // One boundary curve, one centroid insert and two hatches, all on layers named with the new
  // code.
  EXPECT_THAT(kindsOf(main),
              ::testing::ElementsAre(L"CURVE ZV_BP_B_P", L"INSERT ZV_BP_C_P", L"HATCH ZV_BP_H_P", L"HATCH ZV_BP_S_P"));
  AcDbObjectPointer<AcDbBlockReference> centroid(onLayer(L"ZV_BP_C_P"), AcDb::kForRead);
  std::unique_ptr<AcDbObjectIterator> attributes(centroid->attributeIterator());
  ASSERT_FALSE(attributes->done());
  AcDbObjectPointer<AcDbAttribute> attribute(attributes->objectId(), AcDb::kForRead);
  EXPECT_STREQ(attribute->textStringConst(), L"L-1") << "the value of the same tag";
  // Both pointers are closed before the next replacement, which has to open these entities for
  // write.
  attribute.close();
  centroid.close();

  {
    ScriptedInput input{L"@select 2026 B9", L"@click 2000"};
    ASSERT_EQ(ReplaceZone(ids, code), 0) << input.transcript();
  }
  // No INSERT is left, because B9 has no block name.
  EXPECT_THAT(kindsOf(main), ::testing::ElementsAre(L"CURVE ZV_B9_B_P", L"HATCH ZV_B9_H_P", L"HATCH ZV_B9_S_P"));
  EXPECT_EQ(code, L"B9");
}

// Stepping through the errors from row #0 with 2000 shows the prompt checked below, and typing T
// at it converts every zone of the code to the chosen B1.
TEST_F(ZoneReplacement, SteppingOffersModificaTutteAndItsKeywordConvertsEveryZoneOfTheCode) {
  addRectangleOfLines(40, 0, 60, 10);
  drawZone(L"B9", L"2,2");
  drawZone(L"B9", L"45,5");
  const std::wstring shown =
      checkAndFix({L"@select 2026 #0", L"@click 2000", L"T", L"@select 2026 B1", L"@click 2000", L"@show", L"@ok"});
  EXPECT_THAT(shown, HasSubstr(L"Premere INVIO o SPAZIO per il prossimo errore, ESC per tornare alla lista o "
                               L"[Modifica/modifica Tutte]: "));
  EXPECT_THAT(shown.substr(shown.rfind(L"[2026]")), Not(HasSubstr(L"\"P:B9\"")));
  // A null result means no live entity carries B9 Xdata any more.
  EXPECT_TRUE(mainOf(L"B9").isNull()) << "no zone of the old code is left";
  EXPECT_FALSE(listed(L"B9"));
}

// An outline that is no longer closed makes hatch creation fail after the old hatches were
// removed. The zone must still come back whole, with 0 zones converted and the drawing text
// unchanged.
TEST_F(ZoneReplacement, ARebuildThatFailsHalfWayIsTakenBackWhole) {
  const AcDbObjectId main = drawZone(L"B9", L"2,2");
  {
    AcDbEntityPointer hatch(main, AcDb::kForRead);
    AcDbObjectIdArray members;
    ASSERT_EQ(DvGetIdArray(hatch.object(), kZoneEntitiesList, members), Acad::eOk);
    AcDbObjectPointer<AcDbPolyline> outline(members[0], AcDb::kForWrite);
    ASSERT_EQ(outline.openStatus(), Acad::eOk);
    outline->setClosed(false);  // no hatch can be made on it any more
  }
  const std::vector<std::string> before = drawingText();
  AcDbObjectIdArray ids;
  ids.append(main);
  CString code = L"B9";
  // Starts at -1 so the check below proves that ReplaceZone wrote the count.
  int converted = -1;
  ScriptedInput input{L"@select 2026 B1", L"@click 2000", L"@answer ok"};
  // A nonzero return reports the failure.
  EXPECT_NE(ReplaceZone(ids, code, &converted), 0);
  EXPECT_EQ(converted, 0);
  EXPECT_THAT(input.transcript(), HasSubstr(L"DvMkHatch() failed")) << "after the old hatches went";
  EXPECT_THAT(input.transcript(),
              HasSubstr(L"La zona \"B9\" non è stata sostituita: il tratteggio \"ANSI31\" non si può creare sul suo "
                        L"contorno."));
  EXPECT_EQ(drawingText(), before) << input.transcript();
}

// name becomes the instance's suffix. chooserLines are sent after the B9 row is picked,
// lockBoundary locks the B9 boundary layer before the check, and said is a substring the
// transcript must contain.
struct RefusalCase {
  const char* name;
  std::vector<std::wstring> chooserLines;
  bool lockBoundary;
  const wchar_t* said;  // what the refusal shows
};

// Parameterized on the same fixture, so each case starts with the B9 row as well.
class ZoneReplacementRefusal : public ZoneReplacement, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ZoneReplacementRefusal, LeavesTheDrawingAsItWasAndTheEntryListed) {
  // BX's pattern MANCANTE is the one the missing-pattern case expects not to be found. The row is
  // added in every case and stays unused in the others.
  execute(
      L"INSERT INTO ZNT (Zona, Descrizione, Tipologia, Shape, PAT1, COL1, ALFA1, DFS1) "
      L"VALUES ('BX', 'Senza tratteggio', 'P', 'AGRI', 'MANCANTE', '3', 0, 1)");
  drawZone(L"B9", L"2,2");
  // The boundary layer is locked only after the zone was drawn, so insertion could still write to
  // it.
  if (GetParam().lockBoundary) {
    AcDbObjectPointer<AcDbLayerTableRecord> layer(layerId(L"ZV_B9_B_P"), AcDb::kForWrite);
    ASSERT_EQ(layer.openStatus(), Acad::eOk);
    layer->setIsLocked(true);
  }
  const std::vector<std::string> before = drawingText();
  // The case's chooser lines go between picking the row and the final dump and OK.
  std::vector<std::wstring> lines{L"@select 2026 P:B9", L"@click 2001"};
  lines.insert(lines.end(), GetParam().chooserLines.begin(), GetParam().chooserLines.end());
  lines.push_back(L"@show");
  lines.push_back(L"@ok");
  const std::wstring shown = checkAndFix(lines);
  EXPECT_THAT(shown, HasSubstr(GetParam().said));
  EXPECT_THAT(shown.substr(shown.rfind(L"[2026]")), HasSubstr(L"\"P:B9\""));
  EXPECT_TRUE(listed(L"B9"));
  EXPECT_EQ(drawingText(), before);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoneReplacementRefusal,
    ::testing::Values(RefusalCase{"CancelInTheChooser", {L"@cancel"}, false, L"Sostituzione zona B9"},
                      RefusalCase{"AMemberOnALockedLayer", {L"@select 2026 B1", L"@click 2000", L"@answer ok"}, true,
                                  L"La zona \"B9\" non è stata sostituita: un suo oggetto non si può modificare"},
                      RefusalCase{"AMissingPatternFile", {L"@select 2026 BX", L"@click 2000", L"@answer ok"}, false,
                                  L"La zona \"B9\" non è stata sostituita: il tratteggio \"MANCANTE\" non si trova."}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(ZoneReplacement, AZoneWhoseOutlineWasErasedIsRefusedInABoxAndStaysAsItWas) {
  // With the first member, the outline, erased, the replacement is refused and the drawing must
  // match the snapshot taken after the erase.
  const AcDbObjectId main = drawZone(L"B9", L"2,2");
  {
    AcDbEntityPointer hatch(main, AcDb::kForRead);
    AcDbObjectIdArray members;
    ASSERT_EQ(DvGetIdArray(hatch.object(), kZoneEntitiesList, members), Acad::eOk);
    AcDbEntityPointer outline(members[0], AcDb::kForWrite);
    ASSERT_EQ(outline->erase(), Acad::eOk);
  }
  const std::vector<std::string> before = drawingText();
  AcDbObjectIdArray ids;
  ids.append(main);
  CString code = L"B9";
  ScriptedInput input{L"@select 2026 B1", L"@click 2000", L"@answer ok"};
  EXPECT_NE(ReplaceZone(ids, code), 0);
  EXPECT_THAT(input.transcript(), HasSubstr(L"La zona \"B9\" non è stata sostituita: manca il suo contorno."));
  EXPECT_EQ(drawingText(), before);
}

// The centroid is rotated by 0.25 and given PX Xdata, so the check lists it under N:PX. The UCS is
// then turned 30 degrees about Z, and the replacement by POZ must keep the world position,
// rotation, normal, scale and attribute.
TEST_F(ZoneReplacement, APointZoneKeepsItsWorldPlaceInATurnedUcsAndItsAttributeValue) {
  drawZones();
  const AcDbObjectId old = onLayer(L"ZV_POZ_C_N");
  {
    AcDbObjectPointer<AcDbBlockReference> reference(old, AcDb::kForWrite);
    reference->setRotation(0.25);
    ASSERT_EQ(zavtAppendXD(reference.object(), L"RETI", L"PX"), Acad::eOk);
  }
  runCommand(L"UCS", {L"_Z", L"30"});
  AcGePoint3d position;
  {
    AcDbObjectPointer<AcDbBlockReference> reference(old, AcDb::kForRead);
    // The position is read after the UCS change, and a block reference keeps it in world
    // coordinates either way.
    position = reference->position();
  }
  runCommand(L"Zavotrek_CheckShape",
             {L"@select 2026 N:PX", L"@click 2001", L"@select 2026 POZ", L"@click 2000", L"@ok"});
  // The replacement is looked up by its new code rather than by the old id.
  const AcDbObjectId made = mainOf(L"POZ");
  ASSERT_FALSE(made.isNull());
  AcDbObjectPointer<AcDbBlockReference> reference(made, AcDb::kForRead);
  EXPECT_NEAR(reference->position().distanceTo(position), 0.0, 1e-9);
  EXPECT_NEAR(reference->rotation(), 0.25, 1e-9);
  EXPECT_TRUE(reference->normal().isEqualTo(AcGeVector3d::kZAxis));
  EXPECT_NEAR(reference->scaleFactors().sx, 3.0, 1e-9) << "ScalaBlocco 2 x ScalaBloccoU 1.5";
  std::unique_ptr<AcDbObjectIterator> attributes(reference->attributeIterator());
  ASSERT_FALSE(attributes->done());
  AcDbObjectPointer<AcDbAttribute> attribute(attributes->objectId(), AcDb::kForRead);
  EXPECT_STREQ(attribute->textStringConst(), L"P-1");
  // The attribute sits 2 units from the insertion point in the block; at scale 3 that is 6, which
  // holds only if it was scaled and moved together with the block.
  EXPECT_NEAR(attribute->position().distanceTo(position), 2.0 * 3.0, 1e-9) << "the attribute came along";
}

// Two rounds replace B9 by B1, then B1 by B1. The boundary's linetype scale must be the rule's 10,
// not 10 times the scale left by the first round.
TEST_F(ZoneReplacement, ABoundarysLinetypeScaleIsTheRulesAfterTwoReplacements) {
  const AcDbObjectId main = drawZone(L"B9", L"2,2");
  for (int round = 0; round < 2; ++round) {
    AcDbObjectIdArray ids;
    ids.append(main);
    // Each round passes the code the zone carries at that point.
    CString code = round == 0 ? L"B9" : L"B1";
    ScriptedInput input{L"@select 2026 B1", L"@click 2000"};
    EXPECT_EQ(ReplaceZone(ids, code), 0) << input.transcript();
    EXPECT_EQ(code, L"B1");
  }
  // The first member is the boundary curve, as in the member order checked above.
  EXPECT_EQ(zoneLook(main).front().scale, 10.0) << "TipoLineaScala 10 at 1:2000, not multiplied";
}

// The road curve is given linetype scale 7 and LX Xdata. After replacement by STR it stays on its
// layer, and its scale is 3 x 1.5 = 4.5, whatever the 7 was.
TEST_F(ZoneReplacement, ALinearZoneTakesTheNewLineAtTheRulesScale) {
  drawZones();
  const AcDbObjectId road = onLayer(L"ZV_STR_B_L");
  {
    AcDbEntityPointer curve(road, AcDb::kForWrite);
    curve->setLinetypeScale(7.0);
    ASSERT_EQ(zavtAppendXD(curve.object(), L"VIABILITA", L"LX"), Acad::eOk);
  }
  runCommand(L"Zavotrek_CheckShape",
             {L"@select 2026 L:LX", L"@click 2001", L"@select 2026 STR", L"@click 2000", L"@ok"});
  AcDbEntityPointer curve(road, AcDb::kForRead);
  EXPECT_EQ(layerOf(*curve), L"ZV_STR_B_L");
  EXPECT_DOUBLE_EQ(curve->linetypeScale(), 4.5) << "TipoLineaScala 3 x TipoLineaScalaU 1.5";
  CString theme, code;
  ASSERT_EQ(zavtGetXD(curve.object(), theme, code), Acad::eOk);
  EXPECT_EQ(code, L"STR");
}

}  // namespace
}  // namespace duvrak::test
