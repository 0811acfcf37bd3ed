#include "DvHatch.h"

#include <memory>
#include <vector>

#include "DvCurvePoints.h"
#include "DvEntities.h"
#include "DvLayers.h"
#include "DvSSGetNoLocked.h"
#include "DvSysVars.h"
#include "DvView.h"
#include "acedads.h"
#include "acedcommand.h"
#include "acedselection.h"
#include "acutads.h"
#include "dbhatch.h"
#include "dbobjptr.h"
#include "dbsymtb.h"
#include "geclip2d.h"
#include "gept2dar.h"

namespace {

constexpr wchar_t kUserDefinedPattern[] = L"U";
constexpr wchar_t kSolidPattern[] = L"SOLID";
// The name a user-defined pattern carries in the drawing.
constexpr wchar_t kUserDefinedPatternName[] = L"_USER";

bool isEmpty(LPCTSTR text) { return text == nullptr || *text == L'\0'; }

// The block that owns the entity; null when it cannot be opened.
AcDbObjectId ownerBlockOf(AcDbObjectId entityId) {
  AcDbEntityPointer entity(entityId, AcDb::kForRead);
  return entity.openStatus() == Acad::eOk ? entity->ownerId() : AcDbObjectId::kNull;
}

// A predefined pattern, or a custom one when its file "<name>.pat" is on the host's search path.
AcDbHatch::HatchPatternType namedPatternType(LPCTSTR patternName) {
  CString fileName;
  fileName.Format(L"%s.pat", patternName);
  ACHAR found[MAX_PATH];
  return acedFindFile(fileName, found, MAX_PATH) == RTNORM ? AcDbHatch::kCustomDefined : AcDbHatch::kPreDefined;
}

// Sets the pattern on the hatch; the name as used comes back in `usedName`.
Acad::ErrorStatus setHatchPattern(AcDbHatch& hatch, LPCTSTR patternName, double angle, double scale,
                                  CString& usedName) {
  if (!isEmpty(patternName) && _wcsicmp(patternName, kUserDefinedPattern) == 0) {
    usedName = patternName;
    const bool crossed = scale < 0.0;
    hatch.setPatternAngle(angle);
    hatch.setPatternSpace(crossed ? -scale : scale);
    hatch.setPatternDouble(crossed);
    return hatch.setPattern(AcDbHatch::kUserDefined, kUserDefinedPatternName);
  }
  usedName = isEmpty(patternName) ? kSolidPattern : patternName;
  const AcDbHatch::HatchPatternType type = namedPatternType(usedName);
  hatch.setPatternAngle(angle);
  hatch.setPatternScale(scale);
  return hatch.setPattern(type, usedName);
}

// The loops: one external loop of all outer boundaries, then one default loop per inner one.
Acad::ErrorStatus appendHatchLoops(AcDbHatch& hatch, const AcDbObjectIdArray& outerIds,
                                   const AcDbObjectIdArray& innerIds) {
  Acad::ErrorStatus status = hatch.appendLoop(AcDbHatch::kExternal, outerIds);
  if (status != Acad::eOk) {
    return status;
  }
  for (int i = 0; i < innerIds.length(); ++i) {
    AcDbObjectIdArray island;
    island.append(innerIds[i]);
    status = hatch.appendLoop(AcDbHatch::kDefault, island);
    if (status != Acad::eOk) {
      acutPrintf(L"*** Error: appendLoop() failed! err=%d (%s)\n", static_cast<int>(status),
                 acadErrorStatusText(status));
      return status;
    }
  }
  return Acad::eOk;
}

// Adds (or removes) the hatch as a persistent reactor of the boundary.
Acad::ErrorStatus tieBoundary(AcDbObjectId boundaryId, AcDbObjectId hatchId, bool tie) {
  AcDbEntityPointer boundary(boundaryId, AcDb::kForWrite);
  if (boundary.openStatus() != Acad::eOk) {
    return boundary.openStatus();
  }
  if (tie) {
    boundary->addPersistentReactor(hatchId);
  } else {
    boundary->removePersistentReactor(hatchId);
  }
  return Acad::eOk;
}

// Ties every boundary to the hatch. When one cannot take the reactor, the ones tied before are
// untied and its status returned.
Acad::ErrorStatus tieBoundaries(AcDbObjectId hatchId, const AcDbObjectIdArray& outerIds,
                                const AcDbObjectIdArray& innerIds) {
  AcDbObjectIdArray boundaries(outerIds);
  boundaries.append(innerIds);
  for (int i = 0; i < boundaries.length(); ++i) {
    const Acad::ErrorStatus status = tieBoundary(boundaries[i], hatchId, true);
    if (status != Acad::eOk) {
      for (int tied = 0; tied < i; ++tied) {
        tieBoundary(boundaries[tied], hatchId, false);
      }
      return status;
    }
  }
  return Acad::eOk;
}

AcGePoint2dArray planPoints(const AcGePoint3dArray& points) {
  AcGePoint2dArray plan;
  plan.setPhysicalLength(points.length());
  for (int i = 0; i < points.length(); ++i) {
    plan.append(AcGePoint2d(points[i].x, points[i].y));
  }
  return plan;
}

// --- DvMkBounds ---

constexpr wchar_t kPolylineWidthVariable[] = L"PLINEWID";
constexpr wchar_t kBoundaryCommand[] = L"BOUNDARY";

// PLINEWID at 0 for the life of the object, then put back.
class ZeroPolylineWidth {
 public:
  ZeroPolylineWidth() : m_saved(DvGetVarReal(kPolylineWidthVariable)) { DvSetVarReal(kPolylineWidthVariable, 0.0); }
  ~ZeroPolylineWidth() { DvSetVarReal(kPolylineWidthVariable, m_saved); }
  ZeroPolylineWidth(const ZeroPolylineWidth&) = delete;
  ZeroPolylineWidth& operator=(const ZeroPolylineWidth&) = delete;

