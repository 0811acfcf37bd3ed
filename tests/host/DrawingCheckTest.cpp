// Zavotrek_CheckShape on a zoned drawing with a zone for each fault the check knows: a block
// drawing with an attribute more, a block without drawing on disk, a blank required attribute, a
// code the table lacks (by case), a zone without its required centroid, a zone with an erased
// member and one whose member list is gone; the summary, the entries, and a block drawing read once.
#include "DrawingCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BlockDrawingCatalogue.h"
#include "ZoneCheckFixture.h"
#include "DvDictionaries.h"
#include "DvResbufChain.h"
#include "acutads.h"
#include "dbdict.h"

namespace duvrak::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::UnorderedElementsAreArray;

// An entry as "kind|code|description|error|id or null".
std::wstring entryText(const ZoneError& entry) {
  // Turns an entry into one string so the lists can be compared as text, with the entity reduced
  // to whether it is set.
  return std::wstring(1, entry.m_kind) + L"|" + entry.m_code.GetString() + L"|" + entry.m_description.GetString() +
         L"|" + entry.m_error.GetString() + L"|" + (entry.m_entity.isNull() ? L"null" : L"id");
}

class DrawingCheck : public ZoneCheckFixture {
 protected:
  void SetUp() override {
    // Zones POZ and B1 require their attributes. The POZ point then gets a blank one, where spaces
    // and a tab count as blank.
    execute(L"UPDATE ZNT SET AttReq = 1 WHERE Zona IN ('POZ', 'B1')");
    drawZones();
    blankPoint_ = drawPointZone(L"POZ", L"30,30", L"P-2");
    setFirstAttribute(blankPoint_, L" \t ");
    // A lowercase "poz" code, which the table lacks because codes are matched with case, and a
    // CENTROIDE block carrying the POZ code.
    addPointZone(L"POZZO", L"RETI", L"poz", AcGePoint3d(30, 50, 0));
    swappedBlock_ = addPointZone(L"CENTROIDE", L"RETI", L"POZ", AcGePoint3d(30, 70, 0));
    // The drawing's POZZO block gains an attribute its drawing on disk lacks.
    addAttributeDefinition(L"POZZO", L"EXTRA", L"Extra");

    addRectangleOfLines(40, 0, 60, 10);
    addRectangleOfLines(70, 0, 90, 10);
    addRectangleOfLines(100, 0, 120, 10);
    ZoneRecord b1 = recordOf(L"B1");
    {
      ScriptedInput input{L"45,5", L""};
      // The first B1 is inserted with a point and a blank line.
      InsertPolygonalZone(document_, L"B1", b1, L"", 0, 0);
    }
    {
      // The next two are inserted with last argument 1, and each is answered by a point, a text
      // and a blank line.
      ScriptedInput input{L"75,5", L"L-3", L"", L"105,5", L"L-4", L""};
      InsertPolygonalZone(document_, L"B1", b1, L"", 0, 1);
      InsertPolygonalZone(document_, L"B1", b1, L"", 0, 1);
    }
    std::vector<AcDbObjectId> mains = zoneMains();
    // zoneMains keeps drawing order, so mains[2] and mains[3] are the two zones inserted last.
    ASSERT_EQ(mains.size(), 4u);
    erasedMemberZone_ = mains[2];
    lostListZone_ = mains[3];
    {
      AcDbEntityPointer main(erasedMemberZone_, AcDb::kForRead);
      AcDbObjectIdArray members;
      ASSERT_EQ(DvGetIdArray(main.object(), kZoneEntitiesList, members), Acad::eOk);
      ASSERT_EQ(members.length(), 5) << "outline, centroid, two pattern hatches, main hatch";
      // The first member, the outline, is erased, so the check meets an erased member.
      AcDbEntityPointer outline(members[0], AcDb::kForWrite);
      ASSERT_EQ(outline->erase(), Acad::eOk);
    }
    AcDbEntityPointer main(lostListZone_, AcDb::kForRead);
    AcDbObjectPointer<AcDbDictionary> dictionary(main->extensionDictionary(), AcDb::kForWrite);
    // Removing the entry from the extension dictionary leaves this zone without a member list.
    ASSERT_EQ(dictionary->remove(kZoneEntitiesList), Acad::eOk);
  }

  // The block of the drawing gets an attribute definition its drawing on disk lacks.
  void addAttributeDefinition(const wchar_t* blockName, const wchar_t* tag, const wchar_t* prompt) {
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db().getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId blockId;
    EXPECT_EQ(table->getAt(blockName, blockId), Acad::eOk);
    // The table is closed before append writes into the block record.
    table->close();
    append(std::make_unique<AcDbAttributeDefinition>(AcGePoint3d(0, -2, 0), L"-", tag, prompt), blockId);
  }

