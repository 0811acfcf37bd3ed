/*
 * Runs ARC in the drawing that drawingToDrawIn returns. The "Centro" keyword asks for the centre,
 * the start and the end, and builds the arc from the centre and the two angles. Otherwise it asks
 * for the start and a second point, then asks for the end again until the three points define a
 * circle. Either arc is appended to the current space.
 */
#include "cadhost/commands/ArcCommand.h"

#include <cmath>
#include <memory>
#include <optional>

#include "adscodes.h"
#include "cadhost/CommandLineIo.h"
#include "cadhost/commands/EntityPrompts.h"
#include "cadhost/commands/NewEntities.h"
#include "dbents.h"
#include "gearc2d.h"

namespace duvrak::host {

namespace {

// The angle in radians, in (-π, π], of the point seen from the centre, in the XY plane only.
double angleFrom(const AcGePoint3d& center, const AcGePoint3d& point) {
  return std::atan2(point.y - center.y, point.x - center.x);
}

std::unique_ptr<AcDbArc> arcFrom(const AcGePoint3d& center, const AcGePoint3d& start, const AcGePoint3d& end) {
  // The centre takes the start's z and the radius comes from the start, so the end point's
  // distance is ignored.
  const AcGePoint3d centre(center.x, center.y, start.z);
  return std::make_unique<AcDbArc>(centre, centre.distanceTo(start), angleFrom(centre, start), angleFrom(centre, end));
}

// The arc through the three points; nothing when they are in a line (or two coincide).
std::unique_ptr<AcDbArc> arcThrough(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end) {
  AcGe::ErrorCondition error = AcGe::kOk;
  AcGeCircArc2d circle;
  // set reports an error through `error` when the points are in a line or two coincide.
  circle.set(AcGePoint2d(start.x, start.y), AcGePoint2d(middle.x, middle.y), AcGePoint2d(end.x, end.y), error);
  if (error != AcGe::kOk) return nullptr;
  const AcGePoint3d center(circle.center().x, circle.center().y, start.z);
  // The database's arcs run counter-clockwise: a clockwise pass is the same arc from its end.
  return circle.isClockWise() ? arcFrom(center, end, start) : arcFrom(center, start, end);
}

}  // namespace

void runArcCommand(Host& host) {
  AcDbDatabase* database = drawingToDrawIn(host);
  if (database == nullptr) return;
  AcGePoint3d start;
  const int status =
      askPoint(L"Specificare il punto iniziale dell'arco o [Centro]: ", start, nullptr, 0, L"Centro _ Center");
  if (status == RTKWORD) {
    AcGePoint3d center, end;
    if (askPoint(L"Specificare il centro dell'arco: ", center) != RTNORM ||
        askPoint(L"Specificare il punto iniziale dell'arco: ", start, &center, RSG_NONULL) != RTNORM ||
        askPoint(L"Specificare il punto finale dell'arco: ", end, &center, RSG_NONULL) != RTNORM) {
      return;
    }
    // A start point on the centre would give a radius of zero.
    if (center.isEqualTo(start)) {
      printLine(L"Il punto iniziale coincide con il centro: impossibile costruire l'arco.");
      return;
    }
    appendToCurrentSpace(*database, arcFrom(center, start, end));
    return;
  }
  if (status != RTNORM) return;
  AcGePoint3d middle;
  if (askPoint(L"Specificare il secondo punto dell'arco: ", middle, &start, RSG_NONULL) != RTNORM) return;
  // Only the end point is asked again; the start and second point stay.
  for (;;) {
    AcGePoint3d end;
    if (askPoint(L"Specificare il punto finale dell'arco: ", end, &middle, RSG_NONULL) != RTNORM) return;
    if (std::unique_ptr<AcDbArc> arc = arcThrough(start, middle, end)) {
      appendToCurrentSpace(*database, std::move(arc));
      return;
    }
    printLine(L"I tre punti sono allineati: impossibile costruire l'arco.");
  }
}

}  // namespace duvrak::host
