/*
 * Parses "@" action lines for dialogs, message boxes and file choosers into Action values, and
 * builds the Italian list of actions from the same table. parseAction lowers the verb, finds it in
 * kVerbs, and splits the rest of the line as the verb's Shape requires. Every refusal is an
 * ActionParse with no action and an Italian message. Action::index reads the "#N" form of a row,
 * and verbName maps a verb back to its name.
 */
#include "duvrak/InputAction.h"

#include <algorithm>
#include <array>
#include <cwctype>

namespace duvrak {

namespace {

// What follows the verb.
enum class Shape {
  Nothing,          // @ok
  Control,          // @click ID
  ControlAndRest,   // @set ID text (the text may be empty)
  ControlAndRow,    // @select ID row (the row may not be empty)
  ControlAndState,  // @check ID 0|1
  Word,             // @answer yes
  Rest,             // @file PATH
};

// One row per verb. name is matched against the lowered verb; arguments and meaning are used only
// by actionList.
struct VerbRule {
  std::wstring_view name;
  ActionVerb verb;
  Shape shape;
  std::wstring_view arguments;  // as the list of actions shows them
  std::wstring_view meaning;
};

// The order of the rows is the order actionList prints them in. The 15 in the type equals the
// number of rows.
constexpr std::array<VerbRule, 15> kVerbs{{
    {L"click", ActionVerb::Click, Shape::Control, L"ID", L"preme il pulsante ID"},
    {L"set", ActionVerb::Set, Shape::ControlAndRest, L"ID testo", L"scrive il testo nel campo ID"},
    {L"check", ActionVerb::Check, Shape::ControlAndState, L"ID 0|1",
     L"toglie (0) o mette (1) il segno alla casella ID"},
    {L"select", ActionVerb::Select, Shape::ControlAndRow, L"ID riga",
     L"sceglie la riga (il suo testo, o #N per la N-esima da 0) dell'elenco ID"},
    {L"dblclick", ActionVerb::DoubleClick, Shape::ControlAndRow, L"ID riga", L"doppio clic sulla riga dell'elenco ID"},
    {L"header", ActionVerb::Header, Shape::ControlAndRow, L"ID colonna",
     L"clic sull'intestazione della colonna dell'elenco ID"},
    {L"ok", ActionVerb::Ok, Shape::Nothing, L"", L"chiude la finestra con OK"},
    {L"cancel", ActionVerb::Cancel, Shape::Nothing, L"", L"chiude la finestra con Annulla"},
    {L"answer", ActionVerb::Answer, Shape::Word, L"parola",
     L"risponde a un messaggio: yes, no, ok, cancel, retry, abort, ignore o continue"},
    {L"file", ActionVerb::File, Shape::Rest, L"PERCORSO", L"sceglie il file nella finestra di scelta dei file"},
    {L"folder", ActionVerb::Folder, Shape::Rest, L"PERCORSO", L"sceglie la cartella nella finestra di scelta"},
    {L"type", ActionVerb::Type, Shape::Nothing, L"",
     L"nella scelta di un file: il nome si scrive poi sulla riga di comando"},
    {L"show", ActionVerb::Show, Shape::Nothing, L"", L"mostra la finestra che attende e lo stato dei suoi controlli"},
    {L"break", ActionVerb::Break, Shape::Nothing, L"", L"interrompe il lavoro in corso, come Esc"},
    {L"help", ActionVerb::Help, Shape::Nothing, L"", L"questo elenco"},
}};

// Compared with the lowered word, so "@answer YES" is accepted and stored as "yes".
constexpr std::array<std::wstring_view, 8> kAnswerWords{L"yes",   L"no",    L"ok",     L"cancel",
                                                        L"retry", L"abort", L"ignore", L"continue"};

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring lowered(std::wstring_view text) {
  std::wstring result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))); });
  return result;
}

std::wstring_view skipBlanks(std::wstring_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  return text;
}

// Splits off the next word of `rest` (blanks before it are skipped): returns it and leaves `rest`
// after the one blank that follows it (further blanks belong to what comes next).
std::wstring_view takeWord(std::wstring_view& rest) {
  rest = skipBlanks(rest);
  const std::size_t end = std::min(rest.find_first_of(L" \t"), rest.size());
  const std::wstring_view word = rest.substr(0, end);
  // Only one blank after the word is dropped. For example, rest "  12  foo" gives the word "12"
  // and leaves " foo".
  rest.remove_prefix(end == rest.size() ? end : end + 1);
  return word;
}

