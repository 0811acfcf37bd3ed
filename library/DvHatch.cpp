#include "DvHatch.h"

#include <memory>

#include "DvEntities.h"
#include "DvLayers.h"
#include "acedads.h"
#include "acutads.h"
#include "dbhatch.h"
#include "dbobjptr.h"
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

}  // namespace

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
