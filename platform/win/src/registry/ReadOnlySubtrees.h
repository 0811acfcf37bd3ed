// Key subtrees that refuse write access, listed in <prefix>/registry/readonly.txt: one full key path
// per line ("HKEY_LOCAL_MACHINE", "HKLM\SOFTWARE\Qvx"), blank lines and lines starting with '#'
// ignored. The list is read again whenever the file changes.
#pragma once

#include <filesystem>
#include <vector>

#include "files/FileStamp.h"
#include "registry/RootKeys.h"

namespace duvrak::registry {

class ReadOnlySubtrees {
 public:
  // Whether the key at `location` lies in a listed subtree. A list that exists but cannot be read
  // makes every key read-only (reported once on stderr); a line that names no key is reported and
  // skipped.
  bool covers(const KeyLocation& location);

  void forget() { loaded_ = false; }

 private:
  void load(const std::filesystem::path& file);

  bool loaded_ = false;
  std::filesystem::path loadedPath_;
  files::FileStamp loadedStamp_;
  bool everything_ = false;
  std::vector<KeyLocation> subtrees_;  // names folded
};

}  // namespace duvrak::registry
