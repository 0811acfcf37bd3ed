#include "ShapeWriter.h"

#include <tchar.h>
#include <windows.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <map>
#include <vector>

#include "acutads.h"

namespace {

// The library's failures, told through its error hook or seen at a close, since the process
// started; a writer compares the count with the one at its open.
unsigned gShapeLibFailures = 0;
SAHooks gFileHooks;
SAHooks gPlainHooks;

// The first file operation that failed since the current writer opened: the library's own line
// about it would name the wrong cause (a full disk read back as "corrupt"), so the file and the
// system's reason are told instead, once, and the library's lines that follow from it are not.
struct FileFailure {
  CString path;
  DWORD error = ERROR_SUCCESS;
};
FileFailure gFileFailure;
std::map<SAFile, CString> gOpenFiles;

// A text the library gives: UTF-8 when it is (file names are), else the ANSI code page.
CString libraryText(const char* text) {
  const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
  if (size <= 0) return CString(text);
  CString wide;
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, wide.GetBuffer(size), size);
  wide.ReleaseBuffer();
  return wide;
}

// Every failed file operation leaves the set incomplete, though the library often goes on as if
// the write had been made; the first one with a reason of the system's is told, naming the file.
void noteFileFailure(const CString& path) {
  const DWORD error = GetLastError();
  ++gShapeLibFailures;
  if (gFileFailure.error != ERROR_SUCCESS || error == ERROR_SUCCESS) return;
  gFileFailure.path = path;
  gFileFailure.error = error;
  acutPrintf(_T("*** impossibile scrivere \"%s\": %s\n"), path.GetString(), ShapeFileErrorText(error).GetString());
}

CString pathOf(SAFile file) {
  const auto open = gOpenFiles.find(file);
  return open == gOpenFiles.end() ? CString() : open->second;
}

void countFailure(const char* message) {
  ++gShapeLibFailures;
  if (gFileFailure.error == ERROR_SUCCESS) acutPrintf(_T("*** shapelib: %s\n"), libraryText(message).GetString());
}

SAFile openAndNote(const char* name, const char* access) {
  SAFile file = gPlainHooks.FOpen(name, access);
  const CString path = libraryText(name);
  if (file != nullptr) {
    gOpenFiles[file] = path;
  } else if (std::strpbrk(access, "w+") != nullptr) {
    noteFileFailure(path);
  }
  return file;
}

SAOffset writeAndNote(void* buffer, SAOffset size, SAOffset count, SAFile file) {
  const SAOffset written = gPlainHooks.FWrite(buffer, size, count, file);
  if (written < count) noteFileFailure(pathOf(file));
  return written;
}

// A seek writes out what the stream holds, so it can fail as a write does.
SAOffset seekAndNote(SAFile file, SAOffset offset, int whence) {
  const SAOffset sought = gPlainHooks.FSeek(file, offset, whence);
  if (sought != 0) noteFileFailure(pathOf(file));
  return sought;
}

int flushAndNote(SAFile file) {
  const int flushed = gPlainHooks.FFlush(file);
  if (flushed != 0) noteFileFailure(pathOf(file));
  return flushed;
}

// The library ignores what its close returns; a close that could not write the last buffered
// data would otherwise pass unseen.
int closeAndCount(SAFile file) {
  const CString path = pathOf(file);
  gOpenFiles.erase(file);
  const int closed = gPlainHooks.FClose(file);
  if (closed != 0) noteFileFailure(path);
  return closed;
}

SAHooks* fileHooks() {
  static const bool ready = [] {
    SASetupUtf8Hooks(&gPlainHooks);
    gFileHooks = gPlainHooks;
    gFileHooks.FOpen = openAndNote;
    gFileHooks.FWrite = writeAndNote;
    gFileHooks.FSeek = seekAndNote;
    gFileHooks.FFlush = flushAndNote;
    gFileHooks.Error = countFailure;
    gFileHooks.FClose = closeAndCount;
    return true;
  }();
  (void)ready;
  return &gFileHooks;
}

// The path as the hooks take it: UTF-8.
CStringA utf8Path(LPCTSTR path, LPCSTR extension) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, path, -1, nullptr, 0, nullptr, nullptr);
  CStringA text;
  if (size > 0) {
    WideCharToMultiByte(CP_UTF8, 0, path, -1, text.GetBuffer(size), size, nullptr, nullptr);
    text.ReleaseBuffer();
  }
  return text + extension;
}

// The text in the ANSI code page.
CStringA ansiText(LPCTSTR text) { return CStringA(text); }

