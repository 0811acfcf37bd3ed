/*
 * Implements a dialog base that keeps its window placement, list column widths and named values
 * per dialog name through DialogStore. It also moves or stretches controls by percentages of how
 * far the dialog has grown past a base size. OnInitDialog records each template control's
 * rectangle before the base class runs, then restores the saved placement. OnSize applies the
 * resize rules only after that recording, and OnDestroy saves the placement back. SetDialogName
 * has to come before any of this, because an empty name makes DialogStore keep nothing. The
 * editor-command methods hide the dialog while the user works in the drawing and report this on
 * the transcript.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "DialogStore.h"
#include "aduiDialog.h"
#include "duvrak/EditorCommands.h"
#include "duvrak/Transcript.h"

namespace {

constexpr wchar_t kLeft[] = L"Left";
constexpr wchar_t kTop[] = L"Top";
constexpr wchar_t kWidth[] = L"Width";
constexpr wchar_t kHeight[] = L"Height";

// There is one value per list control, keyed by its control id: id 1001 gives Columns1001.
std::wstring columnsValueName(int controlId) { return L"Columns" + std::to_wstring(controlId); }

SIZE clientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return SIZE{client.right - client.left, client.bottom - client.top};
}

void say(const std::wstring& text) {
  duvrak::Transcript& out = duvrak::transcript();
  out.beginLine();
  out.write(text + L"\n");
}

// Names the dialog in transcript lines as a fixed word followed by its caption in quotes.
std::wstring dialogLabel(const CWnd& dialog) {
  CString caption;
  dialog.GetWindowText(caption);
  return L"Dialogo \"" + std::wstring(caption.GetString()) + L"\"";
}

}  // namespace

BEGIN_MESSAGE_MAP(CAdUiDialog, CDialog)
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()

CAdUiDialog::CAdUiDialog(UINT idd, CWnd* pParent, HINSTANCE) : CDialog(idd, pParent) {}

CAdUiDialog::~CAdUiDialog() = default;

// --- Persistence ---

void CAdUiDialog::SetDialogName(LPCTSTR name) { dialogName_ = name != nullptr ? name : L""; }

// Returns FALSE and leaves data untouched when the store has no string value of that name; a null
// name reads the empty value name.
BOOL CAdUiDialog::GetDialogData(LPCTSTR valueName, CString& data) const {
  const std::optional<std::wstring> text =
      duvrak::ui::DialogStore(dialogName_).text(valueName != nullptr ? valueName : L"");
  if (!text) return FALSE;
  data = text->c_str();
  return TRUE;
}

BOOL CAdUiDialog::GetDialogData(LPCTSTR valueName, DWORD& data) const {
  const std::optional<DWORD> number =
      duvrak::ui::DialogStore(dialogName_).number(valueName != nullptr ? valueName : L"");
  if (!number) return FALSE;
  data = *number;
  return TRUE;
}

// A null name or null data is written as an empty string.
BOOL CAdUiDialog::SetDialogData(LPCTSTR valueName, LPCTSTR data) {
  return duvrak::ui::DialogStore(dialogName_)
      .setText(valueName != nullptr ? valueName : L"", data != nullptr ? data : L"");
}

BOOL CAdUiDialog::SetDialogData(LPCTSTR valueName, DWORD data) {
  return duvrak::ui::DialogStore(dialogName_).setNumber(valueName != nullptr ? valueName : L"", data);
}

// Applies widths that SaveColumnSizes wrote, starting at column 0. Reading stops at the header's
// column count, so extra stored widths are ignored and columns without a stored width keep theirs.
// For example, "120,80,x,60" sets columns 0 and 1 only.
void CAdUiDialog::GetColumnSizes(CListCtrl* pList) {
  if (pList == nullptr || pList->GetSafeHwnd() == nullptr) return;
  const std::optional<std::wstring> widths =
      duvrak::ui::DialogStore(dialogName_).text(columnsValueName(pList->GetDlgCtrlID()));
  if (!widths) return;
  // "w0,w1,..."; a damaged entry stops at its first part that is no positive width.
  int column = 0;
  size_t start = 0;
  while (start <= widths->size() && column < pList->GetHeaderCtrl()->GetItemCount()) {
    const size_t comma = widths->find(L',', start);
    const std::wstring part = widths->substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
    wchar_t* end = nullptr;
    const long width = std::wcstol(part.c_str(), &end, 10);
    if (part.empty() || *end != L'\0' || width <= 0 || width > 0x7FFF) break;
    pList->SetColumnWidth(column++, static_cast<int>(width));
    // This break is needed after the last part: npos + 1 wraps to 0, which would make the loop
    // read the first part again.
    if (comma == std::wstring::npos) break;
    start = comma + 1;
  }
}

// Writes the widths in column order, separated by commas; three columns of 120, 80 and 60 give
// "120,80,60".
void CAdUiDialog::SaveColumnSizes(CListCtrl* pList) {
  if (pList == nullptr || pList->GetSafeHwnd() == nullptr) return;
  std::wstring widths;
  const int columns = pList->GetHeaderCtrl()->GetItemCount();
  for (int column = 0; column < columns; ++column) {
    if (column > 0) widths += L',';
    widths += std::to_wstring(pList->GetColumnWidth(column));
  }
  duvrak::ui::DialogStore(dialogName_).setText(columnsValueName(pList->GetDlgCtrlID()), widths);
}

// --- Resizing ---

void CAdUiDialog::captureLayout() {
  // Records the client size and every child's rectangle as the template placed them; ruleFor
  // measures later growth from these.
  layout_.clear();
  templateSize_ = clientSize(m_hWnd);
  for (HWND control = GetWindow(m_hWnd, GW_CHILD); control != nullptr; control = GetWindow(control, GW_HWNDNEXT)) {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    layout_.push_back(ControlPlace{static_cast<UINT>(::GetDlgCtrlID(control)), rect});
  }
  layoutCaptured_ = true;
}

// Returns the rule already kept for id, or appends a new one whose base is taken as the comment
// below describes.
CAdUiDialog::ResizeRule& CAdUiDialog::ruleFor(UINT id) {
  const auto found = std::find_if(rules_.begin(), rules_.end(), [id](const ResizeRule& rule) { return rule.id == id; });
  if (found != rules_.end()) return *found;
  ResizeRule rule{id, RECT{}, SIZE{}};
  // A control of the template is placed from where the template put it; one made later (a status
  // bar) from where it is now, for the dialog's size now.
  const auto place = std::find_if(layout_.begin(), layout_.end(), [id](const ControlPlace& p) { return p.id == id; });
  if (place != layout_.end()) {
    rule.baseRect = place->rect;
    rule.baseSize = templateSize_;
  } else {
    ::GetWindowRect(::GetDlgItem(m_hWnd, static_cast<int>(id)), &rule.baseRect);
    rule.baseSize = clientSize(m_hWnd);
  }
  rules_.push_back(rule);
  return rules_.back();
}

// Offsets the base rectangle by a percentage of the growth since the base size. Take a dialog 100
// wider than its base, with moveX 50 and stretchX 50: the control moves 50 to the right and widens
// by 50. Integer division truncates toward zero, and width and height are clamped at 0.
void CAdUiDialog::applyRule(const ResizeRule& rule) const {
  const HWND control = ::GetDlgItem(m_hWnd, static_cast<int>(rule.id));
  if (control == nullptr) return;
  const SIZE size = clientSize(m_hWnd);
  const LONG dx = size.cx - rule.baseSize.cx;
  const LONG dy = size.cy - rule.baseSize.cy;
  const RECT& base = rule.baseRect;
  const LONG left = base.left + dx * rule.moveX / 100;
  const LONG top = base.top + dy * rule.moveY / 100;
  const LONG width = (base.right - base.left) + dx * rule.stretchX / 100;
  const LONG height = (base.bottom - base.top) + dy * rule.stretchY / 100;
  ::MoveWindow(control, left, top, std::max<LONG>(width, 0), std::max<LONG>(height, 0), TRUE);
}

// Changes only the X percentage by passing the rule's current Y percentage back in; reading that
// value creates the rule if needed.
BOOL CAdUiDialog::MoveControlX(UINT id, LONG lMovePct) { return MoveControlXY(id, lMovePct, ruleFor(id).moveY); }

BOOL CAdUiDialog::MoveControlY(UINT id, LONG lMovePct) { return MoveControlXY(id, ruleFor(id).moveX, lMovePct); }

// Shared by the move and stretch setters, where the member pointers choose which pair of
// percentages is set. The control is placed at once for the dialog's current size. If the dialog
// has no control with that id, setRule returns FALSE before any rule lookup.
BOOL CAdUiDialog::setRule(UINT id, LONG ResizeRule::*xPart, LONG ResizeRule::*yPart, LONG xPct, LONG yPct) {
  if (::GetDlgItem(m_hWnd, static_cast<int>(id)) == nullptr) return FALSE;
  ResizeRule& rule = ruleFor(id);
  rule.*xPart = xPct;
  rule.*yPart = yPct;
  applyRule(rule);
  return TRUE;
}

BOOL CAdUiDialog::MoveControlXY(UINT id, LONG lMoveXPct, LONG lMoveYPct) {
  return setRule(id, &ResizeRule::moveX, &ResizeRule::moveY, lMoveXPct, lMoveYPct);
}

BOOL CAdUiDialog::StretchControlX(UINT id, LONG lStretchPct) {
  return StretchControlXY(id, lStretchPct, ruleFor(id).stretchY);
}

BOOL CAdUiDialog::StretchControlY(UINT id, LONG lStretchPct) {
  return StretchControlXY(id, ruleFor(id).stretchX, lStretchPct);
}

BOOL CAdUiDialog::StretchControlXY(UINT id, LONG lStretchXPct, LONG lStretchYPct) {
  return setRule(id, &ResizeRule::stretchX, &ResizeRule::stretchY, lStretchXPct, lStretchYPct);
}

// The lock takes effect at the next OnSize, which holds that side at the template size.
void CAdUiDialog::LockDialogWidth() { widthLocked_ = true; }

void CAdUiDialog::LockDialogHeight() { heightLocked_ = true; }

void CAdUiDialog::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  // Sizes reported before the layout is recorded pass through untouched, because there is no
  // template size to compare with yet.
  if (!layoutCaptured_) return;
  // Never smaller than the template, and never another size along a locked side.
  const LONG width = widthLocked_ ? templateSize_.cx : std::max<LONG>(cx, templateSize_.cx);
  const LONG height = heightLocked_ ? templateSize_.cy : std::max<LONG>(cy, templateSize_.cy);
  // A size that is not allowed is corrected by resizing the window and returning, so the rules are
  // applied only on the call that reports an allowed size.
  if (width != cx || height != cy) {
    RECT rect{};
    GetWindowRect(&rect);
    MoveWindow(rect.left, rect.top, width, height);  // comes back here with the allowed size
    return;
  }
  for (const ResizeRule& rule : rules_) applyRule(rule);
}

// The template layout is recorded first, so the saved placement restored below is measured against
// the template size once OnSize sees it.
BOOL CAdUiDialog::OnInitDialog() {
  captureLayout();
  const BOOL result = CDialog::OnInitDialog();
  const duvrak::ui::DialogStore store(dialogName_);
  const std::optional<DWORD> left = store.number(kLeft);
  const std::optional<DWORD> top = store.number(kTop);
  const std::optional<DWORD> width = store.number(kWidth);
  const std::optional<DWORD> height = store.number(kHeight);
  // The saved placement is used only when all four values exist and width and height are both
  // between 1 and 0x7FFF; a partial or damaged entry leaves the template's placement.
  if (left && top && width && height && *width > 0 && *height > 0 && *width < 0x8000 && *height < 0x8000) {
    MoveWindow(static_cast<int>(*left), static_cast<int>(*top), static_cast<int>(*width), static_cast<int>(*height));
  }
  return result;
}

void CAdUiDialog::OnDestroy() {
  RECT rect{};
  GetWindowRect(&rect);
  const duvrak::ui::DialogStore store(dialogName_);
  // Storing the coordinates as DWORD keeps their bits, so the int casts in OnInitDialog give back
  // negative positions.
  store.setNumber(kLeft, static_cast<DWORD>(rect.left));
  store.setNumber(kTop, static_cast<DWORD>(rect.top));
  store.setNumber(kWidth, static_cast<DWORD>(rect.right - rect.left));
  store.setNumber(kHeight, static_cast<DWORD>(rect.bottom - rect.top));
  CDialog::OnDestroy();
}

LRESULT CAdUiDialog::OnAcadKeepFocus(WPARAM, LPARAM) { return FALSE; }

// --- The person works in the drawing ---

void CAdUiDialog::BeginEditorCommand() {
  // The dialog hides before the editor-command boundary is reached; CompleteEditorCommand or
  // CancelEditorCommand shows it again.
  say(dialogLabel(*this) + L" nascosto: si lavora nel disegno");
  ShowWindow(SW_HIDE);
  duvrak::editorCommandBoundary();
}

void CAdUiDialog::CompleteEditorCommand(BOOL bRestoreDialogs) {
  // With FALSE the dialog stays hidden and nothing is reported.
  if (!bRestoreDialogs) return;
  ShowWindow(SW_SHOW);
  say(dialogLabel(*this) + L" di nuovo visibile");
}

void CAdUiDialog::CancelEditorCommand() {
  // The dialog is shown again before it ends with IDCANCEL.
  CompleteEditorCommand(TRUE);
  EndDialog(IDCANCEL);
}
