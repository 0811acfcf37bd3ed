// Single-line texts placed in the current UCS: a text made with a text style and its defaults,
// and a text appended to the current space on a layer with the host's alignment modes.
#pragma once

#include <afxstr.h>

#include "acadstrc.h"
#include "dbents.h"

// A new text at the world origin, not in the drawing (the caller owns it), with the style (made
// when it does not exist; null, empty or not makeable: the current TEXTSTYLE). A value of 0 takes
// the style's: height (then TEXTSIZE when the style's is 0 too), width factor, obliquing angle.
// Null when the text cannot be made or the style cannot be read.
AcDbText* DvMkText(LPCTSTR text, LPCTSTR style, double height, double widthFactor, double obliquingAngle);

// A text at the UCS position (and UCS alignment point; null: the position), normal to the UCS,
// rotated by `rotation` plus the angle of the UCS X axis, with the horizontal mode (0 left,
// 1 center, 2 right, 3 aligned, 4 middle, 5 fit) and the vertical mode (0 baseline, 1 bottom,
// 2 middle, 3 top), appended to the current space with the document's defaults and put on the
// layer (made usable; null or empty: the current layer). Returned open for write; null for a null
// or empty text or when it cannot be made or appended (a text that was made is then deleted).
AcDbText* DvAppendText(LPCTSTR text, LPCTSTR style, LPCTSTR layer, const AcGePoint3d& position,
                       const AcGePoint3d* alignment, double height, double rotation, double obliquingAngle,
                       double widthFactor, int horizontalMode, int verticalMode);

// DvAppendText, the text closed: 3 for a null or empty text (nothing made), 6 when no text could
// be made or appended, else the status of closing it.
int DvAddText(LPCTSTR text, LPCTSTR style, LPCTSTR layer, const AcGePoint3d& position, const AcGePoint3d* alignment,
              double height, double rotation, double obliquingAngle, double widthFactor, int horizontalMode,
              int verticalMode);
