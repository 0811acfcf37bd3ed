// The ADS functions that draw on the screen: temporary vectors and display updates.
#include "acedview.h"
#include "adscodes.h"
#include "dbxutil.h"
#include "duvrak/ScreenGraphics.h"

namespace {

AcGePoint3d worldOf(const ads_point ucsPoint) {
  ads_point world = {ucsPoint[X], ucsPoint[Y], ucsPoint[Z]};
  acdbUcs2Wcs(world, world, false);  // the world is the UCS when there is no drawing
  return {world[X], world[Y], world[Z]};
}

}  // namespace

extern "C" void acedUpdateDisplay() { duvrak::noteDisplayUpdated(); }

extern "C" int acedGrDraw(const ads_point from, const ads_point to, int color, int highlight) {
  if (from == nullptr || to == nullptr) return RTERROR;
  duvrak::addTemporaryVector({worldOf(from), worldOf(to), color, highlight != 0});
  return RTNORM;
}
