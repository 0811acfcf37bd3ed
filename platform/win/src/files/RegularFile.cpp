/*
 * Reads a whole file into memory after fstat on the already opened descriptor shows it is a
 * regular file, so the check and the read concern the same file. The caller's bytes and status are
 * written only after a complete read; on any error both are left as they were.
 */
#include "files/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "duvrak/UniqueFd.h"

namespace duvrak::files {

namespace {

std::error_code errnoCode(int error) { return {error, std::generic_category()}; }

}  // namespace

std::error_code readRegularFile(const std::filesystem::path& path, std::string& bytes, struct stat* status) {
  // Non-blocking, so that the open of a FIFO returns at once; a regular file ignores the flag.
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd) return errnoCode(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return errnoCode(errno);
  if (S_ISDIR(info.st_mode)) return errnoCode(EISDIR);
  if (!S_ISREG(info.st_mode)) return errnoCode(EACCES);
  std::string content;
  // st_size is only a hint: the loop reads to end of file, so a file that grew meanwhile is still
  // read whole.
  content.reserve(static_cast<std::size_t>(info.st_size));
  char block[65536];
  for (;;) {
    const ssize_t count = ::read(fd.get(), block, sizeof block);
    if (count < 0) {
      // An interrupted read is retried; any other failure ends the read with its errno.
      if (errno == EINTR) continue;
      return errnoCode(errno);
    }
    if (count == 0) break;
    content.append(block, static_cast<std::size_t>(count));
  }
  // Moved in only now, so a failed read leaves the caller's string unchanged.
  bytes = std::move(content);
  if (status) *status = info;
  return {};
}

}  // namespace duvrak::files
