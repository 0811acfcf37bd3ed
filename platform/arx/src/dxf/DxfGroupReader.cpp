#include "duvrak/dxf/DxfGroupReader.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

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
    default: return {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
  }
}

// A group code line as files write it, "  0" or "1001": spaces, then up to four digits. Empty
// for anything else, which the full parse then judges.
std::optional<int> shortGroupCode(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && line[at] == ' ') ++at;
  if (at == line.size() || line.size() - at > 4) return std::nullopt;
  int code = 0;
  for (; at < line.size(); ++at) {
    const char c = line[at];
    if (c < '0' || c > '9') return std::nullopt;
    code = code * 10 + (c - '0');
  }
  return code;
}

bool isHexText(std::string_view text) {
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Printable ASCII without escapes: the text is the line itself.
bool isPlainText(std::string_view line) {
  for (const char c : line) {
    if (c < 0x20 || c > 0x7E || c == '\\') return false;
  }
  return true;
}

// The value line a text group keeps to be written back as it was read (into `fileText`, empty
// when none): a line with escapes or code-page bytes that the writer would not write the same
// way. Text read as UTF-8 is written in the code page the file will declare, so its bytes are not
// kept.
void keepFileText(std::string_view line, const std::string& value, std::string& fileText) {
  fileText.clear();
  bool highBytes = false;
  bool plain = true;
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    highBytes = highBytes || byte >= 0x80;
    plain = plain && byte != '\\' && (byte >= 0x20 || byte == '\t') && byte != 0x7F && byte < 0x80;
  }
  if (plain || (highBytes && isValidUtf8(line))) return;
  if (encodeDxfText(value) != line) fileText.assign(line);
}

// Sets a group's value to a line's text. Most values are short and fit the room the string has
// from earlier groups: a plain copy then, without assign()'s general road.
void setValue(std::string& value, std::string_view text) {
  if (text.size() <= value.capacity()) {
    value.resize(text.size());
    std::memcpy(value.data(), text.data(), text.size());
  } else {
    value.assign(text);
  }
}

}  // namespace

DxfGroupReader::DxfGroupReader(std::istream& input) : input_(input), block_(kBlockBytes) {}

const DxfGroup* DxfGroupReader::peek() {
  if (!peeked_) peeked_ = readGroup(peekedGroup_);
  return *peeked_ ? &peekedGroup_ : nullptr;
}

bool DxfGroupReader::nextInto(DxfGroup& group) {
  if (!peeked_) return readGroup(group);
  const bool found = *peeked_;
  peeked_.reset();
  if (found) std::swap(group, peekedGroup_);
  return found;
}

void DxfGroupReader::putBack(DxfGroup& group) {
  std::swap(group, peekedGroup_);
  peeked_ = true;
}

std::optional<DxfGroup> DxfGroupReader::next() {
  DxfGroup group;
  if (!nextInto(group)) return std::nullopt;
  return group;
}

// Reads the next block of the input, once the last one is used up; false at the end.
bool DxfGroupReader::readBlock() {
  blockStart_ = 0;
  const std::streamsize read = input_.rdbuf()->sgetn(block_.data(), static_cast<std::streamsize>(block_.size()));
  blockEnd_ = read > 0 ? static_cast<std::size_t>(read) : 0;
  const auto* nul = static_cast<const char*>(std::memchr(block_.data(), '\0', blockEnd_));
  blockNul_ = nul ? static_cast<std::size_t>(nul - block_.data()) : blockEnd_;
  return blockEnd_ > 0;
}

