// Reading a file named from outside without ever waiting on it: opening a FIFO or a terminal for
// reading waits for its other end, so anything that is not a regular file is refused before a
// byte is read.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace duvrak::files {

// The whole content of the regular file at `path`, and its status when `status` is given.
// Errors: the open's (ENOENT for a missing file), EISDIR for a folder, EACCES for any other
// file that is not a regular one (FIFO, device, socket), or the read's.
std::error_code readRegularFile(const std::filesystem::path& path, std::string& bytes, struct stat* status = nullptr);

}  // namespace duvrak::files
