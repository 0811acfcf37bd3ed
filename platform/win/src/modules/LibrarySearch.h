// Where LoadLibrary finds a library, and whether a file is one this process can load.
#pragma once

#include <windef.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace duvrak::modules {

// The native path of an existing library file named by `name` (a Windows path, or a bare file
// name looked up beside the executable, then in the current folder; names are matched without
// case). A name without an extension gets ".dll"; a final dot means "no extension".
std::optional<std::filesystem::path> findLibrary(std::wstring_view name);

// The module name as GetModuleHandle compares it: the file name with ".dll" added when it has no
// extension.
std::wstring moduleFileName(std::wstring_view name);

// ERROR_SUCCESS when the file is an ELF shared object of this process's kind, else
// ERROR_BAD_EXE_FORMAT.
DWORD checkLoadable(const std::filesystem::path& file);

// The Win32 error for a failed dlopen of a loadable file, from the loader's message: a missing
// dependency is ERROR_MOD_NOT_FOUND, a missing symbol ERROR_PROC_NOT_FOUND.
DWORD errorOfDlopen(const char* message);

}  // namespace duvrak::modules
