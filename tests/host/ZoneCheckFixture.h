// The zone-scale host with the module's commands registered and block drawings on the support
// path, for the drawing check, the error list and the zone replacement:
//   C:\Supporto\POZZO.dxf       attribute definitions CODICE "Codice del lotto" and PROF "Profondità"
//   C:\Supporto\CENTROIDE.dxf   attribute definition CODICE "Codice del lotto", as the drawing's block
// (CROCE has no drawing on disk). Commands run as the host runs typed commands, each one undo step.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CommandTable.h"
#include "ZoneScaleFixture.h"
#include "aced.h"
#include "cadhost/CommandLoop.h"

namespace duvrak::test {

class ZoneCheckFixture : public ZoneScaleFixture {
 protected:
  ZoneCheckFixture() {
    saveBlockDrawing(L"C:\\Supporto\\POZZO.dxf", {{L"CODICE", L"Codice del lotto"}, {L"PROF", L"Profondità"}});
    saveBlockDrawing(L"C:\\Supporto\\CENTROIDE.dxf", {{L"CODICE", L"Codice del lotto"}});
    registerCommands(gZavotrekCommands);
  }
  ~ZoneCheckFixture() override { acedRegCmds->removeGroup(ZAVOTREK_COMMAND_GROUP); }

  // A block drawing whose model space holds a circle and the attribute definitions (tag, prompt).
  static void saveBlockDrawing(const wchar_t* path, std::vector<std::pair<const wchar_t*, const wchar_t*>> attributes) {
    AcDbDatabase drawing(true, true);
    AcDbObjectPointer<AcDbBlockTableRecord> space(drawing.modelSpaceId(), AcDb::kForWrite);
    auto circle = std::make_unique<AcDbCircle>(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
    ASSERT_EQ(space->appendAcDbEntity(circle.get()), Acad::eOk);
    circle.release()->close();
    double y = 0;
    for (const auto& [tag, prompt] : attributes) {
      auto definition = std::make_unique<AcDbAttributeDefinition>(AcGePoint3d(2, y, 0), L"-", tag, prompt);
      y -= 1;
      ASSERT_EQ(space->appendAcDbEntity(definition.get()), Acad::eOk);
      definition.release()->close();
    }
    space.close();
    ASSERT_EQ(drawing.saveAs(path), Acad::eOk);
  }

  // A point zone of the code drawn by the module at the point, its attribute given.
  AcDbObjectId drawPointZone(const wchar_t* code, const wchar_t* at, const wchar_t* attribute) {
    std::vector<std::wstring> lines{at};
    if (attribute != nullptr) lines.push_back(attribute);
    lines.push_back(L"");
    ScriptedInput input(lines);
    ZoneRecord record = recordOf(code);
    InsertPointZone(document_, code, record);
    EXPECT_FALSE(input.nextLine().has_value()) << input.transcript();
    return lastAppended();
  }

  // Runs the typed command with the lines as the person's answers; what it showed.
  std::wstring runCommand(const wchar_t* command, std::vector<std::wstring> lines = {}) {
    ScriptedInput input(std::move(lines));
    EXPECT_TRUE(host::runTypedCommand(*host_, command, host::CommandContext::AtCommandPrompt)) << input.transcript();
    EXPECT_FALSE(input.nextLine().has_value()) << "every answer was taken:\n" << input.transcript();
    return input.transcript();
  }

  // The last entity of model space.
  AcDbObjectId lastAppended() { return liveEntities().back(); }
};

}  // namespace duvrak::test