// The number as the field holds it: fixed-point with the field's decimals, right-aligned in its
// width, whatever the locale; false when it is not a finite number or does not fit.
bool formatNumber(double value, int width, int decimals, CStringA& field) {
  if (!std::isfinite(value)) return false;
  char digits[64];
  const std::to_chars_result written =
      std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::fixed, decimals);
  if (written.ec != std::errc()) return false;
  const int length = static_cast<int>(written.ptr - digits);
  if (length > width) return false;
  field = CStringA(' ', width - length) + CStringA(digits, length);
  return true;
}

}  // namespace

ShapeWriter::ShapeWriter() = default;

ShapeWriter::~ShapeWriter() { close(); }

bool ShapeWriter::open(LPCTSTR basePath, int shapeType) {
  m_failuresAtOpen = gShapeLibFailures;
  gFileFailure = FileFailure();
  // The library takes the text after a last dot as an extension to drop: it is given one.
  m_shp = SHPCreateLL(utf8Path(basePath, ".shp"), shapeType, fileHooks());
  if (m_shp == nullptr) {
    acutPrintf(_T("*** SHPCreate(\"%s\") failed\n"), basePath);
    return false;
  }
  m_dbf = DBFCreateLL(utf8Path(basePath, ".dbf"), "1252", fileHooks());
  if (m_dbf == nullptr) {
    acutPrintf(_T("*** DBFCreate(\"%s\") failed\n"), basePath);
    return false;
  }
  // The table's end-of-file mark is written once, after its last record (see close): written
  // after every record, it would send each next record back over it.
  DBFSetWriteEndOfFileChar(m_dbf, FALSE);
  const std::time_t now = std::time(nullptr);
  const std::tm* today = std::localtime(&now);
  if (today != nullptr) DBFSetLastModifiedDate(m_dbf, today->tm_year, today->tm_mon + 1, today->tm_mday);
  return true;
}

bool ShapeWriter::close() {
  const bool wasOpen = m_shp != nullptr || m_dbf != nullptr;
  destroyObject();
  if (m_dbf != nullptr) {
    DBFSetWriteEndOfFileChar(m_dbf, TRUE);
    DBFClose(m_dbf);
  }
  if (m_shp != nullptr) SHPClose(m_shp);
  m_dbf = nullptr;
  m_shp = nullptr;
  m_fields.RemoveAll();
  return !wasOpen || gShapeLibFailures == m_failuresAtOpen;
}

int ShapeWriter::addStringField(const char* name, int width) {
  const int index = m_dbf == nullptr ? -1 : DBFAddField(m_dbf, name, FTString, width, 0);
  if (index < 0) {
    acutPrintf(_T("*** DBFAddField(..., \"%s\", FTString, %d, 0) failed.\n"), CString(name).GetString(), width);
    return -1;
  }
  m_fields.SetAt(name, index);
  return index;
}

int ShapeWriter::addDoubleField(const char* name, int width, int decimals) {
  const int index = m_dbf == nullptr ? -1 : DBFAddField(m_dbf, name, FTDouble, width, decimals);
  if (index < 0) {
    acutPrintf(_T("*** DBFAddField(..., \"%s\", FTDouble, %d, %d) failed.\n"), CString(name).GetString(), width,
               decimals);
    return -1;
  }
  m_fields.SetAt(name, index);
  return index;
}

bool ShapeWriter::hasField(const char* name) const { return m_fields.PLookup(name) != nullptr; }

bool ShapeWriter::createSimpleObject(int vertexCount, const double* x, const double* y, const double* z) {
  destroyObject();
  if (m_shp != nullptr) {
    m_object = SHPCreateObject(m_shp->nShapeType, -1, 0, nullptr, nullptr, vertexCount, x, y, z, nullptr);
  }
  if (m_object == nullptr) acutPrintf(_T("*** SHPCreateObject() failed.\n"));
  return m_object != nullptr;
}

bool ShapeWriter::createObjectFrom2dArray(int shapeId, int partCount, const int* partStarts, const int* partTypes,
                                          const AcGePoint2dArray& points) {
  destroyObject();
  if (m_shp != nullptr) {
    m_object = SHPCreateObjectFrom2dArray(m_shp->nShapeType, shapeId, partCount, partStarts, partTypes, points);
  }
  if (m_object == nullptr) acutPrintf(_T("*** SHPCreateObjectFrom2dArray() failed.\n"));
  return m_object != nullptr;
}

int ShapeWriter::writeObject(int shapeId) {
  m_record = m_shp == nullptr || m_object == nullptr ? -1 : SHPWriteObject(m_shp, shapeId, m_object);
  if (m_record < 0) acutPrintf(_T("*** SHPWriteObject(iShape=%d) failed.\n"), shapeId);
  return m_record;
}

