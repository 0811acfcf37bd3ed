#include "profile/ProfileFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include "duvrak/AtomicFile.h"
#include "duvrak/CodePage.h"
#include "duvrak/PathMapping.h"
#include "duvrak/Utf.h"
#include "files/FileInfo.h"
#include "files/Win32Errors.h"
#include "winbase.h"

namespace duvrak::profile {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The file's bytes; empty with errno set when it cannot be read.
std::optional<std::string> readBytes(const std::filesystem::path& path) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  std::string bytes;
  char chunk[16384];
  std::size_t count = 0;
  while ((count = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.append(chunk, count);
  // Reading a folder fails here (EISDIR), not at the open.
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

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
  errno = 0;
  const auto bytes = readBytes(profile.path_);
  if (!bytes) {
    if (errno != ENOENT) {
      files::failWithErrno(errno, profile.path_);
      return std::nullopt;
    }
    return profile;
  }
  profile.existed_ = true;
  profile.byteOrderMark_ = std::string_view(*bytes).substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark;
  profile.document_ = IniDocument::parse(decodeTextFile(*bytes));
  return profile;
}

bool ProfileFile::save() const {
  // A read-only file is refused as the platform refuses it, whatever the user's rights.
  if (struct stat st; ::stat(path_.c_str(), &st) == 0 && files::isReadOnly(st)) {
    return files::failWith(ERROR_ACCESS_DENIED);
  }
  std::string content;
  if (byteOrderMark_) content = kUtf8ByteOrderMark;
  content += toUtf8(document_.text());
  if (const std::error_code error = replaceFileContent(path_, content)) {
    return files::failWithErrno(error.value(), path_);
  }
  return true;
}

}  // namespace duvrak::profile
