/*
 * A settings dialog for the scale bar. LoadSettings fills the text and check members that DDX
 * exchanges, and DoDataExchange binds the controls, then fills the remaining controls from the
 * settings store and from the drawing's scale-bar state. The "Ricalcolo" buttons keep four values
 * in step: the length is scale / 10 and the step is length / number of steps. ValidateSettings
 * refuses at the first bad field. SaveSettings then writes the scale, length and step back to the
 * document and everything else to the settings store.
 */
#include "ScaleBarDlg.h"

#include <tchar.h>

#include <cmath>

#include "DocData.h"
#include "DvDlgCtrl.h"
#include "DvDlgSymTb.h"
#include "DvMessageBox.h"
#include "GlobVar.h"
#include "ScaleBarSettings.h"
#include "acdbutil.h"
#include "acedads.h"
#include "resource.h"

using namespace scalebar;

namespace {

// Scales offered in the scale combo's list, added as whole numbers in OnInitDialog.
const int kProposedScales[] = {100, 200, 500, 1000, 2000, 5000, 10000, 50000, 100000, 500000, 1000000};
// The longest slide reference given to the viewer.
const int kMaxSlideName = 512;
// Fields checked as positive reals, in the order they are checked.
const int kPositiveFields[] = {IDC_SCALEBAR_SCALE, IDC_SCALEBAR_H,   IDC_SCALEBAR_H1, IDC_SCALEBAR_Y,
                               IDC_SCALEBAR_HS,    IDC_SCALEBAR_HSD, IDC_SCALEBAR_NP};
const int kPositiveReal = 7;

// Writes the value with exactly three decimals, for example 12.5 as "12.500". It is used for
// recomputed lengths and steps, while DvSetDlgItemReal writes the scale.
void setThreeDecimals(HWND dialog, int id, double value) {
  CString text;
  text.Format(_T("%.3f"), value);
  SetDlgItemText(dialog, id, text);
}

}  // namespace

BEGIN_MESSAGE_MAP(CScaleBarDlg, CSmartDialog)
  ON_BN_CLICKED(IDC_SCALEBAR_LAYER_PICK, OnPickLayer)
  ON_BN_CLICKED(IDC_SCALEBAR_ODD, OnStepTextOdd)
  ON_BN_CLICKED(IDC_SCALEBAR_RECALC_SCALE, OnRecalcScale)
  ON_BN_CLICKED(IDC_SCALEBAR_RECALC_L, OnRecalcLength)
  ON_BN_CLICKED(IDC_SCALEBAR_RECALC_LP, OnRecalcStepLength)
  ON_BN_CLICKED(IDC_SCALEBAR_RECALC_NP, OnRecalcStepCount)
END_MESSAGE_MAP()

CScaleBarDlg::CScaleBarDlg(CDocData* document, CWnd* parent) : CSmartDialog(document, kSection, IDD_SCALEBAR, parent) {}

CScaleBarDlg::~CScaleBarDlg() = default;

// Only the members exchanged by DDX are loaded here. The real-valued, integer and colour controls
// are set in ShowSettings, once they are attached.
void CScaleBarDlg::LoadSettings() {
  const ScaleBarSettings settings = ScaleBarSettings::read();
  m_barLayer = settings.barLayer;
  m_prefix = settings.scaleTextPrefix;
  m_suffix = settings.scaleTextSuffix;
  m_stepTextOdd = settings.stepTextOdd;
}

void CScaleBarDlg::DoDataExchange(CDataExchange* pDX) {
  CSmartDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SCALEBAR_SCALE, m_scale);
  DDX_Control(pDX, IDC_SCALEBAR_COLOR, m_barColor);
  DDX_Control(pDX, IDC_SCALEBAR_SLIDE, m_slide);
  DDX_Control(pDX, IDC_SCALEBAR_L, m_length);
  DDX_Control(pDX, IDC_SCALEBAR_H, m_height);
  DDX_Control(pDX, IDC_SCALEBAR_H1, m_overHeight);
  DDX_Control(pDX, IDC_SCALEBAR_LP, m_stepLength);
  DDX_Control(pDX, IDC_SCALEBAR_NP, m_stepCount);
  DDX_Control(pDX, IDC_SCALEBAR_Y, m_titleY);
  DDX_Control(pDX, IDC_SCALEBAR_HT, m_titleHeight);
  DDX_Control(pDX, IDC_SCALEBAR_TEXT_COLOR, m_titleColor);
  DDX_Control(pDX, IDC_SCALEBAR_HSD, m_labelGap);
  DDX_Control(pDX, IDC_SCALEBAR_HS, m_labelHeight);
  DDX_Control(pDX, IDC_SCALEBAR_STEP_COLOR, m_labelColor);
  DDX_Text(pDX, IDC_SCALEBAR_LAYER, m_barLayer);
  DDX_Text(pDX, IDC_SCALEBAR_PREFIX, m_prefix);
  DDX_Text(pDX, IDC_SCALEBAR_SUFFIX, m_suffix);
  DDX_Check(pDX, IDC_SCALEBAR_ODD, m_stepTextOdd);
  // This runs only when data goes to the controls, and after the DDX_Control calls above, so every
  // control member is attached before ShowSettings sets it.
  if (!pDX->m_bSaveAndValidate) ShowSettings();
}

