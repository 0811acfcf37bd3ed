// Where hatch patterns come from: the host's catalogue (acad.pat, or acadiso.pat for a metric
// drawing) for predefined patterns, a file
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
#include "acdb.h"
#include "duvrak/HatchPatternFile.h"

class AcDbDatabase;

namespace duvrak::db {

inline constexpr std::wstring_view kPatternCatalogueFile = L"acad.pat";
inline constexpr std::wstring_view kMetricPatternCatalogueFile = L"acadiso.pat";

// The host's catalogue for a drawing's units: metric drawings take the ISO patterns.
std::wstring_view patternCatalogueFile(AcDb::MeasurementValue units);

// The units whose catalogue a hatch of `database` takes its predefined patterns from: the
// database's; for a hatch in none, those of the drawing a PatternUnitsScope on this thread names
// (a drawing being read makes its hatches before they join it), else the working database's.
AcDb::MeasurementValue patternUnits(const AcDbDatabase* database);

// While one is alive on a thread, hatches in no database take their predefined patterns from
// the catalogue of its units (the innermost one's).
class PatternUnitsScope {
 public:
  explicit PatternUnitsScope(AcDb::MeasurementValue units);
  ~PatternUnitsScope();
  PatternUnitsScope(const PatternUnitsScope&) = delete;
  PatternUnitsScope& operator=(const PatternUnitsScope&) = delete;

  void setUnits(AcDb::MeasurementValue units) { units_ = units; }
  static const PatternUnitsScope* current();
  AcDb::MeasurementValue units() const { return units_; }

 private:
  AcDb::MeasurementValue units_;
  PatternUnitsScope* outer_;
};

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
