// SELECT, ERASE and COPY run from a script and through acedCommand: the previous set, erasing and
// taking it back with U, entities on locked layers, and copies that keep Xdata and extension
// dictionaries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DrawingCommandFixture.h"
#include "acedads.h"
#include "acutads.h"
#include "cadhost/commands/NewEntities.h"
#include "duvrak/SelectionSets.h"

namespace duvrak::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

class SelectionCommands : public DrawingCommandFixture {
 protected:
  // Appends a flat line to the current space. The tests compare the ids returned here, in the
  // order added, with what entities() and previousSelection() report.
  AcDbObjectId addLine(double x1, double y1, double x2, double y2) {
    return host::appendToCurrentSpace(drawing(),
                                      std::make_unique<AcDbLine>(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0)));
  }
  // The token that answers an object prompt with one entity: a hash followed by the entity's
  // handle text.
  static std::wstring pickOf(AcDbObjectId id) { return L"#" + id.handle().text(); }

  // The Xdata texts of "Zavotrek" on the entity; empty when it has none.
  static std::wstring zoneCode(AcDbObjectId id) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    // The list has the application item first, then its data. Only group 1000 text items are read,
    // and if there are several the last one wins.
    resbuf* xdata = entity->xData(L"Zavotrek");
    std::wstring code;
    for (const resbuf* item = xdata; item != nullptr; item = item->rbnext) {
      if (item->restype == 1000) code = item->resval.rstring;
    }
    // The list from xData belongs to the caller, so it is released once its text has been copied
    // out.
    acutRelRb(xdata);
    return code;
  }

  // A line with the module's Xdata and an extension dictionary.
  AcDbObjectId addZoneLine() {
    const AcDbObjectId id = addLine(0, 0, 10, 0);
    // The application must be registered in the drawing before setXData accepts Xdata under its
    // name, which is why this comes first.
    EXPECT_EQ(acdbRegApp(L"Zavotrek"), RTNORM);
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
    resbuf* xdata = acutBuildList(1001, L"Zavotrek", 1000, L"ZR1", 0);
    EXPECT_EQ(entity->setXData(xdata), Acad::eOk);
    acutRelRb(xdata);
    // The copy tests use this dictionary to check that a copy gets one of its own.
    EXPECT_EQ(entity->createExtensionDictionary(), Acad::eOk);
    return id;
  }

  static AcGePoint3d startOf(AcDbObjectId id) {
    AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
    return line->startPoint();
  }
};

// The window from (-1,-1) to (11,1) encloses only the first line, (0,0) to (10,0); the second,
// from 50 to 60, lies outside. The empty answer ends the selection.
TEST_F(SelectionCommands, SelectMakesThePreviousSet) {
  const AcDbObjectId near = addLine(0, 0, 10, 0);
  addLine(50, 50, 60, 60);
  const std::wstring shown = run({L"SELEZIONA", L"W -1,-1 11,1", L""});
  EXPECT_THAT(shown, HasSubstr(L"Selezionare oggetti: W -1,-1 11,1\n1 trovato(i)"));
  EXPECT_THAT(previousSelection(drawing()), ElementsAre(near));
}

TEST_F(SelectionCommands, EraseThenUTakesItBack) {
  const AcDbObjectId first = addLine(0, 0, 10, 0);
  const AcDbObjectId second = addLine(0, 5, 10, 5);
  // The first line is picked by handle and the second by the point (5,5) on it; the empty answer
  // ends the selection.
  run({L"_ERASE", pickOf(first), L"5,5", L""});
  EXPECT_THAT(entities(), SizeIs(0));
  run({L"U"});
  // U restores both lines in their order of creation.
  EXPECT_THAT(entities(), ElementsAre(first, second));
}

