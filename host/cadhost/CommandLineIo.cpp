/*
 * Writes the host's messages and prompts through the shared transcript. Each one calls beginLine
 * first, so it starts a line of its own.
 */
#include "cadhost/CommandLineIo.h"

#include <string>

#include "duvrak/CommandPromptInput.h"
#include "duvrak/Transcript.h"

namespace duvrak::host {

void printLine(std::wstring_view text) {
  Transcript& out = transcript();
  out.beginLine();
  out.write(std::wstring(text) + L"\n");
}

Answer askLine(std::wstring_view prompt) {
  transcript().beginLine();
  Answer answer = readCommandPromptAnswer(prompt);
  if (answer.kind == Answer::Kind::Text) {
    constexpr std::wstring_view blanks = L" \t";
    const std::size_t first = answer.text.find_first_not_of(blanks);
    // A text answer made only of spaces and tabs counts as Enter; for example "  \t" gives
    // Kind::Enter with empty text.
    if (first == std::wstring::npos) {
      return {Answer::Kind::Enter, {}};
    }
    // Keeps everything from the first non-blank to the last, so "  LINEA " becomes "LINEA".
    answer.text = answer.text.substr(first, answer.text.find_last_not_of(blanks) - first + 1);
  }
  return answer;
}

void printCancelled() { printLine(L"*Annulla*"); }

}  // namespace duvrak::host
