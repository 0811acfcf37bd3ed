// The command line as Windows hands it to a program, rebuilt from the arguments Linux gives.
#pragma once

#include <string>

namespace duvrak {

// The text after the program name: the arguments (UTF-8) joined by blanks, each quoted as
// Windows' command-line parser reads it back when it is empty or holds a blank, a tab or a
// quotation mark (backslashes before a quotation mark doubled, the mark escaped).
std::wstring commandLineTail(int argc, const char* const argv[]);

// One argument as it appears in a Windows command line.
std::wstring quoteArgument(const std::wstring& argument);

}  // namespace duvrak
