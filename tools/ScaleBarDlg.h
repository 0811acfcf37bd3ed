// "Barra di Scala" (dialog 145): the scale bar's parameters, a settings dialog of the section
// "Scalebar", with a preview slide, the bar's scale, length, step and number of steps kept in step
// by the "Ricalcolo" buttons, and the scale, length and step left in the drawing's state.
#pragma once

#include <afxwin.h>

#include "DvFilteredEdit.h"
#include "Slide.h"
#include "SmartDialog.h"
#include "acuiComboBox.h"

class CScaleBarDlg : public CSmartDialog {
 public:
  CScaleBarDlg(CDocData* document, CWnd* parent);
  ~CScaleBarDlg() override;

 protected:
  void LoadSettings() override;
  void SaveSettings() override;
  bool ValidateSettings() override;

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  void OnPickLayer();
  void OnStepTextOdd();
  void OnRecalcScale();
  void OnRecalcLength();
  void OnRecalcStepLength();
  void OnRecalcStepCount();

  DECLARE_MESSAGE_MAP()

 private:
  // The controls filled from the settings store and the drawing's state.
  void ShowSettings();
  // The slide library's preview, or the error alert when the library is not found.
  void ShowPreview(LPCTSTR library);
  // "LP" := "L" / "NP", as shown.
  void RecalcStepLength();
  // NP must be a whole number of steps the bar can have; false after telling the person.
  bool ValidateStepCount();
  // The scale must be one whose numbers the bar can write with NP parts; false after telling the
  // person.
  bool ValidateScale();
  // Tells the person in a warning box, then gives the control the focus with its text selected;
  // false.
  bool Refuse(int id, LPCTSTR message);

  CComboBox m_scale;
  CString m_barLayer;
  CAcUiTrueColorComboBox m_barColor;
  CSlide m_slide;
  CFilteredEdit m_length{CFilteredEdit::kReal};
  CFilteredEdit m_height{CFilteredEdit::kReal};
  CFilteredEdit m_overHeight{CFilteredEdit::kReal};
  CFilteredEdit m_stepLength{CFilteredEdit::kReal};
  CFilteredEdit m_stepCount{CFilteredEdit::kInteger};
  CFilteredEdit m_titleY{CFilteredEdit::kReal};
  CFilteredEdit m_titleHeight{CFilteredEdit::kReal};
  CAcUiTrueColorComboBox m_titleColor;
  CString m_prefix;
  CString m_suffix;
  CFilteredEdit m_labelGap{CFilteredEdit::kReal};
  CFilteredEdit m_labelHeight{CFilteredEdit::kReal};
  CAcUiTrueColorComboBox m_labelColor;
  int m_stepTextOdd = 0;
};
