// Finding the executable that CreateProcessW starts.
#pragma once

#include <string_view>

#include "files/PathResolver.h"

namespace duvrak::processes {

// The executable named by `name` as the program word of a command line: ".exe" is added when the
// file name has no extension; a name with a folder goes through the path mapping (relative to the
// current folder), a bare name is looked for beside this program, in the current folder, in the
// system folder and in the Windows folder. ERROR_FILE_NOT_FOUND (ERROR_PATH_NOT_FOUND when the
// folder is missing) when there is no such file, ERROR_ACCESS_DENIED when it is a folder.
files::NativePath findExecutable(std::wstring_view name);

// The executable named exactly by `path` (lpApplicationName): no extension added, no search.
files::NativePath executableAt(std::wstring_view path);

}  // namespace duvrak::processes