// Reads one line without its end into `text`, which stays valid until the next read: a view of
// the block when the line lies in it, else of a copy; false at the end of the input.
bool DxfGroupReader::readLine(std::string_view& text) {
  if (blockStart_ == blockEnd_ && !readBlock()) return false;
  ++line_;
  const char* start = block_.data() + blockStart_;
  const std::size_t available = blockEnd_ - blockStart_;
  bool tooLong = false;
  bool binary = false;
  if (const auto* end = static_cast<const char*>(std::memchr(start, '\n', available))) {
    text = std::string_view(start, static_cast<std::size_t>(end - start));
    binary = blockNul_ < blockStart_ + text.size();
    blockStart_ += text.size() + 1;
    tooLong = text.size() > kMaxLineBytes;
  } else {
    tooLong = !readSplitLine();
    text = splitLine_;
    binary = std::memchr(text.data(), '\0', text.size()) != nullptr;
  }
  if (!started_) {
    started_ = true;
    refuseBinaryStart(text);
  }
  if (binary) throw DxfFormatError(line_, "the line holds binary data; this is not an ASCII DXF file");
  if (tooLong) {
    throw DxfFormatError(line_, "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
  }
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return true;
}

// A line that runs past the end of the block, copied into splitLine_ as the next blocks are read;
// false when it is longer than kMaxLineBytes.
bool DxfGroupReader::readSplitLine() {
  splitLine_.clear();
  for (;;) {
    const char* start = block_.data() + blockStart_;
    const std::size_t available = blockEnd_ - blockStart_;
    const auto* end = static_cast<const char*>(std::memchr(start, '\n', available));
    const std::size_t length = end ? static_cast<std::size_t>(end - start) : available;
    const std::size_t room = kMaxLineBytes - splitLine_.size();
    if (length > room) {
      splitLine_.append(start, room);
      return false;
    }
    splitLine_.append(start, length);
    blockStart_ += length;
    if (end) {
      ++blockStart_;
      return true;
    }
    if (!readBlock()) return true;
  }
}

void DxfGroupReader::refuseBinaryStart(std::string_view& firstLine) {
  if (firstLine.starts_with(kUtf8Mark)) firstLine.remove_prefix(kUtf8Mark.size());
  if (firstLine.starts_with(kBinaryDxfSentinel)) {
    throw DxfNotAsciiError(line_, "this is a binary DXF file; only ASCII DXF files are read");
  }
  if (startsAsDwg(firstLine)) {
    throw DxfNotAsciiError(line_, "this is a DWG drawing; only DXF files are read");
  }
}

// Reads the next group into `group`; false at the end of the input.
bool DxfGroupReader::readGroup(DxfGroup& group) {
  std::string_view codeLine;
  if (!readLine(codeLine)) return false;
  group.line = line_;
  group.fileText.clear();
  group.parsed = DxfGroup::Parsed::None;
  std::optional<std::int64_t> code = shortGroupCode(codeLine);
  if (!code) code = parseDxfInteger(codeLine, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (!code) throw DxfFormatError(line_, "expected a group code, found " + shown(codeLine));
  const std::optional<DxfValueKind> kind = dxfValueKind(static_cast<int>(*code));
  if (!kind) throw DxfFormatError(line_, std::to_string(*code) + " is not a DXF group code");
  group.code = static_cast<int>(*code);
  std::string_view valueLine;
  if (!readLine(valueLine)) {
    throw DxfFormatError(line_, "the file ends after group code " + std::to_string(group.code) + ", without its value");
  }

  const std::string_view value = trimDxfSpace(valueLine);
  bool valid = true;
  const char* expected = "";
  switch (*kind) {
    case DxfValueKind::Text:
      if (isPlainText(valueLine)) {
        setValue(group.value, valueLine);  // what decoding would give, with nothing to keep
        return true;
      }
      decodeDxfText(valueLine, group.value);
      keepFileText(valueLine, group.value, group.fileText);
      return true;
    case DxfValueKind::Real:
      if (const auto number = parseDxfReal(value)) {
        group.parsed = DxfGroup::Parsed::Real;
        group.parsedReal = *number;
      }
      valid = group.parsed != DxfGroup::Parsed::None;
      expected = "a real number";
      break;
    case DxfValueKind::Int16:
    case DxfValueKind::Int32:
    case DxfValueKind::Int64:
    case DxfValueKind::Bool: {
      const IntegerRange range = rangeOf(*kind);
      if (const auto number = parseDxfInteger(value, range.minimum, range.maximum)) {
        group.parsed = DxfGroup::Parsed::Integer;
        group.parsedInteger = *number;
      }
      valid = group.parsed != DxfGroup::Parsed::None;
      expected = "an integer in range";
      break;
    }
    case DxfValueKind::Handle: {
      const auto number = value.empty() ? std::optional<std::uint64_t>(0) : parseDxfHandle(value);
      if (number) {
        group.parsed = DxfGroup::Parsed::Handle;
        group.parsedInteger = static_cast<std::int64_t>(*number);
      }
      valid = number.has_value();
      expected = "a handle";
      break;
    }
    case DxfValueKind::Binary:
      valid = value.size() % 2 == 0 && isHexText(value);
      expected = "hexadecimal binary data";
      break;
  }
  if (!valid) {
    throw DxfFormatError(line_,
                         "group " + std::to_string(group.code) + " needs " + expected + ", found " + shown(valueLine));
  }
  setValue(group.value, value);
  return true;
}

}  // namespace duvrak::dxf
