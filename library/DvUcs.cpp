/*
 * Derives the current UCS's X-axis angle, its normal and its world points from UCSXDIR, the
 * working database's axes and the host's UCS matrix.
 */
#include "DvUcs.h"

#include <cmath>
#include <numbers>

#include "DvSymbolTables.h"
#include "DvSysVars.h"
#include "dbxutil.h"

namespace {

constexpr double kFullTurn = 2.0 * std::numbers::pi;

}  // namespace

double DvUcsAngle(double angle) {
  ads_point xAxis = {1.0, 0.0, 0.0};
  DvGetVarPoint(L"UCSXDIR", xAxis);
  double ucsAngle = std::atan2(xAxis[Y], xAxis[X]);
  // atan2 gives a value in (-pi, pi]: an X axis pointing down the world Y axis gives -pi/2, which
  // is moved here to 3pi/2.
  if (ucsAngle < 0.0) ucsAngle += kFullTurn;
  return std::fmod(ucsAngle + angle, kFullTurn);
}

AcGeVector3d DvUcsNormal() {
  const AcDbDatabase* database = DvWorkingDatabase();
  if (database == nullptr) return AcGeVector3d::kZAxis;
  return database->ucsxdir().crossProduct(database->ucsydir());
}

AcGePoint3d DvUcsToWcsPoint(const AcGePoint3d& point) {
  AcGeMatrix3d ucsToWorld;
  acdbUcsMatrix(ucsToWorld);
  return AcGePoint3d(point).transformBy(ucsToWorld);
}
