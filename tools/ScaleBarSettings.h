// The scale bar's settings: the section "Scalebar" of the settings store, its keys and the
// defaults a missing key takes.
#pragma once

#include <afxwin.h>

#include <algorithm>

#include "dbcolor.h"

namespace scalebar {

inline constexpr TCHAR kSection[] = _T("Scalebar");

inline constexpr TCHAR kBarLayer[] = _T("barLayer");
inline constexpr TCHAR kBarColor[] = _T("barColor");
inline constexpr TCHAR kScaleTextColor[] = _T("scaleTextColor");
inline constexpr TCHAR kStepTextColor[] = _T("stepTextColor");
inline constexpr TCHAR kStepCount[] = _T("nStep");
inline constexpr TCHAR kStepTextOdd[] = _T("stepTextOdd");
inline constexpr TCHAR kHeight[] = _T("height");
inline constexpr TCHAR kOverHeight[] = _T("overHeight");
inline constexpr TCHAR kStepTextHeight[] = _T("stepTextHeight");
inline constexpr TCHAR kStepTextHeightDist[] = _T("stepTextHeightDist");
inline constexpr TCHAR kScaleTextHeight[] = _T("scaleTextHeight");
inline constexpr TCHAR kScaleTextY[] = _T("scaleTextY");
inline constexpr TCHAR kScaleTextPrefix[] = _T("scaleTextPrefix");
inline constexpr TCHAR kScaleTextSuffix[] = _T("scaleTextSuffix");
inline constexpr TCHAR kSlideLibrary[] = _T("slbFName");

inline constexpr TCHAR kDefaultBarColor[] = _T("1");
inline constexpr TCHAR kDefaultScaleTextColor[] = _T("3");
inline constexpr TCHAR kDefaultStepTextColor[] = _T("2");

// The number of steps a bar may have.
inline constexpr int kMinSteps = 1;
inline constexpr int kMaxSteps = 1000;
inline bool isStepCount(int count) { return count >= kMinSteps && count <= kMaxSteps; }

// The scales whose numbers the bar can write: the title's scale (no decimals) at least 1, the
// labels (two decimals) at least a hundredth apart, and no scale so large that a double loses the
// labels' decimals. The bar is scale / 10 long, so its step is scale / (10 * steps).
inline constexpr double kMinLabelGap = 0.01;
inline constexpr double kMaxScale = 1e12;
inline double minScale(int steps) { return std::max(1.0, 10.0 * steps * kMinLabelGap); }
inline bool isWritableScale(double scale, int steps) { return scale >= minScale(steps) && scale <= kMaxScale; }

}  // namespace scalebar

// Every value of the section, read from the settings store with its default. Heights and
// distances are paper millimetres.
struct ScaleBarSettings {
  CString barLayer;
  AcCmColor barColor;
  AcCmColor scaleTextColor;
  AcCmColor stepTextColor;
  int stepCount = 0;
  int stepTextOdd = 0;
  double height = 0.0;
  double overHeight = 0.0;
  double stepTextHeight = 0.0;
  double stepTextHeightDist = 0.0;
  double scaleTextHeight = 0.0;
  double scaleTextY = 0.0;
  CString scaleTextPrefix;
  CString scaleTextSuffix;
  CString slideLibrary;

  static ScaleBarSettings read();
};
