// A host in-process on a small lot plan with the module's commands registered, and polygonal and
// point zones drawn on it as the module draws them: lot A (0,0)-(20,10) of lines with a courtyard
// (5,3)-(10,7) inside it, lot B (30,0)-(40,10) of lines, and a line of the plan that belongs to no
// zone. Commands run as the host runs typed commands, so each is one undo step.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CommandTable.h"
#include "DocData.h"
#include "DvDictionaries.h"
#include "DvModuleResources.h"
#include "GlobVar.h"
#include "ScriptedInput.h"
#include "ZoneEntities.h"
#include "ZoneHostFixture.h"
#include "ZoneInsertion.h"
#include "ZoneRecord.h"
#include "aced.h"
#include "cadhost/CommandLoop.h"

namespace duvrak::test {

class ZonePlanFixture : public ZoneHostFixture {
 protected:
  static void SetUpTestSuite() { DvModuleAttach(GetModuleHandle(nullptr)); }
  static void TearDownTestSuite() { DvModuleDetach(); }

  ZonePlanFixture() {
    preparePolygonalZones();
    startHost();
    document_ = CurDocData();
    addBlock(L"CENTROIDE", true);
    addRectangleOfLines(0, 0, 20, 10);
    addRectangleOfLines(5, 3, 10, 7);
    addRectangleOfLines(30, 0, 40, 10);
    planLine_ = append(std::make_unique<AcDbLine>(AcGePoint3d(50, 0, 0), AcGePoint3d(60, 0, 0)));

    record_.m_description = L"Residenziale";
    record_.m_theme = L"USO_SUOLO";
    record_.m_system = L"Urbano";
    record_.m_blockName = L"CENTROIDE";
    ZonePatternRow hatch;
    hatch.m_row = 1;
    hatch.m_patternName = L"ANSI31";
    hatch.m_scale = 1.0;
    record_.m_patterns.append(hatch);
    ZonePatternRow fill;
    fill.m_row = 2;
    fill.m_patternName = L"SOLID";
    fill.m_scale = 1.0;
    record_.m_patterns.append(fill);
    registerCommands(gZavotrekCommands);
  }
  ~ZonePlanFixture() override { acedRegCmds->removeGroup(ZAVOTREK_COMMAND_GROUP); }

  // A polygonal zone around the internal point, its centroid there with the attribute value.
  // The zone's main hatch.
  AcDbObjectId drawPolygonalZone(const wchar_t* code, const wchar_t* internalPoint, const wchar_t* attribute) {
    ScriptedInput input{internalPoint, attribute, L""};
    InsertPolygonalZone(document_, code, record_, L"", 0, 1);
    EXPECT_FALSE(input.nextLine().has_value()) << input.transcript();
    return lastMainHatch_ = lastZoneMain();
  }

  // The main hatch's member list.
  std::vector<AcDbObjectId> membersOf(AcDbObjectId mainId) {
    AcDbEntityPointer main(mainId, AcDb::kForRead);
    AcDbObjectIdArray ids;
    EXPECT_EQ(DvGetIdArray(main.object(), kZoneEntitiesList, ids), Acad::eOk);
    return std::vector<AcDbObjectId>(ids.asArrayPtr(), ids.asArrayPtr() + ids.length());
  }

  // Runs the typed command with the lines as the person's answers; what it showed.
  std::wstring runCommand(const wchar_t* command, std::vector<std::wstring> lines = {}) {
    ScriptedInput input(std::move(lines));
    EXPECT_TRUE(host::runTypedCommand(*host_, command, host::CommandContext::AtCommandPrompt)) << input.transcript();
    EXPECT_FALSE(input.nextLine().has_value()) << "every answer was taken:\n" << input.transcript();
    return input.transcript();
  }

  CDocData* document_ = nullptr;
  ZoneRecord record_;
  AcDbObjectId planLine_;
  AcDbObjectId lastMainHatch_;

 private:
  // The last entity of model space that carries the zone Xdata.
  AcDbObjectId lastZoneMain() {
    AcDbObjectId found;
    for (const AcDbObjectId& id : liveEntities()) {
      AcDbEntityPointer entity(id, AcDb::kForRead);
      CString theme, code;
      if (zavtGetXD(entity.object(), theme, code) == Acad::eOk) found = id;
    }
    return found;
  }
};

}  // namespace duvrak::test
