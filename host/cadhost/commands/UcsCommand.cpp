/*
 * Sets the drawing's current UCS from one main prompt. A point moves the origin and then asks for
 * a point on the X axis. Enter or World resets to the world axes, Origin moves only the origin,
 * and Z turns the axes about the current Z axis. Points arrive in current-UCS coordinates and are
 * converted to world coordinates before setUcs, which takes a world origin and world axes. Each
 * prompt starts on a fresh transcript line.
 */
#include "cadhost/commands/UcsCommand.h"

#include <cmath>
#include <string>

#include "acedads.h"
#include "adscodes.h"
#include "cadhost/CommandLineIo.h"
#include "cadhost/commands/NewEntities.h"
#include "dbxutil.h"
#include "duvrak/CaseFold.h"
#include "duvrak/Transcript.h"
#include "gemat3d.h"

namespace duvrak::host {

namespace {

constexpr wchar_t kOptions[] = L"Globale Origine Z _ World Origin Z";
constexpr wchar_t kMainPrompt[] = L"Specificare l'origine dell'UCS o [Globale/Origine/Z] <Globale>: ";
// π/2 radians, the 90° default of the Z option.
constexpr double kQuarterTurn = 1.5707963267948966;

AcGePoint3d worldPointOf(const ads_point ucsPoint) {
  ads_point world;
  // false converts a point, not a displacement, so the UCS origin shift applies.
  acdbUcs2Wcs(ucsPoint, world, false);
  return {world[X], world[Y], world[Z]};
}

void setWorld(AcDbDatabase& database) {
  database.setUcs(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis);
}

void moveOrigin(AcDbDatabase& database, const ads_point ucsOrigin) {
  // The axes are kept; only the origin moves.
  database.setUcs(worldPointOf(ucsOrigin), database.ucsxdir(), database.ucsydir());
}

// A point given at the first prompt: the origin, then a point of the positive X axis.
void originAndAxis(AcDbDatabase& database, const ads_point ucsOrigin) {
  const AcGePoint3d origin = worldPointOf(ucsOrigin);
  transcript().beginLine();
  ads_point onAxis;
  // The picked origin is the base point; Enter moves only the origin.
  const int status = acedGetPoint(ucsOrigin, L"Specificare punto sull'asse X o <accetta>: ", onAxis);
  if (status == RTCAN) return printCancelled();
  if (status != RTNORM) return moveOrigin(database, ucsOrigin);
  // The present Z axis. The new X axis is projected into the current XY plane, so Z stays the
  // same.
  const AcGeVector3d normal = database.ucsxdir().crossProduct(database.ucsydir()).normal();
  AcGeVector3d xAxis = worldPointOf(onAxis) - origin;
  // Worked: normal (0,0,1) and a picked direction (3,4,5) give (3,4,0), which becomes (0.6,0.8,0)
  // after normalizing.
  xAxis -= normal * xAxis.dotProduct(normal);  // in the present XY plane
  if (xAxis.length() < 1e-12) {
    printLine(L"Il punto coincide con l'origine: gli assi restano invariati.");
    return moveOrigin(database, ucsOrigin);
  }
  xAxis.normalize();
  // Y is Z cross X, which keeps a right-handed system with the old Z.
  database.setUcs(origin, xAxis, normal.crossProduct(xAxis));
}

void askOrigin(AcDbDatabase& database) {
  transcript().beginLine();
  // Preset to 0,0,0, the origin used when Enter is pressed.
  ads_point origin = {0.0, 0.0, 0.0};
  const int status = acedGetPoint(nullptr, L"Specificare nuova origine <0,0,0>: ", origin);
  if (status == RTCAN) return printCancelled();
  if (status == RTNORM || status == RTNONE) moveOrigin(database, origin);
}

void rotateAboutZ(AcDbDatabase& database) {
  transcript().beginLine();
  ads_real angle = kQuarterTurn;
  const int status = acedGetAngle(nullptr, L"Specificare angolo di rotazione attorno all'asse Z <90>: ", &angle);
  if (status == RTCAN) return printCancelled();
  if (status != RTNORM && status != RTNONE) return;
  const AcGeVector3d xAxis = database.ucsxdir();
  const AcGeVector3d yAxis = database.ucsydir();
  const double cosine = std::cos(angle);
  const double sine = std::sin(angle);
  // Both axes turn in their own plane: X' = X cos + Y sin and Y' = Y cos − X sin. Worked: 90°
  // gives X' = Y and Y' = −X.
  database.setUcs(database.ucsorg(), xAxis * cosine + yAxis * sine, yAxis * cosine - xAxis * sine);
}

}  // namespace

void runUcsCommand(Host& host) {
  AcDbDatabase* database = drawingToDrawIn(host);
  if (database == nullptr) return;
  transcript().beginLine();
  acedInitGet(0, kOptions);
  ads_point point;
  const int status = acedGetPoint(nullptr, kMainPrompt, point);
  switch (status) {
    case RTNORM: return originAndAxis(*database, point);
    case RTNONE: return setWorld(*database);
    case RTKWORD: break;
    // Esc or any other status prints the cancel message.
    default: return printCancelled();
  }
  ACHAR option[ACED_INPUT_BUFFER] = {};
  // The keyword is compared in its global form, without case; any other keyword does nothing.
  acedGetInput(option, ACED_INPUT_BUFFER);
  if (equalNoCase(option, L"World")) return setWorld(*database);
  if (equalNoCase(option, L"Origin")) return askOrigin(*database);
  if (equalNoCase(option, L"Z")) return rotateAboutZ(*database);
}

}  // namespace duvrak::host
