// How the host's commands turn a typed drawing name into a file: the double quotes around it are
// dropped, a relative name is taken in the current folder, and a name without an extension gets
// ".dxf". The result is the full Windows path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace duvrak::host {

// Nothing for a name that is no path (empty, or on a drive that is not mapped).
std::optional<std::wstring> drawingPath(std::wstring_view typed);

// Whether two full paths name the same drawing (without case, as Windows compares them).
bool sameDrawingPath(std::wstring_view a, std::wstring_view b);

}  // namespace duvrak::host
