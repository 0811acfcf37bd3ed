/*
 * Keeps the list of read-only key subtrees from readonly.txt and answers prefix queries against
 * it. covers() reloads the list whenever the file's path or stamp differs from the last load.
 * load() first resets to an empty list. It then either marks everything read-only, when the file
 * exists but cannot be read, or parses one key path per line with names upper-cased for
 * comparison.
 */
#include "registry/ReadOnlySubtrees.h"

#include <sstream>
#include <string>

#include "duvrak/Diagnostic.h"
#include "duvrak/Prefix.h"
#include "duvrak/Utf.h"
#include "duvrak/CaseFold.h"
#include "files/RegularFile.h"

namespace duvrak::registry {

using files::FileStamp;
using files::fileStamp;

namespace fs = std::filesystem;

void ReadOnlySubtrees::load(const fs::path& file) {
  loaded_ = true;
  loadedPath_ = file;
  loadedStamp_ = fileStamp(file);
  everything_ = false;
  subtrees_.clear();
  // A missing file means there are no read-only subtrees.
  if (!loadedStamp_.exists) return;

  std::string bytes;
  if (files::readRegularFile(file, bytes)) {
    everything_ = true;
    writeDiagnostic("cannot read " + file.string() + "; every registry key is read-only");
    return;
  }
  std::istringstream content(bytes);
  std::string line;
  size_t lineNumber = 0;
  while (std::getline(content, line)) {
    ++lineNumber;
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    const size_t last = line.find_last_not_of(" \t\r");
    std::optional<KeyLocation> location =
        parseKeyLocation(fromUtf8(std::string_view(line).substr(first, last - first + 1)));
    if (!location) {
      writeDiagnostic(file.string() + " line " + std::to_string(lineNumber) + " does not name a registry key; ignored");
      continue;
    }
    for (std::wstring& name : location->path) name = upperCase(name);
    subtrees_.push_back(std::move(*location));
  }
}

bool ReadOnlySubtrees::covers(const KeyLocation& location) {
  const fs::path file = prefixDir() / "registry" / "readonly.txt";
  if (!loaded_ || file != loadedPath_ || !(fileStamp(file) == loadedStamp_)) load(file);
  if (everything_) return true;
  for (const KeyLocation& subtree : subtrees_) {
    // A subtree in another hive, or deeper than the key, cannot contain it.
    if (subtree.hive != location.hive || subtree.path.size() > location.path.size()) continue;
    bool inside = true;
    // Whole names are compared in order, so HKLM\SOFTWARE covers HKLM\SOFTWARE\Qvx but not
    // HKLM\SOFTWAREX. A listed root, whose path is empty, covers every key in its hive.
    for (size_t i = 0; i < subtree.path.size() && inside; ++i) inside = upperCase(location.path[i]) == subtree.path[i];
    if (inside) return true;
  }
  return false;
}

}  // namespace duvrak::registry
