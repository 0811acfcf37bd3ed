// Splits the groups of a DXF file into its parts and hands each to a DxfContentHandler as soon
// as it is whole: header variables, class records, tables and their records, blocks and their
// entities, entities, objects, and sections of other names. Only one record is held at a time.
// The file's structure is checked as it goes (sections closed by ENDSEC, tables by ENDTAB,
// blocks by ENDBLK, the file by EOF); a break in it is a DxfFormatError naming the line.
#pragma once

#include <string>
#include <vector>

#include "duvrak/dxf/DxfGroup.h"
#include "duvrak/dxf/DxfGroupReader.h"

namespace duvrak::dxf {

// A header variable: "$ACADVER" and the groups of its value (several for a point).
struct DxfHeaderVariable {
  std::string name;
  std::vector<DxfGroup> values;
  std::size_t line = 0;
};

class DxfContentHandler {
 public:
  virtual ~DxfContentHandler() = default;

  // The groups of "0 SECTION" (2 and the name, and whatever else the file put there).
  virtual void beginSection(const DxfRecord& section) = 0;
  virtual void endSection(const DxfRecord& endsec) = 0;

  virtual void headerVariable(const DxfHeaderVariable& variable) = 0;
  // A record of the CLASSES or OBJECTS section, or of a section this splitter has no name for.
  virtual void record(const DxfRecord& record) = 0;

  // "0 TABLE" with its groups, each record of the table, then "0 ENDTAB" with its groups.
  virtual void beginTable(const DxfRecord& table) = 0;
  virtual void tableRecord(const DxfRecord& record) = 0;
  virtual void endTable(const DxfRecord& endtab) = 0;

  // "0 BLOCK", each entity of the block, then "0 ENDBLK".
  virtual void beginBlock(const DxfRecord& block) = 0;
  virtual void endBlock(const DxfRecord& endblk) = 0;

  // An entity of the ENTITIES section or of the current block (VERTEX, ATTRIB and SEQEND come
  // as entities of their own, in the file's order).
  virtual void entity(const DxfRecord& entity) = 0;
};

// Reads the whole file through `handler`. Comments (group 999) are skipped.
void splitDxf(DxfGroupReader& reader, DxfContentHandler& handler);

}  // namespace duvrak::dxf
