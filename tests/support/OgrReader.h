// GDAL's ogrinfo as an independent reader of the shapefiles we write, run as a child process: the
// features an SQL statement of GDAL's SQLite dialect gives (GDAL's own measures: ST_Area,
// ST_Perimeter, ST_Length, ST_IsValid, ...), each as its fields' texts. Tests that need it skip
// when gdal-bin is not installed.
//
//   if (!ogrReaderAvailable()) GTEST_SKIP() << "gdal-bin is not installed";
//   std::vector<OgrFeature> rows = queryShapefile(folder / "X_P.shp", "SELECT ST_Area(geometry) AS A FROM X_P");
//   double area = std::stod(rows[0].at("A"));
#pragma once

#include <stdio.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace duvrak::test {

using OgrFeature = std::map<std::string, std::string>;

namespace ogr_reader_detail {

inline std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

inline std::optional<std::string> run(const std::string& command) {
  FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[4096];
  size_t read = 0;
  while ((read = ::fread(buffer, 1, sizeof(buffer), pipe)) > 0) output.append(buffer, read);
  if (::pclose(pipe) != 0) return std::nullopt;
  return output;
}

}  // namespace ogr_reader_detail

inline bool ogrReaderAvailable() {
  static const bool available = ogr_reader_detail::run("ogrinfo --version").has_value();
  return available;
}

// The features of the statement, in order; each field "  NAME (Type) = value" as NAME -> value.
// Empty when ogrinfo fails.
inline std::vector<OgrFeature> queryShapefile(const std::filesystem::path& file, const std::string& sql) {
  std::vector<OgrFeature> features;
  const auto output = ogr_reader_detail::run("ogrinfo -q -dialect sqlite -sql " + ogr_reader_detail::quoted(sql) + " " +
                                             ogr_reader_detail::quoted(file.string()));
  if (!output) return features;
  std::istringstream lines(*output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("OGRFeature", 0) == 0) {
      features.emplace_back();
      continue;
    }
    const size_t open = line.find(" (");
    const size_t equals = line.find(") = ");
    if (features.empty() || line.rfind("  ", 0) != 0 || open == std::string::npos || equals == std::string::npos)
      continue;
    features.back()[line.substr(2, open - 2)] = line.substr(equals + 4);
  }
  return features;
}

// ogrinfo's summary of the file's layer (ogrinfo -so -al): feature count, geometry type, extent.
inline std::string summariseShapefile(const std::filesystem::path& file) {
  return ogr_reader_detail::run("ogrinfo -so -al " + ogr_reader_detail::quoted(file.string())).value_or("");
}

}  // namespace duvrak::test
