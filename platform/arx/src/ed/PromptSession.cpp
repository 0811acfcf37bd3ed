/*
 * Runs the prompt loop for the ADS input functions. askUntilTaken reads answers through
 * readCommandPromptAnswer and trims them. It then checks, in order, for Enter, a keyword and the
 * caller's reader, and shows the prompt again after each refusal. askForLine reads once and never
 * refuses anything. Keyword and RSG_OTHER answers are handed back through setLastInput, so callers
 * read them with lastInput().
 */
#include "PromptSession.h"

#include "acedads.h"
#include "duvrak/CommandPromptInput.h"
#include "duvrak/Transcript.h"

namespace duvrak::ed {

namespace {

// Only spaces and tabs are trimmed: "  Punto\t" gives "Punto". An all-blank answer gives an empty
// view, which askUntilTaken treats as Enter.
std::wstring_view withoutBlanksAround(std::wstring_view text) {
  constexpr std::wstring_view blanks = L" \t";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::wstring_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Any declared keyword switches to the message that mentions keywords.
std::wstring_view invalidMessage(const PromptMessages& messages, const InputControl& control) {
  return control.keywords.empty() ? messages.invalid : messages.invalidWithKeywords;
}

}  // namespace

void showRefusal(std::wstring_view message, std::wstring_view prompt) {
  Transcript& out = transcript();
  out.beginLine();
  out.write(message);
  // The newline goes in only when the prompt does not start with one, so the repeated prompt
  // always begins a fresh line.
  if (prompt.empty() || prompt.front() != L'\n') out.write(L"\n");
}

int askForLine(const wchar_t* prompt, std::wstring& line) {
  const Answer answer = readCommandPromptAnswer(prompt != nullptr ? prompt : L"");
  switch (answer.kind) {
    case Answer::Kind::Text: line = answer.text; return RTNORM;
    case Answer::Kind::Enter: line.clear(); return RTNORM;
    // Esc and the end of input both give RTCAN and leave `line` as it was.
    case Answer::Kind::Cancel:
    case Answer::Kind::EndOfInput: break;
  }
  return RTCAN;
}

int askUntilTaken(const wchar_t* prompt, const InputControl& control, const PromptMessages& messages,
                  const ValueReader& read) {
  const std::wstring_view shown = prompt != nullptr ? prompt : L"";
  for (;;) {
    const Answer answer = readCommandPromptAnswer(shown);
    if (answer.kind == Answer::Kind::Cancel || answer.kind == Answer::Kind::EndOfInput) {
      return RTCAN;
    }
    const std::wstring_view text = withoutBlanksAround(answer.text);
    if (text.empty()) {
      // Without RSG_NONULL, Enter ends the prompt with RTNONE; with it, Enter is refused and the
      // prompt asks again.
      if (!control.has(RSG_NONULL)) return RTNONE;
      showRefusal(invalidMessage(messages, control), shown);
      continue;
    }
    // Keywords come before the reader, so a keyword that the reader could also take as a value is
    // returned as RTKWORD.
    if (std::optional<std::wstring> keyword = control.keywords.match(text)) {
      setLastInput(std::move(*keyword));
      return RTKWORD;
    }
    const ValueReading reading = read(text);
    switch (reading.kind) {
      case ValueReading::Kind::Taken: return RTNORM;
      // The reader's own status, such as RTCAN from a nested prompt, is returned unchanged.
      case ValueReading::Kind::Ended: return reading.status;
      case ValueReading::Kind::Refused: showRefusal(reading.message, shown); break;
      case ValueReading::Kind::NotAValue:
        // With RSG_OTHER, any text the reader rejects becomes an RTKWORD answer carrying the
        // trimmed text.
        if (control.has(RSG_OTHER)) {
          setLastInput(std::wstring(text));
          return RTKWORD;
        }
        showRefusal(invalidMessage(messages, control), shown);
        break;
    }
  }
}

}  // namespace duvrak::ed
