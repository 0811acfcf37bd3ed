// Message boxes on the transcript: the caption and the icon as a word, the text, the buttons (the
// word that answers each, the default marked), then the answer taken from the input stream.
#include <optional>
#include <string>

#include "MessageBoxButtons.h"
#include "duvrak/CodePage.h"
#include "duvrak/InputStream.h"
#include "duvrak/Transcript.h"
#include "winbase.h"
#include "winuser.h"

namespace duvrak {

namespace {

// The most characters of the text's first line that go into the waiter name; a longer line gets
// "...".
constexpr std::size_t kWaiterTextLength = 60;

// Dropping \r turns "\r\n" breaks into single newlines, so showBox's check of the last character
// sees \n.
std::wstring withoutCarriageReturns(std::wstring_view text) {
  std::wstring result;
  result.reserve(text.size());
  for (wchar_t c : text) {
    if (c != L'\r') result.push_back(c);
  }
  return result;
}

// How the box is named where it waits: its caption and the start of its text.
std::wstring waiterName(std::wstring_view caption, std::wstring_view text) {
  // With no break, find gives npos and substr takes the whole text. Example: caption "Salva" and
  // text "Salvare?\nAltro" give MessageBox "Salva" ("Salvare?").
  std::wstring_view firstLine = text.substr(0, text.find(L'\n'));
  std::wstring name = L"MessageBox \"" + std::wstring(caption) + L"\"";
  if (firstLine.empty()) return name;
  name += L" (\"";
  name += firstLine.substr(0, kWaiterTextLength);
  if (firstLine.size() > kWaiterTextLength) name += L"...";
  return name + L"\")";
}

void showBox(std::wstring_view caption, std::wstring_view text, std::wstring_view iconWord,
             const MessageBoxButtonSet& set, const MessageBoxButton& byDefault) {
  // Builds a block: a caption line with the icon word in brackets, the text ending in a newline,
  // then one Pulsanti line giving each label with its answer word.
  std::wstring shown = L"--- " + std::wstring(caption);
  if (!iconWord.empty()) shown += L" [" + std::wstring(iconWord) + L"]";
  shown += L" ---\n";
  if (!text.empty()) {
    shown += text;
    if (text.back() != L'\n') shown += L'\n';
  }
  shown += L"Pulsanti:";
  const wchar_t* separator = L" ";
  for (const MessageBoxButton& button : set.buttons) {
    shown += separator;
    shown += button.label;
    shown += L" (" + std::wstring(button.answerWord);
    // Compared by address, because byDefault refers to an element of the same span.
    if (&button == &byDefault) shown += L", predefinito";
    shown += L")";
    separator = L" / ";
  }
  shown += L"\n";
  Transcript& out = transcript();
  // beginLine ends any unfinished line first, so the box starts on a line of its own.
  out.beginLine();
  out.write(shown);
}

void showAnswer(const MessageBoxButtonSet& set, int id, std::wstring_view why) {
  // An id not in the set prints "?".
  std::wstring_view label = L"?";
  for (const MessageBoxButton& button : set.buttons) {
    if (button.id == id) label = button.label;
  }
  std::wstring shown = L"Risposta: " + std::wstring(label);
  if (!why.empty()) shown += L" (" + std::wstring(why) + L")";
  Transcript& out = transcript();
  out.beginLine();
  out.write(shown + L"\n");
}

void showRefusal(const Action& action, const MessageBoxButtonSet& set) {
  std::wstring shown = L"Risposta \"" + action.line + L"\" non valida per questa finestra; si accetta:";
  for (const MessageBoxButton& button : set.buttons) {
    shown += L" @answer " + std::wstring(button.answerWord);
  }
  // @cancel is offered only when Esc has a result for this set.
  if (set.escapeResult) shown += L" @cancel";
  Transcript& out = transcript();
  out.beginLine();
  out.write(shown + L"\n");
}

const MessageBoxButton* buttonAnsweredBy(const MessageBoxButtonSet& set, std::wstring_view word) {
  for (const MessageBoxButton& button : set.buttons) {
    if (button.answerWord == word) return &button;
  }
  return nullptr;
}

// The button an action presses: "@answer WORD" and "@ok" the button of that word, "@cancel" what
// Esc does. Empty when the box has no such button.
std::optional<int> buttonPressedBy(const Action& action, const MessageBoxButtonSet& set) {
  const MessageBoxButton* button = nullptr;
  switch (action.verb) {
    case ActionVerb::Answer: button = buttonAnsweredBy(set, action.text); break;
    // @ok works only on a set that has a button answered by the word ok.
    case ActionVerb::Ok: button = buttonAnsweredBy(set, L"ok"); break;
    // The escape result is empty for Yes/No and Abort/Retry/Ignore, so there @cancel is refused.
    case ActionVerb::Cancel: return set.escapeResult;
    default: break;
  }
  if (!button) return std::nullopt;
  return button->id;
}

int runMessageBox(std::wstring_view text, std::wstring_view caption, UINT type) {
  const std::optional<MessageBoxButtonSet> set = messageBoxButtons(type);
  // An unknown MB_TYPEMASK value fails as Win32 does: the last error is set and 0 comes back
  // instead of a button id.
  if (!set) {
    SetLastError(ERROR_INVALID_MSGBOX_STYLE);
    return 0;
  }
  const MessageBoxButton& byDefault = defaultButton(*set, type);
  const std::wstring body = withoutCarriageReturns(text);
  showBox(caption, body, messageBoxIconWord(type), *set, byDefault);

  const std::wstring waiter = waiterName(caption, body);
  for (;;) {
    // Reads until an action picks a button; the default label is passed along with the waiter
    // name.
    const ActionRead read = inputStream().readAction(waiter, byDefault.label);
    switch (read.kind) {
      case ActionRead::Kind::EndOfInput: {
        // At end of input the box returns what Esc would, else the default: MB_YESNO with
        // MB_DEFBUTTON2 returns IDNO.
        const int id = set->escapeResult.value_or(byDefault.id);
        showAnswer(*set, id, L"fine dell'input");
        return id;
      }
      case ActionRead::Kind::TakeDefault: showAnswer(*set, byDefault.id, L"predefinito"); return byDefault.id;
      case ActionRead::Kind::Action:
        if (const std::optional<int> id = buttonPressedBy(read.action, *set)) {
          showAnswer(*set, *id, {});
          return *id;
        }
        // A refused action lists the answers accepted, and the loop reads again.
        showRefusal(read.action, *set);
        break;
    }
  }
}

}  // namespace

}  // namespace duvrak

extern "C" int MessageBoxW(HWND, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
  // Null text shows as empty; a null caption becomes "Errore".
  return duvrak::runMessageBox(lpText ? lpText : L"", lpCaption ? lpCaption : L"Errore", uType);
}

extern "C" int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  // A null caption stays null, so MessageBoxW applies its default caption.
  const std::wstring text = lpText ? duvrak::fromAnsi(lpText) : std::wstring();
  const std::optional<std::wstring> caption = lpCaption ? std::optional(duvrak::fromAnsi(lpCaption)) : std::nullopt;
  return MessageBoxW(hWnd, text.c_str(), caption ? caption->c_str() : nullptr, uType);
}
