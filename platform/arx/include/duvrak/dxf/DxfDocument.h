// A whole DXF file held as its groups, in its structure: sections, tables, blocks, records.
// It models nothing: written back, it gives the same groups in the same order. The drawing
// reader keeps the sections it has no model for (thumbnail, ACDS data, others) this way.
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "duvrak/dxf/DxfGroup.h"
#include "duvrak/dxf/DxfGroupWriter.h"
#include "duvrak/dxf/DxfSplitter.h"

namespace duvrak::dxf {

struct DxfTable {
  DxfRecord head;  // 0 TABLE ...
  std::vector<DxfRecord> records;
  DxfRecord end;  // 0 ENDTAB ...
};

struct DxfBlock {
  DxfRecord head;  // 0 BLOCK ...
  std::vector<DxfRecord> entities;
  DxfRecord end;  // 0 ENDBLK ...
};

struct DxfSection {
  std::string name;
  DxfRecord head;                            // 0 SECTION 2 <name> ...
  std::vector<DxfHeaderVariable> variables;  // HEADER
  std::vector<DxfTable> tables;              // TABLES
  std::vector<DxfBlock> blocks;              // BLOCKS
  std::vector<DxfRecord> records;            // ENTITIES, CLASSES, OBJECTS and sections of other names
  DxfRecord end;                             // 0 ENDSEC
};

struct DxfDocument {
  std::vector<DxfSection> sections;

  // The first section named `name`, or null.
  const DxfSection* section(std::string_view name) const;
};

// Collects what the splitter hands over into a DxfDocument.
class DxfDocumentBuilder : public DxfContentHandler {
 public:
  void beginSection(const DxfRecord& section) override;
  void endSection(const DxfRecord& endsec) override;
  void headerVariable(const DxfHeaderVariable& variable) override;
  void record(const DxfRecord& record) override;
  void beginTable(const DxfRecord& table) override;
  void tableRecord(const DxfRecord& record) override;
  void endTable(const DxfRecord& endtab) override;
  void beginBlock(const DxfRecord& block) override;
  void endBlock(const DxfRecord& endblk) override;
  void entity(const DxfRecord& entity) override;

  DxfDocument take() { return std::move(document_); }

 private:
  DxfSection& current() { return document_.sections.back(); }
  DxfDocument document_;
};

// Reads a whole file; throws DxfFormatError naming the line.
DxfDocument readDxfDocument(std::istream& input);

void writeDxfRecord(const DxfRecord& record, DxfGroupWriter& writer);
void writeDxfSection(const DxfSection& section, DxfGroupWriter& writer);
// Every section, then "0 EOF".
void writeDxfDocument(const DxfDocument& document, DxfGroupWriter& writer);

}  // namespace duvrak::dxf
