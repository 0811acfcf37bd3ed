// Finding a name in a folder without case, as Windows finds it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace duvrak::files {

// The native name of the entry of `folder` that equals `name` without case; when several do,
// the first in byte order. Nothing when there is none or `folder` cannot be read.
// Listings of folders that have not changed lately are kept, so repeated lookups in a large,
// stable folder cost one stat each.
std::optional<std::string> findNameWithoutCase(const std::filesystem::path& folder, std::wstring_view name);

}  // namespace duvrak::files
