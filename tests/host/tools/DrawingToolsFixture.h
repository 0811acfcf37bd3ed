// The general drawing commands on a host in-process with a new drawing: the
// module's commands registered, runs of the command loop on script lines, and
// the draw order of a block.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandTable.h"
#include "DvModuleResources.h"
#include "ScriptedInput.h"
#include "ZoneHostFixture.h"
#include "acedads.h"
#include "cadhost/CommandLoop.h"
#include "sorttab.h"

namespace duvrak::test {

class DrawingToolsFixture : public ZoneHostFixture {
 protected:
  static void SetUpTestSuite() { DvModuleAttach(GetModuleHandle(nullptr)); }
  static void TearDownTestSuite() { DvModuleDetach(); }

  DrawingToolsFixture() {
    startHost();
    ScriptedInput quiet{};
    registerCommands(gZavotrekCommands);
  }
  ~DrawingToolsFixture() override { acedRegCmds->removeGroup(ZAVOTREK_COMMAND_GROUP); }

  // Runs the command loop on the lines, which must all be read; the transcript.
  std::wstring run(std::vector<std::wstring> lines) {
    ScriptedInput input(std::move(lines));
    host::runCommandLoop(*host_);
    EXPECT_FALSE(input.nextLine().has_value()) << "lines left unread";
    return input.transcript();
  }

  // The block's entities from the bottom of its draw order up.
  std::vector<AcDbObjectId> drawOrderOf(AcDbObjectId blockId) {
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
    AcDbSortentsTable* table = nullptr;
    EXPECT_EQ(block->getSortentsTable(table, AcDb::kForRead, true), Acad::eOk);
    AcDbObjectIdArray ids;
    if (table != nullptr) {
      EXPECT_EQ(table->getFullDrawOrder(ids), Acad::eOk);
      table->close();
    }
    return {ids.begin(), ids.end()};
  }

  int sortents() {
    resbuf value{};
    EXPECT_EQ(acedGetVar(L"SORTENTS", &value), RTNORM);
    return value.resval.rint;
  }
  void setSortents(int value) {
    resbuf given{};
    given.restype = RTSHORT;
    given.resval.rint = static_cast<short>(value);
    EXPECT_EQ(acedSetVar(L"SORTENTS", &given), RTNORM);
  }
};

}  // namespace duvrak::test
