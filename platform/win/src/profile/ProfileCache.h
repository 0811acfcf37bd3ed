// The INI files read so far, each parsed once and read again only when it changed on disk (its
// identity, size or modification time moved), so that many reads of one large file cost one parse.
// A file changed a moment ago is not kept: the file system's clock is coarse, and a change in the
// same tick would not show.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "profile/IniDocument.h"

namespace duvrak::profile {

struct ParsedProfile {
  IniDocument document;
  bool byteOrderMark = false;  // a UTF-8 byte-order mark the file began with
};

// The parsed file at `path` whose status is `status`, when it is kept and unchanged.
std::shared_ptr<const ParsedProfile> cachedProfile(const std::filesystem::path& path, const struct stat& status);

// Keeps the file at `path` as parsed from the content whose status is `status`.
void keepProfile(const std::filesystem::path& path, const struct stat& status,
                 std::shared_ptr<const ParsedProfile> parsed);

}  // namespace duvrak::profile
