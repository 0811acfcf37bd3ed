// acedTrans: conversions between the world, the current UCS, the current view's display system
// and entity systems.
#include <optional>

#include "acedview.h"
#include "adscodes.h"
#include "dbents.h"
#include "dbhatch.h"
#include "dbobjptr.h"
#include "dbpl.h"
#include "dbxutil.h"
#include "duvrak/EditorView.h"

namespace {

enum SystemCode { kWorld = 0, kUcs = 1, kDisplay = 2 };

template <class Planar>
bool takeNormal(const AcDbEntity& entity, std::optional<AcGeVector3d>& normal) {
  const Planar* planar = Planar::cast(&entity);
  if (planar != nullptr) normal = planar->normal();
  return planar != nullptr;
}

// The normal of an entity of one of the classes whose coordinates lie in the plane of its normal.
template <class... Planar>
std::optional<AcGeVector3d> planarNormal(const AcDbEntity& entity) {
  std::optional<AcGeVector3d> normal;
  (takeNormal<Planar>(entity, normal) || ...);
  return normal;
}

std::optional<AcGeMatrix3d> planeSystem(const AcGeVector3d& normal) {
  if (normal.isZeroLength()) return std::nullopt;
  return AcGeMatrix3d::planeToWorld(normal.normal());
}

// The system of an entity: the plane of its normal, or the world for an entity in world
// coordinates; nothing for a name that names no entity.
std::optional<AcGeMatrix3d> entitySystem(const ads_name name) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, name) != Acad::eOk) return std::nullopt;
  AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
  if (entity.openStatus() != Acad::eOk) return std::nullopt;
  const std::optional<AcGeVector3d> normal = planarNormal<AcDbArc, AcDbCircle, AcDbPolyline, AcDb2dPolyline, AcDbText,
                                                          AcDbSolid, AcDbBlockReference, AcDbHatch>(*entity.object());
  if (!normal) return AcGeMatrix3d::kIdentity;
  return planeSystem(*normal);
}

// The matrix from the system the buffer names to the world.
std::optional<AcGeMatrix3d> toWorld(const resbuf* system) {
  switch (system->restype) {
    case RTSHORT:
      switch (system->resval.rint) {
        case kWorld: return AcGeMatrix3d::kIdentity;
        case kUcs: {
          AcGeMatrix3d ucsToWorld;
          acdbUcsMatrix(ucsToWorld);  // the world when there is no drawing
          return ucsToWorld;
        }
        case kDisplay: return duvrak::currentView().displayToWorld();
        default: return std::nullopt;
      }
    case RTENAME: return entitySystem(system->resval.rlname);
    case RT3DPOINT: {
      const ads_real* normal = system->resval.rpoint;
      return planeSystem(AcGeVector3d(normal[X], normal[Y], normal[Z]));
    }
    default: return std::nullopt;
  }
}

}  // namespace

extern "C" int acedTrans(const ads_point point, const resbuf* from, const resbuf* to, int disp, ads_point result) {
  if (point == nullptr || from == nullptr || to == nullptr || result == nullptr) return RTERROR;
  const std::optional<AcGeMatrix3d> fromToWorld = toWorld(from);
  const std::optional<AcGeMatrix3d> toToWorld = toWorld(to);
  if (!fromToWorld || !toToWorld) return RTERROR;
  const AcGeMatrix3d transform = toToWorld->inverse() * *fromToWorld;
  if (disp != 0) {
    const AcGeVector3d moved = transform * AcGeVector3d(point[X], point[Y], point[Z]);
    result[X] = moved.x;
    result[Y] = moved.y;
    result[Z] = moved.z;
  } else {
    const AcGePoint3d moved = transform * AcGePoint3d(point[X], point[Y], point[Z]);
    result[X] = moved.x;
    result[Y] = moved.y;
    result[Z] = moved.z;
  }
  return RTNORM;
}
