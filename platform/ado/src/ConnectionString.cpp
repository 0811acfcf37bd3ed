/*
 * Parses and writes "Key=Value;..." connection strings. parseConnectionString walks the text part
 * by part, finding the next '=' and ';' from the current index, and returns the pairs in order
 * with duplicate keys kept. formatConnectionString writes pairs back, quoting only the values that
 * need it, so that parsing its output gives the same pairs again.
 */
#include "ConnectionString.h"

#include "AdoErrors.h"

namespace duvrak::ado {

namespace {

// Only spaces and tabs count as blanks.
std::wstring_view trim(std::wstring_view text) {
  while (!text.empty() && (text.front() == L' ' || text.front() == L'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == L' ' || text.back() == L'\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

ConnectionSettings parseConnectionString(std::wstring_view text) {
  ConnectionSettings settings;
  size_t i = 0;
  while (i < text.size()) {
    const size_t equals = text.find(L'=', i);
    const size_t semicolon = text.find(L';', i);
    // A ';' that comes before any '=' ends a part with no value. npos compares greater than any
    // index, so this also covers text with no '=' left. For example, ";;Data Source=x" skips two
    // empty parts, while "abc;x=1" is refused.
    if (semicolon < equals) {  // an empty part, or one without a value
      if (!trim(text.substr(i, semicolon - i)).empty()) throwAdoError(ADODB::adErrInvalidArgument);
      i = semicolon + 1;
      continue;
    }
    // No '=' remains and no ';' either, so only trailing blanks are allowed.
    if (equals == std::wstring_view::npos) {
      if (!trim(text.substr(i)).empty()) throwAdoError(ADODB::adErrInvalidArgument);
      break;
    }
    const std::wstring key(trim(text.substr(i, equals - i)));
    size_t j = equals + 1;
    while (j < text.size() && (text[j] == L' ' || text[j] == L'\t')) ++j;
    std::wstring value;
    // A quoted value ends at the matching quote, and a doubled quote stands for one. For example,
    // 'it''s' gives it's. Only blanks may come between the closing quote and the next ';'.
    if (j < text.size() && (text[j] == L'"' || text[j] == L'\'')) {
      const wchar_t quote = text[j++];
      for (;; ++j) {
        if (j >= text.size()) throwAdoError(ADODB::adErrInvalidArgument);
        if (text[j] == quote) {
          if (j + 1 < text.size() && text[j + 1] == quote) {
            value += quote;
            ++j;
            continue;
          }
          ++j;
          break;
        }
        value += text[j];
      }
      const size_t end = text.find(L';', j);
      if (!trim(text.substr(j, end == std::wstring_view::npos ? std::wstring_view::npos : end - j)).empty())
        throwAdoError(ADODB::adErrInvalidArgument);
      i = end == std::wstring_view::npos ? text.size() : end + 1;
    } else {
      const size_t end = text.find(L';', j);
      value = trim(text.substr(j, end == std::wstring_view::npos ? std::wstring_view::npos : end - j));
      i = end == std::wstring_view::npos ? text.size() : end + 1;
    }
    // This rejects an empty key, as in "=x" or " =x".
    if (key.empty()) throwAdoError(ADODB::adErrInvalidArgument);
    settings.emplace_back(key, std::move(value));
  }
  return settings;
}

std::wstring formatConnectionString(const ConnectionSettings& settings) {
  std::wstring text;
  for (const auto& [key, value] : settings) {
    if (!text.empty()) text += L';';
    text += key + L'=';
    // A value is quoted when it holds ';' or a quote, or has edge blanks that parsing would
    // otherwise trim away.
    if (value.find_first_of(L";\"'") != std::wstring::npos || value != trim(value)) {
      text += L'"';
      for (wchar_t c : value) {
        // Double quotes inside the value are doubled. Single quotes need no doubling inside double
        // quotes.
        if (c == L'"') text += L'"';
        text += c;
      }
      text += L'"';
    } else {
      text += value;
    }
  }
  return text;
}

}  // namespace duvrak::ado
