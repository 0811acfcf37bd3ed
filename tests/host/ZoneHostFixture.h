// A host in-process with a new drawing, and what the zone tests build and read their drawings
// with: entities appended to model space or a block, blocks, layers, picks by handle.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DrawingLines.h"
#include "GlobVar.h"
#include "HostFixture.h"
#include "ZoneEntities.h"
#include "acutmem.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbobjptr.h"
#include "dbsymtb.h"

namespace duvrak::test {

// The text, which the caller owned, as a string; the text is freed.
inline std::wstring ownedText(ACHAR* text) {
  std::wstring copy = text != nullptr ? text : L"";
  acutDelString(text);
  return copy;
}

inline std::wstring layerOf(const AcDbEntity& entity) { return ownedText(entity.layer()); }
inline std::wstring linetypeOf(const AcDbEntity& entity) { return ownedText(entity.linetype()); }

class ZoneHostFixture : public HostFixture {
 protected:
  AcDbDatabase& db() { return *acdbHostApplicationServices()->workingDatabase(); }

  // Appends the entity to the block, model space when none is named; its id.
  AcDbObjectId append(std::unique_ptr<AcDbEntity> entity, AcDbObjectId blockId = AcDbObjectId::kNull) {
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId.isNull() ? db().modelSpaceId() : blockId, AcDb::kForWrite);
    AcDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, entity.get()), Acad::eOk);
    entity.release()->close();
    return id;
  }

  // Four lines of model space around the rectangle.
  void addRectangleOfLines(double x0, double y0, double x1, double y1) {
    const AcGePoint3d corners[] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    for (int side = 0; side < 4; ++side) append(std::make_unique<AcDbLine>(corners[side], corners[(side + 1) % 4]));
  }

  // A block holding a unit circle, and with `withAttribute` an attribute definition asking for
  // CODICE with the prompt "Codice del lotto" and the default "-".
  void addBlock(const wchar_t* name, bool withAttribute = false) {
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db().getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto block = std::make_unique<AcDbBlockTableRecord>();
    block->setName(name);
    AcDbObjectId blockId;
    EXPECT_EQ(table->add(blockId, block.get()), Acad::eOk);
    block.release()->close();
    table->close();
    append(std::make_unique<AcDbCircle>(AcGePoint3d(), AcGeVector3d::kZAxis, 1.0), blockId);
    if (withAttribute) {
      append(std::make_unique<AcDbAttributeDefinition>(AcGePoint3d(), L"-", L"CODICE", L"Codice del lotto"), blockId);
    }
  }

  AcDbObjectId addLayer(const wchar_t* name, bool locked) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db().getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto record = std::make_unique<AcDbLayerTableRecord>();
    record->setName(name);
    record->setIsLocked(locked);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record.get()), Acad::eOk);
    record.release()->close();
    table->close();
    return id;
  }

  // The layer's id; null when the drawing has no such layer.
  AcDbObjectId layerId(const wchar_t* name) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db().getLayerTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    if (table->getAt(name, id) != Acad::eOk) id = AcDbObjectId::kNull;
    table->close();
    return id;
  }

  // The entities of model space that are not erased, in order.
  std::vector<AcDbObjectId> liveEntities() {
    std::vector<AcDbObjectId> ids;
    AcDbObjectPointer<AcDbBlockTableRecord> space(db().modelSpaceId(), AcDb::kForRead);
    for (const AcDbObjectId& id : space->entityIds()) {
      AcDbEntityPointer entity(id, AcDb::kForRead);
      if (entity.openStatus() == Acad::eOk) ids.push_back(id);
    }
    return ids;
  }

  // The drawing as a DXF write gives it (drawingLines).
  std::vector<std::string> drawingText() {
    EXPECT_EQ(db().saveAs(L"C:\\Lavori\\snapshot.dxf"), Acad::eOk);
    return drawingLines(prefix_.driveC() / "Lavori" / "snapshot.dxf");
  }

  // The settings and the host's pattern catalogue (SOLID and ANSI31) polygonal zones are drawn
  // with: picks by internal point, short layer names.
  void preparePolygonalZones() {
    prefix_.writeFile("drive_c/Program Files/CADHost 2012/Zavotrek.ini", "[Zavotrek]\nselectionMethod=0\n");
    // The same catalogue for either units: a new drawing is metric.
    for (const char* catalogue : {"acad.pat", "acadiso.pat"}) {
      prefix_.writeFile(std::string("drive_c/Program Files/CADHost 2012/") + catalogue,
                        "*SOLID, pieno\n45, 0,0, 0,.125\n*ANSI31, diagonali\n45, 0,0, 0,.125\n");
    }
    g_globVar.setInt(L"Zavotrek", L"selectionMethod", 0);
    g_globVar.setInt(L"Zavotrek", L"codificaLayer", 1);
  }

  // A point zone's block reference drawn as the module draws it: the block with the zone Xdata.
  AcDbObjectId addPointZone(const wchar_t* blockName, const wchar_t* theme, const wchar_t* code,
                            const AcGePoint3d& at) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db().getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId blockId;
    EXPECT_EQ(table->getAt(blockName, blockId), Acad::eOk);
    table->close();
    auto reference = std::make_unique<AcDbBlockReference>(at, blockId);
    EXPECT_EQ(zavtAppendXD(reference.get(), theme, code), Acad::eOk);
    return append(std::move(reference));
  }

  // The answer that picks the entity.
  static std::wstring pick(AcDbObjectId id) { return L"#" + id.handle().text(); }
};

}  // namespace duvrak::test
