/*
 * Reads and saves AcDbDatabase drawings as DXF files behind Windows-style names. A read turns the
 * name into a native path, falls back from a missing .dwg to the .dxf beside it, and refuses
 * anything that is not a regular file. It then holds the advisory lock the sharing mode asks for
 * while readDxfFile runs. A save refuses .dwg names and special files, and holds an exclusive lock
 * while writeDxfFile runs. Each failure returns a status, and stores a reason when the caller
 * passes a message pointer.
 */
#include "duvrak/DrawingFiles.h"

#include <new>
#include <optional>
#include <system_error>
#include <utility>

#include "DrawingFileLock.h"
#include "dbmain.h"
#include "duvrak/CaseFold.h"
#include "duvrak/DxfFiles.h"
#include "duvrak/PathMapping.h"
#include "duvrak/SystemErrorText.h"
#include "duvrak/Utf.h"
#include "winerror.h"

namespace duvrak {

namespace {

using db::DrawingFileLock;

// Stores the reason only when the caller asked for one, then hands back the status, so each error
// path is a single return.
Acad::ErrorStatus failed(Acad::ErrorStatus status, std::wstring* message, std::wstring reason) {
  if (message != nullptr) {
    *message = std::move(reason);
  }
  return status;
}

// Null and empty names give no path; any other name is left to toNativePath, which can also give
// none.
std::optional<std::filesystem::path> nativePathOf(const ACHAR* path) {
  if (path == nullptr || *path == L'\0') {
    return std::nullopt;
  }
  return toNativePath(path);
}

// The lock a read under `shareMode` holds; nothing for _SH_DENYNO, and nothing at all (with
// `known` false) for a mode the runtime does not have.
std::optional<DrawingFileLock::Kind> lockForReading(int shareMode, bool& known) {
  known = true;
  switch (shareMode) {
    case _SH_DENYNO: return std::nullopt;
    case _SH_DENYWR:
    case _SH_SECURE: return DrawingFileLock::Kind::Shared;
    case _SH_DENYRW:
    case _SH_DENYRD: return DrawingFileLock::Kind::Exclusive;
    default: known = false; return std::nullopt;
  }
}

// Whether something other than a regular file (a FIFO, a device, a folder) is at `file`: such a
// thing is never opened as a drawing, since opening a FIFO waits for a writer.
bool isSpecialFile(const std::filesystem::path& file) {
  // Any failure to stat leaves a status that exists() rejects, so a missing or unreadable name
  // counts as not special.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

std::wstring inUseReason(const std::filesystem::path& file) {
  return toWindowsPath(file) + L": the drawing is in use by another program";
}

}  // namespace

// Case-blind suffix test: "PLAN.DWG" matches, while a name shorter than ".dwg" never does.
bool hasDwgExtension(std::wstring_view fileName) {
  constexpr std::wstring_view dwg = L".dwg";
  return fileName.size() >= dwg.size() && equalNoCase(fileName.substr(fileName.size() - dwg.size()), dwg);
}

// A name that exists, or is not a .dwg, is kept. For a missing "a.dwg" the sibling "a.dxf" is
// tried and returned only if it exists; otherwise the original name comes back so that the reader
// reports it missing.
std::filesystem::path drawingFileToRead(const std::filesystem::path& file) {
  std::error_code error;
  if (std::filesystem::exists(file, error) || !hasDwgExtension(fromUtf8(file.filename().string()))) {
    return file;
  }
  std::filesystem::path beside = file;
  beside.replace_extension(".dxf");
  // Looked up again through the mapping, which finds the name without case.
  const std::filesystem::path dxf = toNativePath(toWindowsPath(beside)).value_or(beside);
  return std::filesystem::exists(dxf, error) ? dxf : file;
}

// The sharing mode is checked first, so an unknown mode fails even for an empty name. The lock
// below lives to the end of the function and so covers the whole of readDxfFile.
Acad::ErrorStatus readDrawingFile(AcDbDatabase& database, const ACHAR* path, int shareMode, std::wstring* message) {
  bool knownMode = false;
  const std::optional<DrawingFileLock::Kind> lockKind = lockForReading(shareMode, knownMode);
  if (!knownMode) {
    return failed(Acad::eInvalidInput, message, L"unknown sharing mode " + std::to_wstring(shareMode));
  }
  const std::optional<std::filesystem::path> native = nativePathOf(path);
  if (!native) {
    return failed(Acad::eFileNotFound, message, L"not a drawing name: \"" + std::wstring(path ? path : L"") + L"\"");
  }
  const std::filesystem::path file = drawingFileToRead(*native);
  // A FIFO, device or folder is reported as a missing drawing instead of being handed to the
  // reader.
  if (isSpecialFile(file)) {
    return failed(Acad::eFileNotFound, message, toWindowsPath(file) + L": no such drawing");
  }
  DrawingFileLock lock;
  // Only a conflicting lock stops the read. NotLocked, from an unopenable file or a file system
  // without locks, lets readDxfFile go on and report any error itself; _SH_DENYNO takes no lock at
  // all.
  if (lockKind && lock.acquire(file, *lockKind) == DrawingFileLock::Outcome::HeldElsewhere) {
    return failed(Acad::eFileSharingViolation, message, inUseReason(file));
  }
  return readDxfFile(&database, toWindowsPath(file).c_str(), message);
}

Acad::ErrorStatus saveDrawingFile(const AcDbDatabase& database, const ACHAR* path, std::wstring* message) {
  const std::optional<std::filesystem::path> native = nativePathOf(path);
  // A path ending in a separator has an empty file name and cannot be written.
  if (!native || native->filename().empty()) {
    return failed(Acad::eInvalidInput, message, L"not a drawing name: \"" + std::wstring(path ? path : L"") + L"\"");
  }
  // Tested on the caller's name rather than on the native path.
  if (hasDwgExtension(path)) {
    return failed(Acad::eNotImplementedYet, message,
                  std::wstring(path) + L": drawings are written as DXF files only, never as DWG");
  }
  if (isSpecialFile(*native)) {
    return failed(Acad::eFileAccessErr, message, std::wstring(path) + L": " + systemErrorText(ERROR_ACCESS_DENIED));
  }
  DrawingFileLock lock;
  // A file that does not exist yet cannot be opened for the lock, gives NotLocked, and is written
  // without one.
  if (lock.acquire(*native, DrawingFileLock::Kind::Exclusive) == DrawingFileLock::Outcome::HeldElsewhere) {
    return failed(Acad::eFileSharingViolation, message, inUseReason(*native));
  }
  // Running out of memory while writing becomes eOutOfMemory with a system message, instead of
  // letting the exception leave the function.
  try {
    return writeDxfFile(&database, toWindowsPath(*native).c_str(), message);
  } catch (const std::bad_alloc&) {
    return failed(Acad::eOutOfMemory, message, std::wstring(path) + L": " + systemErrorText(ERROR_NOT_ENOUGH_MEMORY));
  }
}

}  // namespace duvrak

// The code-page flag and the password are ignored, and no message pointer is passed, so only the
// status reaches the caller.
Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR* fileName, int shmode, bool /*allowCPConversion*/,
                                            const wchar_t* /*password*/) {
  return duvrak::readDrawingFile(*this, fileName, shmode);
}

// Saves through saveDrawingFile, again without a message, so the caller sees only the status.
Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* fileName) { return duvrak::saveDrawingFile(*this, fileName); }
