/*
 * Matches typed text against keyword names without case: matchKeyword strips a leading underscore,
 * tries local names unless that underscore was present, then global names, each through
 * matchAmong.
 */
#include "cadhost/Keywords.h"

#include <cwctype>

namespace duvrak::host {

namespace {

bool beginsWithNoCase(std::wstring_view word, std::wstring_view start) {
  if (start.size() > word.size()) {
    return false;
  }
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (std::towupper(word[i]) != std::towupper(start[i])) {
      return false;
    }
  }
  return true;
}

// Among one kind of names (local or global): the exact one, else the only one `typed` begins.
std::optional<std::size_t> matchAmong(std::wstring_view typed, std::span<const Keyword> keywords,
                                      std::wstring_view Keyword::*kind) {
  std::optional<std::size_t> onlyBeginning;
  std::size_t beginnings = 0;
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    const std::wstring_view name = keywords[i].*kind;
    if (!beginsWithNoCase(name, typed)) {
      continue;
    }
    // An exact match wins at once even when longer names share it: with "Lista" and "Listato",
    // "lista" gives Lista, while "Li" alone is ambiguous.
    if (name.size() == typed.size()) {
      return i;
    }
    onlyBeginning = i;
    ++beginnings;
  }
  return beginnings == 1 ? onlyBeginning : std::nullopt;
}

}  // namespace

std::optional<std::size_t> matchKeyword(std::wstring_view typed, std::span<const Keyword> keywords) {
  // A lone "_" leaves nothing and names no keyword.
  const bool globalOnly = !typed.empty() && typed.front() == L'_';
  if (globalOnly) {
    typed.remove_prefix(1);
  }
  if (typed.empty()) {
    return std::nullopt;
  }
  if (!globalOnly) {
    // An ambiguous local beginning falls through to the global names.
    if (std::optional<std::size_t> local = matchAmong(typed, keywords, &Keyword::local)) {
      return local;
    }
  }
  return matchAmong(typed, keywords, &Keyword::global);
}

}  // namespace duvrak::host
