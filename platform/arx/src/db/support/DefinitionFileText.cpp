/*
 * Implements the text helpers of the definition-file readers: trimming, header splitting, strict
 * number parsing, and reading a file through the host's path mapping and decoding.
 */
#include "db/support/DefinitionFileText.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "duvrak/CodePage.h"
#include "duvrak/PathMapping.h"

namespace duvrak::definition_file {

std::wstring_view trimmed(std::wstring_view text) {
  constexpr std::wstring_view blanks = L" \t\r\n\f\v";
  const std::size_t first = text.find_first_not_of(blanks);
  // Empty or all-blank text gives an empty view.
  if (first == std::wstring_view::npos) return {};
  const std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

DefinitionHeader parseHeader(std::wstring_view text) {
  const std::size_t comma = text.find(L',');
  DefinitionHeader header;
  // With no comma, substr(0, npos) takes the whole line as the name.
  header.name = trimmed(text.substr(0, comma));
  if (comma != std::wstring_view::npos) header.description = trimmed(text.substr(comma + 1));
  return header;
}

std::optional<double> parseNumber(std::wstring_view field) {
  std::string ascii;
  ascii.reserve(field.size());
  for (const wchar_t c : field) {
    // Any character outside 1..0x7F, NUL included, refuses the whole field, so the narrowing cast
    // below loses nothing.
    if (c <= 0 || c > 0x7F) return std::nullopt;
    ascii.push_back(static_cast<char>(c));
  }
  std::string_view digits(ascii);
  // from_chars takes no '+'; one is allowed before the number, but not before another sign.
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    // Example: "+5" becomes "5", while "+-5" and "++5" are refused; "-5" goes straight to
    // from_chars.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) return std::nullopt;
  }
  double value = 0.0;
  const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // A trailing character as in "1.5x" leaves end short and is refused, an empty field fails in
  // from_chars, and a parsed "inf" or "nan" fails the finiteness test.
  if (status != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

Acad::ErrorStatus readText(std::wstring_view windowsPath, std::wstring& text) {
  const std::optional<std::filesystem::path> native = toNativePath(windowsPath);
  std::error_code fileError;
  if (!native || !std::filesystem::is_regular_file(*native, fileError)) return Acad::eFileNotFound;
  std::ifstream in(*native, std::ios::binary);
  // A stream that failed to open yields no bytes and is reported as an access error just below.
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (!in.is_open() || in.bad()) return Acad::eFileAccessErr;
  text = decodeTextFile(bytes);
  return Acad::eOk;
}

}  // namespace duvrak::definition_file
