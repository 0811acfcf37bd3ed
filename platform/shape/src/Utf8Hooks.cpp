// shapelib's file hooks for UTF-8 Windows paths: every name goes through the platform's C runtime
// (_wfopen, _wremove), so drive letters, backslashes and names matched without case work as they
// do for the system's other files. The library tells its failures through the hooks' Error
// function (here a diagnostic line), which a caller replaces to see them; it ignores FClose's
// result, so a caller that must know of a close that lost buffered data wraps FClose too.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "duvrak/Diagnostic.h"
#include "duvrak/SystemErrorText.h"
#include "duvrak/Utf.h"
#include "fileapi.h"
#include "winbase.h"
#include "shapefil.h"

namespace {

// An open file: the C stream, and whether its last operation read or wrote. The library seeks
// before every record it writes, almost always to where the stream already is; a real seek would
// flush the stream's buffer each time (a system call per record), so such a seek is skipped, and
// the seek that the C library needs between a write and a read is made when the direction changes.
struct HookFile {
  FILE* stream = nullptr;
  enum class Operation { kNone, kRead, kWrite } last = Operation::kNone;
};

constexpr std::size_t kBufferBytes = 256 * 1024;

// The C library's failure as the Win32 last error; `result` passed through.
template <class Result>
Result failedWithErrno(Result result) {
  SetLastError(duvrak::win32ErrorFromErrno(errno));
  return result;
}

HookFile* fileOf(SAFile file) { return reinterpret_cast<HookFile*>(file); }

void turnTo(HookFile* file, HookFile::Operation next) {
  if (file->last != HookFile::Operation::kNone && file->last != next) std::fseek(file->stream, 0, SEEK_CUR);
  file->last = next;
}

SAFile openFile(const char* name, const char* access) {
  const std::wstring path = duvrak::fromUtf8(name);
  const std::wstring mode = duvrak::fromUtf8(access);
  FILE* stream = _wfopen(path.c_str(), mode.c_str());
  if (stream == nullptr) return failedWithErrno<SAFile>(nullptr);
  std::setvbuf(stream, nullptr, _IOFBF, kBufferBytes);
  auto file = std::make_unique<HookFile>();
  file->stream = stream;
  // The library owns the handle until it closes it.
  return reinterpret_cast<SAFile>(file.release());
}

SAOffset readFile(void* buffer, SAOffset size, SAOffset count, SAFile file) {
  turnTo(fileOf(file), HookFile::Operation::kRead);
  return std::fread(buffer, size, count, fileOf(file)->stream);
}

SAOffset writeFile(void* buffer, SAOffset size, SAOffset count, SAFile file) {
  turnTo(fileOf(file), HookFile::Operation::kWrite);
  const SAOffset written = std::fwrite(buffer, size, count, fileOf(file)->stream);
  return written < count ? failedWithErrno(written) : written;
}

SAOffset seekFile(SAFile file, SAOffset offset, int whence) {
  HookFile* open = fileOf(file);
  if (whence == SEEK_SET && std::ftell(open->stream) == static_cast<long>(offset)) return 0;
  open->last = HookFile::Operation::kNone;
  const int sought = std::fseek(open->stream, static_cast<long>(offset), whence);
  return static_cast<SAOffset>(sought != 0 ? failedWithErrno(sought) : sought);
}

SAOffset tellFile(SAFile file) { return static_cast<SAOffset>(std::ftell(fileOf(file)->stream)); }

int flushFile(SAFile file) {
  const int flushed = std::fflush(fileOf(file)->stream);
  return flushed != 0 ? failedWithErrno(flushed) : flushed;
}

int closeFile(SAFile file) {
  const std::unique_ptr<HookFile> open(fileOf(file));
  const int closed = std::fclose(open->stream);
  return closed != 0 ? failedWithErrno(closed) : closed;
}

int removeFile(const char* name) { return _wremove(duvrak::fromUtf8(name).c_str()); }

void reportError(const char* message) { duvrak::writeDiagnostic(std::string("shapelib: ") + message); }

double toDouble(const char* text) { return std::atof(text); }

}  // namespace

extern "C" void SASetupUtf8Hooks(SAHooks* hooks) {
  hooks->FOpen = openFile;
  hooks->FRead = readFile;
  hooks->FWrite = writeFile;
  hooks->FSeek = seekFile;
  hooks->FTell = tellFile;
  hooks->FFlush = flushFile;
  hooks->FClose = closeFile;
  hooks->Remove = removeFile;
  hooks->Error = reportError;
  hooks->Atof = toDouble;
}
