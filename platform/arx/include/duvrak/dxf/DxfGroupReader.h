// Reads the groups of an ASCII DXF file one at a time: a line with the group code, a line with
// its value. Lines end in LF or CR LF. Memory stays bounded: one line at a time, each at most
// kMaxLineBytes long. Binary DXF and DWG files are refused at the start.
// Every error is a DxfFormatError naming the line.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>

#include "duvrak/dxf/DxfGroup.h"

namespace duvrak::dxf {

class DxfGroupReader {
 public:
  static constexpr std::size_t kMaxLineBytes = 64 * 1024;

  // Reads from `input`, which must outlive the reader.
  explicit DxfGroupReader(std::istream& input);

  // The next group, without taking it; null at the end of the input.
  const DxfGroup* peek();
  // Takes the next group; empty at the end of the input.
  std::optional<DxfGroup> next();

  // The number of the last line read.
  std::size_t line() const { return line_; }

 private:
  bool readLine(std::string& text);
  void refuseBinaryStart(std::string& firstLine);
  std::optional<DxfGroup> readGroup();

  std::istream& input_;
  std::size_t line_ = 0;
  bool started_ = false;
  std::optional<DxfGroup> peeked_;
  std::string codeLine_;
  std::string valueLine_;
};

}  // namespace duvrak::dxf
