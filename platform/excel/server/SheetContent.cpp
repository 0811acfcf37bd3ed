/*
 * Keeps one sheet's cells sparsely, keyed by column in the high 32 bits and row in the low 32
 * bits, so the map runs column by column from the top row down. A cell stays in the map only while
 * it holds a value or a format of its own; dropIfEmpty erases it after either is cleared. Column
 * formats are kept apart. formatOf looks at the cell's own format, then the column's, then
 * General.
 */
#include "SheetContent.h"

#include "duvrak/CaseFold.h"

namespace excelserver {

bool isGeneralFormat(const std::wstring& format) {
  // The comparison ignores case, so "general" also counts as no format.
  return format.empty() || duvrak::equalNoCase(format, kGeneralFormat);
}

void SheetContent::dropIfEmpty(std::map<std::uint64_t, Cell>::iterator cell) {
  // Keeps the rule that no stored cell is empty. Without it, cleared cells would remain and be
  // visited by forEachCell.
  if (!cell->second.value && !cell->second.format) cells_.erase(cell);
}

void SheetContent::setValue(long row, long column, std::optional<CellValue> value) {
  // Storing creates the entry if needed. Clearing never creates one, because find is used instead
  // of operator[].
  if (value) {
    cells_[keyOf(row, column)].value = std::move(value);
    return;
  }
  const auto cell = cells_.find(keyOf(row, column));
  if (cell == cells_.end()) return;
  cell->second.value.reset();
  dropIfEmpty(cell);
}

const CellValue* SheetContent::value(long row, long column) const {
  const auto cell = cells_.find(keyOf(row, column));
  return cell != cells_.end() && cell->second.value ? &*cell->second.value : nullptr;
}

void SheetContent::setCellFormat(long row, long column, const std::wstring& format) {
  if (!isGeneralFormat(format)) {
    cells_[keyOf(row, column)].format = format;
    return;
  }
  const auto cell = cells_.find(keyOf(row, column));
  if (cell == cells_.end()) return;
  cell->second.format.reset();
  dropIfEmpty(cell);
}

void SheetContent::setColumnFormat(long column, const std::wstring& format) {
  // The column's cells lie together in the map: their own formats give way to the column's.
  auto cell = cells_.lower_bound(keyOf(0, column));
  const auto end = cells_.lower_bound(keyOf(0, column + 1));
  while (cell != end) {
    // The next iterator is taken first because dropIfEmpty may erase the current one.
    auto next = std::next(cell);
    cell->second.format.reset();
    dropIfEmpty(cell);
    cell = next;
  }
  // General removes the column's entry, so columnFormat falls back to kGeneralFormat.
  if (isGeneralFormat(format)) {
    columnFormats_.erase(column);
  } else {
    columnFormats_[column] = format;
  }
}

std::wstring SheetContent::formatOf(long row, long column) const {
  const auto cell = cells_.find(keyOf(row, column));
  if (cell != cells_.end() && cell->second.format) return *cell->second.format;
  // A cell with a value but no format of its own takes its column's format.
  return columnFormat(column);
}

std::wstring SheetContent::columnFormat(long column) const {
  const auto format = columnFormats_.find(column);
  return format != columnFormats_.end() ? format->second : std::wstring(kGeneralFormat);
}

}  // namespace excelserver
