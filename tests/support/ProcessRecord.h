// Reading what the recording program (tests/fixtures/processes/RecordProcess.cpp) wrote: one
// record per run, with its current folder, its arguments and its note.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace duvrak::test {

struct ProcessRecord {
  std::string currentFolder;
  std::vector<std::string> arguments;  // the program word first
  std::optional<std::string> note;
};

inline std::vector<ProcessRecord> readProcessRecords(const std::filesystem::path& log) {
  std::vector<ProcessRecord> records;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (line == "run") {
      records.emplace_back();
    } else if (!records.empty() && line.rfind("cwd ", 0) == 0) {
      records.back().currentFolder = line.substr(4);
    } else if (!records.empty() && line.rfind("arg ", 0) == 0) {
      records.back().arguments.push_back(line.substr(4));
    } else if (!records.empty() && line.rfind("note ", 0) == 0) {
      records.back().note = line.substr(5);
    }
  }
  return records;
}

}  // namespace duvrak::test
