#include "duvrak/dxf/DxfGroupReader.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "duvrak/Utf.h"
#include "duvrak/dxf/DxfError.h"
#include "duvrak/dxf/DxfText.h"
#include "dxf/DxfNumbers.h"

namespace duvrak::dxf {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kBinaryDxfSentinel = "AutoCAD Binary DXF";
constexpr std::size_t kShownBytes = 40;

// Text from the file as an error message shows it: printable ASCII, cut short.
std::string shown(std::string_view text) {
  std::string out = "\"";
  for (const char c : text.substr(0, kShownBytes)) {
    out.push_back(c >= 0x20 && c < 0x7F ? c : '?');
  }
  if (text.size() > kShownBytes) out += "...";
  return out + "\"";
}

bool startsAsDwg(std::string_view text) {
  // A DWG file starts with its version, "AC1015" and the like, followed by binary data.
  if (text.size() < 6 || text.substr(0, 3) != "AC1") return false;
  for (std::size_t i = 3; i < 6; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

struct IntegerRange {
  std::int64_t minimum;
  std::int64_t maximum;
};

// Files write flags of 16 and 32 bits signed or unsigned; both are taken.
IntegerRange rangeOf(DxfValueKind kind) {
  switch (kind) {
    case DxfValueKind::Int16:
    case DxfValueKind::Bool:
      return {std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::uint16_t>::max()};
    case DxfValueKind::Int32:
      return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::uint32_t>::max()};
    default:
      return {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
  }
}

bool isHexText(std::string_view text) {
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The value line a text group keeps to be written back as it was read: a line with escapes or
// code-page bytes that the writer would not write the same way. Text read as UTF-8 is written in
// the code page the file will declare, so its bytes are not kept.
std::string fileTextOf(std::string_view line, const std::string& value) {
  bool highBytes = false;
  bool plain = true;
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    highBytes = highBytes || byte >= 0x80;
    plain = plain && byte != '\\' && (byte >= 0x20 || byte == '\t') && byte != 0x7F && byte < 0x80;
  }
  if (plain || (highBytes && isValidUtf8(line))) return {};
  return encodeDxfText(value) == line ? std::string() : std::string(line);
}

}  // namespace

DxfGroupReader::DxfGroupReader(std::istream& input) : input_(input) {}

const DxfGroup* DxfGroupReader::peek() {
  if (!peeked_) peeked_ = readGroup();
  return peeked_ ? &*peeked_ : nullptr;
}

std::optional<DxfGroup> DxfGroupReader::next() {
  if (peeked_) {
    std::optional<DxfGroup> group = std::move(peeked_);
    peeked_.reset();
    return group;
  }
  return readGroup();
}

// Reads one line without its end; false at the end of the input.
bool DxfGroupReader::readLine(std::string& text) {
  text.clear();
  std::streambuf* buffer = input_.rdbuf();
  bool tooLong = false;
  bool sawNul = false;
  int c = buffer->sbumpc();
  if (c == std::char_traits<char>::eof()) return false;
  ++line_;
  for (; c != std::char_traits<char>::eof() && c != '\n'; c = buffer->sbumpc()) {
    if (text.size() >= kMaxLineBytes) {
      tooLong = true;
      break;
    }
    sawNul = sawNul || c == 0;
    text.push_back(static_cast<char>(c));
  }
  if (!started_) {
    started_ = true;
    refuseBinaryStart(text);
  }
  if (sawNul) throw DxfFormatError(line_, "the line holds binary data; this is not an ASCII DXF file");
  if (tooLong) {
    throw DxfFormatError(line_, "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
  }
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return true;
}

void DxfGroupReader::refuseBinaryStart(std::string& firstLine) {
  if (firstLine.starts_with(kUtf8Mark)) firstLine.erase(0, kUtf8Mark.size());
  if (firstLine.starts_with(kBinaryDxfSentinel)) {
    throw DxfNotAsciiError(line_, "this is a binary DXF file; only ASCII DXF files are read");
  }
  if (startsAsDwg(firstLine)) {
    throw DxfNotAsciiError(line_, "this is a DWG drawing; only DXF files are read");
  }
}

std::optional<DxfGroup> DxfGroupReader::readGroup() {
  if (!readLine(codeLine_)) return std::nullopt;
  DxfGroup group;
  group.line = line_;
  const auto code = parseDxfInteger(codeLine_, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (!code) throw DxfFormatError(line_, "expected a group code, found " + shown(codeLine_));
  const std::optional<DxfValueKind> kind = dxfValueKind(static_cast<int>(*code));
  if (!kind) throw DxfFormatError(line_, std::to_string(*code) + " is not a DXF group code");
  group.code = static_cast<int>(*code);
  if (!readLine(valueLine_)) {
    throw DxfFormatError(line_, "the file ends after group code " + std::to_string(group.code) +
                                    ", without its value");
  }

  const std::string_view value = trimDxfSpace(valueLine_);
  bool valid = true;
  const char* expected = "";
  switch (*kind) {
    case DxfValueKind::Text:
      group.value = decodeDxfText(valueLine_);
      group.fileText = fileTextOf(valueLine_, group.value);
      return group;
    case DxfValueKind::Real:
      valid = parseDxfReal(value).has_value();
      expected = "a real number";
      break;
    case DxfValueKind::Int16:
    case DxfValueKind::Int32:
    case DxfValueKind::Int64:
    case DxfValueKind::Bool: {
      const IntegerRange range = rangeOf(*kind);
      valid = parseDxfInteger(value, range.minimum, range.maximum).has_value();
      expected = "an integer in range";
      break;
    }
    case DxfValueKind::Handle:
      valid = value.empty() || parseDxfHandle(value).has_value();
      expected = "a handle";
      break;
    case DxfValueKind::Binary:
      valid = value.size() % 2 == 0 && isHexText(value);
      expected = "hexadecimal binary data";
      break;
  }
  if (!valid) {
    throw DxfFormatError(line_, "group " + std::to_string(group.code) + " needs " + expected + ", found " +
                                    shown(valueLine_));
  }
  group.value.assign(value);
  return group;
}

}  // namespace duvrak::dxf
