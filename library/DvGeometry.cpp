/*
 * Point helpers on ads_point arrays: interpolation and comparison coordinate by coordinate,
 * coordinate conversions through acdbUcs2Wcs or through acedTrans with each system code held in an
 * RTSHORT result buffer, a walk to the end of a resbuf chain, and an angle brought into the range
 * from 0 up to 2 pi.
 */
#include "DvGeometry.h"

#include <cmath>
#include <numbers>

#include "acedads.h"
#include "dbxutil.h"

namespace {

constexpr double kSameXY = 0.001;
constexpr double kFullTurn = 2.0 * std::numbers::pi;

// acedTrans takes each system as a resbuf whose RTSHORT is the code (0 WCS, 1 UCS, 2 DCS); the 0
// before the result asks for a point, not a displacement.
int transPoint(ads_point result, const ads_point point, short from, short to) {
  resbuf fromSystem{};
  fromSystem.restype = RTSHORT;
  fromSystem.resval.rint = from;
  resbuf toSystem{};
  toSystem.restype = RTSHORT;
  toSystem.resval.rint = to;
  return acedTrans(point, &fromSystem, &toSystem, 0, result);
}

}  // namespace

void DvDividePoint(ads_point result, const ads_point a, const ads_point b, double k) {
  // k divides the step from a to b: k = 4 with a = (0,0,0) and b = (8,4,0) gives (2,1,0).
  for (int axis = X; axis <= Z; ++axis) result[axis] = a[axis] + (b[axis] - a[axis]) / k;
}

bool DvEqualXY(const ads_point a, const ads_point b) {
  return std::abs(a[X] - b[X]) < kSameXY && std::abs(a[Y] - b[Y]) < kSameXY;
}

int DvUcsToWcs(ads_point result, const ads_point point) {
  // Without a drawing the UCS is the world.
  if (!acdbUcs2Wcs(point, result, false) && result != point) {
    // When the conversion fails, the point is copied as it is; the copy is skipped when result and
    // point are the same array.
    for (int axis = X; axis <= Z; ++axis) result[axis] = point[axis];
  }
  return RTNORM;
}

int DvDcsToUcs(ads_point result, const ads_point point) { return transPoint(result, point, 2, 1); }

int DvWcsToDcs(ads_point result, const ads_point point) { return transPoint(result, point, 0, 2); }

int DvUcsToDcs(ads_point result, const ads_point point) { return transPoint(result, point, 1, 2); }

void DvRbAppend(resbuf** head, resbuf* chain) {
  if (head == nullptr) return;
  // end follows the rbnext links until it holds the null link of the last item, or head itself
  // when the chain is empty; that link is then set to chain.
  resbuf** end = head;
  while (*end != nullptr) end = &(*end)->rbnext;
  *end = chain;
}

double DvVectorAngle(double dx, double dy) {
  const double angle = std::atan2(dy, dx);
  // atan2 gives -pi to pi; a negative angle moves up one turn, so -pi/2 becomes 3 pi/2.
  if (angle >= 0.0) return angle;
  // A tiny negative angle would round up to the full turn, which is outside the range.
  const double turned = angle + kFullTurn;
  return turned < kFullTurn ? turned : 0.0;
}

double DvDegToRad(double degrees) { return degrees * std::numbers::pi / 180.0; }
