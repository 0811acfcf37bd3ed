// A throw-away prefix for tests.
//
//   duvrak::test::TempPrefix prefix;             // $TMPDIR/duvrak-prefix-XXXXXX
//   prefix.writeFile("drive_c/Data/a.txt", "x"); // C:\Data\a.txt
//
// It holds dosdevices/c: -> ../drive_c, dosdevices/z: -> / and an empty drive_c/, and names
// itself in DUVRAK_PREFIX while it lives. When it goes, DUVRAK_PREFIX gets its former value back
// and the folder is removed (links inside it are removed, never followed).
// Header-only and standard C++ only, so any test program can use it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace duvrak::test {

class TempPrefix {
 public:
  TempPrefix() {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "duvrak-prefix-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary prefix in " + pattern);
    dir_ = pattern;
    fs::create_directories(dir_ / "dosdevices");
    fs::create_directories(dir_ / "drive_c");
    fs::create_directory_symlink("../drive_c", dir_ / "dosdevices" / "c:");
    fs::create_directory_symlink("/", dir_ / "dosdevices" / "z:");
    if (const char* previous = std::getenv("DUVRAK_PREFIX")) previousPrefix_ = previous;
    ::setenv("DUVRAK_PREFIX", dir_.c_str(), 1);
  }

  ~TempPrefix() {
    if (previousPrefix_) {
      ::setenv("DUVRAK_PREFIX", previousPrefix_->c_str(), 1);
    } else {
      ::unsetenv("DUVRAK_PREFIX");
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  TempPrefix(const TempPrefix&) = delete;
  TempPrefix& operator=(const TempPrefix&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path driveC() const { return dir_ / "drive_c"; }

  // Writes `content` to `relative` (a path inside the prefix), making its folders; returns the
  // file's full path.
  std::filesystem::path writeFile(const std::filesystem::path& relative, std::string_view content = {}) const {
    const std::filesystem::path path = dir_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
    return path;
  }

  // Makes the folder `relative` inside the prefix (and its parents); returns its full path.
  std::filesystem::path makeFolder(const std::filesystem::path& relative) const {
    const std::filesystem::path path = dir_ / relative;
    std::filesystem::create_directories(path);
    return path;
  }

 private:
  std::filesystem::path dir_;
  std::optional<std::string> previousPrefix_;
};

}  // namespace duvrak::test