void CScaleBarDlg::ShowSettings() {
  const ScaleBarSettings settings = ScaleBarSettings::read();
  m_height.SetReal(settings.height);
  m_overHeight.SetReal(settings.overHeight);
  m_titleY.SetReal(settings.scaleTextY);
  m_titleHeight.SetReal(settings.scaleTextHeight);
  m_labelHeight.SetReal(settings.stepTextHeight);
  m_labelGap.SetReal(settings.stepTextHeightDist);
  m_stepCount.SetInt(settings.stepCount);
  DvSetComboColor(m_barColor, settings.barColor);
  DvSetComboColor(m_titleColor, settings.scaleTextColor);
  DvSetComboColor(m_labelColor, settings.stepTextColor);
  ShowPreview(settings.slideLibrary);

  CDocData& document = *m_pDocData;
  // A scale of 0 means no bar scale has been chosen yet, so the drawing's scale is used. The
  // length is always recomputed from it: a scale of 1000 gives a length of 100, and with 10 steps
  // a step of 10.
  if (document.m_scaleBarScale == 0.0) document.m_scaleBarScale = document.m_scale;
  document.m_scaleBarLength = document.m_scaleBarScale / 10;
  const int steps = m_stepCount.GetInt();
  // A number of steps the bar cannot have leaves the step as it was; the validation refuses it.
  if (isStepCount(steps)) document.m_scaleBarStep = document.m_scaleBarLength / steps;
  DvSetDlgItemReal(m_hWnd, IDC_SCALEBAR_SCALE, document.m_scaleBarScale);
  DvSetDlgItemReal(m_hWnd, IDC_SCALEBAR_L, document.m_scaleBarLength);
  DvSetDlgItemReal(m_hWnd, IDC_SCALEBAR_LP, document.m_scaleBarStep);
}

void CScaleBarDlg::ShowPreview(LPCTSTR library) {
  TCHAR found[MAX_PATH] = _T("");
  // If the library is not found on the search path, the alert is shown and the preview control is
  // left untouched.
  if (acedFindFile(library, found, MAX_PATH) != RTNORM) {
    DvAlert(DvAlertError, _T("%s\n%s"), _T("Problemi con la libreria delle slide!"), library);
    return;
  }
  CString name;
  // The reference has the form "path(ScaleBar)". It is cut to kMaxSlideName characters before it
  // reaches the control.
  name.Format(_T("%s(ScaleBar)"), found);
  m_slide.SetSlideName(name.Left(kMaxSlideName));
  m_slide.SetBoolProp8(false);
}

BOOL CScaleBarDlg::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  for (const int scale : kProposedScales) {
    CString text;
    text.Format(_T("%d"), scale);
    m_scale.AddString(text);
  }
  return TRUE;
}

// The layer field comes first, then the positive reals in array order, then the step count, then
// the scale. The scale is checked last because its lower bound depends on the number of steps.
bool CScaleBarDlg::ValidateSettings() {
  if (!DvDlgCtrlValue(m_hWnd, IDC_SCALEBAR_LAYER, DvValueText, 2, TRUE, TRUE)) return false;
  // The name becomes a layer of the drawing: checked as a new layer's name is.
  CString layer;
  GetDlgItemText(IDC_SCALEBAR_LAYER, layer);
  if (acdbSNValid(layer, 0) != RTNORM) return Refuse(IDC_SCALEBAR_LAYER, _T("Nome di layer non valido!"));
  for (const int id : kPositiveFields) {
    if (!DvDlgCtrlValue(m_hWnd, id, DvValueReal, kPositiveReal, TRUE, TRUE)) return false;
  }
  return ValidateStepCount() && ValidateScale();
}

bool CScaleBarDlg::ValidateStepCount() {
  if (!DvDlgCtrlValue(m_hWnd, IDC_SCALEBAR_NP, DvValueInteger, 6, TRUE, TRUE)) return false;
  // For example, 0 or 1001 steps fall outside kMinSteps..kMaxSteps and are refused.
  if (isStepCount(m_stepCount.GetInt())) return true;
  CString message;
  message.Format(_T("Il numero di parti va da %d a %d!"), kMinSteps, kMaxSteps);
  return Refuse(IDC_SCALEBAR_NP, message);
}