 private:
  double m_saved;
};

// A selection set freed at the end of the scope when one was made.
class SelectionSet {
 public:
  SelectionSet() = default;
  ~SelectionSet() {
    if (m_made) acedSSFree(m_name);
  }
  SelectionSet(const SelectionSet&) = delete;
  SelectionSet& operator=(const SelectionSet&) = delete;

  // Selects through DvSSGetNoLocked; the set is kept when the selection gave one.
  void select(const ACHAR* mode, const void* corner1, const void* corner2, const resbuf* filter) {
    m_made = DvSSGetNoLocked(mode, corner1, corner2, filter, m_name) == RTNORM;
  }
  bool made() const { return m_made; }
  const ads_name& name() const { return m_name; }

 private:
  ads_name m_name = {0, 0};
  bool m_made = false;
};

// The boundary set: every entity but inserts, hatches, texts and points, on the layers of the
// filter when it is not empty; in the current view only when asked. Nothing matching: no set.
void selectBoundarySet(SelectionSet& set, LPCTSTR layerFilter, int displayFilter) {
  resbuf* filter = acutBuildList(-4, L"<NOT", RTDXF0, L"INSERT,HATCH,TEXT,POINT", -4, L"NOT>", RTNONE);
  if (!isEmpty(layerFilter)) {
    resbuf* last = filter;
    while (last != nullptr && last->rbnext != nullptr) last = last->rbnext;
    if (last != nullptr) last->rbnext = acutBuildList(8, layerFilter, RTNONE);
  }
  if (displayFilter == 1) {
    acutPrintf(L"Filtro sul display...\n");
    ads_point lowerLeft;
    ads_point upperRight;
    DvGetViewWindow(lowerLeft, upperRight);
    set.select(L"_C", lowerLeft, upperRight, filter);
  } else {
    set.select(L"_X", nullptr, nullptr, filter);
  }
  acutRelRb(filter);
}

// Runs "_-BOUNDARY" at the point, over the set when there is one, else over the host's default
// set; answers the host's last question when the command is still waiting. RTNORM when it ran
// to its end.
int runBoundaryCommand(const SelectionSet& set, const ads_point point, LPCTSTR layerFilter) {
  const LPCTSTR shownFilter = layerFilter != nullptr ? layerFilter : L"";
  const ads_point internal = {point[X], point[Y], 0.0};
  int status = RTNONE;
  if (set.made()) {
    acutPrintf(L"Selezione con filtro layer <%s>\n", shownFilter);
    status = acedCommand(RTSTR, L"_-BOUNDARY", RTSTR, L"_A", RTSTR, L"_B", RTSTR, L"_N", RTPICKS, set.name(), RTSTR,
                         L"", RTSTR, L"", RTPOINT, internal, RTSTR, L"", RTNONE);
  } else {
    acutPrintf(L"Filtro layer <%s> non utilizzato per mancanza corrispondenze\n", shownFilter);
    status = acedCommand(RTSTR, L"_-BOUNDARY", RTPOINT, internal, RTSTR, L"", RTNONE);
  }
  if (status != RTNORM) return status;
  const CString running = DvGetVarString(L"CMDNAMES");
  const int suffixLength = static_cast<int>(std::size(kBoundaryCommand)) - 1;
  if (running.GetLength() >= suffixLength && _wcsicmp(running.Right(suffixLength), kBoundaryCommand) == 0) {
    status = acedCommand(RTSTR, L"_Y", RTNONE);
  }
  return status;
}

bool sameName(const ads_name a, const ads_name b) { return a[0] == b[0] && a[1] == b[1]; }

// The main entities (owned by a block, not a polyline's vertices or a reference's attributes)
// that follow `before` in the drawing; from the first one when there was none.
std::vector<AcDbObjectId> entitiesAfter(const ads_name before, bool hadBefore) {
  std::vector<AcDbObjectId> made;
  ads_name current = {0, 0};
  ads_name next = {0, 0};
  int status = acdbEntNext(hadBefore ? before : nullptr, next);
  while (status == RTNORM) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, next) == Acad::eOk) {
      AcDbEntityPointer entity(id, AcDb::kForRead);
      if (entity.openStatus() == Acad::eOk) {
        AcDbObjectPointer<AcDbBlockTableRecord> owner(entity->ownerId(), AcDb::kForRead);
        if (owner.openStatus() == Acad::eOk) made.push_back(id);
      }
    }
    current[0] = next[0];
    current[1] = next[1];
    status = acdbEntNext(current, next);
  }
  return made;
}