  void setFirstAttribute(AcDbObjectId referenceId, const wchar_t* text) {
    AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForRead);
    std::unique_ptr<AcDbObjectIterator> attributes(reference->attributeIterator());
    // The reference must have at least one attribute, and only the first one is changed.
    ASSERT_FALSE(attributes->done());
    AcDbObjectPointer<AcDbAttribute> attribute(attributes->objectId(), AcDb::kForWrite);
    ASSERT_EQ(attribute->setTextString(text), Acad::eOk);
  }

  // The main hatches of the polygonal zones, in drawing order.
  std::vector<AcDbObjectId> zoneMains() {
    std::vector<AcDbObjectId> mains;
    for (const AcDbObjectId& id : liveEntities()) {
      AcDbEntityPointer entity(id, AcDb::kForRead);
      CString theme, code;
      // A main hatch is any hatch whose zone Xdata can be read.
      if (AcDbHatch::cast(entity.object()) && zavtGetXD(entity.object(), theme, code) == Acad::eOk) mains.push_back(id);
    }
    return mains;
  }

  std::vector<std::wstring> entries() {
    std::vector<std::wstring> texts;
    for (int i = 0; i < document_->m_errors.length(); ++i) texts.push_back(entryText(document_->m_errors[i]));
    return texts;
  }

  AcDbObjectId blankPoint_, swappedBlock_, erasedMemberZone_, lostListZone_;
};

TEST_F(DrawingCheck, PrintsTheSummaryAndListsEveryFault) {
  const std::wstring shown = runCommand(L"Zavotrek_CheckShape", {L"@show", L"@ok"});
  EXPECT_THAT(shown, HasSubstr(L"Tabella: ZNT\n"));
  // Polygonal zones: 4 found, 1 OK, 3 faulty. Point zones: 5, all faulty. Line zones: 1, OK.
  EXPECT_THAT(shown, HasSubstr(L"Zone trovate nel disegno:\n"
                               L"   Tipo    Totali   OK   Errori\n"
                               L"---------- ------ ------ ------\n"
                               L"poligonali      4      1      3\n"
                               L"puntuali        5      0      5\n"
                               L"lineari         1      1      0\n"));
  const std::wstring erasedText = L"zona danneggiata - errore AutoCAD aprendo l'entità 1/5: ";
  std::vector<std::wstring> got = entries();
  for (std::wstring& text : got) {
    const size_t at = text.find(erasedText);
    // The platform's error text and the entity flag after the colon vary, so everything after the
    // known part is replaced with "...|null".
    if (at != std::wstring::npos) text = text.substr(0, at + erasedText.size()) + L"...|null";
  }
  // The POZZO entries repeat for each POZZO reference, and UnorderedElementsAreArray counts
  // duplicates, so each fault must appear once per instance.
  EXPECT_THAT(got, UnorderedElementsAreArray(std::vector<std::wstring>{
                       L"N|POZ|Pozzo|al blocco \"POZZO\" è stato aggiunto l'attributo \"Profondità\" (PROF)|id",
                       L"N|POZ|Pozzo|al blocco \"POZZO\" è stato aggiunto l'attributo \"Profondità\" (PROF)|id",
                       L"N|POZ|Pozzo|l'attributo \"Codice del lotto\" (CODICE) non può essere vuoto|id",
                       L"N|POZ|Pozzo|al blocco \"POZZO\" è stato rimosso l'attributo \"Extra\" (EXTRA)|id",
                       L"N|POZ|Pozzo|al blocco \"POZZO\" è stato rimosso l'attributo \"Extra\" (EXTRA)|id",
                       L"N|POZ|Pozzo|blocco \"CENTROIDE\" sostituito con \"POZZO\"|id",
                       L"N|POZ|Pozzo|al blocco \"POZZO\" è stato aggiunto l'attributo \"Profondità\" (PROF)|id",
                       L"N|ALB|Albero|blocco \"CROCE\" non trovato su disco|id",
                       L"N|poz||zona non presente nel database|id",
                       L"P|B1|Bosco|manca il centroide della zona|null",
                       L"P|B1|Bosco|" + erasedText + L"...|null",
                       L"P|B1|Bosco|zona danneggiata - elenco delle entità illeggibile: eKeyNotFound|id",
                   }));
  // The developer's diagnostic line is printed alongside the entry.
  EXPECT_THAT(shown, HasSubstr(L"DvGetIdArray() failed on main entity"));

  // The list shows a row per entry, sorted by its "Zona" text.
  std::vector<std::wstring> rows;
  // The list is read from the last "[2026]" on. Each row starts with a newline, four spaces and #,
  // and its first quoted string is the row's Zona text.
  const size_t list = shown.rfind(L"[2026]");
  for (size_t line = shown.find(L"\n    #", list); line != std::wstring::npos;
       line = shown.find(L"\n    #", line + 1)) {
    const size_t open = shown.find(L'"', line);
    rows.push_back(shown.substr(open + 1, shown.find(L'"', open + 1) - open - 1));
  }
  EXPECT_EQ(rows.size(), static_cast<size_t>(document_->m_errors.length()));
  // Rows must be sorted without case. The text is kind, colon, code, so "N:ALB" comes first and
  // "P:B1" last.
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const std::wstring& a, const std::wstring& b) {
    return _wcsicmp(a.c_str(), b.c_str()) < 0;
  })) << shown.substr(list);
  EXPECT_EQ(rows.front(), L"N:ALB");
  EXPECT_EQ(rows.back(), L"P:B1");
}

