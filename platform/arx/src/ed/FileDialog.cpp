// acedGetFileD: the host's file dialog, shown on the transcript and answered from the input
// stream (see acedads.h for the actions it takes).
#include <optional>
#include <string>
#include <vector>

#include "acedads.h"
#include "acutmem.h"
#include "duvrak/InputStream.h"
#include "duvrak/PathMapping.h"
#include "duvrak/Transcript.h"
#include "fileapi.h"
#include "winuser.h"

namespace duvrak::ed {

namespace {

// Bits of acedGetFileD's flags: the file is to be written, the type-it action is withheld, and an
// existing file is replaced without asking.
constexpr int kNewFile = 1;
constexpr int kNoTypeItButton = 2;
constexpr int kNoReplaceQuestion = 32;

// The dialog's arguments, with null texts made empty and the extension list cut to its first
// usable entry.
struct FileDialog {
  std::wstring title;
  std::wstring defaultName;
  std::wstring extension;  // the first of the extensions given, without the dot
  int flags = 0;

  bool wantsNewFile() const { return (flags & kNewFile) != 0; }
};

void showLine(std::wstring_view text) {
  Transcript& out = transcript();
  out.beginLine();
  out.write(std::wstring(text) + L"\n");
}

void show(const FileDialog& dialog) {
  showLine(L"--- " + dialog.title + (dialog.wantsNewFile() ? L" [Salva] ---" : L" [Apri] ---"));
  if (!dialog.extension.empty()) showLine(L"Tipo di file: *." + dialog.extension);
  if (!dialog.defaultName.empty()) showLine(L"Nome predefinito: " + dialog.defaultName);
  std::wstring actions = L"Azioni: @file PERCORSO";
  if (!dialog.defaultName.empty()) actions += L" / @ok";
  if ((dialog.flags & kNoTypeItButton) == 0) actions += L" / @type (digitare il nome)";
  showLine(actions + L" / @cancel");
}

// "dwg;dxf" -> "dwg"; nothing usable for an empty list or a wildcard.
std::wstring firstExtension(const ACHAR* extensions) {
  if (extensions == nullptr) return {};
  std::wstring_view list(extensions);
  // Only the text before the first ';' is kept, and leading dots are then dropped, so ".dwg;dxf"
  // also gives "dwg".
  list = list.substr(0, list.find(L';'));
  while (!list.empty() && list.front() == L'.') list.remove_prefix(1);
  if (list.find_first_of(L"*?") != std::wstring_view::npos) return {};
  return std::wstring(list);
}

bool isAbsoluteWindowsPath(std::wstring_view path) {
  // A drive letter ("C:...") or a leading slash or backslash counts as absolute, which includes
  // UNC paths.
  return (path.size() >= 2 && path[1] == L':') || (!path.empty() && (path[0] == L'\\' || path[0] == L'/'));
}

std::wstring folderOf(std::wstring_view path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  // Keeps the trailing separator, so the folder can be put directly before a bare name. A name
  // without separators has no folder.
  return slash == std::wstring_view::npos ? std::wstring() : std::wstring(path.substr(0, slash + 1));
}

std::optional<std::wstring> fullPath(const std::wstring& path) {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    // When the buffer is too small, GetFullPathNameW returns the size it needs, including the
    // terminator, so the loop grows the buffer and tries again. Zero means failure.
    const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (length == 0) return std::nullopt;
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    buffer.resize(length + 1);
  }
}

// The full Windows path of a name given in the dialog: a native path in its Windows form, a
// relative one in the default name's folder, the dialog's extension added when it has none.
std::optional<std::wstring> resolveName(const FileDialog& dialog, std::wstring name) {
  // A blank name is refused, which also keeps name.front() from reading an empty string.
  if (name.find_first_not_of(L" \t") == std::wstring::npos) return std::nullopt;
  if (name.front() == L'/') name = toWindowsPath(std::filesystem::path(name));
  // Without a separator, find_last_of gives npos and npos + 1 wraps to 0, so the whole name is the
  // base name.
  const std::wstring baseName = name.substr(name.find_last_of(L"\\/") + 1);
  // The extension is added only when the last component has no dot: "plan" becomes "plan.dwg" and
  // "plan.v2" stays. A name ending in a separator has an empty base and gets none.
  if (!dialog.extension.empty() && !baseName.empty() && baseName.find(L'.') == std::wstring::npos) {
    name += L"." + dialog.extension;
  }
  // A relative name goes into the default name's folder only when that folder is absolute.
  // Otherwise GetFullPathNameW resolves it against the process's current directory.
  if (!isAbsoluteWindowsPath(name)) {
    const std::wstring folder = folderOf(dialog.defaultName);
    if (isAbsoluteWindowsPath(folder)) name = folder + name;
  }
  const std::optional<std::wstring> full = fullPath(name);
  if (!full) return std::nullopt;
  // The folders and file that exist, as they are written on the disk.
  const std::optional<std::filesystem::path> native = toNativePath(*full);
  // Without a native form, the path from GetFullPathNameW is returned as it is.
  return native ? toWindowsPath(*native) : *full;
}

enum class FileState { Missing, File, Folder };

FileState stateOf(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // Any failure of GetFileAttributesW, not only a missing file, counts as Missing.
  if (attributes == INVALID_FILE_ATTRIBUTES) return FileState::Missing;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileState::Folder : FileState::File;
}

// Whether the dialog can close with this file; says why not on the transcript.
bool acceptable(const FileDialog& dialog, const std::wstring& path) {
  const FileState state = stateOf(path);
  if (state == FileState::Folder) {
    showLine(L"** " + path + L" è una cartella: indicare un file.");
    return false;
  }
  // Opening needs an existing file. Saving takes a missing file at once, and takes an existing one
  // only after the replace question, unless the flag skips that question.
  if (!dialog.wantsNewFile()) {
    if (state == FileState::File) return true;
    showLine(L"** File non trovato: " + path + L". Verificare il nome del file.");
    return false;
  }
  if (state == FileState::Missing || (dialog.flags & kNoReplaceQuestion) != 0) return true;
  const std::wstring question = path + L" esiste già.\nSostituirlo?";
  // Any answer but Yes keeps the dialog open, and the caller reads another action.
  return MessageBoxW(nullptr, question.c_str(), dialog.title.c_str(), MB_YESNO | MB_ICONWARNING) == IDYES;
}

// Sets the resbuf to a string and has acutNewString allocate the copy into rstring, which is
// cleared first.
void storeText(resbuf* result, const std::wstring& text) {
  result->restype = RTSTR;
  result->resval.rstring = nullptr;
  acutNewString(text.c_str(), result->resval.rstring);
}

// Reads actions until the dialog closes: RTNORM with the file or the short 1 in `result`, or RTCAN.
int runFileDialog(const FileDialog& dialog, resbuf* result) {
  show(dialog);
  const std::wstring waiter = L"Finestra file \"" + dialog.title + L"\"";
  for (;;) {
    const ActionRead read = inputStream().readAction(waiter, L"Annulla");
    if (read.kind == ActionRead::Kind::EndOfInput) {
      showLine(L"Risposta: Annulla (fine dell'input)");
      return RTCAN;
    }
    // Taking the default answer, labelled Annulla, cancels the dialog just as end of input does.
    if (read.kind == ActionRead::Kind::TakeDefault) {
      showLine(L"Risposta: Annulla");
      return RTCAN;
    }
    const Action& action = read.action;
    switch (action.verb) {
      case ActionVerb::Cancel: showLine(L"Risposta: Annulla"); return RTCAN;
      // Type-it answers RTSHORT 1 in place of a name. When the flags withhold it, the action is
      // refused and another one is read.
      case ActionVerb::Type:
        if ((dialog.flags & kNoTypeItButton) != 0) {
          showLine(L"** Questa finestra non permette di digitare il nome.");
          continue;
        }
        showLine(L"Risposta: digitare il nome");
        result->restype = RTSHORT;
        result->resval.rint = 1;
        return RTNORM;
      case ActionVerb::File:
      case ActionVerb::Ok: {
        // @ok resolves the default name and @file resolves the typed path. Both go through the
        // same resolution and the same acceptance checks.
        const bool byDefault = action.verb == ActionVerb::Ok;
        if (byDefault && dialog.defaultName.empty()) {
          showLine(L"** Nessun nome predefinito: indicare il file con @file PERCORSO.");
          continue;
        }
        const std::optional<std::wstring> path = resolveName(dialog, byDefault ? dialog.defaultName : action.text);
        if (!path) {
          showLine(L"** Nome di file non valido: \"" + action.text + L"\".");
          continue;
        }
        if (!acceptable(dialog, *path)) continue;
        showLine(L"Risposta: " + *path);
        storeText(result, *path);
        return RTNORM;
      }
      // Any other verb is refused and the loop reads again.
      default: showLine(L"** Azione \"" + action.line + L"\" non valida per la finestra file."); continue;
    }
  }
}

}  // namespace

}  // namespace duvrak::ed

extern "C" int acedGetFileD(const ACHAR* title, const ACHAR* defaultName, const ACHAR* extension, int flags,
                            struct resbuf* result) {
  // Without a place for the answer, nothing is shown and RTERROR is returned.
  if (result == nullptr) return RTERROR;
  // A null title or default name becomes empty text, so no default-name line and no @ok action are
  // offered.
  const duvrak::ed::FileDialog dialog{title != nullptr ? title : L"", defaultName != nullptr ? defaultName : L"",
                                      duvrak::ed::firstExtension(extension), flags};
  return duvrak::ed::runFileDialog(dialog, result);
}
