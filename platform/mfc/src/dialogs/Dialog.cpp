// CDialog: a dialog built from its template and run modally on the input stream.
#include <memory>

#include "../ExtensionChain.h"
#include "../windows/ButtonWindow.h"
#include "../windows/DialogWindow.h"
#include "afxdlg_.h"
#include "duvrak/ActiveWindow.h"
#include "duvrak/Diagnostic.h"
#include "duvrak/InputStream.h"
#include "duvrak/Transcript.h"

using duvrak::Action;
using duvrak::ActionRead;
using duvrak::ActionVerb;
using duvrak::mfc::DialogWindow;
using duvrak::mfc::Window;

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

void show(const std::wstring& text) {
  duvrak::Transcript& out = duvrak::transcript();
  out.beginLine();
  out.write(text);
  if (!text.empty() && text.back() != L'\n') out.write(L"\n");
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

CDialog::~CDialog() = default;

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
  m_ended = true;
  m_result = nResult;
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (pWndCtrl != nullptr) pWndCtrl->SetFocus();
}

namespace {

// One modal run of a dialog: the person's actions, applied until the dialog ends.
class ModalRun {
public:
  ModalRun(DialogWindow& window, bool& ended, int& result) : m_window(window), m_ended(ended), m_result(result) {}

  void run() {
    while (!m_ended) {
      const ActionRead read = duvrak::inputStream().readAction(waiter(), defaultLabel());
      switch (read.kind) {
        case ActionRead::Kind::Action: apply(read.action); break;
        case ActionRead::Kind::TakeDefault:
          show(L"(" + defaultLabel() + L": pulsante predefinito)");
          pressDefault();
          if (!m_ended) cancel(L"il dialogo non si è chiuso con il pulsante predefinito: Annulla");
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
    show(L"(" + why + L")");
    command(IDCANCEL);
    if (!m_ended) {
      m_ended = true;
      m_result = IDCANCEL;
    }
  }

  void refuse(const Action& action, const std::wstring& why) {
    show(L"Azione \"" + action.line + L"\" non eseguita: " + why);
  }

  void apply(const Action& action) {
    switch (action.verb) {
      case ActionVerb::Ok: command(IDOK); return;
      case ActionVerb::Cancel: command(IDCANCEL); return;
      case ActionVerb::Show: show(m_window.describe()); return;
      case ActionVerb::Click:
      case ActionVerb::Set:
      case ActionVerb::Check:
      case ActionVerb::Select:
      case ActionVerb::DoubleClick:
      case ActionVerb::Header: {
        Window* control = m_window.controlNamed(action.control);
        if (control == nullptr) return refuse(action, L"il dialogo non ha il controllo " + action.control);
        const duvrak::mfc::ActionResult result = control->act(action);
        if (!result.taken) refuse(action, result.refusal);
        return;
      }
      default: return refuse(action, L"non è un'azione per un dialogo");
    }
  }

  DialogWindow& m_window;
  bool& m_ended;
  int& m_result;
};

}  // namespace

INT_PTR CDialog::DoModal() {
  const FoundTemplate found = findTemplate(m_lpszTemplateName);
  if (found.dialog == nullptr) {
    duvrak::writeDiagnostic(L"dialog template " + templateLabel(m_lpszTemplateName) + L" not found");
    return -1;
  }
  if (m_running || m_hWnd != nullptr) return -1;  // already shown

  auto window = std::make_unique<DialogWindow>(*found.dialog);
  window->defaultProcedure(WM_SHOWWINDOW, TRUE, 0);
  window->attach(*this);
  m_running = true;
  m_ended = false;
  m_result = IDCANCEL;
  struct RunEnd {
    CDialog& dialog;
    std::unique_ptr<DialogWindow>& window;
    ~RunEnd() {
      window.reset();  // every object attached to the dialog or its controls is detached
      dialog.m_running = false;
    }
  } runEnd{*this, window};
  ModalScope scope(window->handle());

  if (OnInitDialog() && !m_ended) {
    if (Window* first = window->firstFocusControl()) first->setFocus();
  }
  show(window->describe());
  ModalRun(*window, m_ended, m_result).run();
  show(L"Fine dialogo " + duvrak::mfc::quotedText(window->text()) + L": " + resultLabel(m_result));
  return m_result;
}
