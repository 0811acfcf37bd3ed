// The version block that GetFileVersionInfoW hands out: one self-contained byte layout of our own
// holding the fixed information, the translations and the string tables, from which
// VerQueryValueW returns pointers. Every record is 4-byte aligned; strings are NUL-terminated.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "duvrak/ResourceScript.h"

namespace duvrak {

std::vector<std::byte> buildVersionBlock(const VersionInfo& info);

// Finds `subBlock` in a block made by buildVersionBlock (copied anywhere 4-byte aligned). False when
// the path names nothing or the block is not one of ours.
bool queryVersionBlock(const void* block, std::wstring_view subBlock, void** value, UINT* length);

}  // namespace duvrak
