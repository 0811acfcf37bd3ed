// Drawing files as the host's file functions see them: which file a drawing name is read from,
// and reading and saving a database under the host's sharing rules. Both AcDbDatabase's
// readDwgFile/saveAs and the host's OPEN and SAVE commands come through here.
//
// Sharing: a file read with _SH_DENYWR holds a shared advisory lock (flock) while it is read, one
// read with _SH_DENYRW or _SH_DENYRD an exclusive one, one read with _SH_DENYNO none; saving over
// a file takes the exclusive lock for the time of the write. A lock held elsewhere that conflicts
// refuses the operation with eFileSharingViolation and leaves the file as it is.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "AdAChar.h"
#include "acadstrc.h"

class AcDbDatabase;

namespace duvrak {

// Whether the file name ends in ".dwg", without case.
bool hasDwgExtension(std::wstring_view fileName);

// The file a drawing asked for as `file` is read from: `file` when it exists, else for a ".dwg"
// the ".dxf" beside it (its name matched without case) when that exists, else `file`.
std::filesystem::path drawingFileToRead(const std::filesystem::path& file);

// Reads the drawing `path` (Windows or native form) into the empty `database`. `message`, when
// given, receives the reason of a failure in English, naming the file (and the line of a
// malformed one). eInvalidInput for a sharing mode the runtime does not know.
Acad::ErrorStatus readDrawingFile(AcDbDatabase& database, const ACHAR* path, int shareMode,
                                  std::wstring* message = nullptr);

// Writes `database` as the DXF file `path`; on any failure the file on disk is untouched.
// eInvalidInput for an empty name, eNotImplementedYet for a ".dwg" name.
Acad::ErrorStatus saveDrawingFile(const AcDbDatabase& database, const ACHAR* path, std::wstring* message = nullptr);

}  // namespace duvrak
