// An independent reader of .xlsx files for tests: Python's openpyxl, run as a child process. It
// gives every cell of a sheet that holds a value or a number format: its type as openpyxl reads it
// ("s" text, "n" number, "b" boolean, "f" formula), its number format and its value as text.
// Tests that need it skip when openpyxl is not installed.
//
//   if (!xlsxReaderAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
//   XlsxSheet sheet = readXlsxSheet(path);    // the first sheet
//   EXPECT_EQ(sheet.at({2, 1}).value, "001");
#pragma once

#include <stdio.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace duvrak::test {

struct XlsxCell {
  std::string type;
  std::string format;
  std::string value;  // numbers as Python's repr of a float ("12.5"), booleans "True" / "False"
};

struct XlsxSheet {
  std::string name;
  std::map<std::pair<int, int>, XlsxCell> cells;  // by (row, column), from 1
  bool readable = false;

  const XlsxCell* find(int row, int column) const {
    const auto cell = cells.find({row, column});
    return cell != cells.end() ? &cell->second : nullptr;
  }
};

namespace xlsx_reader_detail {

inline std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

inline std::optional<std::string> runPython(const std::string& interpreter, const std::string& script,
                                            const std::vector<std::string>& arguments) {
  std::string command = interpreter + " -c " + quoted(script);
  for (const std::string& argument : arguments) command += " " + quoted(argument);
  command += " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[4096];
  size_t read = 0;
  while ((read = ::fread(buffer, 1, sizeof(buffer), pipe)) > 0) output.append(buffer, read);
  if (::pclose(pipe) != 0) return std::nullopt;
  return output;
}

// The first Python that has openpyxl: the system's own (where the Debian package installs it),
// then the one on the PATH; empty when none has it.
inline const std::string& interpreter() {
  static const std::string found = [] {
    for (const char* candidate : {"/usr/bin/python3", "python3"}) {
      if (runPython(candidate, "import openpyxl", {})) return std::string(candidate);
    }
    return std::string();
  }();
  return found;
}

}  // namespace xlsx_reader_detail

inline bool xlsxReaderAvailable() { return !xlsx_reader_detail::interpreter().empty(); }

// The sheet at `index` (from 0) of the workbook; `readable` false when openpyxl could not read it.
inline XlsxSheet readXlsxSheet(const std::filesystem::path& file, int index = 0) {
  static const std::string script =
      "import sys, openpyxl\n"
      "wb = openpyxl.load_workbook(sys.argv[1])\n"
      "ws = wb.worksheets[int(sys.argv[2])]\n"
      "print(ws.title.encode('unicode_escape').decode())\n"
      "for row in ws.iter_rows():\n"
      "  for c in row:\n"
      "    if c.value is None and c.number_format == 'General': continue\n"
      "    v = '' if c.value is None else (repr(float(c.value)) if c.data_type == 'n' else str(c.value))\n"
      "    print('%d\\t%d\\t%s\\t%s\\t%s' % (c.row, c.column, c.data_type, c.number_format,\n"
      "          v.encode('unicode_escape').decode()))\n";
  XlsxSheet sheet;
  if (!xlsxReaderAvailable()) return sheet;
  const auto output =
      xlsx_reader_detail::runPython(xlsx_reader_detail::interpreter(), script, {file.string(), std::to_string(index)});
  if (!output) return sheet;
  std::istringstream lines(*output);
  std::getline(lines, sheet.name);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string row, column;
    XlsxCell cell;
    std::getline(fields, row, '\t');
    std::getline(fields, column, '\t');
    std::getline(fields, cell.type, '\t');
    std::getline(fields, cell.format, '\t');
    std::getline(fields, cell.value);
    sheet.cells[{std::stoi(row), std::stoi(column)}] = cell;
  }
  sheet.readable = true;
  return sheet;
}

}  // namespace duvrak::test
