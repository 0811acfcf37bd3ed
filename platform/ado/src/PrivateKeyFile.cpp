/*
 * Reads a secret from a key file named by a Windows path. It maps the path to a native one, opens
 * the file without blocking, and requires a regular file with no group or other permission bits.
 * At most 1024 bytes are read into a buffer that is wiped when it goes. Only one line of
 * printable, valid UTF-8 is accepted; each failure has its own PrivateKeyStatus, and `secret` is
 * only assigned on Read.
 */
#include "duvrak/PrivateKeyFile.h"

#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "duvrak/PathMapping.h"
#include "duvrak/UniqueFd.h"
#include "duvrak/Utf.h"

namespace duvrak {

namespace {

// A key is a short line; anything longer is not one.
constexpr off_t kMaxKeyFileSize = 1024;

// Bytes that are wiped when they go.
class SecretBytes {
 public:
  // explicit_bzero is not removed by the optimiser, so the key bytes are cleared even though the
  // string is about to be freed.
  ~SecretBytes() { explicit_bzero(bytes_.data(), bytes_.size()); }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The first line without its line break, when nothing but blank lines follows it.
std::optional<std::string_view> firstLine(std::string_view content) {
  const size_t lineEnd = content.find('\n');
  std::string_view line = content.substr(0, lineEnd);
  // A CRLF ending loses its carriage return.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (lineEnd != std::string_view::npos) {
    // Everything after the first line break must be blank: "abc\r\n\n" gives "abc", while
    // "abc\ndef" is refused.
    for (char c : content.substr(lineEnd)) {
      if (!isBlank(c)) return std::nullopt;
    }
  }
  return line;
}

bool isUsableSecret(std::string_view line) {
  if (line.empty() || !isValidUtf8(line)) return false;
  for (char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    // Control characters, tab included, are refused.
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

}  // namespace

PrivateKeyStatus readPrivateKeyFile(std::wstring_view windowsPath, std::wstring& secret) {
  const std::optional<std::filesystem::path> native = toNativePath(windowsPath);
  if (!native) return PrivateKeyStatus::NotFound;
  // Non-blocking, so that a FIFO in the file's place cannot hold the caller.
  const UniqueFd file(::open(native->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.get() < 0)
    return errno == ENOENT || errno == ENOTDIR ? PrivateKeyStatus::NotFound : PrivateKeyStatus::Unreadable;

  struct stat status {};
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return PrivateKeyStatus::Unreadable;
  // Mode 0600 passes, while 0640 or 0604 gives NotPrivate.
  if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) return PrivateKeyStatus::NotPrivate;
  if (status.st_size > kMaxKeyFileSize) return PrivateKeyStatus::Malformed;

  SecretBytes content;
  // Reading up to one byte past the limit catches a file that holds more than fstat reported.
  content.bytes().resize(static_cast<size_t>(kMaxKeyFileSize) + 1);
  size_t length = 0;
  while (length < content.bytes().size()) {
    const ssize_t got = ::read(file.get(), content.bytes().data() + length, content.bytes().size() - length);
    // A read interrupted by a signal is retried.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return PrivateKeyStatus::Unreadable;
    if (got == 0) break;
    length += static_cast<size_t>(got);
  }
  if (length > static_cast<size_t>(kMaxKeyFileSize)) return PrivateKeyStatus::Malformed;

  const std::optional<std::string_view> line = firstLine(std::string_view(content.bytes().data(), length));
  if (!line || !isUsableSecret(*line)) return PrivateKeyStatus::Malformed;
  secret = fromUtf8(*line);
  return PrivateKeyStatus::Read;
}

}  // namespace duvrak
