#include "WorkbookFile.h"

#include <errno.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "acdocman.h"
#include "duvrak/AtomicFile.h"
#include "duvrak/PathMapping.h"
#include "duvrak/SystemErrorText.h"
#include "duvrak/UniqueFd.h"
#include "duvrak/Utf.h"
#include "processenv.h"
#include "winerror.h"

namespace excelserver {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxNumber = 9999;
// A workbook being written is "<folder>/.~xlsx-XXXXXX" (mkstemp's six letters or digits).
constexpr std::string_view kTemporaryPrefix = ".~xlsx-";
constexpr size_t kTemporaryLetters = 6;

std::runtime_error failure(const std::wstring& reason) { return std::runtime_error(duvrak::toUtf8(reason)); }

std::runtime_error systemFailure(int error) {
  return failure(duvrak::systemErrorText(std::error_code(error, std::generic_category())));
}

fs::path nativeOf(const std::wstring& windowsPath) {
  const auto native = duvrak::toNativePath(windowsPath);
  if (!native) throw failure(duvrak::systemErrorText(ERROR_PATH_NOT_FOUND));
  return *native;
}

bool isTemporaryName(std::string_view name) {
  if (name.size() != kTemporaryPrefix.size() + kTemporaryLetters || !name.starts_with(kTemporaryPrefix)) return false;
  return std::all_of(name.begin() + kTemporaryPrefix.size(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// The temporary file a workbook is written into, locked while it lives and removed with it unless
// it was put in place; it has the permissions of any new file (0666 less the umask).
class TemporaryWorkbook {
 public:
  explicit TemporaryWorkbook(const fs::path& folder) : path_((folder / kTemporaryPrefix).string() + "XXXXXX") {
    file_.reset(::mkstemp(path_.data()));
    if (!file_) throw systemFailure(errno);
    if (::flock(file_.get(), LOCK_EX) != 0 || ::fchmod(file_.get(), duvrak::newFileMode()) != 0) {
      const int error = errno;
      ::unlink(path_.c_str());
      throw systemFailure(error);
    }
  }
  ~TemporaryWorkbook() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryWorkbook(const TemporaryWorkbook&) = delete;
  TemporaryWorkbook& operator=(const TemporaryWorkbook&) = delete;

  const std::string& path() const { return path_; }
  // Puts the file in place of `target`; false, errno set, when it cannot.
  bool replace(const fs::path& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) return false;
    path_.clear();
    return true;
  }

 private:
  std::string path_;
  duvrak::UniqueFd file_;
};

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

std::wstring WorkbookFile::target() const { return path_.empty() ? candidate(1) : path_; }

std::wstring WorkbookFile::save(const Writer& writer) {
  const fs::path folder = nativeOf(folder_.empty() ? L"." : folder_);
  duvrak::removeStaleTempFiles(folder, isTemporaryName);
  TemporaryWorkbook temporary(folder);
  if (const std::wstring reason = writer(temporary.path()); !reason.empty()) throw failure(reason);
  if (!path_.empty()) {
    // Written before: the new content replaces the workbook's own file.
    if (!temporary.replace(nativeOf(path_))) throw systemFailure(errno);
    return path_;
  }
  for (int number = 1; number <= kMaxNumber; ++number) {
    const std::wstring windowsPath = candidate(number);
    // A file whose name differs only in case takes the name too, as on the platform.
    const fs::path native = nativeOf(windowsPath);
    std::error_code ignored;
    if (fs::exists(native, ignored)) continue;
    // link() never replaces a file: a name taken meanwhile fails with EEXIST.
    if (::link(temporary.path().c_str(), native.c_str()) == 0) {
      path_ = windowsPath;
      return path_;
    }
    if (errno != EEXIST) throw systemFailure(errno);
  }
  throw failure(duvrak::systemErrorText(ERROR_FILE_EXISTS));
}

}  // namespace excelserver
