/*
 * Reads a DXF file into an empty drawing database and writes a database out as a DXF file, turning
 * each failure into an Acad status with an optional message. Reading checks the database and path
 * and opens the file. It then reserves heap room and object slots sized from the file's length,
 * and lets the group reader feed readDrawing. Format, encoding and memory exceptions become
 * statuses. Writing streams the drawing's text through a sink into a replacement file, then
 * commits that file.
 */
#include "duvrak/DxfFiles.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "dbmain.h"
#include "winerror.h"
#include "duvrak/AtomicFile.h"
#include "duvrak/DatabaseContent.h"
#include "duvrak/DrawingFiles.h"
#include "duvrak/PathMapping.h"
#include "duvrak/SystemErrorText.h"
#include "duvrak/Utf.h"
#include "duvrak/dxf/DxfGroupReader.h"
#include "duvrak/dxf/DxfError.h"
#include "dxf/DrawingHeap.h"
#include "dxf/drawing/DrawingReader.h"
#include "dxf/drawing/DrawingWriter.h"

namespace duvrak {

namespace {

// Fewer file bytes than an object's record takes at the least (its type, handle and owner).
constexpr std::uintmax_t kFileBytesPerObject = 48;

// Fills the message only when the caller asked for one and hands the status back, so each failure
// path is a single return.
Acad::ErrorStatus failed(Acad::ErrorStatus status, std::wstring* message, const std::string& reason) {
  if (message) *message = fromUtf8(reason);
  return status;
}

// A null path and an empty path both count as no file name.
std::optional<std::filesystem::path> nativePathOf(const ACHAR* path) {
  if (!path || !*path) return std::nullopt;
  return toNativePath(path);
}

// The drawing's text goes straight into the file that replaces the old one. A failed write (a
// full disk) ends the writing; the file's error tells why.
class FileReplacementSink final : public dxf::DrawingTextSink {
 public:
  struct Failed {};
  explicit FileReplacementSink(FileReplacement& file) : file_(file) {}
  void write(std::string_view piece) override {
    file_.write(piece);
    if (file_.error()) throw Failed{};
  }
  void restart() override { file_.restart(); }

 private:
  FileReplacement& file_;
};

}  // namespace

Acad::ErrorStatus readDxfFile(AcDbDatabase* database, const ACHAR* path, std::wstring* message) {
  if (!database) return failed(Acad::eNullObjectPointer, message, "no database to read into");
  // Reads only into an empty database; a database holding any slot is refused.
  if (database->content().slotCount() != 0) {
    return failed(Acad::eInvalidInput, message, "the database to read into is not empty");
  }
  const std::optional<std::filesystem::path> native = nativePathOf(path);
  if (!native) return failed(Acad::eFileNotFound, message, "not a file name: " + toUtf8(path ? path : L""));
  const std::filesystem::path file = drawingFileToRead(*native);
  const std::string shownName = toUtf8(path);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    return failed(Acad::eFileNotFound, message, shownName + ": no such drawing");
  }
  std::ifstream input(file, std::ios::binary);
  if (!input) return failed(Acad::eFileAccessErr, message, shownName + ": the file cannot be read");
  std::uintmax_t fileBytes = std::filesystem::file_size(file, error);
  // A size that cannot be read counts as 0. That skips the heap room and the object reservation,
  // but the read still goes ahead.
  if (error) fileBytes = 0;
  // The room lasts for the whole read. Its destructor restores malloc's trimming whether
  // readDrawing returns or throws.
  const dxf::DrawingHeapRoom heapRoom(fileBytes);
  // Each object takes at least 48 file bytes, so this is an upper bound on the object count: a
  // 48,000,000-byte file reserves 1,000,000 slots.
  database->content().expectObjects(static_cast<std::size_t>(fileBytes / kFileBytesPerObject));
  try {
    dxf::DxfGroupReader groups(input);
    dxf::readDrawing(groups, *database);
    // A read that stopped on a stream failure, not at the end of the data, is reported as an
    // access error rather than as success.
    if (input.bad()) return failed(Acad::eFileAccessErr, message, shownName + ": the file cannot be read");
  } catch (const dxf::DxfNotAsciiError& refused) {
    // A binary DXF or a DWG file is reported as not implemented rather than as a malformed file.
    return failed(Acad::eNotImplementedYet, message, shownName + ": " + refused.problem());
  } catch (const dxf::DxfFormatError& malformed) {
    return failed(Acad::eDxfReadAborted, message, shownName + ": " + malformed.what());
  } catch (const std::bad_alloc&) {
    return failed(Acad::eOutOfMemory, message, shownName + ": " + toUtf8(systemErrorText(ERROR_NOT_ENOUGH_MEMORY)));
  }
  return Acad::eOk;
}

Acad::ErrorStatus writeDxfFile(const AcDbDatabase* database, const ACHAR* path, std::wstring* message) {
  if (!database) return failed(Acad::eNullObjectPointer, message, "no database to write");
  const std::optional<std::filesystem::path> native = nativePathOf(path);
  if (!native) return failed(Acad::eFileAccessErr, message, "not a file name: " + toUtf8(path ? path : L""));
  // The replacement is made first. If it has already failed, nothing is written, and commit()
  // below reports that error.
  FileReplacement file(*native);
  if (!file.error()) {
    FileReplacementSink sink(file);
    try {
      dxf::writeDrawing(*database, sink);
    } catch (const dxf::DxfFormatError& unwritable) {
      return failed(Acad::eInvalidInput, message, toUtf8(path) + ": " + unwritable.what());
    } catch (const FileReplacementSink::Failed&) {
    } catch (const std::bad_alloc&) {
      return failed(Acad::eOutOfMemory, message,
                    toUtf8(path) + ": " + toUtf8(systemErrorText(ERROR_NOT_ENOUGH_MEMORY)));
    }
  }
  // Commit runs after a failed write too, so the file's own error becomes the message.
  if (const std::error_code error = file.commit()) {
    return failed(Acad::eFileAccessErr, message, toUtf8(path) + ": " + toUtf8(systemErrorText(error)));
  }
  return Acad::eOk;
}

}  // namespace duvrak
