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
      : m_previousActive(duvrak::setActiveWindow(dialog)),
        m_previousFocus(Window::focus() != nullptr ? Window::focus()->handle() : nullptr) {}
  ~ModalScope() {
    duvrak::setActiveWindow(m_previousActive);
    if (Window* focus = Window::fromHandle(m_previousFocus)) focus->setFocus();
  }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

private:
  HWND m_previousActive;
  HWND m_previousFocus;
};

// One modal run of a dialog: the person's actions, applied until the dialog ends.
class ModalRun {
public:
  ModalRun(CDialog& dialog, DialogWindow& window) : m_dialog(dialog), m_window(window) {}

  void run() {
    while (m_dialog.ContinueModal()) {
      const ActionRead read = duvrak::inputStream().readAction(waiter(), defaultLabel());
      switch (read.kind) {
        case ActionRead::Kind::Action:
          if (!duvrak::mfc::applyDialogAction(m_window, read.action)) {
            showOnTranscript(L"Azione \"" + read.action.line + L"\" non eseguita: non è un'azione per un dialogo");
          }
          break;
        case ActionRead::Kind::TakeDefault:
          showOnTranscript(L"(" + defaultLabel() + L": pulsante predefinito)");
          pressDefault();
          if (m_dialog.ContinueModal()) cancel(L"il dialogo non si è chiuso con il pulsante predefinito: Annulla");
          break;
        case ActionRead::Kind::EndOfInput: cancel(L"fine dell'input: Annulla"); break;
      }
    }
  }

private:
  std::wstring waiter() const { return L"Dialogo " + duvrak::mfc::quotedText(m_window.text()); }

  std::wstring defaultLabel() const {
    const Window* button = m_window.child(m_window.defaultButtonId());
    return button != nullptr ? duvrak::mfc::withoutMnemonic(button->text()) : L"OK";
  }

  void command(int id) { m_window.send(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

  void pressDefault() {
    auto* button = dynamic_cast<duvrak::mfc::ButtonWindow*>(m_window.child(m_window.defaultButtonId()));
    if (button != nullptr && button->reachable())
      button->click();
    else
      command(IDOK);
  }

  // Esc, then, if the dialog still does not end, the close the run cannot do without.
  void cancel(const std::wstring& why) {
    showOnTranscript(L"(" + why + L")");
    command(IDCANCEL);
    if (m_dialog.ContinueModal()) m_dialog.EndDialog(IDCANCEL);
  }

  CDialog& m_dialog;
  DialogWindow& m_window;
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
    m_templateName = lpszTemplateName;
    m_lpszTemplateName = m_templateName.c_str();
  }
}

CDialog::~CDialog() {
  // A modeless dialog whose code never destroyed its window: the window goes with the object.
  if (m_window) destroyOwnWindow();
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
  m_result = nResult;
  if (m_modeless) {
    if (m_window && m_window->visible()) {
      ShowWindow(SW_HIDE);
      showOnTranscript(L"Dialogo " + duvrak::mfc::quotedText(m_window->text()) + L" nascosto: " + resultLabel(nResult));
    }
    return;
  }
  m_ended = true;
}

BOOL CDialog::ContinueModal() { return m_running && !m_ended; }

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (pWndCtrl != nullptr) pWndCtrl->SetFocus();
}

DialogWindow* CDialog::makeWindow(LPCTSTR lpszTemplateName) {
  if (m_window || m_hWnd != nullptr) return nullptr;  // already shown
  const FoundTemplate found = findTemplate(lpszTemplateName);
  if (found.dialog == nullptr) {
    duvrak::writeDiagnostic(L"dialog template " + templateLabel(lpszTemplateName) + L" not found");
    return nullptr;
  }
  m_window.reset(new DialogWindow(*found.dialog));
  m_window->defaultProcedure(WM_SHOWWINDOW, TRUE, 0);
  m_window->attach(*this);
  return m_window.get();
}

void CDialog::destroyOwnWindow() {
  if (!m_window) return;
  duvrak::mfc::removeModelessDialog(*this);
  duvrak::mfc::destroyWindowTree(*m_window);  // WM_DESTROY while the controls are still there
  m_window.reset();  // every object attached to the dialog or its controls is detached
  m_hWnd = nullptr;
}

INT_PTR CDialog::DoModal() {
  if (m_running) return -1;
  DialogWindow* window = makeWindow(m_lpszTemplateName);
  if (window == nullptr) return -1;
  m_running = true;
  m_modeless = false;
  m_ended = false;
  m_result = IDCANCEL;
  // However the run ends (a strict stop throws), the window goes and every object attached to
  // the dialog or its controls is detached.
  struct RunEnd {
    CDialog& dialog;
    ~RunEnd() {
      dialog.m_running = false;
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
    showOnTranscript(L"Fine dialogo " + duvrak::mfc::quotedText(window->text()) + L": " + resultLabel(m_result));
  }
  const int result = m_result;
  PostNcDestroy();
  return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
  if (m_running) return FALSE;
  if (pParentWnd != nullptr) m_pParentWnd = pParentWnd;
  DialogWindow* window = makeWindow(lpszTemplateName);
  if (window == nullptr) return FALSE;
  m_modeless = true;
  m_result = IDCANCEL;
  duvrak::mfc::addModelessDialog(*this);
  if (OnInitDialog() && m_window) {
    if (Window* first = window->firstFocusControl()) first->setFocus();
  }
  if (m_window) showOnTranscript(L"(non modale) " + duvrak::mfc::describeDialog(*window));
  return m_window != nullptr;
}

BOOL CDialog::DestroyWindow() {
  if (!m_window || m_running) return FALSE;  // a modal dialog ends with EndDialog
  showOnTranscript(L"Fine dialogo " + duvrak::mfc::quotedText(m_window->text()) + L": " + resultLabel(m_result));
  destroyOwnWindow();
  PostNcDestroy();  // may delete this
  return TRUE;
}
