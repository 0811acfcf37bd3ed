// The resources a binary carries: the text of its resource script (preprocessed, so ids are numbers)
// in the ELF section ".rsrc", parsed into version information, a string table and dialog templates.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "../windef.h"
#include "../winver.h"

namespace duvrak {

// VERSIONINFO: the fixed part and the string tables, one per language and code page.
struct VersionStringTable {
  WORD language = 0;
  WORD codePage = 0;
  std::vector<std::pair<std::wstring, std::wstring>> values;  // name, text (without the final NUL)
};

struct VersionTranslation {
  WORD language = 0;
  WORD codePage = 0;
};

struct VersionInfo {
  VS_FIXEDFILEINFO fixed{};  // signature and structure version always set
  std::vector<VersionStringTable> stringTables;
  std::vector<VersionTranslation> translations;
};

struct DialogFont {
  int pointSize = 0;
  std::wstring typeface;
  int weight = 0;
  bool italic = false;
  int charset = 0;
};

// One control of a dialog template, as the dialog creates it: the short forms (LTEXT, PUSHBUTTON,
// EDITTEXT, ...) are resolved to their window class and default styles.
struct DialogControl {
  std::wstring windowClass;  // "Button", "Edit", "Static", "ComboBox", "ListBox", "ScrollBar", or CONTROL's class
  std::wstring text;         // caption; for ICON the icon's name or number
  int id = 0;                // IDC_STATIC is -1
  DWORD style = 0;           // WS_CHILD | WS_VISIBLE included
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  DWORD helpId = 0;
};

struct DialogTemplate {
  UINT id = 0;           // the numeric id; 0 when the dialog is named by `name`
  std::wstring name;     // set when the id stayed a word after preprocessing
  bool extended = true;  // DIALOGEX (false: DIALOG)
  int x = 0, y = 0, cx = 0, cy = 0;
  DWORD helpId = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::wstring caption;
  std::optional<DialogFont> font;
  std::wstring menu;
  std::wstring windowClass;
  std::vector<DialogControl> controls;  // in tab order, as written
};

struct ResourceError {
  int line = 0;
  std::wstring message;
};

struct ResourceScript {
  std::optional<VersionInfo> version;
  std::unordered_map<UINT, std::wstring> strings;
  std::vector<DialogTemplate> dialogs;
  // Resources that could not be parsed are absent; each such fault is listed here.
  std::vector<ResourceError> errors;

  const std::wstring* findString(UINT id) const;
  const DialogTemplate* findDialog(UINT id) const;
  const DialogTemplate* findDialog(std::wstring_view name) const;
};

// Parses resource-script text. Never throws for bad input: a faulty resource is left out and its
// fault recorded with its line number.
ResourceScript parseResourceScript(std::wstring_view text);

// The text of the ".rsrc" section of an ELF file (32- or 64-bit), up to its first NUL; empty when the
// file cannot be read, is not ELF, is damaged or has no such section.
std::optional<std::string> readResourceSection(const std::filesystem::path& elfFile);

// The parsed resources of a binary on disk; an empty script when it carries none.
ResourceScript loadResourceScript(const std::filesystem::path& elfFile);

// The parsed resources of a loaded module (NULL: the main executable), read once and kept while the
// module stays loaded; nullptr for a handle that names no module. Parse faults are reported once on
// standard error.
std::shared_ptr<const ResourceScript> moduleResources(HMODULE module);

// "<line>: <message>" lines for the faults of a script, for diagnostics.
std::wstring describeErrors(const ResourceScript& script);

}  // namespace duvrak
