#include "duvrak/dxf/DxfError.h"

namespace duvrak::dxf {

namespace {
std::string withLine(std::size_t line, const std::string& problem) {
  return line == 0 ? problem : "line " + std::to_string(line) + ": " + problem;
}
}  // namespace

DxfFormatError::DxfFormatError(std::size_t line, const std::string& problem)
    : std::runtime_error(withLine(line, problem)), line_(line), problem_(problem) {}

}  // namespace duvrak::dxf
