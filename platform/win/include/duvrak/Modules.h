// The module records behind HMODULE values, for platform code that needs more than the Win32 API.
#pragma once

#include <filesystem>
#include <optional>

#include "../windef.h"

namespace duvrak {

// The module (shared object or the main executable) that contains `address`, so that a library can
// find its own resources; NULL when the address belongs to no loaded object.
HMODULE moduleOfAddress(const void* address);

// The native path of a loaded module (NULL: the main executable); empty for an unknown handle.
std::optional<std::filesystem::path> moduleNativePath(HMODULE module);

}  // namespace duvrak