bool onlyBlanks(std::wstring_view text) { return skipBlanks(text).empty(); }

ActionParse refused(std::wstring message) { return ActionParse{std::nullopt, std::move(message)}; }

}  // namespace

// For example, "#12" gives 12, while "#", "#1a" and "12" give nothing. At most nine digits are
// read, so the value stays below 10^9.
std::optional<std::size_t> Action::index() const {
  // More than nine digits is no row of any list: the text is then taken as a text.
  if (text.size() < 2 || text.size() > 10 || text.front() != L'#') return std::nullopt;
  std::size_t value = 0;
  for (wchar_t c : std::wstring_view(text).substr(1)) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + static_cast<std::size_t>(c - L'0');
  }
  return value;
}

std::wstring_view verbName(ActionVerb verb) {
  for (const VerbRule& rule : kVerbs) {
    if (rule.verb == verb) return rule.name;
  }
  // A verb missing from kVerbs is named "?".
  return L"?";
}

std::wstring actionList() {
  std::wstring list =
      L"Azioni @ per le finestre di dialogo, i messaggi e le scelte di file (ID è il numero o il "
      L"nome del controllo, come li mostra @show):\n";
  for (const VerbRule& rule : kVerbs) {
    std::wstring usage = L"  @" + std::wstring(rule.name);
    if (!rule.arguments.empty()) usage += L" " + std::wstring(rule.arguments);
    // Pads the usage to column 22 so the meanings line up, always leaving at least one blank. For
    // example, "  @click ID" (11 characters) becomes 22.
    usage.resize(std::max<std::size_t>(usage.size() + 1, 22), L' ');
    list += usage + std::wstring(rule.meaning) + L"\n";
  }
  list += L"Una riga vuota è Invio, ^C è Esc, una riga che comincia con ; è un commento.\n";
  return list;
}

ActionParse parseAction(std::wstring_view line) {
  // The @ must be the very first character; a line with leading blanks is refused.
  if (line.empty() || line.front() != L'@') return refused(L"non comincia con @");
  std::wstring_view rest = line.substr(1);
  const std::wstring name = lowered(takeWord(rest));
  const auto rule = std::find_if(kVerbs.begin(), kVerbs.end(), [&](const VerbRule& r) { return r.name == name; });
  // A bare "@" gives an empty name, which matches no row and is refused as unknown.
  if (rule == kVerbs.end()) return refused(L"azione sconosciuta \"@" + name + L"\"");

  Action action;
  action.verb = rule->verb;
  action.line = std::wstring(line);
  const std::wstring usage = L"@" + std::wstring(rule->name);

  switch (rule->shape) {
    case Shape::Nothing:
      // Trailing blanks are tolerated; any word is not.
      if (!onlyBlanks(rest)) return refused(usage + L" non vuole argomenti");
      break;
    case Shape::Control:
      action.control = takeWord(rest);
      // Exactly one word is allowed after the verb.
      if (action.control.empty() || !onlyBlanks(rest)) return refused(usage + L" vuole un ID");
      break;
    case Shape::ControlAndRest:
    case Shape::ControlAndRow:
      action.control = takeWord(rest);
      // The text is everything after the blank that follows the ID. So "@set 3  a" gives " a", and
      // "@set 3" gives an empty text, which @set accepts.
      action.text = rest;
      if (action.control.empty()) return refused(usage + L" vuole un ID");
      if (rule->shape == Shape::ControlAndRow && action.text.empty()) {
        return refused(usage + L" vuole un ID e una riga");
      }
      break;
    case Shape::ControlAndState:
      action.control = takeWord(rest);
      action.text = takeWord(rest);
      // The state must be exactly "0" or "1", and nothing may follow it.
      if (action.control.empty() || (action.text != L"0" && action.text != L"1") || !onlyBlanks(rest)) {
        return refused(usage + L" vuole un ID e 0 o 1");
      }
      break;
    case Shape::Word:
      action.text = lowered(takeWord(rest));
      if (!onlyBlanks(rest) || std::find(kAnswerWords.begin(), kAnswerWords.end(), action.text) == kAnswerWords.end()) {
        return refused(usage + L" vuole yes, no, ok, cancel, retry, abort, ignore o continue");
      }
      break;
    case Shape::Rest:
      action.text = rest;
      // The path keeps its inner and trailing blanks; only an all-blank path is refused.
      if (onlyBlanks(action.text)) return refused(usage + L" vuole un percorso");
      break;
  }
  return ActionParse{std::move(action), {}};
}

}  // namespace duvrak
