// A path a person gives a file or folder chooser (@file, @folder): its full Windows form, and what
// is there.
#pragma once

#include <optional>
#include <string>

namespace duvrak::mfc {

// A native absolute path becomes its Windows form; a relative one is taken in `folder` (a Windows
// folder; the current folder when empty). The parts that exist are written as on the disk.
// Nothing for a blank text or a path that cannot be made full.
std::optional<std::wstring> fullChosenPath(std::wstring text, const std::wstring& folder = {});

enum class PathKind { Missing, File, Folder };
PathKind kindOfPath(const std::wstring& windowsPath);

}  // namespace duvrak::mfc
