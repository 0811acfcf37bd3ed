// Pattern lookup in the pattern files on the host's search path, each file parsed once per change.
#include "PatternCatalogue.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include "acedads.h"
#include "dbapserv.h"
#include "dbmain.h"
#include "duvrak/CaseFold.h"
#include "duvrak/PathMapping.h"
#include "windef.h"

namespace duvrak::db {
namespace {

// What readFile saw at the last reading of one path: its time and size, the status of that reading
// and the parsed file. A new entry has no file, which forces a reading.
struct CachedFile {
  std::filesystem::file_time_type modified;
  std::uintmax_t size = 0;
  Acad::ErrorStatus status = Acad::eOk;
  // Owned with the patterns handed out of it, so that they outlive a new reading of the file.
  std::shared_ptr<const HatchPatternFile> file;
};

// The full path acedFindFile finds for the name, cut at its terminating NUL, or nothing when it
// finds none.
std::optional<std::wstring> foundFile(std::wstring_view fileName) {
  std::wstring result(MAX_PATH, L'\0');
  if (acedFindFile(std::wstring(fileName).c_str(), result.data(), result.size()) != RTNORM) return std::nullopt;
  result.resize(result.find(L'\0'));
  return result;
}

// Guards the map of parsed files in readFile.
std::mutex cacheGuard;

// The parsed file at the Windows path, read again when its time or size changed; called with
// cacheGuard held.
const CachedFile& readFile(const std::wstring& windowsPath) {
  // Keyed by the lower-cased path, so spellings that differ only in case share one entry.
  static std::map<std::wstring, CachedFile> files;
  CachedFile current;
  std::error_code error;
  // Errors go into error rather than throwing. For a path with no native form, the time and size
  // keep their defaults; a failed query yields the library's error value instead.
  if (const std::optional<std::filesystem::path> native = toNativePath(windowsPath)) {
    current.modified = std::filesystem::last_write_time(*native, error);
    current.size = std::filesystem::file_size(*native, error);
  }
  CachedFile& cached = files[lowerCase(windowsPath)];
  // Reads again when nothing is parsed yet, when the last reading gave no patterns or failed, or
  // when the time or size differ. So a missing or broken file is tried again at each lookup.
  if (!cached.file || cached.file->patterns().empty() || cached.status != Acad::eOk ||
      cached.modified != current.modified || cached.size != current.size) {
    auto file = std::make_shared<HatchPatternFile>();
    current.status = file->read(windowsPath);
    current.file = std::move(file);
    // Replacing the entry drops only the map's share of the old file; patterns handed out of it
    // keep it alive.
    cached = std::move(current);
  }
  return cached;
}

// The pattern in the file found on the search path, parsed when it is new or changed.
Acad::ErrorStatus lookUpPattern(std::wstring_view fileName, std::wstring_view patternName,
                                std::shared_ptr<const HatchPattern>& pattern) {
  // The search path is searched before the lock is taken; only the cache is guarded.
  const std::optional<std::wstring> path = foundFile(fileName);
  if (!path) return Acad::eFileNotFound;
  const std::lock_guard lock(cacheGuard);
  // The reference is to a map node, which stays put; it is used only while the lock is held.
  const CachedFile& cached = readFile(*path);
  if (cached.status != Acad::eOk) return cached.status;
  const HatchPattern* found = cached.file->find(patternName);
  if (found == nullptr) return Acad::eKeyNotFound;
  // Shares ownership of the whole parsed file while pointing at one of its patterns.
  pattern = std::shared_ptr<const HatchPattern>(cached.file, found);
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus findHatchPattern(std::wstring_view fileName, std::wstring_view patternName,
                                   std::shared_ptr<const HatchPattern>& pattern) {
  // A lookup cache alive on this thread answers repeated lookups, failures included, without
  // searching or reading.
  HatchPatternLookupCache* cache = HatchPatternLookupCache::current();
  if (cache != nullptr) {
    if (const HatchPatternLookupCache::Answer* answer = cache->find(fileName, patternName)) {
      // pattern is set only on success and is left as it was otherwise.
      if (answer->status == Acad::eOk) pattern = answer->pattern;
      return answer->status;
    }
  }
  HatchPatternLookupCache::Answer answer;
  answer.status = lookUpPattern(fileName, patternName, answer.pattern);
  if (answer.status == Acad::eOk) pattern = answer.pattern;
  const Acad::ErrorStatus status = answer.status;
  // Failures are kept as well, so a missing file is not searched for again while the cache lives.
  if (cache != nullptr) cache->keep(fileName, patternName, std::move(answer));
  return status;
}

namespace {

// The innermost cache and units scope of each thread. Each constructor makes itself current over
// the one before, and each destructor restores that one, so they must end in the reverse order of
// their making.
thread_local HatchPatternLookupCache* currentLookupCache = nullptr;
thread_local PatternUnitsScope* currentUnitsScope = nullptr;

}  // namespace

std::wstring_view patternCatalogueFile(AcDb::MeasurementValue units) {
  // Every value other than kMetric takes acad.pat.
  return units == AcDb::kMetric ? kMetricPatternCatalogueFile : kPatternCatalogueFile;
}

// Tries the database, then the innermost units scope, then the working database, and falls back to
// kEnglish when none is there.
AcDb::MeasurementValue patternUnits(const AcDbDatabase* database) {
  if (database != nullptr) return database->measurement();
  if (const PatternUnitsScope* scope = PatternUnitsScope::current()) return scope->units();
  const AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  return working != nullptr ? working->measurement() : AcDb::kEnglish;
}

PatternUnitsScope::PatternUnitsScope(AcDb::MeasurementValue units) : units_(units), outer_(currentUnitsScope) {
  currentUnitsScope = this;
}

PatternUnitsScope::~PatternUnitsScope() { currentUnitsScope = outer_; }

const PatternUnitsScope* PatternUnitsScope::current() { return currentUnitsScope; }

HatchPatternLookupCache::HatchPatternLookupCache() : outer_(currentLookupCache) { currentLookupCache = this; }

HatchPatternLookupCache::~HatchPatternLookupCache() { currentLookupCache = outer_; }

HatchPatternLookupCache* HatchPatternLookupCache::current() { return currentLookupCache; }

std::wstring HatchPatternLookupCache::keyOf(std::wstring_view fileName, std::wstring_view patternName) {
  // The newline separates the two names, so "ab" with "c" and "a" with "bc" stay distinct keys.
  // Both names are lower-cased, so the lookup ignores case.
  return lowerCase(fileName) + L'\n' + lowerCase(patternName);
}

const HatchPatternLookupCache::Answer* HatchPatternLookupCache::find(std::wstring_view fileName,
                                                                     std::wstring_view patternName) const {
  const auto found = answers_.find(keyOf(fileName, patternName));
  return found == answers_.end() ? nullptr : &found->second;
}

void HatchPatternLookupCache::keep(std::wstring_view fileName, std::wstring_view patternName, Answer answer) {
  // A later answer for the same names replaces the earlier one.
  answers_.insert_or_assign(keyOf(fileName, patternName), std::move(answer));
}

}  // namespace duvrak::db
