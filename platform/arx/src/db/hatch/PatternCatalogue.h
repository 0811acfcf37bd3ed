// Where hatch patterns come from: the host's catalogue (acad.pat) for predefined patterns, a file
// of the pattern's own name for custom ones, both found with acedFindFile. A file is read again
// only when it changed since it was last read.
//
// A pattern found is shared, never copied: every lookup of it in the same reading of its file gives
// the same immutable value, which lives as long as a hatch holds it (a file read again gives new
// values; the hatches made before keep the old ones).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "acadstrc.h"
#include "duvrak/HatchPatternFile.h"

namespace duvrak::db {

inline constexpr std::wstring_view kPatternCatalogueFile = L"acad.pat";

// The pattern of that name in the file of that name: eFileNotFound when the file is not found,
// eInvalidInput when it is malformed, eKeyNotFound when it has no such pattern.
Acad::ErrorStatus findHatchPattern(std::wstring_view fileName, std::wstring_view patternName,
                                   std::shared_ptr<const HatchPattern>& pattern);

// While one is alive on a thread, findHatchPattern there answers a lookup it answered before (the
// same file and pattern names, without case) from what it found then, without searching for the
// file again or looking at its time: a drawing being read looks up the same few patterns for
// each of its hatches, and neither the search path nor the files change meanwhile.
class HatchPatternLookupCache {
 public:
  HatchPatternLookupCache();
  ~HatchPatternLookupCache();
  HatchPatternLookupCache(const HatchPatternLookupCache&) = delete;
  HatchPatternLookupCache& operator=(const HatchPatternLookupCache&) = delete;

  struct Answer {
    Acad::ErrorStatus status = Acad::eOk;
    std::shared_ptr<const HatchPattern> pattern;
  };
  // The cache alive on this thread (the innermost one), or null.
  static HatchPatternLookupCache* current();
  // The answer kept for the lookup, or null.
  const Answer* find(std::wstring_view fileName, std::wstring_view patternName) const;
  void keep(std::wstring_view fileName, std::wstring_view patternName, Answer answer);

 private:
  static std::wstring keyOf(std::wstring_view fileName, std::wstring_view patternName);

  std::unordered_map<std::wstring, Answer> answers_;
  HatchPatternLookupCache* outer_;
};

}  // namespace duvrak::db
