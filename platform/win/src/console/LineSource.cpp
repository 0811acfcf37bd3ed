/*
 * Turns input into lines: a list held in memory and handed out in order, the lines of a decoded
 * text file, and standard input read one line per call. Standard input never consumes past the
 * line break, so a later reader of the same descriptor starts at the next line. A SIGINT handler
 * and noteInterrupt set one shared flag, which takePendingInterrupt reads and clears, letting a
 * blocked terminal read end early.
 */
#include "LineSource.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "duvrak/CodePage.h"
#include "files/RegularFile.h"

namespace duvrak {

namespace {

// Written by the signal handler and read elsewhere, hence volatile sig_atomic_t.
volatile std::sig_atomic_t interruptPending = 0;

extern "C" void onInterrupt(int) { interruptPending = 1; }

bool isSeekableFile(int fd) {
  struct stat info {};
  // Only a regular file whose offset can move counts; pipes, terminals and sockets fail this test
  // and are read a byte at a time.
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::lseek(fd, 0, SEEK_CUR) >= 0;
}

}  // namespace

void installInterruptHandler() {
  static std::atomic_flag installed = ATOMIC_FLAG_INIT;
  // test_and_set lets only the first call install the handler, even when calls race.
  if (installed.test_and_set()) return;
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a read waiting at the terminal must return
  ::sigaction(SIGINT, &action, nullptr);
}

void noteInterrupt() { interruptPending = 1; }

bool takePendingInterrupt() {
  if (!interruptPending) return false;
  interruptPending = 0;
  return true;
}

std::vector<std::wstring> splitLines(std::wstring_view text) {
  std::vector<std::wstring> lines;
  while (!text.empty()) {
    // For L"a\nb\n" this yields "a" and "b", and the empty remainder ends the loop; L"a\n\nb"
    // yields "a", "", "b".
    const std::size_t end = text.find(L'\n');
    if (end == std::wstring_view::npos) {
      lines.emplace_back(text);
      break;
    }
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::error_code readLinesOfFile(const std::filesystem::path& file, std::vector<std::wstring>& lines) {
  std::string bytes;
  if (std::error_code error = files::readRegularFile(file, bytes)) return error;
  lines = splitLines(decodeTextFile(bytes));
  return {};
}

std::optional<std::wstring> LineListSource::next() {
  if (next_ == lines_.size()) return std::nullopt;
  // The string is moved out, so each line is handed out once, and the index only grows.
  return std::move(lines_[next_++]);
}

StandardInputSource::StandardInputSource()
    : terminal_(::isatty(STDIN_FILENO) == 1), seekable_(!terminal_ && isSeekableFile(STDIN_FILENO)) {}

std::optional<std::wstring> StandardInputSource::next() {
  if (terminal_) installInterruptHandler();
  std::optional<std::string> bytes = seekable_ ? readSeekable() : readBytewise();
  if (!bytes) return std::nullopt;
  return decodeTextFile(*bytes);
}

std::optional<std::string> StandardInputSource::readBytewise() {
  std::string line;
  for (;;) {
    char c = 0;
    const ssize_t count = ::read(STDIN_FILENO, &c, 1);
    if (count == 1) {
      if (c == '\n') return line;
      line.push_back(c);
      continue;
    }
    if (count < 0 && errno == EINTR) {
      // Off a terminal, or with no flag set, the read simply retries; otherwise the bytes typed so
      // far are dropped.
      if (terminal_ && takePendingInterrupt()) return std::string("^C");
      continue;
    }
    // End of input, or standard input closed or failing: what was read is the last line.
    if (line.empty()) return std::nullopt;
    return line;
  }
}

std::optional<std::string> StandardInputSource::readSeekable() {
  std::string line;
  char block[4096];
  for (;;) {
    const ssize_t count = ::read(STDIN_FILENO, block, sizeof block);
    if (count < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (count == 0) break;
    const std::string_view got(block, static_cast<std::size_t>(count));
    const std::size_t end = got.find('\n');
    if (end == std::string_view::npos) {
      line.append(got);
      continue;
    }
    line.append(got.substr(0, end));
    // Give back what follows the line break, so the next reader of the file starts there.
    const off_t beyond = static_cast<off_t>(got.size() - end - 1);
    if (beyond > 0) ::lseek(STDIN_FILENO, -beyond, SEEK_CUR);
    return line;
  }
  // A last line without a break is still returned; nothing read at the end means no more lines.
  if (line.empty()) return std::nullopt;
  return line;
}

}  // namespace duvrak
