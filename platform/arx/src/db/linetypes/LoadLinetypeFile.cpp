// AcDbDatabase::loadLineTypeFile: linetypes from a .lin file into the linetype table.
#include <array>
#include <memory>
#include <vector>

#include "acedads.h"
#include "acutads.h"
#include "acutstr.h"
#include "adscodes.h"
#include "dbsymtb.h"
#include "duvrak/LinetypeFile.h"

namespace {

// Size of the buffer that acedFindFile writes the found path into.
constexpr std::size_t kMaxPath = 1024;

// A new record of the definition added to the open table.
Acad::ErrorStatus addLinetype(AcDbLinetypeTable& table, const duvrak::LinetypeDefinition& definition) {
  // The unique_ptr deletes the record when setName or add fails; only after add succeeds is it
  // released to the table and closed.
  auto record = std::make_unique<AcDbLinetypeTableRecord>();
  Acad::ErrorStatus status = record->setName(definition.name.c_str());
  if (status != Acad::eOk) return status;
  record->setComments(definition.description.c_str());
  record->setPatternLength(definition.patternLength());
  // The count is set before the lengths are put at their indexes; complex elements are not written
  // to the record.
  record->setNumDashes(static_cast<int>(definition.dashes.size()));
  for (std::size_t index = 0; index < definition.dashes.size(); ++index) {
    record->setDashLengthAt(static_cast<int>(index), definition.dashes[index]);
  }
  status = table.add(record.get());
  if (status == Acad::eOk) record.release()->close();
  return status;
}

}  // namespace

Acad::ErrorStatus AcDbDatabase::loadLineTypeFile(const ACHAR* ltname, const ACHAR* filename) {
  // Null or empty names are refused before any search.
  if (ltname == nullptr || *ltname == L'\0' || filename == nullptr || *filename == L'\0') {
    return Acad::eInvalidInput;
  }
  std::array<ACHAR, kMaxPath> path{};
  if (acedFindFile(filename, path.data(), path.size()) != RTNORM) return Acad::eFileNotFound;

  duvrak::LinetypeFile file;
  duvrak::LinetypeFileError error;
  const Acad::ErrorStatus readStatus = file.read(path.data(), &error);
  // Only a malformed file is reported, with the line and reason the reader gave; other failures
  // return their status silently.
  if (readStatus == Acad::eInvalidInput) {
    acutPrintf(L"\nLinetype file %s refused, line %d: %s.\n", path.data(), error.line, error.reason.c_str());
  }
  if (readStatus != Acad::eOk) return readStatus;

  // A name loads that linetype; a wildcard pattern ("*", "DASH*") every linetype it matches.
  const duvrak::LinetypeDefinition* named = file.find(ltname);
  std::vector<const duvrak::LinetypeDefinition*> wanted;
  // An exact name is taken before wildcard matching, so a defined name that contains wildcard
  // characters loads only itself.
  if (named != nullptr) {
    wanted.push_back(named);
  } else {
    for (const duvrak::LinetypeDefinition& definition : file.linetypes()) {
      if (acutWcMatchEx(definition.name.c_str(), ltname, true) == RTNORM) wanted.push_back(&definition);
    }
  }
  if (wanted.empty()) return Acad::eUndefinedLineType;

  AcDbLinetypeTable* table = nullptr;
  Acad::ErrorStatus status = getLinetypeTable(table, AcDb::kForWrite);
  if (status != Acad::eOk) return status;
  for (const duvrak::LinetypeDefinition* definition : wanted) {
    // Linetypes the drawing has already keep their definition.
    if (table->has(definition->name.c_str())) {
      // A named linetype already in the table gives eDuplicateRecordName; with a wildcard,
      // linetypes already there are skipped silently.
      if (named != nullptr) status = Acad::eDuplicateRecordName;
      continue;
    }
    status = addLinetype(*table, *definition);
    // The first failed add stops the loop. Records added before it stay, and the table is closed
    // either way.
    if (status != Acad::eOk) break;
  }
  table->close();
  return status;
}
