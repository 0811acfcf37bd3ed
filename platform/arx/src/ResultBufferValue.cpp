/*
 * Tells which resbuf value member a result type or DXF group code uses, so that code such as
 * acutRelRb knows whether a buffer holds a string, binary data, a point, a number or an entity
 * name. Group codes go through a table built once from kGroupCodeRanges; numbers outside the
 * table's span are tried as result types; numbers with no known kind give nullopt.
 */
#include "duvrak/ResultBufferValue.h"

#include <array>

namespace duvrak {

namespace {

using Kind = ResbufValueKind;

// List markers and the nil, true and void types carry no value and give None, while an unknown
// type gives nullopt.
std::optional<Kind> kindOfResultType(int type) {
  switch (type) {
    case RTREAL:
    case RTANG:
    case RTORINT: return Kind::Real;
    case RTPOINT: return Kind::Point2d;
    case RT3DPOINT: return Kind::Point3d;
    case RTSHORT: return Kind::Short;
    case RTLONG: return Kind::Long;
    case RTINT64: return Kind::Int64;
    case RTSTR:
    case RTDXF0: return Kind::String;
    case RTENAME:
    case RTPICKS: return Kind::EntityName;
    case RTLB:
    case RTLE:
    case RTDOTE:
    case RTNIL:
    case RTT:
    case RTVOID: return Kind::None;
    default: return std::nullopt;
  }
}

// An inclusive span of group codes sharing one value kind.
struct GroupCodeRange {
  int first;
  int last;
  Kind kind;
};

// The first entry must hold the lowest code and the last the highest, because they fix the table's
// span; codes in the gaps between entries stay without a kind.
constexpr std::array kGroupCodeRanges{
    GroupCodeRange{-4, -4, Kind::String},      GroupCodeRange{-3, -3, Kind::None},
    GroupCodeRange{-2, -1, Kind::EntityName},  GroupCodeRange{0, 9, Kind::String},
    GroupCodeRange{10, 17, Kind::Point3d},     GroupCodeRange{38, 59, Kind::Real},
    GroupCodeRange{60, 79, Kind::Short},       GroupCodeRange{90, 99, Kind::Long},
    GroupCodeRange{100, 102, Kind::String},    GroupCodeRange{105, 105, Kind::String},
    GroupCodeRange{110, 119, Kind::Point3d},   GroupCodeRange{140, 149, Kind::Real},
    GroupCodeRange{160, 169, Kind::Int64},     GroupCodeRange{170, 179, Kind::Short},
    GroupCodeRange{210, 219, Kind::Point3d},   GroupCodeRange{270, 299, Kind::Short},
    GroupCodeRange{300, 309, Kind::String},    GroupCodeRange{310, 319, Kind::Binary},
    GroupCodeRange{320, 329, Kind::String},    GroupCodeRange{330, 369, Kind::EntityName},
    GroupCodeRange{370, 389, Kind::Short},     GroupCodeRange{390, 399, Kind::EntityName},
    GroupCodeRange{400, 409, Kind::Short},     GroupCodeRange{410, 419, Kind::String},
    GroupCodeRange{420, 429, Kind::Long},      GroupCodeRange{430, 439, Kind::String},
    GroupCodeRange{440, 459, Kind::Long},      GroupCodeRange{460, 469, Kind::Real},
    GroupCodeRange{470, 479, Kind::String},    GroupCodeRange{480, 481, Kind::EntityName},
    GroupCodeRange{999, 999, Kind::String},    GroupCodeRange{1000, 1003, Kind::String},
    GroupCodeRange{1004, 1004, Kind::Binary},  GroupCodeRange{1005, 1009, Kind::String},
    GroupCodeRange{1010, 1013, Kind::Point3d}, GroupCodeRange{1040, 1042, Kind::Real},
    GroupCodeRange{1070, 1070, Kind::Short},   GroupCodeRange{1071, 1071, Kind::Long},
};

}  // namespace

std::optional<ResbufValueKind> resbufValueKind(int type) {
  // The group codes by code (they lie apart from the result types, which start at 5000).
  constexpr int kFirst = kGroupCodeRanges.front().first;
  // Built once, on first call, with one slot for every code from the lowest to the highest in
  // kGroupCodeRanges.
  static const auto kinds = [] {
    std::array<std::optional<Kind>, kGroupCodeRanges.back().last - kFirst + 1> table{};
    for (const GroupCodeRange& range : kGroupCodeRanges) {
      for (int code = range.first; code <= range.last; ++code)
        table[static_cast<std::size_t>(code - kFirst)] = range.kind;
    }
    return table;
  }();
  // Example: 1071 sits at slot 1075 and gives Long; a code inside the span but in a gap, such as
  // 20, gives nullopt without trying the result types; a number below or above the span goes to
  // kindOfResultType.
  if (type >= kFirst && type - kFirst < static_cast<int>(kinds.size()))
    return kinds[static_cast<std::size_t>(type - kFirst)];
  return kindOfResultType(type);
}

}  // namespace duvrak
