/*
 * Maps each group code to the kind of value it carries, and turns a group's text into a number,
 * handle or bytes on demand. The reader stores an already parsed value in the group and marks it
 * in parsed. The accessors return that value at once and parse the text only for groups made some
 * other way. Text that does not parse raises a DxfFormatError naming the group's code, value and
 * line. recordType and findGroup look into a record, a sequence of groups whose type is its
 * leading group 0.
 */
#include "duvrak/dxf/DxfGroup.h"

#include <array>
#include <limits>

#include "duvrak/dxf/DxfError.h"
#include "dxf/DxfNumbers.h"

namespace duvrak::dxf {

namespace {

// Every code from first to last, inclusive, carries the same value kind.
struct CodeRange {
  int first;
  int last;
  DxfValueKind kind;
};

// The group codes of the DXF reference and the type of their values.
constexpr std::array kCodeRanges{
    CodeRange{0, 4, DxfValueKind::Text},         CodeRange{5, 5, DxfValueKind::Handle},
    CodeRange{6, 9, DxfValueKind::Text},         CodeRange{10, 59, DxfValueKind::Real},
    CodeRange{60, 79, DxfValueKind::Int16},      CodeRange{90, 99, DxfValueKind::Int32},
    CodeRange{100, 102, DxfValueKind::Text},     CodeRange{105, 105, DxfValueKind::Handle},
    CodeRange{110, 149, DxfValueKind::Real},     CodeRange{160, 169, DxfValueKind::Int64},
    CodeRange{170, 179, DxfValueKind::Int16},    CodeRange{210, 239, DxfValueKind::Real},
    CodeRange{270, 289, DxfValueKind::Int16},    CodeRange{290, 299, DxfValueKind::Bool},
    CodeRange{300, 309, DxfValueKind::Text},     CodeRange{310, 319, DxfValueKind::Binary},
    CodeRange{320, 369, DxfValueKind::Handle},   CodeRange{370, 389, DxfValueKind::Int16},
    CodeRange{390, 399, DxfValueKind::Handle},   CodeRange{400, 409, DxfValueKind::Int16},
    CodeRange{410, 419, DxfValueKind::Text},     CodeRange{420, 429, DxfValueKind::Int32},
    CodeRange{430, 439, DxfValueKind::Text},     CodeRange{440, 459, DxfValueKind::Int32},
    CodeRange{460, 469, DxfValueKind::Real},     CodeRange{470, 479, DxfValueKind::Text},
    CodeRange{480, 481, DxfValueKind::Handle},   CodeRange{999, 999, DxfValueKind::Text},
    CodeRange{1000, 1003, DxfValueKind::Text},   CodeRange{1004, 1004, DxfValueKind::Binary},
    CodeRange{1005, 1005, DxfValueKind::Handle}, CodeRange{1006, 1009, DxfValueKind::Text},
    CodeRange{1010, 1059, DxfValueKind::Real},   CodeRange{1060, 1070, DxfValueKind::Int16},
    CodeRange{1071, 1071, DxfValueKind::Int32},
};

// Always throws. The message quotes the group's stored value so it can be found in the file.
[[noreturn]] void notA(const DxfGroup& group, const char* what) {
  throw DxfFormatError(group.line,
                       "group " + std::to_string(group.code) + " holds \"" + group.value + "\", which is not " + what);
}

// Returns -1 for anything but a hexadecimal digit, and takes either letter case.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::optional<DxfValueKind> dxfValueKind(int code) {
  // Every code of the reference, by code: found at once for each group of a file.
  static const auto kinds = [] {
    // One slot per code up to the last listed code, 1071, so a lookup is a single index. Codes in
    // the gaps between ranges, such as 80 to 89, stay empty.
    std::array<std::optional<DxfValueKind>, kCodeRanges.back().last + 1> table{};
    for (const CodeRange& range : kCodeRanges) {
      for (int c = range.first; c <= range.last; ++c) table[static_cast<std::size_t>(c)] = range.kind;
    }
    return table;
  }();
  // Negative codes and codes above 1071 have no kind.
  if (code < 0 || code >= static_cast<int>(kinds.size())) return std::nullopt;
  return kinds[static_cast<std::size_t>(code)];
}

double DxfGroup::real() const {
  if (parsed == Parsed::Real) return parsedReal;
  if (const auto number = parseDxfReal(value)) return *number;
  notA(*this, "a number");
}

std::int64_t DxfGroup::integer() const {
  if (parsed == Parsed::Integer) return parsedInteger;
  if (const auto number =
          parseDxfInteger(value, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max())) {
    return *number;
  }
  notA(*this, "an integer");
}

std::uint64_t DxfGroup::handle() const {
  // The reader stores a handle's bits in parsedInteger, and the cast gives them back unchanged.
  if (parsed == Parsed::Handle) return static_cast<std::uint64_t>(parsedInteger);
  // A blank value counts as handle 0, as the reader also treats it.
  if (trimDxfSpace(value).empty()) return 0;
  if (const auto number = parseDxfHandle(value)) return *number;
  notA(*this, "a handle");
}

std::vector<unsigned char> DxfGroup::bytes() const {
  const std::string_view hex = trimDxfSpace(value);
  // Example: "0AfF" gives 0*16+10 = 10 and 15*16+15 = 255. "ABC" is refused for its odd length
  // before any digit is looked at.
  if (hex.size() % 2 != 0) notA(*this, "binary data (an even number of hexadecimal digits)");
  std::vector<unsigned char> bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = hexDigit(hex[i]);
    const int low = hexDigit(hex[i + 1]);
    if (high < 0 || low < 0) notA(*this, "binary data (hexadecimal digits)");
    bytes.push_back(static_cast<unsigned char>(high * 16 + low));
  }
  return bytes;
}

// A record that does not start with group 0 has no type. The shared static empty string lets
// callers compare without a null check, and the returned reference stays valid.
const std::string& recordType(const DxfRecord& record) {
  static const std::string none;
  return !record.empty() && record.front().code == 0 ? record.front().value : none;
}

// Finds only the first group with the code; a record that repeats a code needs the caller's own
// loop.
const DxfGroup* findGroup(const DxfRecord& record, int code) {
  for (const DxfGroup& group : record) {
    if (group.code == code) return &group;
  }
  return nullptr;
}

}  // namespace duvrak::dxf
