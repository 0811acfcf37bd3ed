/*
 * Builds the CLASSES section to write, either from the section as read or from a new empty one
 * with its SECTION and ENDSEC groups. It then appends a CLASS record for each raster-image type
 * that was written but has no entry yet. Entries that were read stay first and in their order.
 * Added ones follow in table order: for written types {IMAGEDEF, IMAGE} and no section read, IMAGE
 * comes before IMAGEDEF.
 */
#include "dxf/drawing/ClassEntries.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace duvrak::dxf {

namespace {

struct ClassEntry {
  std::string_view recordType;   // 1
  std::string_view className;    // 2
  std::string_view application;  // 3
  int proxyCapabilities;         // 90
  bool isEntity;                 // 281
};

// The entries the raster image classes are written with.
constexpr std::array kClassEntries{
    ClassEntry{"IMAGE", "AcDbRasterImage", "ISM", 127, true},
    ClassEntry{"IMAGEDEF", "AcDbRasterImageDef", "ISM", 0, false},
    ClassEntry{"IMAGEDEF_REACTOR", "AcDbRasterImageDefReactor", "ISM", 1, false},
};

// Seven groups in fixed order; 280 is always "0", and 281 is "1" only for an entity type, so only
// IMAGE gets "1".
DxfRecord classRecord(const ClassEntry& entry) {
  return {DxfGroup{0, "CLASS", 0},
          DxfGroup{1, std::string(entry.recordType), 0},
          DxfGroup{2, std::string(entry.className), 0},
          DxfGroup{3, std::string(entry.application), 0},
          DxfGroup{90, std::to_string(entry.proxyCapabilities), 0},
          DxfGroup{280, "0", 0},
          DxfGroup{281, entry.isEntity ? "1" : "0", 0}};
}

// An entry matches on the exact text of its group 1; a record without group 1 never matches.
bool hasEntryFor(const DxfSection& section, std::string_view recordType) {
  return std::any_of(section.records.begin(), section.records.end(), [recordType](const DxfRecord& record) {
    const DxfGroup* name = findGroup(record, 1);
    return name && name->value == recordType;
  });
}

}  // namespace

DxfSection classesToWrite(const DxfSection* read, const std::set<std::string, std::less<>>& writtenTypes) {
  DxfSection section;
  if (read) {
    section = *read;
  } else {
    section.name = "CLASSES";
    section.head = {DxfGroup{0, "SECTION", 0}, DxfGroup{2, "CLASSES", 0}};
    section.end = {DxfGroup{0, "ENDSEC", 0}};
  }
  for (const ClassEntry& entry : kClassEntries) {
    // The transparent comparator lets `contains` look up a string_view without building a string.
    if (writtenTypes.contains(entry.recordType) && !hasEntryFor(section, entry.recordType)) {
      section.records.push_back(classRecord(entry));
    }
  }
  return section;
}

}  // namespace duvrak::dxf
