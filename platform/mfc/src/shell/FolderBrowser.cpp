// SHBrowseForFolderW on the transcript and the input stream (see shlobj_core.h).
#include <string>

#include "../dialogs/DialogActions.h"
#include "../windows/Window.h"
#include "ChosenPath.h"
#include "duvrak/ActiveWindow.h"
#include "duvrak/InputStream.h"
#include "shlobj_core.h"

namespace duvrak::mfc {

namespace {

// The browser's window: it keeps the selected folder and the status text the callback sets.
class FolderBrowserWindow : public Window {
 public:
  explicit FolderBrowserWindow(std::wstring title) : Window(L"#32770", 0, WS_POPUP | WS_VISIBLE, std::move(title)) {}

  const std::wstring& selection() const { return selection_; }
  void select(std::wstring folder) { selection_ = std::move(folder); }

  // Answers the messages a browse callback sends to the browser window; any other message goes to
  // the base window.
  LRESULT defaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case BFFM_SETSELECTIONW: {
        if (lParam == 0) return FALSE;
        wchar_t path[MAX_PATH];
        // A nonzero wParam means lParam is a path string; zero means it is an item ID list, which
        // is turned into a path first.
        const bool isPath = wParam != 0;
        if (!isPath && !SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path)) return FALSE;
        const std::optional<std::wstring> full = fullChosenPath(isPath ? reinterpret_cast<LPCWSTR>(lParam) : path);
        if (!full || kindOfPath(*full) != PathKind::Folder) return FALSE;  // the browser keeps its selection
        selection_ = *full;
        showOnTranscript(L"Cartella selezionata: " + selection_);
        return TRUE;
      }
      // Status text goes straight to the transcript.
      case BFFM_SETSTATUSTEXTW:
        if (lParam != 0) showOnTranscript(reinterpret_cast<LPCWSTR>(lParam));
        return 0;
      // Enabling or disabling OK has no effect; @ok depends only on whether a folder is selected.
      case BFFM_ENABLEOK: return 0;
      default: return Window::defaultProcedure(message, wParam, lParam);
    }
  }

 private:
  std::wstring selection_;
};

// Runs one SHBrowseForFolderW call. It makes the browser window active, tells the callback it is
// initialized, and reads actions until a folder is accepted or the person cancels. Then it
// restores the previously active window. It works on a copy of BROWSEINFOW, but pszDisplayName
// still points into the caller's buffer.
class FolderBrowse {
 public:
  explicit FolderBrowse(const BROWSEINFOW& request)
      : request_(request), window_(request.lpszTitle != nullptr ? request.lpszTitle : L"") {}

  PIDLIST_ABSOLUTE run() {
    const HWND previousActive = setActiveWindow(window_.handle());
    showOnTranscript(L"--- " + window_.text() + L" [Cartella] ---");
    // The callback may preselect a folder here with BFFM_SETSELECTIONW; that selection decides the
    // default label and what @ok accepts.
    callback(BFFM_INITIALIZED, 0);
    showOnTranscript(L"Azioni: @folder PERCORSO / @ok / @cancel");
    PIDLIST_ABSOLUTE chosen = readAnswer();
    setActiveWindow(previousActive);
    return chosen;
  }

 private:
  int callback(UINT message, LPARAM parameter) {
    // With no callback, each message gives 0.
    return request_.lpfn != nullptr ? request_.lpfn(window_.handle(), message, parameter, request_.lParam) : 0;
  }

  void selectionChanged() {
    // The ID list is freed right after the call, so the callback must not keep it.
    PIDLIST_ABSOLUTE list = ILCreateFromPathW(window_.selection().c_str());
    callback(BFFM_SELCHANGED, reinterpret_cast<LPARAM>(list));
    ILFree(list);
  }

  PIDLIST_ABSOLUTE accept() {
    const std::wstring& folder = window_.selection();
    showOnTranscript(L"Risposta: " + folder);
    if (request_.pszDisplayName != nullptr) {
      // The display name is the last component: "C:\Data\Maps" shows "Maps".
      const std::wstring name = folder.substr(folder.find_last_of(L'\\') + 1);
      const std::wstring shown = name.empty() ? folder : name;  // a drive's root shows as itself
      // Cut to MAX_PATH - 1 characters plus a terminator, the buffer size SHBrowseForFolderW
      // requires for pszDisplayName.
      const size_t length = std::min<size_t>(shown.size(), MAX_PATH - 1);
      std::wmemcpy(request_.pszDisplayName, shown.c_str(), length);
      request_.pszDisplayName[length] = L'\0';
    }
    // The caller receives the new ID list and must free it.
    return ILCreateFromPathW(folder.c_str());
  }

  PIDLIST_ABSOLUTE cancel(const std::wstring& why) {
    showOnTranscript(L"Risposta: Annulla" + why);
    return nullptr;
  }

  PIDLIST_ABSOLUTE readAnswer() {
    const std::wstring waiter = L"Finestra cartelle " + quotedText(window_.text());
    for (;;) {
      // The default label follows the current selection, which the callback may have set during
      // initialization.
      const ActionRead read = inputStream().readAction(waiter, window_.selection().empty() ? L"Annulla" : L"OK");
      if (read.kind == ActionRead::Kind::EndOfInput) return cancel(L" (fine dell'input)");
      if (read.kind == ActionRead::Kind::TakeDefault) return window_.selection().empty() ? cancel({}) : accept();
      const Action& action = read.action;
      switch (action.verb) {
        case ActionVerb::Cancel: return cancel({});
        case ActionVerb::Ok:
          if (!window_.selection().empty()) return accept();
          showOnTranscript(L"** Nessuna cartella selezionata: indicarla con @folder PERCORSO.");
          continue;
        case ActionVerb::Folder: {
          // No start folder is passed, so a relative path resolves in the current folder.
          const std::optional<std::wstring> folder = fullChosenPath(action.text);
          if (!folder || kindOfPath(*folder) != PathKind::Folder) {
            showOnTranscript(L"** Cartella non trovata: " + (folder ? *folder : action.text));
            continue;
          }
          window_.select(*folder);
          // The callback sees the new selection, then the folder is accepted at once without
          // waiting for @ok.
          selectionChanged();
          return accept();
        }
        case ActionVerb::Show:
          // Reprints the header and the current selection; the browser stays open.
          showOnTranscript(L"--- " + window_.text() + L" [Cartella] ---\nCartella selezionata: " +
                           (window_.selection().empty() ? std::wstring(L"(nessuna)") : window_.selection()));
          continue;
        default:
          showOnTranscript(L"Azione \"" + action.line +
                           L"\" non eseguita: la finestra cartelle accetta @folder, @ok e @cancel");
          continue;
      }
    }
  }

  BROWSEINFOW request_;
  FolderBrowserWindow window_;
};

}  // namespace

}  // namespace duvrak::mfc

// A null request gives null, and nothing is shown.
extern "C" PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW lpbi) {
  if (lpbi == nullptr) return nullptr;
  return duvrak::mfc::FolderBrowse(*lpbi).run();
}
