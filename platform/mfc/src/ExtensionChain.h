// The chain of extension modules (CDynLinkLibrary objects) that the framework searches for
// resources after the resource handle.
#pragma once

#include <vector>

#include "windows.h"

namespace duvrak::mfc {

// The modules' resource handles, the module that joined last first.
std::vector<HINSTANCE> extensionResourceHandles();

}  // namespace duvrak::mfc
