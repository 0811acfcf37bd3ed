/*
 * Turns the current view's system variables into a view record and makes that record the current
 * view. DvZoomWindow, DvZoomExtents and DvZoomEntity all lead to DvApplyView, which fills in
 * target, direction, twist, lens and clipping from the variables before acedSetCurrentView.
 * DvGetViewWindow reads the shown rectangle from VIEWCTR, VIEWSIZE and SCREENSIZE, and graphics
 * are flushed through the current document's transaction manager.
 */
#include "DvView.h"

#include <cmath>

#include "DocData.h"
#include "DvCommandLine.h"
#include "DvEntities.h"
#include "DvGeometry.h"
#include "DvSysVars.h"
#include "acdocman.h"
#include "acedads.h"
#include "dbxutil.h"

namespace {

// The view bits of VIEWMODE.
constexpr int kPerspective = 1;
constexpr int kFrontClip = 2;
constexpr int kBackClip = 4;
// VIEWMODE sets this bit when the front clip is not at the eye, so front-clip-at-eye is taken as
// the bit's absence.
constexpr int kFrontClipNotAtEye = 16;

// A view point or direction (`vector`) read in the UCS and taken to the world; a failed read or
// conversion is reported with its line and gives false.
bool readUcsValue(LPCTSTR name, LPCTSTR readFailure, bool vector, ads_point world) {
  if (DvGetVarPoint(name, world) != RTNORM) {
    DvPrintError(readFailure);
    return false;
  }
  // The same array is both source and target; with `vector` the value is converted as a direction,
  // which ignores the UCS origin.
  if (!acdbUcs2Wcs(world, world, vector)) {
    DvPrintError(L"acdbUcs2Wcs() failed");
    return false;
  }
  return true;
}

}  // namespace

double DvPaperToDwg(double length) {
  if (DvGetCvport() == 1) return length;
  const CDocData* data = CurDocData();
  if (data == nullptr) return length;
  // Example: a scale denominator of 100 makes 5 paper millimetres 0.5 drawing units.
  return length * data->m_scale / 1000.0;
}

void DvGetViewWindow(ads_point lowerLeft, ads_point upperRight) {
  ads_point center = {0.0, 0.0, 0.0};
  DvGetVarPoint(L"VIEWCTR", center);
  DvUcsToDcs(center, center);
  ads_point screen = {0.0, 0.0, 0.0};
  DvGetVarPoint(L"SCREENSIZE", screen);
  const double height = DvGetVarReal(L"VIEWSIZE");
  // VIEWSIZE is the view's height, and the width follows the screen's aspect: VIEWSIZE 10 on an
  // 800 by 400 screen gives width 20, so the corners lie 10 left and right of the centre and 5
  // below and above it. A screen height of 0 gives a square.
  const double width = screen[Y] > 0.0 ? height * screen[X] / screen[Y] : height;
  lowerLeft[X] = center[X] - width / 2.0;
  lowerLeft[Y] = center[Y] - height / 2.0;
  lowerLeft[Z] = center[Z];
  upperRight[X] = center[X] + width / 2.0;
  upperRight[Y] = center[Y] + height / 2.0;
  upperRight[Z] = center[Z];
}

Acad::ErrorStatus DvZoomWindow(const ads_point first, const ads_point second, double factor) {
  AcDbViewTableRecord view;
  if (DvEqualXY(first, second)) {
    view.setCenterPoint(AcGePoint2d(first[X], first[Y]));
    view.setHeight(DvGetVarReal(L"VIEWSIZE"));
    view.setWidth(0.0);
  } else {
    ads_point middle;
    DvDividePoint(middle, first, second, 2.0);
    view.setCenterPoint(AcGePoint2d(middle[X], middle[Y]));
    // Taking absolute differences means the order of the corners does not matter: corners 4 apart
    // in x and 2 apart in y with factor 1.5 give width 6 and height 3.
    view.setHeight(std::abs(second[Y] - first[Y]) * factor);
    view.setWidth(factor * std::abs(second[X] - first[X]));
  }
  return DvApplyView(view);
}

Acad::ErrorStatus DvApplyView(AcDbViewTableRecord& view) {
  ads_point target;
  if (readUcsValue(L"TARGET", L"GSVP-TARGET failed", false, target)) {
    view.setTarget(AcGePoint3d(target[X], target[Y], target[Z]));
  }
  ads_point direction;
  if (readUcsValue(L"VIEWDIR", L"GSVP-VIEWDIR failed", true, direction)) {
    view.setViewDirection(AcGeVector3d(direction[X], direction[Y], direction[Z]));
  }
  view.setViewTwist(DvGetVarReal(L"VIEWTWIST"));
  view.setLensLength(DvGetVarReal(L"LENSLENGTH"));
  view.setFrontClipDistance(DvGetVarReal(L"FRONTZ"));
  view.setBackClipDistance(DvGetVarReal(L"BACKZ"));
  const int mode = DvGetVarInt(L"VIEWMODE");
  view.setPerspectiveEnabled((mode & kPerspective) != 0);
  view.setFrontClipEnabled((mode & kFrontClip) != 0);
  view.setBackClipEnabled((mode & kBackClip) != 0);
  view.setFrontClipAtEye((mode & kFrontClipNotAtEye) == 0);
  // Only CVPORT 1 marks the record as a paper-space view; any other viewport leaves that flag
  // untouched.
  if (DvGetCvport() == 1) view.setIsPaperspaceView(true);
  const Acad::ErrorStatus status = acedSetCurrentView(&view, nullptr);
  if (status != Acad::eOk) DvPrintErrorEs(status, L"acedSetCurrentView() failed");
  return status;
}

Acad::ErrorStatus DvZoomExtents(const AcDbExtents& extents, double factor) {
  const AcGePoint3d low = extents.minPoint();
  const AcGePoint3d high = extents.maxPoint();
  ads_point first = {low.x, low.y, low.z};
  ads_point second = {high.x, high.y, high.z};
  // Min and max may swap once both corners are in display coordinates, and DvZoomWindow absorbs
  // that by using absolute differences.
  DvWcsToDcs(first, first);
  DvWcsToDcs(second, second);
  return DvZoomWindow(first, second, factor);
}

Acad::ErrorStatus DvZoomEntity(const ads_name entity, double factor) {
  AcDbExtents extents;
  const Acad::ErrorStatus status = DvGetExtents(entity, extents);
  if (status != Acad::eOk) return status;
  return DvZoomExtents(extents, factor);
}

void DvFlushGraphics() {
  if (AcTransactionManager* manager = DvCurTransactionManager()) {
    manager->queueForGraphicsFlush();
    manager->flushGraphics();
  }
  // The display is updated even without a current document, when there is no manager to flush.
  acedUpdateDisplay();
}

AcTransactionManager* DvCurTransactionManager() {
  return acDocManager->curDocument() != nullptr ? actrTransactionManager : nullptr;
}