bool CScaleBarDlg::ValidateScale() {
  const int steps = m_stepCount.GetInt();
  // minScale(10) = max(1, 10 * 10 * 0.01) = 1, but minScale(1000) = 100, so a scale of 50 is
  // refused with 1000 steps.
  if (isWritableScale(DvGetDlgItemReal(m_hWnd, IDC_SCALEBAR_SCALE), steps)) return true;
  CString message;
  message.Format(_T("Con %d parti la scala va da %.15g a %.15g!"), steps, minScale(steps), kMaxScale);
  return Refuse(IDC_SCALEBAR_SCALE, message);
}

// EM_SETSEL with 0 and -1 selects the whole text so it can be retyped. It returns false so that
// callers can return its result directly.
bool CScaleBarDlg::Refuse(int id, LPCTSTR message) {
  ::MessageBoxW(m_hWnd, message, _T("Zavotrek"), MB_ICONWARNING | MB_OK);
  const HWND item = ::GetDlgItem(m_hWnd, id);
  ::SetFocus(item);
  ::SendMessageW(item, EM_SETSEL, 0, -1);
  return false;
}

void CScaleBarDlg::SaveSettings() {
  CString scale;
  m_scale.GetWindowText(scale);
  // _wtof gives 0 for text that is not a number, and ShowSettings later treats 0 as no scale
  // chosen.
  m_pDocData->m_scaleBarScale = _wtof(scale);
  // The length and step are stored as shown in their fields. Scalimetro recomputes both from the
  // scale and the step count before drawing.
  m_pDocData->m_scaleBarLength = m_length.GetReal();
  m_pDocData->m_scaleBarStep = m_stepLength.GetReal();
  g_globVar.setString(kSection, kBarLayer, m_barLayer);
  g_globVar.setColor(kSection, kBarColor, m_barColor);
  g_globVar.setColor(kSection, kScaleTextColor, m_titleColor);
  g_globVar.setInt(kSection, kStepCount, m_stepCount.GetInt());
  g_globVar.setReal(kSection, kHeight, m_height.GetReal());
  g_globVar.setReal(kSection, kOverHeight, m_overHeight.GetReal());
  g_globVar.setReal(kSection, kScaleTextHeight, m_titleHeight.GetReal());
  g_globVar.setReal(kSection, kScaleTextY, m_titleY.GetReal());
  g_globVar.setColor(kSection, kStepTextColor, m_labelColor);
  g_globVar.setReal(kSection, kStepTextHeight, m_labelHeight.GetReal());
  g_globVar.setReal(kSection, kStepTextHeightDist, m_labelGap.GetReal());
  g_globVar.setInt(kSection, kStepTextOdd, m_stepTextOdd);
  g_globVar.setString(kSection, kScaleTextPrefix, m_prefix);
  g_globVar.setString(kSection, kScaleTextSuffix, m_suffix);
}

void CScaleBarDlg::OnPickLayer() { DvDlgPickLayer(this, IDC_SCALEBAR_LAYER, 0); }

// The member follows the check box on each click, not only at DDX time.
void CScaleBarDlg::OnStepTextOdd() { m_stepTextOdd = DvGetDlgCheck(m_hWnd, IDC_SCALEBAR_ODD); }

void CScaleBarDlg::RecalcStepLength() {
  const int steps = m_stepCount.GetInt();
  // A count of 0 leaves the field as it is rather than dividing by zero. For example, L 100 with
  // NP 8 writes "12.500".
  if (steps != 0) setThreeDecimals(m_hWnd, IDC_SCALEBAR_LP, m_length.GetReal() / steps);
}

void CScaleBarDlg::OnRecalcScale() {
  // For example, a scale of 2000 gives an L of "200.000", and the step field then follows the new
  // L.
  setThreeDecimals(m_hWnd, IDC_SCALEBAR_L, DvGetDlgItemReal(m_hWnd, IDC_SCALEBAR_SCALE) / 10);
  RecalcStepLength();
}

void CScaleBarDlg::OnRecalcLength() {
  // This is the inverse of OnRecalcScale: an L of 150 gives a scale of 1500.
  DvSetDlgItemReal(m_hWnd, IDC_SCALEBAR_SCALE, m_length.GetReal() * 10);
  RecalcStepLength();
}

void CScaleBarDlg::OnRecalcStepLength() {
  // The count is truncated, so L 100 with LP 30 gives 3 steps. The LP field itself is not refitted
  // to the new count.
  const double steps = std::trunc(m_length.GetReal() / m_stepLength.GetReal());
  // A quotient that is no count (a step of 0, or far too many steps) leaves the field as it is.
  if (std::isfinite(steps) && std::fabs(steps) < 1e9) m_stepCount.SetInt(static_cast<int>(steps));
}

// This recomputes LP from L and NP, leaving NP as it was typed.
void CScaleBarDlg::OnRecalcStepCount() { RecalcStepLength(); }