TEST_F(SelectionCommands, EraseLeavesWhatLiesOnALockedLayer) {
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(drawing().getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  auto layer = std::make_unique<AcDbLayerTableRecord>();
  layer->setName(L"Chiuso");
  // The layer is locked before the line is moved onto it. ALL then finds both lines, but only the
  // one on the other layer is erased.
  layer->setIsLocked(true);
  ASSERT_EQ(table->add(layer.get()), Acad::eOk);
  // Once added, the record belongs to the table, so the pointer is released and the record closed
  // before the table is closed.
  layer.release()->close();
  table->close();
  const AcDbObjectId locked = addLine(0, 0, 10, 0);
  {
    // The scope closes the entity right after the layer change, before the command opens it.
    AcDbObjectPointer<AcDbEntity> entity(locked, AcDb::kForWrite, false);
    entity->setLayer(L"Chiuso");
  }
  addLine(0, 5, 10, 5);
  const std::wstring shown = run({L"CANCELLA", L"ALL", L""});
  EXPECT_THAT(shown, HasSubstr(L"1 era su un layer bloccato."));
  EXPECT_THAT(entities(), ElementsAre(locked));
}

TEST_F(SelectionCommands, CopyMovesTheCopiesAndKeepsTheirData) {
  const AcDbObjectId source = addZoneLine();
  // The empty answer ends the selection. Base point (0,0) and second point (5,5) move the copy by
  // (5,5), while the source stays at (0,0).
  run({L"COPIA", pickOf(source), L"", L"0,0", L"5,5"});
  const std::vector<AcDbObjectId> all = entities();
  ASSERT_THAT(all, SizeIs(2));
  EXPECT_EQ(all[0], source);
  EXPECT_EQ(startOf(source), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(startOf(all[1]), AcGePoint3d(5, 5, 0));
  EXPECT_EQ(zoneCode(all[1]), L"ZR1");
}

TEST_F(SelectionCommands, CopyInPlaceThroughACommandCallKeepsEverything) {
  const AcDbObjectId source = addZoneLine();
  ads_name set;
  ads_name name;
  acdbGetAdsName(name, source);
  ASSERT_EQ(acedSSAdd(name, nullptr, set), RTNORM);
  const ads_point origin{0, 0, 0};
  // The empty string ends the selection. With the origin as both points the copy lands on its
  // source. The trailing zero ends the argument list.
  ASSERT_EQ(acedCommand(RTSTR, L"_.COPY", RTPICKS, set, RTSTR, L"", RTPOINT, origin, RTPOINT, origin, 0), RTNORM);
  acedSSFree(set);
  const std::vector<AcDbObjectId> all = entities();
  ASSERT_THAT(all, SizeIs(2));
  EXPECT_EQ(startOf(all[1]), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(zoneCode(all[1]), L"ZR1");
  AcDbObjectPointer<AcDbEntity> copy(all[1], AcDb::kForRead);
  // The copy's extension dictionary exists and is not the source's, so the dictionary was
  // duplicated rather than shared.
  EXPECT_FALSE(copy->extensionDictionary().isNull());
  EXPECT_NE(copy->extensionDictionary(), AcDbObjectPointer<AcDbEntity>(source, AcDb::kForRead)->extensionDictionary());
}

TEST_F(SelectionCommands, CommandCallsHandOverSetsAndEntities) {
  const AcDbObjectId first = addLine(0, 0, 10, 0);
  const AcDbObjectId second = addLine(0, 5, 10, 5);
  ads_name set;
  // _X with no filter puts every entity of the drawing in the set, here both lines.
  ASSERT_EQ(acedSSGet(L"_X", nullptr, nullptr, nullptr, set), RTNORM);
  ASSERT_EQ(acedCommand(RTSTR, L"_.SELECT", RTPICKS, set, RTSTR, L"", 0), RTNORM);
  acedSSFree(set);
  EXPECT_THAT(previousSelection(drawing()), ElementsAre(first, second));
  ads_name name;
  acdbGetAdsName(name, second);
  // A single entity name answers the object prompt, and the empty string ends the selection.
  ASSERT_EQ(acedCommand(RTSTR, L"_.ERASE", RTENAME, name, RTSTR, L"", 0), RTNORM);
  EXPECT_THAT(entities(), ElementsAre(first));
}

TEST_F(SelectionCommands, ShowAtTheCommandPromptListsTheHighlightedEntities) {
  addLine(0, 0, 10, 0);
  const AcDbObjectId lit = addLine(0, 5, 10, 5);
  ads_name name;
  acdbGetAdsName(name, lit);
  // Only the second line goes through acedRedraw, and @show must list just that one, by handle and
  // type.
  ASSERT_EQ(acedRedraw(name, 3), RTNORM);
  const std::wstring shown = run({L"@show"});
  EXPECT_THAT(shown, HasSubstr(L"Evidenziati: 1\n  " + lit.handle().text() + L" LINE\n"));
}

}  // namespace
}  // namespace duvrak::test
