// A small drawing for the selection tests: the working database with helpers to add lines,
// circles and block references on layers, with colours and Xdata, to name entities by ads name,
// and to read a selection set back as ids. The view and PICKBOX are the defaults, so the pick box
// is 3 * 297 / 720 = 1.2375 units about the point.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EntityTestSupport.h"
#include "acedads.h"
#include "acutads.h"
#include "dbents.h"
#include "duvrak/EditorView.h"

namespace duvrak::test {

class SelectionTestDrawing : public ::testing::Test {
 protected:
  SelectionTestDrawing() {
    setCurrentView(EditorView{});
    resbuf pickBox{};
    pickBox.restype = RTSHORT;
    pickBox.resval.rint = 3;
    acedSetVar(L"PICKBOX", &pickBox);
  }

  AcDbDatabase& database() { return drawing.database(); }

  AcDbObjectId line(double x1, double y1, double x2, double y2, const ACHAR* layer = nullptr, int color = 256) {
    return place(new AcDbLine({x1, y1, 0}, {x2, y2, 0}), layer, color);
  }
  AcDbObjectId circle(double x, double y, double radius, const ACHAR* layer = nullptr, int color = 256) {
    return place(new AcDbCircle({x, y, 0}, AcGeVector3d::kZAxis, radius), layer, color);
  }
  // A reference to the block of that name (made, holding a short line, when missing).
  AcDbObjectId reference(const ACHAR* blockName, double x, double y, const ACHAR* layer = nullptr, int color = 256) {
    AcDbObjectId blockId = blockNamed(blockName);
    if (blockId.isNull()) blockId = drawing.defineBlock(blockName, {new AcDbLine({0, 0, 0}, {1, 0, 0})});
    return place(new AcDbBlockReference({x, y, 0}, blockId), layer, color);
  }
  AcDbObjectId inPaperSpace(AcDbEntity* entity) { return drawing.append(entity, database().paperSpaceId()); }

  AcDbObjectId addLayer(const ACHAR* name, bool locked = false) {
    const AcDbObjectId id = drawing.addLayer(name);
    if (locked) {
      Opened<AcDbLayerTableRecord> layer(id, AcDb::kForWrite);
      layer->setIsLocked(true);
    }
    return id;
  }

  // Gives the entity Xdata of the application (registered first).
  void attachXdata(AcDbObjectId id, const ACHAR* app) {
    ASSERT_EQ(acdbRegApp(app), RTNORM);
    resbuf* xdata = acutBuildList(1001, app, 1000, L"dato", 0);
    Opened<AcDbEntity> entity(id, AcDb::kForWrite);
    EXPECT_EQ(entity->setXData(xdata), Acad::eOk);
    acutRelRb(xdata);
  }

  void erase(AcDbObjectId id) {
    Opened<AcDbEntity> entity(id, AcDb::kForWrite);
    ASSERT_EQ(entity->erase(), Acad::eOk);
  }

  static std::vector<AcDbObjectId> idsOf(const ads_name set) {
    std::vector<AcDbObjectId> ids;
    Adesk::Int32 length = 0;
    if (acedSSLength(set, &length) != RTNORM) return ids;
    for (Adesk::Int32 index = 0; index < length; ++index) {
      ads_name entity;
      AcDbObjectId id;
      if (acedSSName(set, index, entity) == RTNORM && acdbGetObjectId(id, entity) == Acad::eOk) ids.push_back(id);
    }
    return ids;
  }

  static void nameOf(AcDbObjectId id, ads_name name) {
    ads_name made{};
    acdbGetAdsName(made, id);
    name[0] = made[0];
    name[1] = made[1];
  }

  static std::wstring handleOf(AcDbObjectId id) { return id.handle().text(); }

  static bool highlighted(AcDbObjectId id) {
    Opened<AcDbEntity> entity(id, AcDb::kForRead);
    return entity->isHighlighted();
  }

  EntityDrawing drawing;

 private:
  AcDbObjectId place(AcDbEntity* entity, const ACHAR* layer, int color) {
    if (layer != nullptr) {
      EXPECT_EQ(entity->setLayer(layer), Acad::eOk);
    }
    EXPECT_EQ(entity->setColorIndex(static_cast<Adesk::UInt16>(color)), Acad::eOk);
    return drawing.append(entity);
  }

  AcDbObjectId blockNamed(const ACHAR* name) {
    AcDbBlockTable* table = nullptr;
    AcDbObjectId id;
    if (database().getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
      table->getAt(name, id);
      table->close();
    }
    return id;
  }
};

}  // namespace duvrak::test
