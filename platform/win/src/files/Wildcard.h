// Windows file-name patterns: `*` matches any run of characters, `?` any one character,
// without case. As on Windows, "*.*" matches every name, a pattern ending in ".*" also matches
// the name without that extension ("a.*" matches "a"), and one ending in "." matches names
// without an extension ("*." matches "README").
#pragma once

#include <string>
#include <string_view>

namespace duvrak::files {

class Wildcard {
 public:
  explicit Wildcard(std::wstring_view pattern);

  bool matches(std::wstring_view name) const;
  bool hasWildcards() const { return hasWildcards_; }

 private:
  std::wstring pattern_;  // folded
  bool hasWildcards_ = false;
};

}  // namespace duvrak::files
