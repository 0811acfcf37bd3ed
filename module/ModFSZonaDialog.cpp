/*
 * Edits one zone's three scale factors and its save or reset choice. DDX_ScaleFactor shows each
 * factor by its code (positive value, -1 for differing, 0 for none) and reads it back.
 * DoDataExchange reads every field into locals and copies them into the members only after all
 * checks pass, then stores both options under the dialog's name. mergeScaleFactor builds the codes
 * the dialog is shown with, and the button handlers uncheck one option when the other is checked.
 */
#include "ModFSZonaDialog.h"

#include <tchar.h>

#include <charconv>
#include <cmath>
#include <string>

#include "DvDlgCtrl.h"
#include "DvMessageBox.h"
#include "resource.h"

namespace {

const TCHAR kDiffering[] = _T("<diversi>");
const TCHAR kSaveOption[] = _T("salvaFattScala");
const TCHAR kResetOption[] = _T("resetFattScala");
const int kFactorDecimals = 2;
const int kFactorTextLength = 31;

const UINT kStretchedControls[] = {IDC_MODFS_ZONA,       IDC_MODFS_DESCRIZIONE, IDC_MODFS_TRATTEGGIO,
                                   IDC_MODFS_TIPO_LINEA, IDC_MODFS_BLOCCO,      IDC_MODFS_SALVA,
                                   IDC_MODFS_AZZERA,     IDC_MODFS_FATTORI,     IDC_MODFS_OPZIONI};

// Zero gives an empty text, matching the disabled field; e.g. 1.5 with 2 decimals shows "1.50".
CString shownFactor(double factor, int decimals) {
  if (factor < 0.0) return kDiffering;
  CString text;
  if (factor > 0.0) text.Format(_T("%.*f"), decimals, factor);
  return text;
}

// A whole text of digits with at most one point (no sign, exponent or blanks), as a double.
bool parseDecimal(const CString& text, double& value) {
  std::string narrow;
  int points = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    const TCHAR c = text[i];
    if (c == _T('.')) {
      ++points;
    } else if (c < _T('0') || c > _T('9')) {
      return false;
    }
    narrow += static_cast<char>(c);
  }
  // Rejects a second point and a text with no digit, such as "" or "."; from_chars must then use
  // the whole text, so "1.5" gives 1.5.
  if (points > 1 || narrow.size() == static_cast<size_t>(points)) return false;
  const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  return error == std::errc() && end == narrow.data() + narrow.size();
}

// A factor the person typed: a new positive value (an emptied field leaves its kind alone).
bool isTyped(double read, double shown) { return read > 0.0 && read != shown; }

// The value stored for the option under this dialog, or `current` when none is stored.
DWORD storedOption(const CAdUiDialog& dialog, LPCTSTR name, int current) {
  DWORD value = static_cast<DWORD>(current);
  return dialog.GetDialogData(name, value) ? value : static_cast<DWORD>(current);
}

}  // namespace

void DDX_ScaleFactor(CDataExchange* pDX, int nIDC, double& factor, int decimals) {
  const HWND control = pDX->PrepareEditCtrl(nIDC);
  if (control == nullptr) AfxThrowNotSupportedException();
  if (!pDX->m_bSaveAndValidate) {
    SetWindowText(control, shownFactor(factor, decimals));
    EnableWindow(control, factor != 0.0);
    return;
  }
  TCHAR buffer[kFactorTextLength + 1] = {};
  GetWindowText(control, buffer, kFactorTextLength + 1);
  const CString text(buffer);
  if (text.IsEmpty()) {
    factor = -1.0;
    return;
  }
  // Comparing with the rounded text keeps, e.g., 1.2345 shown as "1.23" exact instead of cutting
  // it to 1.23.
  if (factor > 0.0 && text == shownFactor(factor, decimals)) return;  // untouched: kept exactly
  double read = 0.0;
  if (!parseDecimal(text, read) || !std::isfinite(read) || read <= 0.0) {
    AfxMessageBox(AFX_IDP_PARSE_REAL, MB_OK);
    // Fail throws, so a bad text leaves the factor unchanged.
    pDX->Fail();
  }
  factor = read;
}

void mergeScaleFactor(double& factor, double value) {
  // E.g. values 2, 2, 3 give 2, 2, then -1; a later 2 keeps -1, since -1 differs from any positive
  // value.
  if (factor == 0.0) {
    factor = value;
  } else if (factor != value) {
    factor = -1.0;
  }
}

