// Writes the groups of an ASCII DXF file: the code right-aligned in three columns on one line,
// the value on the next, lines ended by CR LF as DXF files usually are. Reals are written with
// the fewest digits that read back as the same double, the point as decimal separator, whatever
// the process's locale; texts in Windows-1252 with "\U+XXXX" escapes (see DxfText.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "duvrak/dxf/DxfGroup.h"

namespace duvrak::dxf {

// A real as DXF writes it ("0.0", "12.5", "-0.1", "1.0E+20"). Throws DxfFormatError for a NaN
// or an infinity, which a DXF file cannot hold.
std::string formatDxfReal(double value);

// A handle as DXF writes it: upper-case hexadecimal without leading zeros ("0" for none).
std::string formatDxfHandle(std::uint64_t handle);

class DxfGroupWriter {
 public:
  static constexpr std::size_t kChunkBytes = 1024 * 1024;

  // Takes each chunk of text as it fills, to write it on.
  using ChunkTaker = std::function<void(std::string_view chunk)>;

  // Appends to `out`, which must outlive the writer. With `takeChunk`, the text never grows past a
  // chunk: each time `out` holds kChunkBytes its text goes to `takeChunk` and `out` starts again
  // empty, keeping its room, so that what was written is the chunks taken followed by `out`.
  explicit DxfGroupWriter(std::string& out, ChunkTaker takeChunk = {});

  void text(int code, std::string_view utf8);
  void real(int code, double value);
  void integer(int code, std::int64_t value);
  void handle(int code, std::uint64_t handle);
  // A point as three groups: code, code + 10, code + 20 (x, y, z).
  void point(int code, double x, double y, double z);
  void point2d(int code, double x, double y);
  // A group as it was read: its value text written unchanged (a text as the file had it).
  void group(const DxfGroup& group);

 private:
  void codeLine(int code);
  void endValue();
  void raw(int code, std::string_view value);
  std::string& out_;
  ChunkTaker takeChunk_;
};

}  // namespace duvrak::dxf