void ShapeWriter::destroyObject() {
  if (m_object != nullptr) SHPDestroyObject(m_object);
  m_object = nullptr;
  m_record = -1;
}

int ShapeWriter::fieldIndex(const char* name) const {
  int index = -1;
  if (!m_fields.Lookup(name, index)) {
    acutPrintf(_T("*** field \"%s\" not found\n"), CString(name).GetString());
    return -1;
  }
  return index;
}

bool ShapeWriter::fitsDouble(const char* name, double value) const {
  int index = -1;
  if (m_dbf == nullptr || !m_fields.Lookup(name, index)) return false;
  int width = 0, decimals = 0;
  DBFGetFieldInfo(m_dbf, index, nullptr, &width, &decimals);
  CStringA field;
  return formatNumber(value, width, decimals, field);
}

bool ShapeWriter::fitsString(const char* name, LPCTSTR value) const {
  int index = -1;
  if (m_dbf == nullptr || !m_fields.Lookup(name, index)) return false;
  int width = 0;
  DBFGetFieldInfo(m_dbf, index, nullptr, &width, nullptr);
  return ansiText(value).GetLength() <= width;
}

bool ShapeWriter::writeDouble(const char* name, double value) {
  const int index = fieldIndex(name);
  if (index < 0) return false;
  int width = 0, decimals = 0;
  DBFGetFieldInfo(m_dbf, index, nullptr, &width, &decimals);
  CStringA field;
  // Written as the field's own characters: the library's formatting follows the locale, whose
  // decimal separator may be a comma.
  if (m_record < 0 || !formatNumber(value, width, decimals, field) ||
      !DBFWriteAttributeDirectly(m_dbf, m_record, index, const_cast<char*>(field.GetString()))) {
    acutPrintf(_T("*** couldn't write field \"%s\"=%.3f to record #%d\n"), CString(name).GetString(), value, m_record);
    return false;
  }
  return true;
}

bool ShapeWriter::writeString(const char* name, const char* value) {
  const int index = fieldIndex(name);
  if (index < 0) return false;
  int width = 0;
  DBFGetFieldInfo(m_dbf, index, nullptr, &width, nullptr);
  // The library cuts a longer text and says so only by its result.
  if (m_record < 0 || static_cast<int>(std::strlen(value)) > width ||
      !DBFWriteStringAttribute(m_dbf, m_record, index, value)) {
    acutPrintf(_T("*** couldn't write field \"%s\" to record #%d\n"), CString(name).GetString(), m_record);
    return false;
  }
  return true;
}

bool ShapeWriter::writeString(const char* name, LPCTSTR value) {
  return writeString(name, ansiText(value).GetString());
}

bool IsAnsiText(LPCTSTR text) {
  BOOL usedDefault = FALSE;
  WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, &usedDefault);
  return usedDefault == FALSE;
}

CString ShapeWriter::failureText() const {
  return gFileFailure.error == ERROR_SUCCESS ? CString() : ShapeFileErrorText(gFileFailure.error);
}

CString ShapeFileErrorText(DWORD error) {
  TCHAR text[512] = _T("");
  if (FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
                     nullptr, error, 0, text, _countof(text), nullptr) == 0) {
    CString number;
    number.Format(_T("Errore %lu."), error);
    return number;
  }
  CString message(text);
  message.TrimRight();
  return message;
}

bool DeleteFileReporting(LPCTSTR path) {
  if (DeleteFileW(path)) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
  acutPrintf(_T("*** impossibile eliminare \"%s\": %s\n"), path, ShapeFileErrorText(error).GetString());
  return false;
}

bool DeleteShapeFiles(LPCTSTR basePath) {
  bool allGone = true;
  for (const TCHAR* extension : kShapeSetExtensions) {
    if (!DeleteFileReporting(CString(basePath) + extension)) allGone = false;
  }
  return allGone;
}

SHPObject* SHPCreateObjectFrom2dArray(int shapeType, int shapeId, int partCount, const int* partStarts,
                                      const int* partTypes, const AcGePoint2dArray& points) {
  const int count = points.length();
  std::vector<double> x(static_cast<size_t>(count)), y(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    x[static_cast<size_t>(i)] = points[i].x;
    y[static_cast<size_t>(i)] = points[i].y;
  }
  // The library marks every part a ring when no types are given, and leaves Z and M at 0.
  SHPObject* object = SHPCreateObject(shapeType, shapeId, partCount, partStarts, partTypes, count, x.data(), y.data(),
                                      nullptr, nullptr);
  if (object != nullptr) SHPComputeExtents(object);
  return object;
}
