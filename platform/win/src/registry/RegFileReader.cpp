/*
 * Parses .reg export text line by line into a RegistryKey tree. readRegFile() first converts
 * UTF-16 input to UTF-8. Reader::run() skips a UTF-8 mark, accepts blank text as an empty hive,
 * checks the header, then hands each line to section or value parsing. Section lines set current_,
 * the key that the following value lines write into, and removal sections clear it. Every error
 * throws ParseFailure, which run() turns into a RegFileError carrying the number of the line being
 * read.
 */
#include "duvrak/CodePage.h"
#include "duvrak/Utf.h"
#include "registry/RegFile.h"
#include "registry/Utf16.h"
#include "winreg.h"

namespace duvrak::registry {

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeByteOrderMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeByteOrderMark = "\xFE\xFF";

// Only space and tab count as blanks; carriage returns are stripped by trimRight alone.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Also strips '\r', so CRLF line endings read the same as LF.
std::string_view trimRight(std::string_view text) {
  while (!text.empty() && (isBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::string_view trimLeft(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  return text;
}

// Gives the value of one hex digit in either case, or -1 for any other character.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A number of 1 to 8 hexadecimal digits.
std::optional<uint32_t> parseHexNumber(std::string_view digits) {
  // More than 8 digits would not fit in 32 bits, so they are rejected rather than truncated:
  // "fffffffff" and "" both give nullopt.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  uint32_t number = 0;
  for (const char c : digits) {
    const int digit = hexDigit(c);
    if (digit < 0) return std::nullopt;
    // Each digit shifts the total one nibble left: for "1f", 1 becomes 0x10 | 0xf = 31.
    number = number << 4 | static_cast<uint32_t>(digit);
  }
  return number;
}

// Thrown by fail() to unwind from any depth of parsing back to run().
struct ParseFailure {
  std::string message;
};

class Reader {
 public:
  Reader(std::string_view text, Hive hive, RegistryKey& root) : text_(text), hive_(hive), root_(root) {}

  std::optional<RegFileError> run() {
    // Only the UTF-8 mark is skipped here, because UTF-16 text was converted before the Reader saw
    // it.
    if (text_.starts_with(kByteOrderMark)) text_.remove_prefix(kByteOrderMark.size());
    // Text of nothing but whitespace is an empty hive, even without the header line.
    if (text_.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
    std::string_view line;
    try {
      // The header must be exactly the first line, apart from trailing blanks and '\r'.
      if (!nextLine(line) || trimRight(line) != kHeader) {
        return RegFileError{lineNumber_, "the first line is not \"" + std::string(kHeader) + "\""};
      }
      while (nextLine(line)) readLine(line);
    } catch (const ParseFailure& failure) {
      return RegFileError{lineNumber_, failure.message};
    }
    return std::nullopt;
  }

 private:
  bool nextLine(std::string_view& line) {
    if (position_ >= text_.size()) return false;
    const size_t end = text_.find('\n', position_);
    // The line excludes its '\n'; the last line of the text may lack one.
    line = text_.substr(position_, end == std::string_view::npos ? std::string_view::npos : end - position_);
    position_ = end == std::string_view::npos ? text_.size() : end + 1;
    ++lineNumber_;
    // The check runs per line, so the error names the first line that is not UTF-8.
    if (!isValidUtf8(line)) fail("the text is not UTF-8");
    return true;
  }

  [[noreturn]] static void fail(std::string message) { throw ParseFailure{std::move(message)}; }

  void readLine(std::string_view line) {
    line = trimRight(line);
    // Only trailing blanks are trimmed before the checks on the first character, so a line such as
    // "  [key]" is rejected.
    if (trimLeft(line).empty() || line.front() == ';') return;
    if (line.front() == '[') {
      readSection(line);
    } else if (line.front() == '"' || line.front() == '@') {
      readValue(line);
    } else {
      fail("expected a [key] section or a \"name\"=value line");
    }
  }

  void readSection(std::string_view line) {
    // A line of just "[" fails here, so the size() - 2 below cannot underflow.
    if (line.back() != ']') fail("the key section does not end with ']'");
    std::string_view pathText = line.substr(1, line.size() - 2);
    // "[-HKLM\X]" removes key X from its parent, while "[HKLM\X]" selects X and creates it when
    // needed.
    const bool remove = pathText.starts_with('-');
    if (remove) pathText.remove_prefix(1);
    std::optional<KeyLocation> location = parseKeyLocation(fromUtf8(pathText));
    if (!location) fail("\"" + std::string(pathText) + "\" is not a key path below a root key");
    if (location->hive != hive_) {
      fail("the key \"" + std::string(pathText) + "\" is not in " + toUtf8(hiveRootName(hive_)));
    }
    // Depth and name length are checked before any key is created, so a path over either limit
    // adds nothing to the tree.
    if (location->path.size() > kMaxKeyDepth) fail("the key is nested deeper than the registry allows");
    for (const std::wstring& name : location->path) {
      if (name.size() > kMaxKeyNameLength) fail("a key name is longer than 255 characters");
    }
    if (remove) {
      if (location->path.empty()) fail("a root key cannot be deleted");
      const std::wstring name = location->path.back();
      location->path.pop_back();
      // Removing a key whose parent does not exist is accepted and changes nothing.
      if (RegistryKey* parent = root_.descend(location->path)) parent->removeSubkey(name);
      // Value lines after a removal section fail until another key section appears.
      current_ = nullptr;
      return;
    }
    current_ = &root_;
    bool created = false;
    // Every missing key on the path is created, so a section may name a key whose parents never
    // had sections of their own.
    for (const std::wstring& name : location->path) current_ = &current_->addSubkey(name, created);
  }

  // A quoted string starting at text[0] == '"'; returns it unescaped and drops it from `text`.
  static std::string readQuoted(std::string_view& text) {
    std::string result;
    // The loop starts at 1 to skip the opening quote. For "a\\b"=1, it returns a\b and leaves =1
    // in text.
    for (size_t i = 1; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '"') {
        text.remove_prefix(i + 1);
        return result;
      }
      if (c == '\\') {
        // Any other escape, including a lone backslash at the end, is rejected.
        if (i + 1 >= text.size() || (text[i + 1] != '\\' && text[i + 1] != '"')) {
          fail("a backslash in quoted text must be written \\\\ (or \\\" for a quote)");
        }
        ++i;
      }
      result += text[i];
    }
    fail("the quoted text has no closing '\"'");
  }

  void readValue(std::string_view line) {
    // current_ is null before the first section and after a removal section.
    if (!current_) fail("a value line comes before any key section");
    std::wstring name;
    // "@" names the default value, kept under an empty name; a quoted empty name is refused so the
    // two cannot be confused.
    if (line.front() == '@') {
      line.remove_prefix(1);
    } else {
      name = fromUtf8(readQuoted(line));
      if (name.empty()) fail("an empty value name (the default value is written @)");
      if (name.size() > kMaxValueNameLength) fail("a value name is longer than 16383 characters");
    }
    line = trimLeft(line);
    if (!line.starts_with('=')) fail("expected '=' after the value name");
    line = trimLeft(line.substr(1));

    // Removal needs the rest of the line to be exactly "-".
    if (line == "-") {
      current_->removeValue(name);
      return;
    }
    if (line.starts_with('"')) {
      std::string text = readQuoted(line);
      if (!trimLeft(line).empty()) fail("unexpected text after the quoted value");
      // The string is stored as UTF-16 bytes followed by two zero bytes as the terminator, so "ab"
      // takes 4 text bytes plus 2, 6 in all.
      std::vector<uint8_t> data = toUtf16Bytes(fromUtf8(text));
      data.insert(data.end(), {0, 0});
      current_->setValue(name, REG_SZ, std::move(data));
      return;
    }
    if (line.starts_with("dword:")) {
      const std::optional<uint32_t> number = parseHexNumber(line.substr(6));
      if (!number) fail("dword: needs 1 to 8 hexadecimal digits");
      // The bytes are stored low byte first: dword:0000000a gives 0a 00 00 00.
      current_->setValue(name, REG_DWORD,
                         {static_cast<uint8_t>(*number), static_cast<uint8_t>(*number >> 8),
                          static_cast<uint8_t>(*number >> 16), static_cast<uint8_t>(*number >> 24)});
      return;
    }
    if (line.starts_with("hex")) {
      // hex(2):25,00 gives type 2 with the byte text "25,00", and plain hex:01 gives REG_BINARY.
      const auto [type, bytesText] = readHexType(line.substr(3));
      current_->setValue(name, type, readHexBytes(bytesText));
      return;
    }
    fail("unknown value data (expected \"text\", dword:, hex: or hex(n):)");
  }

  // "(n):..." or ":..." after "hex": the type and the text of the bytes.
  static std::pair<DWORD, std::string_view> readHexType(std::string_view text) {
    DWORD type = REG_BINARY;
    if (text.starts_with('(')) {
      const size_t close = text.find(')');
      const std::optional<uint32_t> number =
          close == std::string_view::npos ? std::nullopt : parseHexNumber(text.substr(1, close - 1));
      // This also fails when ')' is missing or the parentheses are empty.
      if (!number) fail("hex(n): needs a hexadecimal type number");
      type = *number;
      text.remove_prefix(close + 1);
    }
    if (!text.starts_with(':')) fail("expected ':' after hex");
    return {type, text.substr(1)};
  }

  // Comma-separated bytes, continued on the following lines while a line ends with '\'.
  std::vector<uint8_t> readHexBytes(std::string_view text) {
    std::vector<uint8_t> bytes;
    while (true) {
      text = trimRight(text);
      const bool continues = text.ends_with('\\');
      if (continues) text.remove_suffix(1);
      size_t start = 0;
      // Allowing start == size lets a line ending in ',' produce one final empty token, which ends
      // the loop: "01,02," yields 01, 02, then stops.
      while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string_view token = trimLeft(
            trimRight(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
        const bool lastOnLine = comma == std::string_view::npos;
        if (token.empty()) {
          // Allowed only after a line's final comma, or as the whole (empty) data.
          if (!lastOnLine) fail("an empty byte in hex data");
        } else {
          // Tokens longer than two digits are refused before parsing, so "100" cannot wrap around
          // to a byte.
          const std::optional<uint32_t> byte = token.size() <= 2 ? parseHexNumber(token) : std::nullopt;
          if (!byte) fail("\"" + std::string(token) + "\" is not a hexadecimal byte");
          bytes.push_back(static_cast<uint8_t>(*byte));
        }
        if (lastOnLine) break;
        start = comma + 1;
      }
      if (!continues) return bytes;
      std::string_view next;
      // Continuation lines go through nextLine(), which keeps the line count and the UTF-8 check
      // in step.
      if (!nextLine(next)) fail("the hex data continues past the end of the file");
      text = trimLeft(next);
    }
  }

  std::string_view text_;
  Hive hive_;
  RegistryKey& root_;
  // The key that value lines write into; while it is null, value lines are errors.
  RegistryKey* current_ = nullptr;
  size_t position_ = 0;
  size_t lineNumber_ = 0;
};

}  // namespace

std::optional<RegFileError> readRegFile(std::string_view text, Hive hive, RegistryKey& root) {
  // regedit exports UTF-16 with a byte-order mark; such a file is read as the same text in UTF-8.
  if (text.starts_with(kUtf16LeByteOrderMark) || text.starts_with(kUtf16BeByteOrderMark)) {
    // The converted string lives in this scope, which outlasts the Reader that only views it.
    const std::string utf8 = toUtf8(decodeTextFile(text));
    return Reader(utf8, hive, root).run();
  }
  return Reader(text, hive, root).run();
}

}  // namespace duvrak::registry
