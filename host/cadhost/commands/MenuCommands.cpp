/*
 * Loads a menu group from a file named on the command line. The name gets a default extension and
 * is found on the support path. The file is read and decoded as text, parsed into a group and
 * added to the host's menu groups. Each failure is printed and stops the load before the group
 * list changes. MENULOAD and CUILOAD differ only in their prompt.
 */
#include "cadhost/commands/MenuCommands.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "acedads.h"
#include "cadhost/CommandLineIo.h"
#include "duvrak/CodePage.h"
#include "duvrak/MenuGroups.h"
#include "duvrak/PathMapping.h"
#include "duvrak/WinFormat.h"

namespace duvrak::host {

namespace {

// Menu files are small; anything larger is no menu file.
constexpr std::uintmax_t kLargestMenuFile = 4u << 20;

// Only typed text gives a name. Enter and other answers end quietly, and a cancel prints the
// cancel notice first.
std::optional<std::wstring> askFileName(std::wstring_view prompt) {
  const Answer answer = askLine(prompt);
  if (answer.kind == Answer::Kind::Cancel) printCancelled();
  if (answer.kind != Answer::Kind::Text) return std::nullopt;
  return answer.text;
}

// The dot is looked for only after the last slash or backslash, so a dot in a folder name does not
// count: "menus.v2\acad" becomes "menus.v2\acad.mns", while "acad.mnu" stays as it is.
std::wstring withMenuExtension(std::wstring name) {
  const std::size_t slash = name.find_last_of(L"\\/");
  if (name.find(L'.', slash == std::wstring::npos ? 0 : slash + 1) == std::wstring::npos) name += L".mns";
  return name;
}

// The file's text as the host reads text files; nothing when it cannot be read.
std::optional<std::wstring> readTextFile(const std::wstring& path) {
  const std::optional<std::filesystem::path> native = toNativePath(path);
  if (!native) return std::nullopt;
  std::error_code error;
  // The size is checked before the file is opened, so an oversized file is refused without being
  // read; a size error counts as unreadable.
  const std::uintmax_t size = std::filesystem::file_size(*native, error);
  if (error || size > kLargestMenuFile) return std::nullopt;
  std::ifstream file(*native, std::ios::binary);
  if (!file) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Only badbit counts as a failed read; reaching the end of the file is expected.
  if (file.bad()) return std::nullopt;
  return decodeTextFile(bytes);
}

void loadMenuFile(const std::wstring& typed) {
  const std::wstring name = withMenuExtension(typed);
  WCHAR found[MAX_PATH];
  // `found` receives the full path that the rest of the load and its messages use.
  if (acedFindFile(name.c_str(), found, MAX_PATH) != RTNORM) {
    printLine(formatWideV(L"Impossibile trovare il file di menu \"%s\".", name.c_str()));
    return;
  }
  const std::optional<std::wstring> text = readTextFile(found);
  if (!text) {
    printLine(formatWideV(L"Impossibile leggere il file di menu \"%s\".", found));
    return;
  }
  MenuGroup group;
  MenuFileError error;
  if (!parseMenuFile(*text, group, error)) {
    // An error line of zero means the fault is not tied to a line, so no line number is shown.
    printLine(error.line > 0 ? formatWideV(L"Il file di menu \"%s\" non è valido (riga %d: %s).", found, error.line,
                                           error.reason.c_str())
                             : formatWideV(L"Il file di menu \"%s\" non è valido (%s).", found, error.reason.c_str()));
    return;
  }
  group.file = found;
  // The name is copied so that the messages below do not read the group after it has been moved
  // into the list.
  const std::wstring groupName = group.name;
  if (!menuGroups().add(std::move(group))) {
    printLine(formatWideV(L"Il gruppo di menu \"%s\" è già caricato.", groupName.c_str()));
    return;
  }
  printLine(formatWideV(L"Gruppo di menu \"%s\" caricato da \"%s\".", groupName.c_str(), found));
}

void runLoad(std::wstring_view prompt) {
  if (const std::optional<std::wstring> typed = askFileName(prompt)) loadMenuFile(*typed);
}

}  // namespace

void runMenuLoadCommand(Host&) { runLoad(L"Nome del file di menu da caricare: "); }

void runCuiLoadCommand(Host&) { runLoad(L"Nome del file di personalizzazione da caricare: "); }

}  // namespace duvrak::host
