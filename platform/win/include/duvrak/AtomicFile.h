// Replacing a file's content so that a crash never leaves half a file: the new content goes to a
// temporary file in the same folder, is flushed, and is renamed over the old one.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace duvrak {

// Writes `content` as the whole new content of `path`. The file's permission bits are kept when
// it exists. Returns an empty error code on success; on failure the old file is untouched.
std::error_code replaceFileContent(const std::filesystem::path& path, std::string_view content);

}  // namespace duvrak
