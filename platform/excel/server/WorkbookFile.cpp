#include "WorkbookFile.h"

#include <errno.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "acdocman.h"
#include "duvrak/PathMapping.h"
#include "duvrak/Utf.h"
#include "processenv.h"

namespace excelserver {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxNumber = 9999;

std::runtime_error failure(const std::wstring& reason) { return std::runtime_error(duvrak::toUtf8(reason)); }

std::wstring errnoText(int error) { return duvrak::fromUtf8(std::strerror(error)); }

fs::path nativeOf(const std::wstring& windowsPath) {
  const auto native = duvrak::toNativePath(windowsPath);
  if (!native) throw failure(L"percorso non raggiungibile: " + windowsPath);
  return *native;
}

// A temporary file in the folder, closed; its native path.
std::string temporaryFileIn(const fs::path& folder) {
  std::string pattern = (folder / ".~xlsx-XXXXXX").string();
  const int descriptor = ::mkstemp(pattern.data());
  if (descriptor < 0) throw failure(errnoText(errno));
  ::close(descriptor);
  return pattern;
}

}  // namespace

WorkbookFile WorkbookFile::forCurrentDrawing(const std::wstring& fallbackName) {
  const AcApDocManager* documents = acDocManager;
  const AcApDocument* document = documents ? documents->curDocument() : nullptr;
  const std::wstring drawing = document && document->fileName() ? document->fileName() : L"";
  const size_t slash = drawing.find_last_of(L"\\/:");
  const std::wstring name = slash == std::wstring::npos ? drawing : drawing.substr(slash + 1);
  if (name.empty()) return WorkbookFile(L"", fallbackName);
  const size_t dot = name.rfind(L'.');
  return WorkbookFile(drawing.substr(0, slash + 1), dot == 0 || dot == std::wstring::npos ? name : name.substr(0, dot));
}

WorkbookFile::WorkbookFile(std::wstring folder, std::wstring baseName)
    : folder_(std::move(folder)), baseName_(std::move(baseName)) {
  if (folder_.empty()) {
    wchar_t current[MAX_PATH * 4] = {};
    const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(std::size(current)), current);
    folder_.assign(current, length < std::size(current) ? length : 0);
  }
  if (!folder_.empty() && folder_.back() != L'\\' && folder_.back() != L'/') folder_ += L'\\';
}

std::wstring WorkbookFile::candidate(int number) const {
  return folder_ + baseName_ + (number == 1 ? L"" : L" (" + std::to_wstring(number) + L")") + L".xlsx";
}

std::wstring WorkbookFile::save(const Writer& writer) {
  const fs::path folder = nativeOf(folder_.empty() ? L"." : folder_);
  const std::string temporary = temporaryFileIn(folder);
  const auto removeTemporary = [&temporary] { ::unlink(temporary.c_str()); };
  if (const std::wstring reason = writer(temporary); !reason.empty()) {
    removeTemporary();
    throw failure(reason);
  }
  if (!path_.empty()) {
    // Written before: the new content replaces the workbook's own file.
    std::error_code error;
    fs::rename(temporary, nativeOf(path_), error);
    if (error) {
      removeTemporary();
      throw failure(duvrak::fromUtf8(error.message()));
    }
    return path_;
  }
  for (int number = 1; number <= kMaxNumber; ++number) {
    const std::wstring windowsPath = candidate(number);
    // A file whose name differs only in case takes the name too, as on the platform.
    const fs::path native = nativeOf(windowsPath);
    std::error_code ignored;
    if (fs::exists(native, ignored)) continue;
    // link() never replaces a file: a name taken meanwhile fails with EEXIST.
    if (::link(temporary.c_str(), native.c_str()) == 0) {
      removeTemporary();
      path_ = windowsPath;
      return path_;
    }
    if (errno != EEXIST) {
      const int error = errno;
      removeTemporary();
      throw failure(errnoText(error));
    }
  }
  removeTemporary();
  throw failure(L"nessun nome libero per " + candidate(1));
}

}  // namespace excelserver
