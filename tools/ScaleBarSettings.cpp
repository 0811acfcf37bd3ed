/*
 * Builds a fresh settings value from the "Scalebar" section on each call, with every missing key
 * taking the default given here. Because the values are read anew each time, the dialog and the
 * drawing command both see whatever SaveSettings stored last.
 */
#include "ScaleBarSettings.h"

#include "GlobVar.h"

using namespace scalebar;

ScaleBarSettings ScaleBarSettings::read() {
  ScaleBarSettings settings;
  settings.barLayer = g_globVar.getString(kSection, kBarLayer, _T("SCALEBAR"));
  g_globVar.getColor(settings.barColor, kSection, kBarColor, kDefaultBarColor);
  g_globVar.getColor(settings.scaleTextColor, kSection, kScaleTextColor, kDefaultScaleTextColor);
  g_globVar.getColor(settings.stepTextColor, kSection, kStepTextColor, kDefaultStepTextColor);
  // With the default of 10 steps and the default scale bounds, any scale from 1 to kMaxScale is
  // writable.
  settings.stepCount = g_globVar.getInt(kSection, kStepCount, 10);
  settings.stepTextOdd = g_globVar.getInt(kSection, kStepTextOdd, 0);
  settings.height = g_globVar.getReal(kSection, kHeight, 5.0);
  settings.overHeight = g_globVar.getReal(kSection, kOverHeight, 1.5);
  settings.stepTextHeight = g_globVar.getReal(kSection, kStepTextHeight, 2.0);
  settings.stepTextHeightDist = g_globVar.getReal(kSection, kStepTextHeightDist, 1.0);
  settings.scaleTextHeight = g_globVar.getReal(kSection, kScaleTextHeight, 8.0);
  settings.scaleTextY = g_globVar.getReal(kSection, kScaleTextY, 20.0);
  settings.scaleTextPrefix = g_globVar.getString(kSection, kScaleTextPrefix, _T("Scala 1:"));
  settings.scaleTextSuffix = g_globVar.getString(kSection, kScaleTextSuffix, _T(""));
  settings.slideLibrary = g_globVar.getString(kSection, kSlideLibrary, _T("Gralbin.slb"));
  return settings;
}
