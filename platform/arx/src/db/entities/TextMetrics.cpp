// Approximate text metrics: shown characters of texts and MText contents.
#include "TextMetrics.h"

#include <algorithm>
#include <cwctype>

namespace duvrak::db {
namespace {

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// After a backslash at `i`: the characters the code shows go to `line`; returns the index after
// the code. Codes that end at ';' take their argument with them.
std::size_t mtextCode(std::wstring_view text, std::size_t i, std::wstring& line, std::vector<std::wstring>& lines) {
  // A backslash at the very end is consumed and shows nothing.
  if (i + 1 >= text.size()) return text.size();
  const wchar_t code = text[i + 1];
  switch (code) {
    case L'P':
      lines.push_back(std::move(line));
      line.clear();
      return i + 2;
    // "\~" shows as one space; an escaped backslash or brace shows as itself.
    case L'~': line.push_back(L' '); return i + 2;
    case L'\\':
    case L'{':
    case L'}': line.push_back(code); return i + 2;
    // clang-format off
    case L'L': case L'l': case L'O': case L'o': case L'K': case L'k':
      // clang-format on
      return i + 2;
    case L'S': {
      // A stacked fraction shows as many placeholder characters as its longer side. "\S1/23;"
      // gives the sides "1" and "23", so two are added; without a ';' it runs to the end.
      const std::size_t end = text.find(L';', i + 2);
      const std::wstring_view stacked = text.substr(i + 2, end == std::wstring_view::npos ? end : end - i - 2);
      const std::size_t split = stacked.find_first_of(L"/#^");
      line.append(std::max(stacked.substr(0, split).size(),
                           split == std::wstring_view::npos ? 0 : stacked.size() - split - 1),
                  L'0');
      return end == std::wstring_view::npos ? text.size() : end + 1;
    }
    default: {
      // Any other code is dropped up to and including the next ';', or to the end if there is
      // none, so "\H2x;" shows nothing.
      const std::size_t end = text.find(L';', i + 2);
      return end == std::wstring_view::npos ? text.size() : end + 1;
    }
  }
}

}  // namespace

std::size_t shownLength(std::wstring_view text) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < text.size();) {
    // A "%%" needs a third character to be a code, so a trailing "%%" counts as two characters.
    if (text.substr(i, 2) == L"%%" && i + 2 < text.size()) {
      const wchar_t code = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(text[i + 2])));
      if (code == L'u' || code == L'o' || code == L'k') {
        i += 3;
        continue;
      }
      if (code == L'd' || code == L'p' || code == L'c' || code == L'%') {
        ++length;
        i += 3;
        continue;
      }
      // Three digits are needed: "%%123" is one character, while "%%12" falls through and counts
      // as four.
      if (i + 4 < text.size() && isDigit(text[i + 2]) && isDigit(text[i + 3]) && isDigit(text[i + 4])) {
        ++length;
        i += 5;
        continue;
      }
    }
    ++length;
    ++i;
  }
  return length;
}

// Always returns at least one line, an empty one for empty contents; braces and carriage returns
// show nothing.
std::vector<std::wstring> mtextLines(std::wstring_view contents) {
  std::vector<std::wstring> lines;
  std::wstring line;
  for (std::size_t i = 0; i < contents.size();) {
    const wchar_t c = contents[i];
    if (c == L'\\') {
      i = mtextCode(contents, i, line, lines);
    } else if (c == L'\n') {
      lines.push_back(std::move(line));
      line.clear();
      ++i;
    } else {
      if (c != L'{' && c != L'}' && c != L'\r') line.push_back(c);
      ++i;
    }
  }
  lines.push_back(std::move(line));
  return lines;
}

double textWidth(std::size_t length, double height, double widthFactor) {
  return static_cast<double>(length) * kCharacterAdvance * height * widthFactor;
}

}  // namespace duvrak::db
