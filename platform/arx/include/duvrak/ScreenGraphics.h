// What the drawing window shows beside the drawing, per document (the session's without one):
// the temporary vectors a module draws (acedGrDraw), kept until the next redraw or regeneration,
// and how the display was brought up to date (graphics flushes, display updates). The command
// line's "@show" lists them with the current view.
#pragma once

#include <string>
#include <vector>

#include "gepnt3d.h"

namespace duvrak {

struct TemporaryVector {
  AcGePoint3d from;  // world
  AcGePoint3d to;    // world
  int color = 0;     // colour index; -1 draws in the complement of what lies beneath
  bool highlighted = false;
};

struct DisplayRefresh {
  unsigned flushes = 0;      // graphics flushes that drew queued changes
  unsigned updates = 0;      // display updates (acedUpdateDisplay)
  bool flushQueued = false;  // changed objects wait for the next flush
};

const std::vector<TemporaryVector>& temporaryVectors();
void addTemporaryVector(const TemporaryVector& vector);
// A redraw or regeneration of the whole display: the temporary vectors go.
void clearTemporaryVectors();

const DisplayRefresh& displayRefresh();
// The changed objects are queued for the next flush.
void queueGraphicsFlush();
// Draws what was queued; false when nothing was.
bool flushQueuedGraphics();
void noteDisplayUpdated();

// The lines "@show" prints at the command prompt: the current view, then the temporary vectors
// (points in the current UCS).
std::vector<std::wstring> describeDisplay();

}  // namespace duvrak
