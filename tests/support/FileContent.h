// The whole of a file as its bytes, for tests that check what was written: empty when the file
// is missing or cannot be read. Header-only and standard C++ only, so any test program can use it.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace duvrak::test {

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace duvrak::test
