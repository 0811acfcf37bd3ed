// The drawing of a graphic scale bar: three lines along the bar, a tick with its distance label at
// every step, filled half-segments alternating between the bar's lower and upper half, and the
// title above it.
#pragma once

#include "ScaleBarSettings.h"
#include "acadstrc.h"
#include "gepnt3d.h"

// Draws the bar of `length` drawing units in steps of `step` with its lower-left corner at the
// UCS point `origin` (every part at the origin's Z), titled with `scale`: one tick more than the
// steps that fit the length, one filled segment per step. Heights and distances of the settings
// are paper millimetres. The colour for new entities is left set; the caller clears it
// (DvSetNewEntColor(nullptr)) and keeps `color` alive until then. Nothing is drawn when the step is
// not positive or the bar would have more parts than a bar may have (eInvalidInput), or when the
// bar's layer cannot be made usable (its status).
Acad::ErrorStatus drawScaleBar(const AcGePoint3d& origin, double scale, double length, double step,
                               const ScaleBarSettings& settings, AcCmColor& color);
