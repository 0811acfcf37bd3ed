// A host with a new drawing, driven as a script would drive it (the command loop on the test's
// lines), and a look at what the drawing then holds.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "ScriptedInput.h"
#include "cadhost/CommandLoop.h"
#include "dbents.h"
#include "dbobjptr.h"
#include "dbsymtb.h"

namespace duvrak::test {

class DrawingCommandFixture : public HostFixture {
 protected:
  DrawingCommandFixture() { startHost(); }

  // Runs the command loop on `lines` (to their end) and returns what it showed.
  std::wstring run(std::vector<std::wstring> lines) {
    ScriptedInput input(std::move(lines));
    host::runCommandLoop(*host_);
    return input.transcript();
  }

  AcDbDatabase& drawing() { return *host_->documents().current()->database(); }

  // The entities of a space (model space unless told), erased ones left out, in drawing order.
  std::vector<AcDbObjectId> entities(AcDbObjectId spaceId = AcDbObjectId::kNull) {
    if (spaceId.isNull()) spaceId = drawing().modelSpaceId();
    std::vector<AcDbObjectId> live;
    AcDbObjectPointer<AcDbBlockTableRecord> space(spaceId, AcDb::kForRead);
    EXPECT_EQ(space.openStatus(), Acad::eOk);
    if (space.openStatus() != Acad::eOk) return live;
    for (const AcDbObjectId& id : space->entityIds()) {
      if (!id.isErased()) live.push_back(id);
    }
    return live;
  }

  // The DXF names of the entities of model space, in order ("LINE", "CIRCLE", ...).
  std::vector<std::wstring> kinds() {
    std::vector<std::wstring> names;
    for (const AcDbObjectId& id : entities()) {
      AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
      names.emplace_back(entity->isA()->dxfName());
    }
    return names;
  }
};

}  // namespace duvrak::test