bool isLightWeightPolyline(AcDbObjectId id) {
  AcDbEntityPointer entity(id, AcDb::kForRead);
  if (entity.openStatus() != Acad::eOk) return false;
  const ACHAR* dxfName = entity->isA()->dxfName();
  return dxfName != nullptr && _wcsicmp(dxfName, L"LWPOLYLINE") == 0;
}

// The polyline's vertices up to its first curved segment, closed by its first point when the
// last one differs; empty when it cannot be read.
AcGePoint3dArray closedOutline(AcDbObjectId id) {
  AcGePoint3dArray points;
  AcDbEntityPointer entity(id, AcDb::kForRead);
  if (entity.openStatus() != Acad::eOk) return points;
  DvCurveToPoints(entity.object(), points);
  if (!points.isEmpty() && !points.last().isEqualTo(points.first())) points.append(points.first());
  return points;
}

// Erases every island that lies wholly inside another island; the first entry, the outer
// boundary, takes no part. An island already found nested is not taken as a container: what
// lies in it lies in its container too, and two equal outlines keep one of them.
void dropNestedIslands(AcDbObjectIdArray& ids) {
  const int count = ids.length();
  std::vector<AcGePoint3dArray> outlines(static_cast<std::size_t>(count));
  for (int i = 1; i < count; ++i) outlines[static_cast<std::size_t>(i)] = closedOutline(ids[i]);
  std::vector<bool> nested(static_cast<std::size_t>(count), false);
  for (int container = 1; container < count; ++container) {
    const AcGePoint3dArray& outer = outlines[static_cast<std::size_t>(container)];
    if (outer.isEmpty() || nested[static_cast<std::size_t>(container)]) continue;
    for (int candidate = 1; candidate < count; ++candidate) {
      const AcGePoint3dArray& inner = outlines[static_cast<std::size_t>(candidate)];
      if (candidate == container || nested[static_cast<std::size_t>(candidate)] || inner.isEmpty()) continue;
      if (DvPolyInside(outer, inner)) nested[static_cast<std::size_t>(candidate)] = true;
    }
  }
  AcDbObjectIdArray kept;
  for (int i = 0; i < count; ++i) {
    if (nested[static_cast<std::size_t>(i)]) {
      DvEntDel(ids[i]);
    } else {
      kept.append(ids[i]);
    }
  }
  ids = kept;
}

}  // namespace

