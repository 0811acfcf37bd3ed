#include "XlsxFile.h"

#include <fcntl.h>
#include <locale.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <map>
#include <system_error>

#include "duvrak/SystemErrorText.h"
#include "duvrak/Utf.h"
#include "winerror.h"

namespace excelserver {

namespace {

// One libxlsxwriter format per number format code, made on first use.
class FormatCache {
 public:
  explicit FormatCache(lxw_workbook* workbook) : workbook_(workbook) {}

  lxw_format* operator()(const std::wstring& code) {
    if (isGeneralFormat(code)) return nullptr;
    auto [entry, added] = formats_.try_emplace(code, nullptr);
    if (added) {
      entry->second = workbook_add_format(workbook_);
      if (entry->second) format_set_num_format(entry->second, duvrak::toUtf8(code).c_str());
    }
    return entry->second;
  }

 private:
  lxw_workbook* workbook_;
  std::map<std::wstring, lxw_format*> formats_;
};

lxw_error writeCell(lxw_worksheet* sheet, long row, long column, const Cell& cell, lxw_format* format) {
  const auto r = static_cast<lxw_row_t>(row - 1);
  const auto c = static_cast<lxw_col_t>(column - 1);
  if (!cell.value) return worksheet_write_blank(sheet, r, c, format);
  switch (cell.value->kind) {
    case CellValue::Kind::Text:
      // Written as a string whatever it holds: never read as a formula or a number.
      return worksheet_write_string(sheet, r, c, duvrak::toUtf8(cell.value->text).c_str(), format);
    case CellValue::Kind::Number: return worksheet_write_number(sheet, r, c, cell.value->number, format);
    case CellValue::Kind::Boolean: return worksheet_write_boolean(sheet, r, c, cell.value->boolean ? 1 : 0, format);
  }
  return LXW_NO_ERROR;
}

// The system's words for a failure of the writer: the error the system reported for the file when
// there is one (a full disk, a refused folder), not the writer's English.
std::wstring reasonOf(lxw_error error, int systemError) {
  if (error == LXW_ERROR_MEMORY_MALLOC_FAILED) return duvrak::systemErrorText(ERROR_NOT_ENOUGH_MEMORY);
  if (systemError != 0) return duvrak::systemErrorText(std::error_code(systemError, std::generic_category()));
  return duvrak::systemErrorText(ERROR_OPEN_FAILED);
}

// The file's numbers are written with printf: under a locale with a decimal comma they would come
// out as "180,5", which no reader takes for a number. The thread writes them in the C locale.
class ClassicNumbers {
 public:
  ClassicNumbers() : classic_(newlocale(LC_NUMERIC_MASK, "C", duplocale(uselocale(nullptr)))) {
    if (classic_) previous_ = uselocale(classic_);
  }
  ~ClassicNumbers() {
    if (!classic_) return;
    uselocale(previous_);
    freelocale(classic_);
  }
  ClassicNumbers(const ClassicNumbers&) = delete;
  ClassicNumbers& operator=(const ClassicNumbers&) = delete;

 private:
  locale_t classic_;
  locale_t previous_ = nullptr;
};

// The writer prints its failures in English on the standard error; the person gets the reason in
// the system's words from the caller instead, so its lines go nowhere while the file is written.
class SilencedDiagnostics {
 public:
  SilencedDiagnostics() : saved_(::dup(STDERR_FILENO)) {
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && nowhere >= 0) ::dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) ::close(nowhere);
  }
  ~SilencedDiagnostics() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  SilencedDiagnostics(const SilencedDiagnostics&) = delete;
  SilencedDiagnostics& operator=(const SilencedDiagnostics&) = delete;

 private:
  int saved_;
};

}  // namespace

std::wstring writeXlsx(const std::vector<std::unique_ptr<SheetContent>>& sheets, const std::string& nativePath) {
  const ClassicNumbers numbers;
  const SilencedDiagnostics silenced;
  errno = 0;
  lxw_workbook* workbook = workbook_new(nativePath.c_str());
  if (!workbook) return reasonOf(LXW_ERROR_CREATING_TMPFILE, errno);
  FormatCache formats(workbook);
  lxw_error failed = LXW_NO_ERROR;
  int systemError = 0;
  // Runs a step of the writer, keeping the first failure with the system's error behind it.
  const auto attempt = [&](auto step) {
    errno = 0;
    const lxw_error error = step();
    if (failed != LXW_NO_ERROR || error == LXW_NO_ERROR) return;
    failed = error;
    systemError = errno;
  };
  for (const auto& content : sheets) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, duvrak::toUtf8(content->name()).c_str());
    if (!sheet) {
      failed = LXW_ERROR_MEMORY_MALLOC_FAILED;
      break;
    }
    content->forEachColumnFormat([&](long column, const std::wstring& code) {
      const auto c = static_cast<lxw_col_t>(column - 1);
      attempt([&] { return worksheet_set_column(sheet, c, c, LXW_DEF_COL_WIDTH, formats(code)); });
    });
    content->forEachCell([&](long row, long column, const Cell& cell) {
      attempt([&] { return writeCell(sheet, row, column, cell, formats(content->formatOf(row, column))); });
    });
    if (failed != LXW_NO_ERROR) break;
  }
  // Closing writes the file; it frees the workbook in every case.
  attempt([&] { return workbook_close(workbook); });
  return failed == LXW_NO_ERROR ? std::wstring() : reasonOf(failed, systemError);
}

}  // namespace excelserver
