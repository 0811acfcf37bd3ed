// The view of the drawing window, as the view system variables show it (VIEWCTR, VIEWSIZE,
// SCREENSIZE, VIEWDIR, TARGET, VIEWTWIST, LENSLENGTH, FRONTZ, BACKZ, VIEWMODE). Commands that
// change the view (ZOOM) set it; picks size their pick box from it. A new session shows the plan
// view of an A3 sheet (420 x 297 units) in a window of 1280 x 720 pixels.
#pragma once

#include "gepnt2d.h"
#include "gepnt3d.h"
#include "gevec3d.h"

namespace duvrak {

struct EditorView {
  AcGePoint3d center{210.0, 148.5, 0.0};  // VIEWCTR, UCS
  double height = 297.0;                  // VIEWSIZE, drawing units
  AcGePoint2d screenSize{1280.0, 720.0};  // SCREENSIZE, pixels
  AcGeVector3d direction{0.0, 0.0, 1.0};  // VIEWDIR, from the target towards the camera
  AcGePoint3d target;                     // TARGET
  double twist = 0.0;                     // VIEWTWIST, radians
  double lensLength = 50.0;               // LENSLENGTH, millimetres
  double frontClip = 0.0;                 // FRONTZ
  double backClip = 0.0;                  // BACKZ
  short mode = 0;                         // VIEWMODE bits (perspective, clipping)
};

const EditorView& currentView();
void setCurrentView(const EditorView& view);

}  // namespace duvrak