BEGIN_MESSAGE_MAP(CModFSZonaDlg, CAcUiDialog)
  ON_BN_CLICKED(IDC_MODFS_SALVA, OnClickSave)
  ON_BN_CLICKED(IDC_MODFS_AZZERA, OnClickReset)
END_MESSAGE_MAP()

CModFSZonaDlg::CModFSZonaDlg(CWnd* parent) : CAcUiDialog(IDD_MOD_FS_ZONA, parent) {}

BOOL CModFSZonaDlg::OnInitDialog() {
  SetDialogName(_T("Zavotrek:ModFSZona"));
  CAcUiDialog::OnInitDialog();
  // The fields stretch and OK and Cancel move sideways while the height is locked.
  for (UINT id : kStretchedControls) StretchControlX(id, 100);
  MoveControlX(IDOK, 100);
  MoveControlX(IDCANCEL, 100);
  LockDialogHeight();
  DvDlgStatusBar(this, _T(""), IDC_MODFS_STATUS);
  return TRUE;
}

void CModFSZonaDlg::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_MODFS_ZONA, m_zona);
  DDX_Text(pDX, IDC_MODFS_DESCRIZIONE, m_descrizione);
  if (!pDX->m_bSaveAndValidate) {
    DDX_ScaleFactor(pDX, IDC_MODFS_TRATTEGGIO, m_hatchFactor, kFactorDecimals);
    DDX_ScaleFactor(pDX, IDC_MODFS_TIPO_LINEA, m_lineFactor, kFactorDecimals);
    DDX_ScaleFactor(pDX, IDC_MODFS_BLOCCO, m_blockFactor, kFactorDecimals);
    // Stored options win over the members; when both were stored, save wins and reset is shown
    // unchecked.
    m_save = storedOption(*this, kSaveOption, m_save) != 0 ? 1 : 0;
    m_reset = m_save != 0 ? 0 : (storedOption(*this, kResetOption, m_reset) != 0 ? 1 : 0);
    DDX_Check(pDX, IDC_MODFS_SALVA, m_save);
    DDX_Check(pDX, IDC_MODFS_AZZERA, m_reset);
    return;
  }
  // Local copies: a failed check leaves the members as they were.
  double hatch = m_hatchFactor, line = m_lineFactor, block = m_blockFactor;
  DDX_ScaleFactor(pDX, IDC_MODFS_TRATTEGGIO, hatch, kFactorDecimals);
  DDX_ScaleFactor(pDX, IDC_MODFS_TIPO_LINEA, line, kFactorDecimals);
  DDX_ScaleFactor(pDX, IDC_MODFS_BLOCCO, block, kFactorDecimals);
  int save = 0, reset = 0;
  DDX_Check(pDX, IDC_MODFS_SALVA, save);
  DDX_Check(pDX, IDC_MODFS_AZZERA, reset);
  if (save != 0 && reset != 0) {
    DvMessageBox(MB_ICONERROR, _T("Opzioni non compatibili."));
    pDX->Fail();
  }
  if (reset != 0 && (isTyped(hatch, m_hatchFactor) || isTyped(line, m_lineFactor) || isTyped(block, m_blockFactor))) {
    DvMessageBox(MB_ICONINFORMATION,
                 _T("I fattori di scala digitati non vengono applicati perché è stato scelto di azzerare i fattori di ")
                 _T("scala della zona."));
  }
  m_hatchFactor = hatch;
  m_lineFactor = line;
  m_blockFactor = block;
  m_save = save;
  m_reset = reset;
  // Stored only after every check passed, so the next opening starts from these choices.
  SetDialogData(kSaveOption, static_cast<DWORD>(m_save));
  SetDialogData(kResetOption, static_cast<DWORD>(m_reset));
}

void CModFSZonaDlg::OnClickSave() {
  if (IsDlgButtonChecked(IDC_MODFS_SALVA) != BST_CHECKED) return;
  // The reset handler does the reverse; DoDataExchange still refuses both checked together.
  CheckDlgButton(IDC_MODFS_AZZERA, BST_UNCHECKED);
  m_reset = 0;
}

void CModFSZonaDlg::OnClickReset() {
  if (IsDlgButtonChecked(IDC_MODFS_AZZERA) != BST_CHECKED) return;
  CheckDlgButton(IDC_MODFS_SALVA, BST_UNCHECKED);
  m_save = 0;
}
