/*
 * Matches file names against Windows-style patterns without regard to case. The constructor folds
 * the pattern once, and `matches` folds each name and runs a glob matcher. When the plain match
 * fails, `matches` retries with the trailing ".*" or "." rule.
 */
#include "files/Wildcard.h"

#include "duvrak/CaseFold.h"

namespace duvrak::files {

namespace {

// Classic glob matching with one back-tracking point: linear in practice, at worst
// pattern length times name length.
bool globMatches(std::wstring_view pattern, std::wstring_view name) {
  size_t p = 0;
  size_t n = 0;
  size_t starPattern = std::wstring_view::npos;
  size_t starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      // Remember where the star stands, so that a later mismatch can retry from here with the star
      // taking one more character of the name.
      starPattern = p++;
      starName = n;
    } else if (starPattern != std::wstring_view::npos) {
      p = starPattern + 1;
      // Back-tracking example: pattern "a*c" against "abdc". At 'b' the star is recorded, then 'c'
      // fails against 'b' and again against 'd', and at the third try 'c' meets 'c', so the name
      // matches.
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

}  // namespace

Wildcard::Wildcard(std::wstring_view pattern) : pattern_(lowerCase(pattern)) {
  hasWildcards_ = pattern_.find_first_of(L"*?") != std::wstring::npos;
}

bool Wildcard::matches(std::wstring_view name) const {
  const std::wstring folded = lowerCase(name);
  if (globMatches(pattern_, folded)) return true;
  const std::wstring_view pattern = pattern_;
  const bool hasExtension = folded.find(L'.') != std::wstring::npos;
  // "a.*" fails on "a" in the plain match, and then "a" matches "a". "*.*" shrinks to "*" here, so
  // it matches every name.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == L".*") {
    return globMatches(pattern.substr(0, pattern.size() - 2), folded);
  }
  // Only names with no '.' qualify: "*." shrinks to "*" for "README" but is refused for "a.txt".
  if (!pattern.empty() && pattern.back() == L'.' && !hasExtension) {
    return globMatches(pattern.substr(0, pattern.size() - 1), folded);
  }
  return false;
}

}  // namespace duvrak::files
