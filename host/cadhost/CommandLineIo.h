// The host's side of the command line: messages on lines of their own and prompts that start a
// line, as the host shows them to the person.
#pragma once

#include <string_view>

#include "duvrak/InputStream.h"

namespace duvrak::host {

// Prints `text` on a line of its own.
void printLine(std::wstring_view text);

// Shows `prompt` at the start of a line and reads the answer; a text answer comes without the
// blanks around it.
Answer askLine(std::wstring_view prompt);

// The answer to Esc ("*Annulla*").
void printCancelled();

}  // namespace duvrak::host
