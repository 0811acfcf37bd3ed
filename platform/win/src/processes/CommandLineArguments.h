// Splitting a command line into a program's arguments by the rules of the Windows C runtime, so
// that a program started here sees the argv it would see on Windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace duvrak::processes {

// The arguments, the program word first. The program word ends at the first blank or tab outside
// quotes and its quotes are dropped (a backslash is an ordinary character there). In the other
// arguments quotes group blanks; 2n backslashes before a quote give n backslashes and the quote
// groups, 2n+1 give n backslashes and a literal quote; two quotes inside a quoted part give one
// literal quote; other backslashes are literal.
std::vector<std::wstring> splitCommandLine(std::wstring_view commandLine);

// Where the program word of an unquoted command line may end: before each blank, then at the end
// of the text; Windows tries these in order to find the executable. A command line that starts
// with a quote has one candidate: the text inside the first pair of quotes.
std::vector<std::wstring> executableCandidates(std::wstring_view commandLine);

}  // namespace duvrak::processes
