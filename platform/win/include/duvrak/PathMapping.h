// Windows paths seen by the system's code <-> native paths, through the prefix's dosdevices/:
// "<prefix>/dosdevices/c:" links to the folder that stands for drive C, "z:" to "/".
// Backslash and slash both separate folders; a component not found as typed is looked up
// without case (an exact match wins, then the first in sorted order); ".." stops at the drive's
// root. A native absolute path ("/home/...") is accepted as it is.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace duvrak {

// The native path for a Windows path (absolute, drive-relative or relative to the current
// folder). Components that exist are matched without case; the rest is kept as typed.
// Empty when the drive is not mapped or the text is not a path.
std::optional<std::filesystem::path> toNativePath(std::wstring_view windowsPath);

// The Windows form of a native path: under the drive whose target holds it most closely
// ("C:\Program Files\..."), else under Z: ("Z:\home\...").
std::wstring toWindowsPath(const std::filesystem::path& nativePath);

}  // namespace duvrak
