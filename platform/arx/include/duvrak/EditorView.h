// The view of the drawing window, as the view system variables show it (VIEWCTR, VIEWSIZE,
// SCREENSIZE, VIEWDIR, TARGET, VIEWTWIST, LENSLENGTH, FRONTZ, BACKZ, VIEWMODE). Commands that
// change the view (ZOOM, acedSetCurrentView) set it; picks size their pick box from it.
//
// Every open drawing has a view of its own: switching documents switches views. A document's view
// starts as the active viewport saved in its drawing file, when the file has one, else as the plan
// view of an A3 sheet (420 x 297 units) in a window of 1280 x 720 pixels. Without a document the
// session keeps one view of its own.
//
// The view is kept in world coordinates, so that a change of the UCS does not move it; the system
// variables show its points and direction in the current UCS.
//
// Display coordinates (DCS): the origin is the target, the Z axis the view direction and the X and
// Y axes those of the direction's plane by the arbitrary-axis rule, turned by the twist: a world
// direction at angle a in that plane shows on screen at angle a + twist.
#pragma once

#include "gemat3d.h"
#include "gepnt2d.h"
#include "gepnt3d.h"
#include "gevec3d.h"

class AcDbDatabase;

namespace duvrak {

struct EditorView {
  AcGePoint3d center{210.0, 148.5, 0.0};  // the window's centre, world (VIEWCTR)
  double height = 297.0;                  // VIEWSIZE, drawing units
  AcGePoint2d screenSize{1280.0, 720.0};  // SCREENSIZE, pixels
  AcGeVector3d direction{0.0, 0.0, 1.0};  // VIEWDIR, world, from the target towards the camera
  AcGePoint3d target;                     // TARGET, world
  double twist = 0.0;                     // VIEWTWIST, radians
  double lensLength = 50.0;               // LENSLENGTH, millimetres
  double frontClip = 0.0;                 // FRONTZ
  double backClip = 0.0;                  // BACKZ
  short mode = 0;                         // VIEWMODE bits (perspective, clipping)

  // The window's width in drawing units: its height in the screen's proportions.
  double width() const;
  // From display to world coordinates, and back.
  AcGeMatrix3d displayToWorld() const;
  AcGeMatrix3d worldToDisplay() const;
  // Shows the rectangle of display coordinates of this centre, width and height whole: the view's
  // height is the larger of the window's height and its width in the screen's proportions. A
  // window of no size only moves the centre.
  void showWindow(const AcGePoint2d& displayCenter, double windowWidth, double windowHeight);
};

// The view bits of VIEWMODE.
inline constexpr short kViewPerspective = 1;
inline constexpr short kViewFrontClip = 2;
inline constexpr short kViewBackClip = 4;
inline constexpr short kViewFrontClipNotAtEye = 16;

// The current document's view (the session's without a document).
const EditorView& currentView();
// Makes `view` the current document's view. The one it replaces is remembered (the last ten) for
// restorePreviousView. A change of view draws the display anew: the temporary vectors go.
void setCurrentView(const EditorView& view);
// Goes back to the view before the last change; false, nothing changed, when none is remembered.
bool restorePreviousView();

// The view the drawing of `database` starts with: its saved active viewport when its file had a
// readable one, else the default view.
EditorView initialViewOf(const AcDbDatabase* database);

}  // namespace duvrak