TEST_F(DrawingCheck, TheDamagedZoneEntryNamesItsMainHatch) {
  runCommand(L"Zavotrek_CheckShape", {L"@ok"});
  bool found = false;
  for (int i = 0; i < document_->m_errors.length(); ++i) {
    const ZoneError& entry = document_->m_errors[i];
    if (entry.m_error.Find(L"elenco delle entità") < 0) continue;
    found = true;
    // The entry for the zone whose list was removed names its main hatch. Its extents span the
    // third rectangle, x from 100 to 120.
    EXPECT_EQ(entry.m_entity, lostListZone_);
    EXPECT_DOUBLE_EQ(entry.m_extents.minPoint().x, 100.0);
    EXPECT_DOUBLE_EQ(entry.m_extents.maxPoint().x, 120.0);
  }
  EXPECT_TRUE(found);
}

TEST_F(DrawingCheck, ADrawingWhoseZonesAllPassListsNothing) {
  // A leftover entry must be cleared by the check, or the list would not end up empty.
  document_->m_errors.append(ZoneError(_T('P')));  // what an earlier check left
  execute(L"UPDATE ZNT SET AttReq = 0");
  execute(L"INSERT INTO ZNT (Zona, Descrizione, Tipologia, Shape) VALUES ('poz', 'Pozzo minuscolo', 'N', 'RETI')");
  // Removing the Xdata takes the damaged zones and the swapped block out of the count, leaving 2
  // polygonal and 4 point zones.
  for (const AcDbObjectId& id : std::vector<AcDbObjectId>{erasedMemberZone_, lostListZone_, swappedBlock_}) {
    AcDbEntityPointer main(id, AcDb::kForWrite);
    ASSERT_EQ(zavtRemoveXD(main.object()), Acad::eOk);
  }
  // The saved tags differ from the drawing's only by case, so they still match.
  saveBlockDrawing(L"C:\\Supporto\\POZZO.dxf", {{L"extra", L"Altro prompt"}, {L"codice", L"Altro prompt"}});
  saveBlockDrawing(L"C:\\Supporto\\CROCE.dxf", {});
  const std::wstring shown = runCommand(L"Zavotrek_CheckShape");
  EXPECT_THAT(shown, HasSubstr(L"poligonali      2      2      0\n"));
  EXPECT_THAT(shown, HasSubstr(L"puntuali        4      4      0\n")) << "tags match without case";
  EXPECT_THAT(entries(), ::testing::IsEmpty());
}

TEST_F(DrawingCheck, ADrawingWithoutZonesSaysSoAndPrintsNoSummary) {
  for (const AcDbObjectId& id : liveEntities()) {
    AcDbEntityPointer entity(id, AcDb::kForWrite);
    zavtRemoveXD(entity.object());
  }
  const std::wstring shown = runCommand(L"Zavotrek_CheckShape", {L"@ok"});
  EXPECT_THAT(shown, HasSubstr(L"Non ci sono oggetti con i dati estesi di Zavotrek."));
  EXPECT_THAT(shown, Not(HasSubstr(L"Zone trovate nel disegno")));
}

TEST_F(DrawingCheck, ABlockDrawingIsReadOnceAndAnUnreadableOneIsAFailureNotAListOfRemovedAttributes) {
  BlockDrawingCatalogue catalogue;
  // Names match without case, and a drawing is read once: looking up "pozzo" after "POZZO" leaves
  // filesRead at 1.
  EXPECT_EQ(catalogue.drawingOf(L"POZZO").tags.GetSize(), 2);
  EXPECT_EQ(catalogue.drawingOf(L"pozzo").state, BlockDrawing::State::kRead);
  EXPECT_EQ(catalogue.filesRead(), 1);
  EXPECT_EQ(catalogue.drawingOf(L"CROCE").state, BlockDrawing::State::kNotFound);

  // Overwrites POZZO.dxf with a DXF whose circle coordinate is not a number, so reading it fails.
  prefix_.writeFile("drive_c/Supporto/POZZO.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n 10\nnot a number\n");
  ScriptedInput input{L"@ok"};
  CheckShape();
  EXPECT_THAT(input.transcript(), HasSubstr(L"*** checkBlockDefinition: couldn't load"));
  // An unreadable drawing is reported as a load failure, not as a drawing from which every
  // attribute was removed.
  for (const std::wstring& text : entries()) EXPECT_THAT(text, Not(HasSubstr(L"rimosso")));
}

