/*
 * Runs CIRCLE: it asks for a centre, then a radius or a diameter (halved), and appends a circle
 * with that centre, normal to the Z axis, to the current space.
 */
#include "cadhost/commands/CircleCommand.h"

#include <memory>

#include "adscodes.h"
#include "cadhost/commands/EntityPrompts.h"
#include "cadhost/commands/NewEntities.h"
#include "dbents.h"

namespace duvrak::host {

void runCircleCommand(Host& host) {
  AcDbDatabase* database = drawingToDrawIn(host);
  if (database == nullptr) return;
  AcGePoint3d center;
  if (askPoint(L"Specificare il centro del cerchio: ", center) != RTNORM) return;
  // Refuses Enter, zero and negative distances for both the radius and the diameter.
  constexpr int kPositive = RSG_NONULL | RSG_NOZERO | RSG_NONEG;
  double radius = 0.0;
  int status = askDistance(L"Specificare il raggio del cerchio o [Diametro]: ", radius, &center, kPositive,
                           L"Diametro _ Diameter");
  if (status == RTKWORD) {
    double diameter = 0.0;
    status = askDistance(L"Specificare il diametro del cerchio: ", diameter, &center, kPositive);
    radius = diameter / 2.0;
  }
  // Checks whichever question was asked last, so an Esc at the diameter makes nothing.
  if (status != RTNORM) return;
  appendToCurrentSpace(*database, std::make_unique<AcDbCircle>(center, AcGeVector3d::kZAxis, radius));
}

}  // namespace duvrak::host
