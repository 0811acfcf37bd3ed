/*
 * Rebuilds the text after the program name: each UTF-8 argument is converted to wide text, quoted
 * when needed and joined to the others by one blank.
 */
#include "duvrak/AppCommandLine.h"

#include "duvrak/Utf.h"

namespace duvrak {

std::wstring quoteArgument(const std::wstring& argument) {
  // Passes an argument through unchanged when it is non-empty and has no blank, tab, newline,
  // vertical tab or quotation mark. Otherwise it is quoted: an empty argument becomes "", and a\"b
  // becomes "a\\\"b", its single backslash tripled before the escaped mark.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t ch : argument) {
    if (ch == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal unless a quotation mark follows them.
    quoted.append(ch == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += ch;
  }
  quoted.append(backslashes * 2, L'\\');  // before the closing mark
  quoted += L'"';
  return quoted;
}

std::wstring commandLineTail(int argc, const char* const argv[]) {
  std::wstring line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += L' ';
    line += quoteArgument(fromUtf8(argv[i]));
  }
  return line;
}

}  // namespace duvrak
