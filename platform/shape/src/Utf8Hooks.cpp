// shapelib's file hooks for UTF-8 Windows paths: every name goes through the platform's C runtime
// (_wfopen, _wremove), so drive letters, backslashes and names matched without case work as they
// do for the system's other files. The library tells its failures through the hooks' Error
// function (here a diagnostic line), which a caller replaces to see them; it ignores FClose's
// result, so a caller that must know of a close that lost buffered data wraps FClose too.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "duvrak/Diagnostic.h"
#include "duvrak/Utf.h"
#include "fileapi.h"
#include "shapefil.h"

namespace {

FILE* fileOf(SAFile file) { return reinterpret_cast<FILE*>(file); }

SAFile openFile(const char* name, const char* access) {
  const std::wstring path = duvrak::fromUtf8(name);
  const std::wstring mode = duvrak::fromUtf8(access);
  return reinterpret_cast<SAFile>(_wfopen(path.c_str(), mode.c_str()));
}

SAOffset readFile(void* buffer, SAOffset size, SAOffset count, SAFile file) {
  return std::fread(buffer, size, count, fileOf(file));
}

SAOffset writeFile(void* buffer, SAOffset size, SAOffset count, SAFile file) {
  return std::fwrite(buffer, size, count, fileOf(file));
}

SAOffset seekFile(SAFile file, SAOffset offset, int whence) {
  return static_cast<SAOffset>(std::fseek(fileOf(file), static_cast<long>(offset), whence));
}

SAOffset tellFile(SAFile file) { return static_cast<SAOffset>(std::ftell(fileOf(file))); }

int flushFile(SAFile file) { return std::fflush(fileOf(file)); }

int closeFile(SAFile file) { return std::fclose(fileOf(file)); }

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
