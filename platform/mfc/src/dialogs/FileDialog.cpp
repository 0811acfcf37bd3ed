// CFileDialog on the transcript and the input stream (see afxdlgs.h).
#include <optional>

#include "../shell/ChosenPath.h"
#include "DialogActions.h"
#include "afxdlgs.h"
#include "duvrak/InputStream.h"

using duvrak::mfc::PathKind;
using duvrak::mfc::showOnTranscript;

namespace {

// The capacity, in characters, of the path buffer given through lpstrFile and nMaxFile; longer
// initial names are cut in the constructor, and longer answers make DoModal cancel.
constexpr size_t kFileBufferSize = 4096;

std::wstring folderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// With no separator, npos + 1 wraps to 0, so the whole path is the name.
std::wstring nameOf(const std::wstring& path) { return path.substr(path.find_last_of(L"\\/") + 1); }

// The labels of the filter's pairs ("Disegni (*.dwg), Tutti i file (*.*)").
std::wstring filterLabels(LPCWSTR filter) {
  std::wstring labels;
  // Walks the null-separated label/pattern pairs: each step takes a label, skips it, then skips
  // the pattern unless the list ends there. Example: "A\0*.a\0B\0*.b\0\0" gives "A, B".
  for (LPCWSTR entry = filter; entry != nullptr && *entry != L'\0';) {
    if (!labels.empty()) labels += L", ";
    labels += entry;
    entry += std::wcslen(entry) + 1;  // the pattern
    if (*entry != L'\0') entry += std::wcslen(entry) + 1;
  }
  return labels;
}

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : CDialog(static_cast<UINT>(0), pParentWnd),
      open_(bOpenFileDialog != FALSE),
      defaultExtension_(lpszDefExt != nullptr ? lpszDefExt : L""),
      file_(kFileBufferSize, L'\0') {
  // Turning each '|' into a null and appending one more null gives the null-separated, doubly
  // terminated list that lpstrFilter expects.
  if (lpszFilter != nullptr) {
    filter_ = lpszFilter;
    for (wchar_t& c : filter_) {
      if (c == L'|') c = L'\0';
    }
    filter_.push_back(L'\0');
  }
  // The initial name is copied into the fixed buffer, cut to leave room for a terminator; the
  // buffer is never resized, so lpstrFile stays valid.
  if (lpszFileName != nullptr) file_.replace(0, std::min(std::wcslen(lpszFileName), kFileBufferSize - 1), lpszFileName);
  m_ofn.lStructSize = sizeof(OPENFILENAME);
  m_ofn.hwndOwner = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
  m_ofn.lpstrFilter = filter_.empty() ? nullptr : filter_.c_str();
  m_ofn.nFilterIndex = 1;
  m_ofn.lpstrFile = file_.data();
  m_ofn.nMaxFile = static_cast<DWORD>(kFileBufferSize);
  m_ofn.lpstrDefExt = defaultExtension_.empty() ? nullptr : defaultExtension_.c_str();
  m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
}

namespace {

// Runs one file dialog on the transcript. It prints the title, filter labels and default name,
// then reads actions until a name yields a usable path or the person cancels. It holds a reference
// to the caller's OPENFILENAME, so it must not outlive it.
class FileChoice {
 public:
  FileChoice(const OPENFILENAME& request, bool open) : request_(request), open_(open) {}

  std::optional<std::wstring> run() {
    const std::wstring title =
        request_.lpstrTitle != nullptr ? request_.lpstrTitle : (open_ ? L"Apri" : L"Salva con nome");
    showOnTranscript(L"--- " + title + (open_ ? L" [Apri] ---" : L" [Salva] ---"));
    if (request_.lpstrFilter != nullptr) showOnTranscript(L"Tipi di file: " + filterLabels(request_.lpstrFilter));
    const std::wstring initial = request_.lpstrFile != nullptr ? request_.lpstrFile : L"";
    if (!initial.empty()) showOnTranscript(L"Nome predefinito: " + initial);
    showOnTranscript(std::wstring(L"Azioni: @file PERCORSO") + (initial.empty() ? L"" : L" / @ok") + L" / @cancel");
    const std::wstring waiter = L"Finestra file " + duvrak::mfc::quotedText(title);
    for (;;) {
      // The label for taking the default depends on whether there is a default name; with none,
      // taking the default cancels.
      const duvrak::ActionRead read = duvrak::inputStream().readAction(waiter, initial.empty() ? L"Annulla" : L"OK");
      // End of input cancels, so the loop cannot wait forever.
      if (read.kind == duvrak::ActionRead::Kind::EndOfInput) return cancelled(L" (fine dell'input)");
      if (read.kind == duvrak::ActionRead::Kind::TakeDefault) {
        if (initial.empty()) return cancelled({});
        if (std::optional<std::wstring> chosen = choose(initial)) return chosen;
        return cancelled({});
      }
      const duvrak::Action& action = read.action;
      switch (action.verb) {
        case duvrak::ActionVerb::Cancel: return cancelled({});
        case duvrak::ActionVerb::Ok:
          if (initial.empty()) {
            showOnTranscript(L"** Nessun file indicato: usare @file PERCORSO.");
            continue;
          }
          // A rejected name leaves the dialog open and reads again.
          if (std::optional<std::wstring> chosen = choose(initial)) return chosen;
          continue;
        case duvrak::ActionVerb::File:
          if (std::optional<std::wstring> chosen = choose(action.text)) return chosen;
          continue;
        default:
          showOnTranscript(L"Azione \"" + action.line +
                           L"\" non eseguita: la finestra file accetta @file, @ok e @cancel");
          continue;
      }
    }
  }

