// The content of one worksheet as Excel keeps it in memory: the cells that hold a value or a number
// format of their own, and the number formats of whole columns.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace excelserver {

inline constexpr long kMaxRows = 1048576;
inline constexpr long kMaxColumns = 16384;
// The longest text a cell holds.
inline constexpr size_t kMaxTextLength = 32767;
// The format of a cell that has none: numbers shown as they are.
inline constexpr const wchar_t* kGeneralFormat = L"General";

// A cell's value: a text stays a text whatever it looks like ("001", "=1+1").
struct CellValue {
  enum class Kind { Text, Number, Boolean };
  Kind kind = Kind::Text;
  std::wstring text;
  double number = 0.0;
  bool boolean = false;
};

struct Cell {
  std::optional<CellValue> value;
  std::optional<std::wstring> format;  // the cell's own number format
};

class SheetContent {
 public:
  explicit SheetContent(std::wstring name) : name_(std::move(name)) {}

  const std::wstring& name() const { return name_; }

  // Rows and columns count from 1 and are within the sheet. An empty value clears the cell.
  void setValue(long row, long column, std::optional<CellValue> value);
  const CellValue* value(long row, long column) const;

  // "General" (or an empty format) takes the cell's own format away.
  void setCellFormat(long row, long column, const std::wstring& format);
  // The format of every cell of the column, which loses its own.
  void setColumnFormat(long column, const std::wstring& format);
  // The cell's own format, else its column's, else "General".
  std::wstring formatOf(long row, long column) const;
  // The column's format, "General" when it has none.
  std::wstring columnFormat(long column) const;

  // Cells column by column, each column from its first row down: fn(row, column, cell).
  template <class Fn>
  void forEachCell(Fn&& fn) const {
    for (const auto& [key, cell] : cells_) fn(rowOf(key), columnOf(key), cell);
  }
  template <class Fn>
  void forEachColumnFormat(Fn&& fn) const {
    for (const auto& [column, format] : columnFormats_) fn(column, format);
  }

 private:
  static std::uint64_t keyOf(long row, long column) {
    return (static_cast<std::uint64_t>(column) << 32) | static_cast<std::uint32_t>(row);
  }
  static long rowOf(std::uint64_t key) { return static_cast<long>(key & 0xFFFFFFFFu); }
  static long columnOf(std::uint64_t key) { return static_cast<long>(key >> 32); }
  void dropIfEmpty(std::map<std::uint64_t, Cell>::iterator cell);

  std::wstring name_;
  std::map<std::uint64_t, Cell> cells_;
  std::map<long, std::wstring> columnFormats_;
};

// Whether the format means "no format of its own".
bool isGeneralFormat(const std::wstring& format);

}  // namespace excelserver
