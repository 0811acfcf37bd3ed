// Reads the groups of an ASCII DXF file one at a time: a line with the group code, a line with
// its value. Lines end in LF or CR LF. The input is read in blocks of kBlockBytes and split into
// lines with memchr. Memory stays bounded: one block and one line at a time, each line at most
// kMaxLineBytes long. Binary DXF and DWG files are refused at the start.
// Every error is a DxfFormatError naming the line.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "duvrak/dxf/DxfGroup.h"

namespace duvrak::dxf {

class DxfGroupReader {
 public:
  static constexpr std::size_t kMaxLineBytes = 64 * 1024;
  static constexpr std::size_t kBlockBytes = 256 * 1024;

  // Reads from `input`, which must outlive the reader.
  explicit DxfGroupReader(std::istream& input);

  // The next group, without taking it; null at the end of the input.
  const DxfGroup* peek();
  // Takes the next group; empty at the end of the input.
  std::optional<DxfGroup> next();
  // Takes the next group into `group`, whose buffers it reuses; false at the end of the input.
  bool nextInto(DxfGroup& group);
  // Gives back the group just taken into `group`, to be the next one again (its buffers are
  // exchanged with `group`'s, whose content is then unspecified).
  void putBack(DxfGroup& group);

  // The number of the last line read.
  std::size_t line() const { return line_; }

 private:
  bool readBlock();
  bool readLine(std::string_view& text);
  bool readSplitLine();
  void refuseBinaryStart(std::string_view& firstLine);
  bool readGroup(DxfGroup& group);

  std::istream& input_;
  std::vector<char> block_;
  std::size_t blockStart_ = 0;  // the first byte of the block not yet read
  std::size_t blockEnd_ = 0;
  // The block's first NUL byte (binary data) from blockStart_ on, found once per block rather than
  // in each line; blockEnd_ when there is none. A line that holds it is refused, so it is never passed.
  std::size_t blockNul_ = 0;
  std::size_t line_ = 0;
  bool started_ = false;
  // Whether the group after the last one taken was read ahead: true with it in peekedGroup_,
  // false at the end of the input.
  std::optional<bool> peeked_;
  DxfGroup peekedGroup_;
  std::string splitLine_;  // a line that ran past the end of a block
};

}  // namespace duvrak::dxf
