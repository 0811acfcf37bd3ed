/*
 * Keeps a DXF file as a tree of sections and writes it back out. As the group reader walks the
 * file, splitDxf calls the builder, which appends each record to the section opened last;
 * beginSection must therefore come before any other callback. readDxfDocument ties the reader,
 * splitter and builder together. The writers walk the tree one section at a time: its head, header
 * variables, tables, blocks, loose records and end, and they close the file with an EOF group.
 */
#include "duvrak/dxf/DxfDocument.h"

namespace duvrak::dxf {

// Searches in order, so when a file repeats a section name the first section wins; returns null
// when no section matches.
const DxfSection* DxfDocument::section(std::string_view name) const {
  for (const DxfSection& section : sections) {
    if (section.name == name) return &section;
  }
  return nullptr;
}

void DxfDocumentBuilder::beginSection(const DxfRecord& section) {
  DxfSection& added = document_.sections.emplace_back();
  added.head = section;
  // A section whose head has no group 2 keeps an empty name, so section() finds it only when asked
  // for an empty name.
  if (const DxfGroup* name = findGroup(section, 2)) added.name = name->value;
}

// These callbacks work on the last section, and table records and table ends also work on its last
// table, so beginSection, and beginTable where it applies, must have come first.
void DxfDocumentBuilder::endSection(const DxfRecord& endsec) { current().end = endsec; }
void DxfDocumentBuilder::headerVariable(const DxfHeaderVariable& variable) { current().variables.push_back(variable); }
void DxfDocumentBuilder::record(const DxfRecord& record) { current().records.push_back(record); }
void DxfDocumentBuilder::beginTable(const DxfRecord& table) { current().tables.push_back({table, {}, {}}); }
void DxfDocumentBuilder::tableRecord(const DxfRecord& record) { current().tables.back().records.push_back(record); }
void DxfDocumentBuilder::endTable(const DxfRecord& endtab) { current().tables.back().end = endtab; }
void DxfDocumentBuilder::beginBlock(const DxfRecord& block) { current().blocks.push_back({block, {}, {}}); }
void DxfDocumentBuilder::endBlock(const DxfRecord& endblk) { current().blocks.back().end = endblk; }

// An entity goes to the last block while that block has no end record yet. After endBlock, or in a
// section without blocks, it goes to the section's loose records.
void DxfDocumentBuilder::entity(const DxfRecord& entity) {
  if (!current().blocks.empty() && current().blocks.back().end.empty()) {
    current().blocks.back().entities.push_back(entity);
  } else {
    current().records.push_back(entity);
  }
}

DxfDocument readDxfDocument(std::istream& input) {
  DxfGroupReader reader(input);
  DxfDocumentBuilder builder;
  splitDxf(reader, builder);
  return builder.take();
}

void writeDxfRecord(const DxfRecord& record, DxfGroupWriter& writer) {
  for (const DxfGroup& group : record) writer.group(group);
}

// This order sets the written layout: loose records always follow the tables and blocks, however
// they were interleaved when read.
void writeDxfSection(const DxfSection& section, DxfGroupWriter& writer) {
  writeDxfRecord(section.head, writer);
  for (const DxfHeaderVariable& variable : section.variables) {
    // A variable's name is kept apart from its values, so its group 9 is rebuilt here, ahead of
    // the value groups.
    writer.text(9, variable.name);
    for (const DxfGroup& value : variable.values) writer.group(value);
  }
  for (const DxfTable& table : section.tables) {
    writeDxfRecord(table.head, writer);
    for (const DxfRecord& record : table.records) writeDxfRecord(record, writer);
    writeDxfRecord(table.end, writer);
  }
  for (const DxfBlock& block : section.blocks) {
    writeDxfRecord(block.head, writer);
    for (const DxfRecord& entity : block.entities) writeDxfRecord(entity, writer);
    writeDxfRecord(block.end, writer);
  }
  for (const DxfRecord& record : section.records) writeDxfRecord(record, writer);
  writeDxfRecord(section.end, writer);
}

void writeDxfDocument(const DxfDocument& document, DxfGroupWriter& writer) {
  for (const DxfSection& section : document.sections) writeDxfSection(section, writer);
  writer.text(0, "EOF");
}

}  // namespace duvrak::dxf
