// One group of a DXF file: a group code and its value, with the line it was read from.
// Values are held as text (UTF-8): strings decoded, numbers as written in the file, so that
// content kept without being understood is written back exactly as it was read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace duvrak::dxf {

// What a group code's value holds, as the DXF reference assigns codes to types.
enum class DxfValueKind { Text, Real, Int16, Int32, Int64, Bool, Handle, Binary };

// The kind of value `code` carries; empty when `code` is not a DXF group code.
std::optional<DxfValueKind> dxfValueKind(int code);

struct DxfGroup {
  int code = 0;
  std::string value;
  std::size_t line = 0;  // the line of the group code, from 1; 0 for groups made in memory
  // A text's value line as the file had it, when that is not how `value` would be written (its
  // escapes, its code-page bytes): a group written back unchanged is written as it was read.
  std::string fileText{};
  // The number the reader found in `value` (it checks every group against its code's kind), so
  // that a value is parsed once: a real, an integer or a handle (as its bits), by the kind.
  enum class Parsed : std::uint8_t { None, Real, Integer, Handle };
  Parsed parsed = Parsed::None;
  double parsedReal = 0.0;
  std::int64_t parsedInteger = 0;

  // The value as a number, as a handle or as bytes. They throw DxfFormatError naming the line
  // when the value does not hold one (the reader has checked groups it read against their kind).
  double real() const;
  std::int64_t integer() const;
  std::uint64_t handle() const;
  std::vector<unsigned char> bytes() const;
};

// One record of a section: the groups from a code 0 group up to the next one.
using DxfRecord = std::vector<DxfGroup>;

// The record's type: the value of its first group ("LINE", "LAYER", ...); empty when it has none.
const std::string& recordType(const DxfRecord& record);

// The value of the record's first group with `code`, or null.
const DxfGroup* findGroup(const DxfRecord& record, int code);

}  // namespace duvrak::dxf