 private:
  static std::optional<std::wstring> cancelled(const std::wstring& why) {
    showOnTranscript(L"Risposta: Annulla" + why);
    return std::nullopt;
  }

  // Relative names resolve in lpstrInitialDir when it is set, else in the folder part of the
  // default name; with neither, fullChosenPath uses the current folder.
  std::wstring startFolder() const {
    if (request_.lpstrInitialDir != nullptr && *request_.lpstrInitialDir != L'\0') return request_.lpstrInitialDir;
    return folderOf(request_.lpstrFile != nullptr ? request_.lpstrFile : L"");
  }

  // The full path of a name the person gave, when the dialog can close with it.
  std::optional<std::wstring> choose(std::wstring name) {
    // The name is tested as given before the extension is added; otherwise a folder "C:\docs"
    // would become the file "C:\docs.dwg".
    if (const std::optional<std::wstring> asGiven = duvrak::mfc::fullChosenPath(name, startFolder());
        asGiven && duvrak::mfc::kindOfPath(*asGiven) == PathKind::Folder) {
      showOnTranscript(L"** " + *asGiven + L" è una cartella: indicare un file.");
      return std::nullopt;
    }
    const std::wstring base = nameOf(name);
    // The default extension is added only when the last component has no dot. With "txt", "report"
    // becomes "report.txt", but "report.v2" stays as it is.
    if (request_.lpstrDefExt != nullptr && !base.empty() && base.find(L'.') == std::wstring::npos) {
      name += L"." + std::wstring(request_.lpstrDefExt);
    }
    const std::optional<std::wstring> path = duvrak::mfc::fullChosenPath(name, startFolder());
    if (!path) {
      showOnTranscript(L"** Nome di file non valido: " + name);
      return std::nullopt;
    }
    const PathKind kind = duvrak::mfc::kindOfPath(*path);
    if (kind == PathKind::Folder) {
      showOnTranscript(L"** " + *path + L" è una cartella: indicare un file.");
      return std::nullopt;
    }
    // With either must-exist flag, the parent folder must exist. Parents of two characters or
    // fewer are let through: "C:\a.txt" has the parent "C:".
    if ((request_.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) != 0 &&
        duvrak::mfc::kindOfPath(folderOf(*path)) != PathKind::Folder && folderOf(*path).size() > 2) {
      showOnTranscript(L"** Percorso non trovato: " + folderOf(*path) + L". Verificare il percorso.");
      return std::nullopt;
    }
    // Only an Open dialog demands an existing file; a Save dialog accepts a missing one.
    if (open_ && kind == PathKind::Missing && (request_.Flags & OFN_FILEMUSTEXIST) != 0) {
      showOnTranscript(L"** File non trovato: " + *path + L". Verificare il nome del file.");
      return std::nullopt;
    }
    // Any answer but Yes returns nothing, so the loop reads another action.
    if (!open_ && kind == PathKind::File && (request_.Flags & OFN_OVERWRITEPROMPT) != 0) {
      const std::wstring question = *path + L" esiste già.\nSostituirlo?";
      if (MessageBoxW(GetActiveWindow(), question.c_str(), L"Salva con nome", MB_YESNO | MB_ICONWARNING) != IDYES) {
        return std::nullopt;
      }
    }
    showOnTranscript(L"Risposta: " + *path);
    return path;
  }

  // Refers to the dialog's m_ofn, so the dialog must outlive this object.
  const OPENFILENAME& request_;
  bool open_;
};

}  // namespace

// Copies the answer back into lpstrFile with its terminator and sets nFileOffset and
// nFileExtension as offsets into it. An answer that does not fit the buffer counts as a cancel.
// Example: "C:\d\a.txt" gives offset 5 and extension 7.
INT_PTR CFileDialog::DoModal() {
  const std::optional<std::wstring> chosen = FileChoice(m_ofn, open_).run();
  if (!chosen) return IDCANCEL;
  if (m_ofn.lpstrFile == nullptr || chosen->size() >= m_ofn.nMaxFile) return IDCANCEL;
  std::wmemcpy(m_ofn.lpstrFile, chosen->c_str(), chosen->size() + 1);
  const size_t slash = chosen->find_last_of(L'\\');
  m_ofn.nFileOffset = static_cast<WORD>(slash == std::wstring::npos ? 0 : slash + 1);
  const size_t dot = chosen->find_last_of(L'.');
  // A dot only in the folder part, before nFileOffset, means there is no extension.
  m_ofn.nFileExtension = static_cast<WORD>(dot == std::wstring::npos || dot < m_ofn.nFileOffset ? 0 : dot + 1);
  return IDOK;
}

CString CFileDialog::GetPathName() const { return CString(m_ofn.lpstrFile != nullptr ? m_ofn.lpstrFile : L""); }

CString CFileDialog::GetFileName() const { return CString(nameOf(GetPathName().GetString()).c_str()); }

// Only the text after the last dot of the file name counts, so dots in folder names are ignored.
CString CFileDialog::GetFileExt() const {
  const std::wstring name = nameOf(GetPathName().GetString());
  const size_t dot = name.find_last_of(L'.');
  return dot == std::wstring::npos ? CString() : CString(name.substr(dot + 1).c_str());
}

// With no dot, npos makes substr keep the whole name.
CString CFileDialog::GetFileTitle() const {
  const std::wstring name = nameOf(GetPathName().GetString());
  return CString(name.substr(0, name.find_last_of(L'.')).c_str());
}

CString CFileDialog::GetFolderPath() const { return CString(folderOf(GetPathName().GetString()).c_str()); }
