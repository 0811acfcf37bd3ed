/*
 * Opens an INI file by Windows path. When stat shows the file unchanged, the cached parse is
 * reused; otherwise the file is read, decoded, parsed and cached. Edits go to a private copy of
 * the document, and save() writes that copy, or the unchanged parse, back with the file's original
 * byte-order mark.
 */
#include "profile/ProfileFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <string>

#include "duvrak/AtomicFile.h"
#include "duvrak/CodePage.h"
#include "duvrak/PathMapping.h"
#include "duvrak/Utf.h"
#include "files/RegularFile.h"
#include "files/Win32Errors.h"
#include "winbase.h"

namespace duvrak::profile {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::optional<ProfileFile> ProfileFile::open(LPCWSTR windowsPath) {
  if (!windowsPath || !*windowsPath) {
    files::failWith(ERROR_INVALID_PARAMETER);
    return std::nullopt;
  }
  const auto native = toNativePath(windowsPath);
  if (!native) {
    files::failWith(ERROR_PATH_NOT_FOUND);
    return std::nullopt;
  }
  ProfileFile profile;
  profile.path_ = *native;
  // A failed stat is not an error here: the read below reports it, and a missing file becomes an
  // empty document.
  if (struct stat status{}; ::stat(native->c_str(), &status) == 0) {
    if (auto cached = cachedProfile(*native, status)) {
      profile.parsed_ = std::move(cached);
      profile.existed_ = true;
      return profile;
    }
  }
  std::string bytes;
  struct stat status {};
  // The stamp kept with the new parse comes from the status this read fills in, not from the stat
  // above.
  if (const std::error_code error = files::readRegularFile(profile.path_, bytes, &status)) {
    if (error.value() != ENOENT) {
      files::failWithErrno(error.value(), profile.path_);
      return std::nullopt;
    }
    // For a missing file, existed_ stays false and nothing is cached.
    profile.parsed_ = std::make_shared<const ParsedProfile>();
    return profile;
  }
  profile.existed_ = true;
  profile.parsed_ = std::make_shared<const ParsedProfile>(
      ParsedProfile{IniDocument::parse(decodeTextFile(bytes)), bytes.starts_with(kUtf8ByteOrderMark)});
  keepProfile(profile.path_, status, profile.parsed_);
  return profile;
}

IniDocument& ProfileFile::editableDocument() {
  // The copy is made at most once, on the first request; later calls return that same copy.
  if (!edited_) edited_ = parsed_->document;
  return *edited_;
}

bool ProfileFile::save() const {
  std::string content;
  // The mark is written again only when the file had one; the text itself is always written as
  // UTF-8.
  if (parsed_->byteOrderMark) content = kUtf8ByteOrderMark;
  content += toUtf8(document().text());
  if (const std::error_code error = replaceFileContent(path_, content)) {
    return files::failWithErrno(error.value(), path_);
  }
  return true;
}

}  // namespace duvrak::profile
