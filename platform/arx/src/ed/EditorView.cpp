/*
 * Derives a view's display width and its display-to-world matrix, fits a display-space window into
 * the view, and keeps the current document's view with a history of at most ten earlier views.
 * Each change of view, forward or back, clears the display's cached vectors.
 */
#include "duvrak/EditorView.h"

#include <algorithm>
#include <cmath>

#include "DocumentDisplay.h"

namespace duvrak {

namespace {

// Views remembered for going back.
constexpr std::size_t kRememberedViews = 10;

}  // namespace

// The height scaled by the screen's aspect: height 10 on a 1600 by 900 screen gives about 17.8. A
// screen with no height gives the height itself.
double EditorView::width() const { return screenSize.y > 0.0 ? height * screenSize.x / screenSize.y : height; }

AcGeMatrix3d EditorView::displayToWorld() const {
  const AcGeVector3d normal = direction.isZeroLength() ? AcGeVector3d::kZAxis : direction.normal();
  return AcGeMatrix3d::translation(target.asVector()) * AcGeMatrix3d::planeToWorld(normal) *
         AcGeMatrix3d::rotation(-twist, AcGeVector3d::kZAxis);
}

AcGeMatrix3d EditorView::worldToDisplay() const { return displayToWorld().inverse(); }

void EditorView::showWindow(const AcGePoint2d& displayCenter, double windowWidth, double windowHeight) {
  // Turns the window's width into the height it needs, so the larger need wins: a 20 by 5 window
  // on 1600 by 900 needs max(5, 11.25) = 11.25. A zero or non-finite need keeps the old height.
  const double widthAsHeight = screenSize.x > 0.0 ? windowWidth * screenSize.y / screenSize.x : windowWidth;
  const double needed = std::max(windowHeight, widthAsHeight);
  if (std::isfinite(needed) && needed > 0.0) height = needed;
  center = displayToWorld() * AcGePoint3d(displayCenter.x, displayCenter.y, 0.0);
}

const EditorView& currentView() { return ed::currentDisplay().view; }

void setCurrentView(const EditorView& view) {
  ed::DocumentDisplay& display = ed::currentDisplay();
  std::vector<EditorView>& previous = display.previousViews;
  if (previous.size() == kRememberedViews) previous.erase(previous.begin());
  previous.push_back(display.view);
  display.view = view;
  display.vectors.clear();
}

bool restorePreviousView() {
  ed::DocumentDisplay& display = ed::currentDisplay();
  if (display.previousViews.empty()) return false;
  display.view = display.previousViews.back();
  display.previousViews.pop_back();
  display.vectors.clear();
  return true;
}

}  // namespace duvrak
