/*
 * Runs the scale-bar command. It shows the dialog, rereads the stored settings after OK, checks
 * them, and derives the length and step from the scale. The person then drags the origin while the
 * bar's outline is shown, and the bar is drawn there. The colour for new entities is cleared at
 * the end.
 */
#include <tchar.h>

#include "DocData.h"
#include "DvCommandLine.h"
#include "DvDragPoint.h"
#include "DvEntities.h"
#include "DvModuleResources.h"
#include "DvView.h"
#include "ScaleBarCommand.h"
#include "ScaleBarDlg.h"
#include "ScaleBarDrawing.h"
#include "ScaleBarSettings.h"
#include "acedads.h"
#include "acutads.h"

void Scalimetro() {
  CDocData* document = CurDocData();
  if (document == nullptr) return;
  {
    // The resource override lasts only for this block, so it has ended before the drag and the
    // drawing.
    const DvResourceOverride resources;
    CScaleBarDlg dialog(document, CWnd::FromHandle(GetActiveWindow()));
    if (dialog.DoModal() != IDOK) return;
  }

  const ScaleBarSettings settings = ScaleBarSettings::read();
  if (document->m_scaleBarScale == 0.0) document->m_scaleBarScale = document->m_scale;
  const double scale = document->m_scaleBarScale;
  // The settings file may hold what the dialog refuses: nothing is drawn from it.
  if (!scalebar::isStepCount(settings.stepCount) || !scalebar::isWritableScale(scale, settings.stepCount)) {
    acutPrintf(_T("\nParametri della barra di scala non validi: scala %g, numero di parti %d.\n"), scale,
               settings.stepCount);
    return;
  }
  // For example, a scale of 500 gives a length of 50, and with 10 steps a step of 5.
  const double length = scale / 10;
  const double step = length / settings.stepCount;
  document->m_scaleBarLength = length;
  document->m_scaleBarStep = step;

  ads_point origin = {0.0, 0.0, 0.0};
  const ads_point corner1 = {0.0, 0.0, 0.0};
  // The outline shown while dragging is a box as long as the bar and as high as its height in
  // drawing units.
  const ads_point corner2 = {length, DvPaperToDwg(settings.height), 0.0};
  const int status = DvDragPoint(origin, 0, _T("Origine"), nullptr, corner1, corner2, DvDragSampler);
  AcCmColor color;  // the colour for new entities while the bar is drawn
  // RTNONE also draws, at the origin as DvDragPoint leaves it.
  if (status == RTNORM || status == RTNONE) {
    const Acad::ErrorStatus drawn =
        drawScaleBar(AcGePoint3d(origin[X], origin[Y], origin[Z]), scale, length, step, settings, color);
    if (drawn != Acad::eOk) {
      acutPrintf(_T("\nImpossibile disegnare la barra di scala sul layer \"%s\".\n"), settings.barLayer.GetString());
    }
  } else if (status == RTCAN) {
    DvCancelled(TRUE);
  }
  // The colour is cleared on every path that gets past the checks. `color` stays alive until this
  // point, as drawScaleBar requires.
  DvSetNewEntColor(nullptr);
}
