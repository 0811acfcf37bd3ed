// The view a drawing read from a file starts with: the "*ACTIVE" record of its VPORT table, which
// the drawing reader keeps as it was read. A record whose numbers are missing or make no view
// (no height, no direction) leaves the default view.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>

#include "duvrak/EditorView.h"
#include "duvrak/dxf/DxfError.h"
#include "dxf/drawing/KeptContent.h"

namespace duvrak {

namespace {

using dxf::DxfGroup;
using dxf::DxfRecord;
using dxf::findGroup;

// Table and record names of the file are ASCII; compared without case.
bool hasName(const DxfRecord& record, std::string_view name) {
  const DxfGroup* group = findGroup(record, 2);
  return group != nullptr && std::ranges::equal(group->value, name, [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
         });
}

const DxfRecord* activeViewport(const dxf::KeptContent& content) {
  for (const dxf::DxfTable& table : content.tables) {
    if (!hasName(table.head, "VPORT")) continue;
    for (const DxfRecord& record : table.records) {
      if (hasName(record, "*ACTIVE")) return &record;
    }
  }
  return nullptr;
}

// The real of the group `code`, when the record has it and it is a finite number.
std::optional<double> realOf(const DxfRecord& record, int code) {
  const DxfGroup* group = findGroup(record, code);
  if (group == nullptr) return std::nullopt;
  try {
    const double value = group->real();
    if (std::isfinite(value)) return value;
  } catch (const dxf::DxfFormatError&) {
  }
  return std::nullopt;
}

std::optional<AcGePoint3d> pointOf(const DxfRecord& record, int xCode) {
  const std::optional<double> x = realOf(record, xCode);
  const std::optional<double> y = realOf(record, xCode + 10);
  if (!x || !y) return std::nullopt;
  return AcGePoint3d(*x, *y, realOf(record, xCode + 20).value_or(0.0));
}

std::optional<EditorView> viewOf(const DxfRecord& record) {
  EditorView view;
  const std::optional<AcGePoint3d> center = pointOf(record, 12);
  const std::optional<double> height = realOf(record, 40);
  if (!center || !height || !(*height > 0.0)) return std::nullopt;
  if (const std::optional<AcGePoint3d> direction = pointOf(record, 16)) {
    const AcGeVector3d vector = direction->asVector();
    if (vector.isZeroLength()) return std::nullopt;
    view.direction = vector;
  }
  view.target = pointOf(record, 17).value_or(view.target);
  view.twist = realOf(record, 51).value_or(0.0) * M_PI / 180.0;
  view.lensLength = realOf(record, 42).value_or(view.lensLength);
  view.frontClip = realOf(record, 43).value_or(0.0);
  view.backClip = realOf(record, 44).value_or(0.0);
  if (const DxfGroup* mode = findGroup(record, 71)) {
    try {
      view.mode = static_cast<short>(mode->integer() & 0x7FFF);
    } catch (const dxf::DxfFormatError&) {
    }
  }
  view.height = *height;
  // The saved centre is in display coordinates, on the target's plane.
  view.center = view.displayToWorld() * AcGePoint3d(center->x, center->y, 0.0);
  return view;
}

}  // namespace

EditorView initialViewOf(const AcDbDatabase* database) {
  if (database == nullptr) return EditorView{};
  const dxf::KeptContent* content = dxf::findKeptContent(*database);
  if (content == nullptr) return EditorView{};
  const DxfRecord* record = activeViewport(*content);
  if (record == nullptr) return EditorView{};
  return viewOf(*record).value_or(EditorView{});
}

}  // namespace duvrak
