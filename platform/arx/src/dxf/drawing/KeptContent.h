// What a drawing read from a file holds beyond its database: the groups of its objects that
// their classes do not model, the header variables, tables and sections without a model, and
// the BLOCK and ENDBLK records of its blocks. Kept per database, from the read to the database's
// end, and written back in place by the writer.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "dbmain.h"
#include "duvrak/dxf/DxfDocument.h"
#include "duvrak/dxf/DxfKeptGroups.h"

namespace duvrak::dxf {

struct BlockBoundaries {
  DxfKeptGroups begin;  // the BLOCK record's groups beyond what the block record models
  DxfRecord end;        // the ENDBLK record as read
};

struct KeptContent {
  std::vector<DxfHeaderVariable> headerVariables;  // every variable read, in the file's order
  std::vector<DxfTable> tables;                    // tables without a model (VPORT, DIMSTYLE, ...)
  std::vector<DxfSection> sections;                // CLASSES and sections without a model
  std::unordered_map<AcDbObjectId, DxfKeptGroups> objectGroups;
  std::unordered_map<AcDbObjectId, BlockBoundaries> blocks;
  std::unordered_map<std::string, DxfKeptGroups> tableHeads;  // by table name

  // Keeps the object's groups (none when empty).
  void keepObjectGroups(AcDbObjectId id, DxfKeptGroups&& groups);
  // The object's kept groups; null when none. Groups kept in the packed form are unpacked into
  // room of the content's own, valid until the next call.
  const DxfKeptGroups* groupsOf(AcDbObjectId id) const;
  // The same for groups kept only in the packed form (those not in objectGroups).
  const DxfKeptGroups* packedGroupsOf(AcDbObjectId id) const;

 private:
  // The commonest kept groups of a drawing, the flags (280, 281) that lead the own subclass of
  // nearly every dictionary, Xrecord and attribute another program writes, packed in a byte by
  // object slot (0 for none) instead of groups of their own.
  std::vector<std::uint8_t> leadingFlags_;
  mutable DxfKeptGroups unpacked_;
};

// The content kept for `database` (made empty by the reader); null when none.
KeptContent& replaceKeptContent(const AcDbDatabase& database);
const KeptContent* findKeptContent(const AcDbDatabase& database);

// The block name kept for a block reference read from a file that does not define its block
// (written back as it was read); empty when there is none.
std::string keptBlockName(AcDbObjectId referenceId);

// A table record copied into `copy` from `source` (from another drawing, by an insert or a
// clone) takes the flag bits kept for the source, so that the copy is written with them; a copy
// of a record without kept bits loses any its target had.
void copyKeptFlagBits(AcDbObjectId source, AcDbObjectId copy);

}  // namespace duvrak::dxf
