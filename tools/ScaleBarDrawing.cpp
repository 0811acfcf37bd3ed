#include "ScaleBarDrawing.h"

#include <cmath>

#include "DvEntities.h"
#include "DvLayers.h"
#include "DvText.h"
#include "DvUcs.h"
#include "DvView.h"

namespace {

// Positions along the bar closer than this fraction of a step are taken as equal: the last tick
// and segment are drawn even when rounding puts them just past the bar's end, and no tick beyond
// it is, whatever the bar's size.
constexpr double kStepTolerance = 0.0001;
// A label whose fraction is below this is written without decimals.
constexpr double kWholeLabelTolerance = 0.0001;

// Label texts: whole values without decimals, others with two.
CString labelText(double value) {
  CString text;
  if (value - std::trunc(value) > kWholeLabelTolerance) {
    text.Format(_T("%.2f"), value);
  } else {
    text.Format(_T("%.0f"), value);
  }
  return text;
}

// A thick segment of a light-weight polyline between two UCS points: as wide as `width`, lying at
// the points' height along the UCS normal.
void addFilledSegment(LPCTSTR layer, const AcGePoint3d& from, const AcGePoint3d& to, double width) {
  const AcGeVector3d normal = DvUcsNormal();
  const double elevation = DvUcsToWcsPoint(from).asVector().dotProduct(normal.normal());
  AcDbPolyline* polyline = DvMkLwPline(layer, elevation);
  if (polyline == nullptr) return;
  DvAddLwVertex(polyline, from, 0.0);
  DvAddLwVertex(polyline, to, 0.0);
  polyline->setWidthsAt(0, width, width);
  polyline->close();
}

}  // namespace

Acad::ErrorStatus drawScaleBar(const AcGePoint3d& origin, double scale, double length, double step,
                               const ScaleBarSettings& settings, AcCmColor& color) {
  if (!(step > 0.0) || !(length / step <= scalebar::kMaxSteps + 1)) return Acad::eInvalidInput;
  LPCTSTR layer = settings.barLayer;
  const double height = DvPaperToDwg(settings.height);
  const double z = origin.z;
  const Acad::ErrorStatus usable = DvMkLayer(layer);
  if (usable != Acad::eOk) return usable;
  color = settings.barColor;
  DvSetNewEntColor(&color);

  for (const double y : {origin.y, origin.y + height, origin.y + height / 2}) {
    DvMkLineUcs(layer, AcGePoint3d(origin.x, y, z), AcGePoint3d(origin.x + length, y, z));
  }

  const double tickTop = origin.y + DvPaperToDwg(settings.height + settings.overHeight);
  const double labelY = tickTop + DvPaperToDwg(settings.stepTextHeightDist);
  const double labelHeight = DvPaperToDwg(settings.stepTextHeight);
  const double end = length + step * kStepTolerance;  // along the bar
  bool lowerHalf = true;  // where the next filled segment goes; labels stand where it is set
  for (int tick = 0; tick * step <= end; ++tick) {
    const double x = origin.x + tick * step;
    color = settings.barColor;
    DvMkLineUcs(layer, AcGePoint3d(x, origin.y, z), AcGePoint3d(x, tickTop, z));
    if (settings.stepTextOdd == 0 || lowerHalf) {
      color = settings.stepTextColor;
      DvAddText(labelText(tick * step), nullptr, layer, AcGePoint3d(x, labelY, z), nullptr, labelHeight, 0.0, 0.0, 1.0,
                AcDb::kTextCenter, AcDb::kTextBase);
    }
    if ((tick + 1) * step <= end) {
      const double offset = lowerHalf ? height / 4 : 3 * height / 4;
      lowerHalf = !lowerHalf;
      color = settings.barColor;
      addFilledSegment(layer, AcGePoint3d(x, origin.y + offset, z), AcGePoint3d(x + step, origin.y + offset, z),
                       height / 2);
    }
  }

  color = settings.scaleTextColor;
  CString title;
  title.Format(_T("%s %.0f %s"), settings.scaleTextPrefix.GetString(), scale, settings.scaleTextSuffix.GetString());
  DvAddText(title, nullptr, layer, AcGePoint3d(origin.x + length / 2, origin.y + DvPaperToDwg(settings.scaleTextY), z),
            nullptr, DvPaperToDwg(settings.scaleTextHeight), 0.0, 0.0, 1.0, AcDb::kTextCenter, AcDb::kTextBase);
  return Acad::eOk;
}
