// CDialog: a dialog built from its template, run modally on the input stream or shown modeless
// between commands.
#include <memory>

#include "../ExtensionChain.h"
#include "../windows/ButtonWindow.h"
#include "../windows/DialogWindow.h"
#include "DialogActions.h"
#include "ModelessDialogs.h"
#include "afxdlg_.h"
#include "duvrak/ActiveWindow.h"
#include "duvrak/Diagnostic.h"
#include "duvrak/InputStream.h"

using duvrak::Action;
using duvrak::ActionRead;
using duvrak::mfc::DialogWindow;
using duvrak::mfc::showOnTranscript;
using duvrak::mfc::Window;

void duvrak::mfc::DialogWindowDeleter::operator()(DialogWindow* window) const { delete window; }

namespace duvrak::mfc {
void destroyWindowTree(Window& window);
}

namespace {

// A module's dialog template together with the parsed resources that hold it.
struct FoundTemplate {
  std::shared_ptr<const duvrak::ResourceScript> resources;
  const duvrak::DialogTemplate* dialog = nullptr;
};

FoundTemplate findIn(HINSTANCE module, LPCTSTR lpszTemplateName) {
  FoundTemplate found{duvrak::moduleResources(module), nullptr};
  if (!found.resources) return found;
  found.dialog = IS_INTRESOURCE(lpszTemplateName)
                     ? found.resources->findDialog(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName)))
                     : found.resources->findDialog(std::wstring_view(lpszTemplateName));
  return found;
}

// The resource handle's module first, then the extension modules, as the framework looks.
FoundTemplate findTemplate(LPCTSTR lpszTemplateName) {
  FoundTemplate found = findIn(AfxGetResourceHandle(), lpszTemplateName);
  if (found.dialog != nullptr) return found;
  for (const HINSTANCE module : duvrak::mfc::extensionResourceHandles()) {
    found = findIn(module, lpszTemplateName);
    if (found.dialog != nullptr) return found;
  }
  return {};
}

std::wstring templateLabel(LPCTSTR lpszTemplateName) {
  return IS_INTRESOURCE(lpszTemplateName) ? std::to_wstring(reinterpret_cast<ULONG_PTR>(lpszTemplateName))
                                          : std::wstring(lpszTemplateName);
}

std::wstring resultLabel(int result) {
  switch (result) {
    case IDOK: return L"OK";
    case IDCANCEL: return L"Annulla";
    default: return std::to_wstring(result);
  }
}

// While a dialog runs: it is the active window and owns the focus; both go back when it ends.
class ModalScope {
 public:
  explicit ModalScope(HWND dialog)
      : previousActive_(duvrak::setActiveWindow(dialog)),
        previousFocus_(Window::focus() != nullptr ? Window::focus()->handle() : nullptr) {}
  ~ModalScope() {
    duvrak::setActiveWindow(previousActive_);
    if (Window* focus = Window::fromHandle(previousFocus_)) focus->setFocus();
  }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  HWND previousActive_;
  HWND previousFocus_;
};

// One modal run of a dialog: the person's actions, applied until the dialog ends.
class ModalRun {
 public:
  ModalRun(CDialog& dialog, DialogWindow& window) : dialog_(dialog), window_(window) {}

  void run() {
    while (dialog_.ContinueModal()) {
      const ActionRead read = duvrak::inputStream().readAction(waiter(), defaultLabel());
      switch (read.kind) {
        case ActionRead::Kind::Action:
          if (!duvrak::mfc::applyDialogAction(window_, read.action)) {
            showOnTranscript(L"Azione \"" + read.action.line + L"\" non eseguita: non è un'azione per un dialogo");
          }
          break;
        case ActionRead::Kind::TakeDefault:
          showOnTranscript(L"(" + defaultLabel() + L": pulsante predefinito)");
          pressDefault();
          if (dialog_.ContinueModal()) cancel(L"il dialogo non si è chiuso con il pulsante predefinito: Annulla");
          break;
        case ActionRead::Kind::EndOfInput: cancel(L"fine dell'input: Annulla"); break;
      }
    }
  }

 private:
  std::wstring waiter() const { return L"Dialogo " + duvrak::mfc::quotedText(window_.text()); }

  std::wstring defaultLabel() const {
    const Window* button = window_.child(window_.defaultButtonId());
    return button != nullptr ? duvrak::mfc::withoutMnemonic(button->text()) : L"OK";
  }

