// The file name of a loaded module, as the framework takes it for the application's names.
#pragma once

#include <string>

#include "windows.h"

namespace duvrak::mfc {

// The module's full path (GetModuleFileNameW); empty when it is unknown.
std::wstring moduleFileName(HMODULE module);

// The file name of a path without its folder and extension ("Z:\x\Drevant.exe" -> "Drevant").
std::wstring baseNameWithoutExtension(const std::wstring& path);

}  // namespace duvrak::mfc
