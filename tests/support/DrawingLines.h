// A saved drawing as lines to compare: two writes of the same drawing give the same lines.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace duvrak::test {

// The file's lines, without the handles that only say how many were ever given out: the next
// free one, and those a write gives to block begin and end markers.
inline std::vector<std::string> drawingLines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  std::string previous;
  bool handleOfMarker = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (handleOfMarker) line = "<handle>";
    handleOfMarker = (previous == "BLOCK" || previous == "ENDBLK" || previous == "$HANDSEED") && line == "  5";
    previous = line;
    lines.push_back(line);
  }
  return lines;
}

// Empty when the two drawings are the same; else the lines around the first difference.
inline std::string firstDifference(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  const auto [inBefore, inAfter] = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
  if (inBefore == before.end() && inAfter == after.end()) return {};
  std::string report = "line " + std::to_string(inBefore - before.begin() + 1) + ":";
  for (auto [line, at] = std::pair{inBefore, 0}; line != before.end() && at < 6; ++line, ++at) report += " |" + *line;
  report += "\n became:";
  for (auto [line, at] = std::pair{inAfter, 0}; line != after.end() && at < 6; ++line, ++at) report += " |" + *line;
  return report;
}

}  // namespace duvrak::test
