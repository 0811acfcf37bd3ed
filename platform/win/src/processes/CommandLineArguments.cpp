/*
 * Splits a Windows command line into argument strings, and lists the ways its unquoted start might
 * name an executable. The program word only toggles quoting on quote marks. Later arguments follow
 * the backslash-and-quote rules, each one starting after the blanks that splitCommandLine skips.
 */
#include "processes/CommandLineArguments.h"

namespace duvrak::processes {

namespace {

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// The program word from `text`; `position` ends after it.
std::wstring programWord(std::wstring_view text, std::size_t& position) {
  std::wstring word;
  bool inQuotes = false;
  for (; position < text.size(); ++position) {
    const wchar_t c = text[position];
    // Quotes only switch quoting here, and backslashes are kept as typed, so "C:\a b\x.exe" -v
    // yields C:\a b\x.exe.
    if (c == L'"') {
      inQuotes = !inQuotes;
    } else if (!inQuotes && isBlank(c)) {
      break;
    } else {
      word += c;
    }
  }
  return word;
}

// One argument after the program word, starting at `position` (not a blank); `inQuotes` carries
// over to the next argument, as the runtime does.
std::wstring argument(std::wstring_view text, std::size_t& position, bool& inQuotes) {
  std::wstring word;
  while (position < text.size()) {
    std::size_t backslashes = 0;
    while (position < text.size() && text[position] == L'\\') {
      ++backslashes;
      ++position;
    }
    bool literal = true;
    if (position < text.size() && text[position] == L'"') {
      // An even run of backslashes before a quote is halved and the quote toggles quoting. An odd
      // run is halved rounding down and the quote is kept, so three backslashes and a quote give
      // one backslash and a literal quote.
      if (backslashes % 2 == 0) {
        if (inQuotes && position + 1 < text.size() && text[position + 1] == L'"') {
          ++position;  // "" inside quotes: one literal quote
        } else {
          literal = false;
          inQuotes = !inQuotes;
        }
      }
      backslashes /= 2;
    }
    word.append(backslashes, L'\\');
    // An unquoted blank ends the argument without being consumed; splitCommandLine skips it
    // afterwards.
    if (position >= text.size() || (!inQuotes && isBlank(text[position]))) break;
    if (literal) word += text[position];
    ++position;
  }
  return word;
}

}  // namespace

std::vector<std::wstring> splitCommandLine(std::wstring_view commandLine) {
  std::vector<std::wstring> arguments;
  std::size_t position = 0;
  // The program word is always pushed, so even an empty command line gives one empty argument.
  arguments.push_back(programWord(commandLine, position));
  bool inQuotes = false;
  for (;;) {
    while (position < commandLine.size() && isBlank(commandLine[position])) ++position;
    if (position >= commandLine.size()) break;
    arguments.push_back(argument(commandLine, position, inQuotes));
  }
  return arguments;
}

std::vector<std::wstring> executableCandidates(std::wstring_view commandLine) {
  if (!commandLine.empty() && commandLine.front() == L'"') {
    const std::size_t close = commandLine.find(L'"', 1);
    // A leading quote gives a single candidate: the text up to the closing quote, or the rest of
    // the line if no quote closes it.
    return {std::wstring(commandLine.substr(1, close == std::wstring_view::npos ? close : close - 1))};
  }
  std::vector<std::wstring> candidates;
  for (std::size_t blank = commandLine.find(L' '); blank != std::wstring_view::npos;
       blank = commandLine.find(L' ', blank + 1)) {
    // Each space adds the prefix before it, shortest first, and the whole line comes last. So
    // "C:\Program Files\a.exe -x" gives "C:\Program", then "C:\Program Files\a.exe", then the
    // whole line. A leading space adds no empty prefix.
    if (blank > 0) candidates.emplace_back(commandLine.substr(0, blank));
  }
  candidates.emplace_back(commandLine);
  return candidates;
}

}  // namespace duvrak::processes
