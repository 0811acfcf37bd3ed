// The sources of the input stream: lines held in memory (a script file, a test's lines) and
// standard input read one line at a time.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "duvrak/InputStream.h"

namespace duvrak {

class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line without its line break; empty at the end of the source.
  virtual std::optional<std::wstring> next() = 0;
  // Where the next line comes from (decides echo and whether a break check may block).
  virtual LineOrigin origin() const = 0;
};

class LineListSource final : public LineSource {
 public:
  LineListSource(std::vector<std::wstring> lines, LineOrigin origin) : lines_(std::move(lines)), origin_(origin) {}
  std::optional<std::wstring> next() override;
  LineOrigin origin() const override { return origin_; }

 private:
  std::vector<std::wstring> lines_;
  std::size_t next_ = 0;
  LineOrigin origin_;
};

// Reads standard input one line at a time, never consuming beyond the line break: byte by byte
// from a pipe or a terminal; from a regular file in blocks, seeking back to just after the line.
// Each line is UTF-8, else Windows-1252. At a terminal a Ctrl-C while waiting ends the read as
// the line "^C" (what was typed of the line is dropped, as the terminal drops it).
class StandardInputSource final : public LineSource {
 public:
  StandardInputSource();
  std::optional<std::wstring> next() override;
  LineOrigin origin() const override { return terminal_ ? LineOrigin::Terminal : LineOrigin::Script; }

 private:
  std::optional<std::string> readBytewise();
  std::optional<std::string> readSeekable();

  bool terminal_;
  bool seekable_;
};

// The lines of a text file (UTF-8, else Windows-1252; "\n" or "\r\n" line breaks).
std::error_code readLinesOfFile(const std::filesystem::path& file, std::vector<std::wstring>& lines);

// Splits decoded text into lines; a final line break does not start another line.
std::vector<std::wstring> splitLines(std::wstring_view text);

// Ctrl-C at the terminal: the SIGINT handler (installed at the first read from a terminal, so
// that a program whose input is not a terminal keeps the default Ctrl-C) only sets a flag.
void installInterruptHandler();
void noteInterrupt();
// True, once, when an interrupt was noted since the last call.
bool takePendingInterrupt();

}  // namespace duvrak
