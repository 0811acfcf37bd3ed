// acedSetCurrentView: a view record made the current view.
#include <cmath>

#include "acedview.h"
#include "dbsymtb.h"
#include "duvrak/EditorView.h"

namespace {

short viewModeOf(const AcDbViewTableRecord& record) {
  short mode = 0;
  if (record.perspectiveEnabled()) mode |= duvrak::kViewPerspective;
  if (record.frontClipEnabled()) mode |= duvrak::kViewFrontClip;
  if (record.backClipEnabled()) mode |= duvrak::kViewBackClip;
  // This bit is set when the front clip is not at the eye, the opposite sense to the other three
  // flags.
  if (!record.frontClipAtEye()) mode |= duvrak::kViewFrontClipNotAtEye;
  return mode;
}

}  // namespace

Acad::ErrorStatus acedSetCurrentView(AcDbViewTableRecord* record, AcDbViewport* viewport) {
  if (record == nullptr) return Acad::eNullObjectPointer;
  // Any viewport is refused: only the current view of the drawing window can be set here.
  if (viewport != nullptr) return Acad::eInvalidInput;
  const double height = record->height();
  const double width = record->width();
  // One finite, positive size is enough. Height 0 with width 10 passes, but any negative height is
  // refused even when the width is valid.
  const bool hasSize = (std::isfinite(height) && height > 0.0) || (std::isfinite(width) && width > 0.0);
  if (!hasSize || height < 0.0 || record->viewDirection().isZeroLength()) return Acad::eInvalidInput;

  // The view starts from the current one, so fields that this function does not assign keep their
  // values.
  duvrak::EditorView view = duvrak::currentView();
  view.direction = record->viewDirection();
  view.target = record->target();
  view.twist = record->viewTwist();
  view.lensLength = record->lensLength();
  view.frontClip = record->frontClipDistance();
  view.backClip = record->backClipDistance();
  view.mode = viewModeOf(*record);
  view.showWindow(record->centerPoint(), width, height);
  duvrak::setCurrentView(view);
  return Acad::eOk;
}
