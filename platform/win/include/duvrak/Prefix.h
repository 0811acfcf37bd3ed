// The prefix: the folder that stands for a Windows machine with the family installed
// (dosdevices/, registry/, lib/, drive_c/).
#pragma once

#include <filesystem>

namespace duvrak {

// $DUVRAK_PREFIX when set; else the nearest folder above the running executable that holds
// dosdevices/; else $XDG_DATA_HOME/duvrak (~/.local/share/duvrak). Looked up on every call, so a
// test can point the process at a prefix of its own by setting DUVRAK_PREFIX.
std::filesystem::path prefixDir();

}  // namespace duvrak
