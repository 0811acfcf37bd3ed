/*
 * Lookups over a parsed ResourceScript, loading a script from a file's resource section, and
 * turning the collected errors into text. Dialogs named by number and by text are kept apart: a
 * numeric lookup sees only dialogs with an empty name, a named lookup only those with a name.
 */
#include "duvrak/ResourceScript.h"

#include <algorithm>

#include "duvrak/CodePage.h"

namespace duvrak {

const std::wstring* ResourceScript::findString(UINT id) const {
  const auto it = strings.find(id);
  return it == strings.end() ? nullptr : &it->second;
}

const DialogTemplate* ResourceScript::findDialog(UINT id) const {
  const auto it = std::find_if(dialogs.begin(), dialogs.end(),
                               [id](const DialogTemplate& d) { return d.name.empty() && d.id == id; });
  return it == dialogs.end() ? nullptr : &*it;
}

const DialogTemplate* ResourceScript::findDialog(std::wstring_view name) const {
  const auto it = std::find_if(dialogs.begin(), dialogs.end(),
                               [name](const DialogTemplate& d) { return !d.name.empty() && d.name == name; });
  return it == dialogs.end() ? nullptr : &*it;
}

ResourceScript loadResourceScript(const std::filesystem::path& elfFile) {
  const std::optional<std::string> section = readResourceSection(elfFile);
  // A file without the section yields an empty script with no errors.
  if (!section) return {};
  // The build writes UTF-8; a script kept in the ANSI code page is still read correctly.
  return parseResourceScript(decodeTextFile(*section));
}

std::wstring describeErrors(const ResourceScript& script) {
  std::wstring text;
  // One line per error, as "12: message".
  for (const ResourceError& error : script.errors) text += std::to_wstring(error.line) + L": " + error.message + L"\n";
  return text;
}

}  // namespace duvrak