  void command(int id) { window_.send(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

  void pressDefault() {
    auto* button = dynamic_cast<duvrak::mfc::ButtonWindow*>(window_.child(window_.defaultButtonId()));
    if (button != nullptr && button->reachable())
      button->click();
    else
      command(IDOK);
  }

  // Esc, then, if the dialog still does not end, the close the run cannot do without.
  void cancel(const std::wstring& why) {
    showOnTranscript(L"(" + why + L")");
    command(IDCANCEL);
    if (dialog_.ContinueModal()) dialog_.EndDialog(IDCANCEL);
  }

  CDialog& dialog_;
  DialogWindow& window_;
};

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {
  if (lpszTemplateName == nullptr || IS_INTRESOURCE(lpszTemplateName)) {
    m_lpszTemplateName = lpszTemplateName;
  } else {
    templateName_ = lpszTemplateName;
    m_lpszTemplateName = templateName_.c_str();
  }
}

CDialog::~CDialog() {
  // A modeless dialog whose code never destroyed its window: the window goes with the object.
  if (window_) destroyOwnWindow();
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;  // the exchange told the person; the dialog stays open
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int nResult) {
  result_ = nResult;
  if (modeless_) {
    if (window_ && window_->visible()) {
      ShowWindow(SW_HIDE);
      showOnTranscript(L"Dialogo " + duvrak::mfc::quotedText(window_->text()) + L" nascosto: " + resultLabel(nResult));
    }
    return;
  }
  ended_ = true;
}

BOOL CDialog::ContinueModal() { return running_ && !ended_; }

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (pWndCtrl != nullptr) pWndCtrl->SetFocus();
}

DialogWindow* CDialog::makeWindow(LPCTSTR lpszTemplateName) {
  if (window_ || m_hWnd != nullptr) return nullptr;  // already shown
  const FoundTemplate found = findTemplate(lpszTemplateName);
  if (found.dialog == nullptr) {
    duvrak::writeDiagnostic(L"dialog template " + templateLabel(lpszTemplateName) + L" not found");
    return nullptr;
  }
  window_.reset(new DialogWindow(*found.dialog));
  window_->defaultProcedure(WM_SHOWWINDOW, TRUE, 0);
  window_->attach(*this);
  return window_.get();
}

void CDialog::destroyOwnWindow() {
  if (!window_) return;
  duvrak::mfc::removeModelessDialog(*this);
  duvrak::mfc::destroyWindowTree(*window_);  // WM_DESTROY while the controls are still there
  window_.reset();                           // every object attached to the dialog or its controls is detached
  m_hWnd = nullptr;
}

INT_PTR CDialog::DoModal() {
  if (running_) return -1;
  DialogWindow* window = makeWindow(m_lpszTemplateName);
  if (window == nullptr) return -1;
  running_ = true;
  modeless_ = false;
  ended_ = false;
  result_ = IDCANCEL;
  // However the run ends (a strict stop throws), the window goes and every object attached to
  // the dialog or its controls is detached.
  struct RunEnd {
    CDialog& dialog;
    ~RunEnd() {
      dialog.running_ = false;
      dialog.destroyOwnWindow();
    }
  };
  {
    RunEnd runEnd{*this};
    ModalScope scope(window->handle());
    if (OnInitDialog() && ContinueModal()) {
      if (Window* first = window->firstFocusControl()) first->setFocus();
    }
    showOnTranscript(duvrak::mfc::describeDialog(*window));
    ModalRun(*this, *window).run();
    showOnTranscript(L"Fine dialogo " + duvrak::mfc::quotedText(window->text()) + L": " + resultLabel(result_));
  }
  const int result = result_;
  PostNcDestroy();
  return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
  if (running_) return FALSE;
  if (pParentWnd != nullptr) m_pParentWnd = pParentWnd;
  DialogWindow* window = makeWindow(lpszTemplateName);
  if (window == nullptr) return FALSE;
  modeless_ = true;
  result_ = IDCANCEL;
  duvrak::mfc::addModelessDialog(*this);
  if (OnInitDialog() && window_) {
    if (Window* first = window->firstFocusControl()) first->setFocus();
  }
  if (window_) showOnTranscript(L"(non modale) " + duvrak::mfc::describeDialog(*window));
  return window_ != nullptr;
}

BOOL CDialog::DestroyWindow() {
  if (!window_ || running_) return FALSE;  // a modal dialog ends with EndDialog
  showOnTranscript(L"Fine dialogo " + duvrak::mfc::quotedText(window_->text()) + L": " + resultLabel(result_));
  destroyOwnWindow();
  PostNcDestroy();  // may delete this
  return TRUE;
}
