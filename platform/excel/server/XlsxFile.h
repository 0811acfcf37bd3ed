// Writes a workbook's sheets as an .xlsx file with libxlsxwriter: texts as text cells, numbers as
// numbers, booleans as booleans, each cell with its number format (its own or its column's).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SheetContent.h"

namespace excelserver {

// Returns an empty text on success, else the reason the file could not be written.
std::wstring writeXlsx(const std::vector<std::unique_ptr<SheetContent>>& sheets, const std::string& nativePath);

}  // namespace excelserver
