// The process's current folder, kept as a Windows path.
#pragma once

#include "files/WindowsPathSyntax.h"

namespace duvrak::files {

// The folder set by SetCurrentDirectoryW; before that, the Windows form of the native one.
FullPath currentDirectory();

}  // namespace duvrak::files
