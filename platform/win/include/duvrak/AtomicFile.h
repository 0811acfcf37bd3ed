// Replacing a file's content so that a crash never leaves half a file: the new content goes to a
// temporary file in the same folder ("<name>.XXXXXX"), is flushed, and is renamed over the old one.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>

namespace duvrak {

// Writes `content` as the whole new content of `path`. The file's permission bits are kept when
// it exists. Returns an empty error code on success; on failure the old file is untouched.
// A file with the read-only attribute (no write permission bit at all) is refused with EACCES,
// as Windows refuses to replace it, and so is anything in its place that is not a regular file
// (EISDIR for a folder). Temporary files of earlier writes to `path` that were interrupted are
// removed first; one that a write still in progress holds is left alone.
std::error_code replaceFileContent(const std::filesystem::path& path, std::string_view content);
// The same with the content in pieces, written one after the other (a large file written in
// chunks, never gathered into one string).
std::error_code replaceFileContent(const std::filesystem::path& path, std::span<const std::string_view> pieces);

}  // namespace duvrak
