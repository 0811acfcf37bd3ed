// The drawing view seen from a module: coordinate systems, the current view, drags and temporary
// graphics (the view itself: duvrak/EditorView.h).
#pragma once

#include "acadstrc.h"
#include "adsdef.h"

class AcDbViewTableRecord;
class AcDbViewport;

extern "C" {

// Converts a point (or, with `disp` nonzero, a displacement) between coordinate systems. `from`
// and `to` each name one: an RTSHORT 0 world (WCS), 1 the current UCS, 2 the display system of
// the current view (DCS); an RTENAME the entity system of that entity (the plane of its normal
// for an entity whose coordinates lie in its plane: arc, circle, polylines in a plane, text,
// solid, block reference, hatch; the world for any other); an RT3DPOINT the entity system of that
// normal. `result` may be `point`. RTNORM; RTERROR for a null argument, another code, an entity
// name that names nothing, or a normal of no length (nothing written).
int acedTrans(const ads_point point, const struct resbuf* from, const struct resbuf* to, int disp, ads_point result);

// A point given by dragging the set: the prompt, then the next point answer (as acedGetPoint
// takes it, with the rules of acedInitGet); `sampler` (may be null) is called with that point in
// the UCS and gives the matrix that would move the set there (the set itself is not moved, as
// the drag's image is only on screen). `cursor` is the cursor's shape and is not used here.
// Returns the prompt's status (RTNORM with `result`, RTNONE, RTKWORD, RTCAN); a sampler answering
// RTCAN cancels the drag (RTCAN) and one answering anything but RTNORM, RTNONE or RTCAN fails it
// (RTERROR); RTERROR for a null result or a name that is no selection set.
int acedDragGen(const ads_name selectionSet, const ACHAR* prompt, int cursor,
                int (*sampler)(ads_point point, ads_matrix transform), ads_point result);

// Brings the display up to date with the drawing.
void acedUpdateDisplay();

// Draws a temporary vector between two UCS points in the colour (-1: the complement of what lies
// beneath) and highlighted when `highlight` is nonzero; it stays on screen until the next redraw
// or regeneration. RTNORM; RTERROR for a null point.
int acedGrDraw(const ads_point from, const ads_point to, int color, int highlight);

}  // extern "C"

// Makes the view record the current view: its window (centre in display coordinates, width and
// height, shown whole in the screen's proportions), its target and direction (world), twist,
// lens, clip distances and modes. `viewport` must be null (the model window is the only one).
// eOk; eNullObjectPointer for no record; eInvalidInput for a window of no size or a negative
// height, a direction of no length, or a viewport.
Acad::ErrorStatus acedSetCurrentView(AcDbViewTableRecord* view, AcDbViewport* viewport);
