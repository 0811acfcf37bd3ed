/*
 * Keeps temporary vectors and refresh counters in the display state of ed::currentDisplay(), so
 * every accessor acts on whatever display that returns at the moment of the call. describeDisplay
 * turns the current view and the vectors into text lines, with points converted to the current
 * UCS.
 */
#include "duvrak/ScreenGraphics.h"

#include <cmath>

#include "DocumentDisplay.h"
#include "adsdef.h"
#include "dbxutil.h"
#include "duvrak/WinFormat.h"

namespace duvrak {

namespace {

// A world point as the person sees it: in the current UCS ("x,y,z", up to six places).
std::wstring ucsText(const AcGePoint3d& world, bool vector = false) {
  ads_point point = {world.x, world.y, world.z};
  // With the vector flag set, the direction is only rotated into the UCS and the UCS origin is not
  // subtracted.
  acdbWcs2Ucs(point, point, vector);
  return formatWideV(L"%.6g,%.6g,%.6g", point[X], point[Y], point[Z]);
}

}  // namespace

const std::vector<TemporaryVector>& temporaryVectors() { return ed::currentDisplay().vectors; }

void addTemporaryVector(const TemporaryVector& vector) { ed::currentDisplay().vectors.push_back(vector); }

void clearTemporaryVectors() { ed::currentDisplay().vectors.clear(); }

const DisplayRefresh& displayRefresh() { return ed::currentDisplay().refresh; }

void queueGraphicsFlush() { ed::currentDisplay().refresh.flushQueued = true; }

// The queued flag is cleared as it is counted. Two calls after one queueGraphicsFlush therefore
// give true once and then false, and `flushes` rises by 1.
bool flushQueuedGraphics() {
  DisplayRefresh& refresh = ed::currentDisplay().refresh;
  if (!refresh.flushQueued) return false;
  refresh.flushQueued = false;
  ++refresh.flushes;
  return true;
}

void noteDisplayUpdated() { ++ed::currentDisplay().refresh.updates; }

std::vector<std::wstring> describeDisplay() {
  const EditorView& view = currentView();
  std::vector<std::wstring> lines;
  // The twist is kept in radians and shown in degrees. The direction is passed as a point with the
  // vector flag set.
  lines.push_back(formatWideV(L"Vista: centro %s, altezza %.6g, larghezza %.6g, direzione %s, rotazione %.6g",
                              ucsText(view.center).c_str(), view.height, view.width(),
                              ucsText(AcGePoint3d(view.direction.x, view.direction.y, view.direction.z), true).c_str(),
                              view.twist * 180.0 / M_PI));
  const std::vector<TemporaryVector>& vectors = temporaryVectors();
  lines.push_back(formatWideV(L"Vettori temporanei: %u", static_cast<unsigned>(vectors.size())));
  for (const TemporaryVector& vector : vectors) {
    lines.push_back(formatWideV(L"  %s - %s colore %d%s", ucsText(vector.from).c_str(), ucsText(vector.to).c_str(),
                                vector.color, vector.highlighted ? L" evidenziato" : L""));
  }
  return lines;
}

}  // namespace duvrak
