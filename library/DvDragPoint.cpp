#include "DvDragPoint.h"

#include <optional>

#include "DvCommandLine.h"
#include "DvEntities.h"
#include "acedads.h"
#include "dbobjptr.h"
#include "dbpl.h"
#include "dbxutil.h"

namespace {

// "\n<prompt>: ", or with the default as DvGetPoint shows it.
CString dragPrompt(LPCTSTR prompt, int flags, const ads_real* defaultPoint) {
  CString shown;
  ACHAR defaultText[128];
  if ((flags & RSG_NONULL) != 0 || defaultPoint == nullptr ||
      DvPointToText(defaultText, std::size(defaultText), defaultPoint, -1) == RTERROR) {
    shown.Format(L"\n%s: ", prompt);
  } else {
    shown.Format(L"\n%s %s: ", prompt, defaultText);
  }
  return shown;
}

bool sameName(const ads_name a, const ads_name b) { return a[0] == b[0] && a[1] == b[1]; }

// The temporary rectangle between the corners, made in the current space: the entity that became
// the last one through making it, when that is a light-weight polyline; nothing when none was made.
std::optional<AcDbObjectId> makeRectangle(const ads_point corner1, const ads_point corner2) {
  ads_name before = {0, 0};
  const bool hadLast = acdbEntLast(before) == RTNORM;
  DvMkRectangle(L"", AcGePoint3d(corner1[X], corner1[Y], corner1[Z]), AcGePoint3d(corner2[X], corner2[Y], corner2[Z]));
  ads_name after = {0, 0};
  if (acdbEntLast(after) != RTNORM || (hadLast && sameName(before, after))) return std::nullopt;
  AcDbObjectId id;
  if (acdbGetObjectId(id, after) != Acad::eOk) return std::nullopt;
  AcDbObjectPointer<AcDbPolyline> rectangle(id, AcDb::kForRead);
  if (rectangle.openStatus() != Acad::eOk) return std::nullopt;
  return id;
}

}  // namespace

int DvDragPoint(ads_point point, int flags, LPCTSTR prompt, const ads_real* defaultPoint, const ads_point corner1,
                const ads_point corner2, DvDragSamplerFunction sampler) {
  const CString shown = dragPrompt(prompt, flags, defaultPoint);
  const std::optional<AcDbObjectId> rectangle = makeRectangle(corner1, corner2);
  ads_name rectangleName = {0, 0};
  const bool haveRectangle = rectangle && acdbGetAdsName(rectangleName, *rectangle) == Acad::eOk;
  ads_name set = {0, 0};
  // A set of the rectangle alone, or an empty one when there is no rectangle to drag.
  const bool haveSet = acedSSAdd(haveRectangle ? rectangleName : nullptr, nullptr, set) == RTNORM;
  if (haveRectangle) acedRedraw(rectangleName, 2);

  acedInitGet(flags, nullptr);
  const int status = acedDragGen(set, shown, 0, sampler, point);

  if (haveSet) acedSSFree(set);
  if (haveRectangle) acdbEntDel(rectangleName);
  if (status == RTNONE && defaultPoint != nullptr) {
    for (int axis = X; axis <= Z; ++axis) point[axis] = defaultPoint[axis];
  }
  return status;
}

int DvDragSampler(ads_point point, ads_matrix transform) {
  ads_point offset = {point[X], point[Y], point[Z]};
  acdbUcs2Wcs(offset, offset, true);  // the world is the UCS when there is no drawing
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) transform[row][column] = row == column ? 1.0 : 0.0;
  }
  for (int axis = X; axis <= Z; ++axis) transform[axis][3] = offset[axis];
  return RTNORM;
}
