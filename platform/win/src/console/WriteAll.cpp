/*
 * Writes a byte range to a descriptor in a loop, since write may take only part of it; EINTR
 * retries, and any other error drops the rest.
 */
#include "WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace duvrak {

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace duvrak
