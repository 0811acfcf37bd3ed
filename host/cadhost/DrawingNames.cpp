/*
 * Turns a typed drawing name into a full Windows path. It strips one pair of surrounding quotes,
 * rejects a name ending in a separator, adds ".dxf" when the extension is missing, and maps the
 * result through its native form. Drawing paths are compared without case.
 */
#include "cadhost/DrawingNames.h"

#include <filesystem>

#include "duvrak/CaseFold.h"
#include "duvrak/PathMapping.h"

namespace duvrak::host {

namespace {

std::wstring_view withoutQuotes(std::wstring_view typed) {
  // Only a pair of quotes around the whole name is dropped; a lone quote stays part of the name.
  if (typed.size() >= 2 && typed.front() == L'"' && typed.back() == L'"') {
    typed = typed.substr(1, typed.size() - 2);
  }
  return typed;
}

bool hasExtension(std::wstring_view path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  const std::wstring_view name = slash == std::wstring_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of(L'.');
  // For example, "plan.dxf" has an extension, while ".dxf" (dot at 0) and "plan." (nothing after
  // the dot) do not.
  return dot != std::wstring_view::npos && dot > 0 && dot + 1 < name.size();
}

}  // namespace

std::optional<std::wstring> drawingPath(std::wstring_view typed) {
  std::wstring name(withoutQuotes(typed));
  if (name.empty() || name.back() == L'\\' || name.back() == L'/') {
    return std::nullopt;
  }
  if (!hasExtension(name)) {
    // Drops a trailing dot, so "plan." becomes "plan.dxf" and not "plan..dxf".
    if (name.back() == L'.') name.pop_back();
    name += L".dxf";
  }
  const std::optional<std::filesystem::path> native = toNativePath(name);
  if (!native) {
    return std::nullopt;
  }
  return toWindowsPath(*native);
}

bool sameDrawingPath(std::wstring_view a, std::wstring_view b) { return equalNoCase(a, b); }

}  // namespace duvrak::host