// Zone objects whose zone Xdata cannot be read, each carrying the application's Xdata in another
// layout: a road whose code item is lost, a point block whose code is a number, and a text (no
// zone kind) with the theme only.
class UnreadableZoneXdata : public ZoneCheckFixture {
 protected:
  void SetUp() override {
    drawZones();
    auto road = std::make_unique<AcDbPolyline>();
    road->addVertexAt(0, AcGePoint2d(0, 60));
    road->addVertexAt(1, AcGePoint2d(20, 65));
    road_ = append(std::move(road));
    // The road's Xdata carries the theme but no code item.
    writeXData(road_, acutBuildList(1001, L"Zavotrek", 1000, L"VIABILITA", RTNONE));
    block_ = addPointZone(L"POZZO", L"RETI", L"POZ", AcGePoint3d(30, 90, 0));
    // The block's code is a real number instead of a string.
    writeXData(block_, acutBuildList(1001, L"Zavotrek", 1000, L"RETI", 1040, 3.0, RTNONE));
    text_ = append(std::make_unique<AcDbText>(AcGePoint3d(80, 80, 0), L"nota"));
    // The text has no zone kind and only a theme.
    writeXData(text_, acutBuildList(1001, L"Zavotrek", 1000, L"NOTE", RTNONE));
  }

  static void writeXData(AcDbObjectId id, resbuf* chain) {
    // The chain built by acutBuildList is owned here while setXData uses it.
    const DvResbufChain owned(chain);
    AcDbEntityPointer entity(id, AcDb::kForWrite);
    ASSERT_EQ(entity->setXData(owned.get()), Acad::eOk);
  }

  AcDbObjectId road_, block_, text_;
};

TEST_F(UnreadableZoneXdata, TheCheckListsEachWhereTheListZoomsAndCountsItAFaultOfItsKind) {
  const std::wstring shown = runCommand(L"Zavotrek_CheckShape", {L"@show", L"@ok"});
  // Point zones count 3. Line zones are 2 with 1 fault, and other objects 1 with 1 fault.
  EXPECT_THAT(shown, HasSubstr(L"puntuali        3"));
  EXPECT_THAT(shown, HasSubstr(L"lineari         2      1      1\n"));
  EXPECT_THAT(shown, HasSubstr(L"altre           1      0      1\n"));
  EXPECT_THAT(shown, HasSubstr(L"couldn't obtain Xdata")) << "the developer's line stays beside the entry";

  struct Expected {
    AcDbObjectId id;
    ACHAR kind;
  };
  // Each object must appear in exactly one entry, with its kind (L, N, or ? for the text), the
  // eMissingDxfField message, and extents equal to its geometric extents.
  for (const Expected& expected : {Expected{road_, L'L'}, Expected{block_, L'N'}, Expected{text_, L'?'}}) {
    AcDbExtents extents;
    {
      AcDbEntityPointer entity(expected.id, AcDb::kForRead);
      ASSERT_EQ(entity->getGeomExtents(extents), Acad::eOk);
    }
    int found = 0;
    for (int i = 0; i < document_->m_errors.length(); ++i) {
      const ZoneError& entry = document_->m_errors[i];
      if (entry.m_entity != expected.id) continue;
      ++found;
      EXPECT_EQ(entry.m_kind, expected.kind);
      EXPECT_EQ(entry.m_error, L"dati estesi illeggibili: eMissingDxfField");
      EXPECT_TRUE(entry.m_extents.minPoint().isEqualTo(extents.minPoint()));
      EXPECT_TRUE(entry.m_extents.maxPoint().isEqualTo(extents.maxPoint()));
    }
    EXPECT_EQ(found, 1) << static_cast<char>(expected.kind);
  }
  EXPECT_THAT(shown.substr(shown.rfind(L"[2026]")), HasSubstr(L"dati estesi illeggibili")) << "the list shows them";
}

TEST_F(UnreadableZoneXdata, TheShapefileExportOpensTheListWithThem) {
  // The shapefile export must open the error list with these entries instead of reporting it
  // empty.
  const std::wstring shown = runCommand(L"WS", {L"@show", L"@ok"});
  EXPECT_THAT(shown, Not(HasSubstr(L"La lista degli errori è vuota.")));
  EXPECT_THAT(shown.substr(shown.rfind(L"[2026]")), HasSubstr(L"dati estesi illeggibili"));
}

}  // namespace
}  // namespace duvrak::test