Acad::ErrorStatus DvCheckHatchPattern(LPCTSTR patternName) {
  AcDbHatch hatch;
  CString usedName;
  const Acad::ErrorStatus status = setHatchPattern(hatch, patternName, 0.0, 1.0, usedName);
  if (status != Acad::eOk) acutPrintf(L"\n*** hatch pattern '%s' not found\n", static_cast<LPCTSTR>(usedName));
  return status;
}

Acad::ErrorStatus DvMkHatch(AcDbObjectId& hatchId, LPCTSTR layerName, const AcCmColor* color, LPCTSTR patternName,
                            double angle, double scale, const AcDbObjectIdArray& outerIds,
                            const AcDbObjectIdArray& innerIds) {
  const AcDbObjectId ownerId = outerIds.isEmpty() ? AcDbObjectId::kNull : ownerBlockOf(outerIds[0]);

  auto hatch = std::make_unique<AcDbHatch>();
  DvPutOnLayer(hatch.get(), layerName);
  if (color != nullptr) {
    hatch->setColor(*color);
  }

  CString usedName;
  Acad::ErrorStatus status = setHatchPattern(*hatch, patternName, angle, scale, usedName);
  if (status != Acad::eOk) {
    acutPrintf(L"\n*** hatch pattern '%s' not found\n", static_cast<LPCTSTR>(usedName));
    return status;
  }
  hatch->setAssociative(true);
  status = appendHatchLoops(*hatch, outerIds, innerIds);
  if (status != Acad::eOk) {
    return status;
  }
  hatch->evaluateHatch(false);

  AcDbObjectId appendedId;
  status = DvAppendToSpace(appendedId, hatch.get(), ownerId);
  if (status != Acad::eOk) {
    return status;
  }
  hatch.release()->close();

  status = tieBoundaries(appendedId, outerIds, innerIds);
  if (status != Acad::eOk) {
    // A hatch that its boundaries do not know would not follow them: it goes.
    DvEntDel(appendedId);
    return status;
  }
  hatchId = appendedId;
  return Acad::eOk;
}

int DvMkBounds(AcDbObjectIdArray& ids, const ads_point point, LPCTSTR layerFilter, int displayFilter) {
  const ZeroPolylineWidth noWidth;
  ads_name lastBefore = {0, 0};
  const bool hadLast = acdbEntLast(lastBefore) == RTNORM;

  SelectionSet boundarySet;
  selectBoundarySet(boundarySet, layerFilter, displayFilter);
  if (runBoundaryCommand(boundarySet, point, layerFilter) != RTNORM) return RTNONE;

  ads_name lastAfter = {0, 0};
  if (acdbEntLast(lastAfter) != RTNORM || (hadLast && sameName(lastBefore, lastAfter))) return RTNONE;
  DvFlushGraphics();

  const std::vector<AcDbObjectId> made = entitiesAfter(lastBefore, hadLast);
  AcDbObjectIdArray polylines;
  for (const AcDbObjectId& id : made) {
    if (isLightWeightPolyline(id)) polylines.append(id);
  }
  if (polylines.isEmpty()) {
    // Nothing usable: what the command made instead does not stay behind.
    for (const AcDbObjectId& id : made) DvEntDel(id);
    return RTNONE;
  }
  polylines.reverse();
  dropNestedIslands(polylines);
  ids.append(polylines);
  return RTNORM;
}

bool DvPolyInside(const AcGePoint3dArray& container, const AcGePoint3dArray& candidate) {
  const AcGePoint2dArray boundary = planPoints(container);
  const AcGePoint2dArray polygon = planPoints(candidate);
  AcGeClipBoundary2d clipBoundary;
  if (clipBoundary.set(boundary) != AcGe::eOk) {
    return false;
  }
  AcGePoint2dArray clipped;
  AcGe::ClipCondition condition = AcGe::kInvalid;
  return clipBoundary.clipPolygon(polygon.asArrayPtr(), polygon.length(), clipped, condition) == AcGe::eOk &&
         condition == AcGe::kAllSegmentsInside;
}
