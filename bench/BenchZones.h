// Zones of the benchmarks' generated plans, drawn as the whole-drawing commands (the check, the
// exports) read them: a block reference's attribute CODICE, and a polygonal zone of a square
// outline, a centroid reference with that attribute and a main hatch that carries the zone Xdata
// and the list of its members.
#pragma once

#include <memory>

#include "DvDictionaries.h"
#include "ZoneEntities.h"
#include "dbents.h"
#include "dbhatch.h"
#include "dbpl.h"
#include "dbsymtb.h"

// The attribute CODICE of a reference in the drawing, filled in.
inline void appendBenchAttribute(AcDbBlockReference& reference) {
  auto attribute = std::make_unique<AcDbAttribute>(reference.position(), L"A-1", L"CODICE");
  if (reference.appendAttribute(attribute.get()) == Acad::eOk) attribute.release()->close();
}

// A polygonal zone of the theme and code on the square of side 8 at (x, y), its centroid a
// reference of `centroidBlock` at the square's middle.
inline void drawBenchPolygonalZone(AcDbBlockTableRecord& space, double x, double y, const wchar_t* theme,
                                   const wchar_t* code, AcDbObjectId centroidBlock) {
  auto outline = std::make_unique<AcDbPolyline>();
  const AcGePoint2d corners[] = {{x, y}, {x + 8, y}, {x + 8, y + 8}, {x, y + 8}};
  for (unsigned int at = 0; at < 4; ++at) outline->addVertexAt(at, corners[at]);
  outline->setClosed(true);
  AcDbObjectIdArray members;
  AcDbObjectId id;
  if (space.appendAcDbEntity(id, outline.get()) == Acad::eOk) outline.release()->close();
  members.append(id);
  auto reference = std::make_unique<AcDbBlockReference>(AcGePoint3d(x + 4, y + 4, 0), centroidBlock);
  if (space.appendAcDbEntity(id, reference.get()) == Acad::eOk) {
    appendBenchAttribute(*reference);
    reference.release()->close();
  }
  members.append(id);
  auto hatch = std::make_unique<AcDbHatch>();
  hatch->setPattern(AcDbHatch::kPreDefined, L"SOLID");
  AcGePoint2dArray vertices;
  for (const AcGePoint2d& corner : corners) vertices.append(corner);
  hatch->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, vertices, AcGeDoubleArray());
  zavtAppendXD(hatch.get(), theme, code);
  if (space.appendAcDbEntity(id, hatch.get()) != Acad::eOk) return;
  members.append(id);
  DvSetIdArray(hatch.get(), kZoneEntitiesList, members);
  hatch.release()->close();
}
