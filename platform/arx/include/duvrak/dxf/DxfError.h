// The error of a DXF file that cannot be read or written: a message naming the file's line.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace duvrak::dxf {

class DxfFormatError : public std::runtime_error {
 public:
  // `line` is the file's line (from 1) the problem was found at; 0 when it concerns no line.
  DxfFormatError(std::size_t line, const std::string& problem);

  std::size_t line() const { return line_; }
  // The problem without the line ("expected a group code, found \"abc\"").
  const std::string& problem() const { return problem_; }

 private:
  std::size_t line_;
  std::string problem_;
};

// A file that is no ASCII DXF file at all: binary DXF, or a DWG drawing.
class DxfNotAsciiError : public DxfFormatError {
 public:
  using DxfFormatError::DxfFormatError;
};

}  // namespace duvrak::dxf
