/*
 * Lists the tables numbered from 1, marks the current one and prompts until an answer resolves.
 * resolveTableAnswer trims the answer, tries it as a position in the list and then as a table name
 * compared without case. chooseTable returns the listed name the answer resolves to, or nothing
 * when the input ends or is blank.
 */
#include "TableChoice.h"

#include <algorithm>
#include <cwctype>

#include "acedads.h"
#include "acutads.h"
#include "duvrak/CaseFold.h"

namespace zavotrekgt {

namespace {

constexpr std::size_t kAnswerLength = 256;

// An all-blank text gives empty: first reaches the end while last stays at the beginning.
std::wstring trimmed(const std::wstring& text) {
  const auto notBlank = [](wchar_t c) { return !std::iswspace(c); };
  const auto first = std::find_if(text.begin(), text.end(), notBlank);
  const auto last = std::find_if(text.rbegin(), text.rend(), notBlank).base();
  return first < last ? std::wstring(first, last) : std::wstring();
}

// The answer's value when it is all digits (and not absurdly long).
std::optional<std::size_t> numberOf(const std::wstring& answer) {
  // At most nine digits keeps the value below one billion, so stoul cannot overflow.
  if (answer.empty() || answer.size() > 9) return std::nullopt;
  if (!std::all_of(answer.begin(), answer.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; })) {
    return std::nullopt;
  }
  return std::stoul(answer);
}

void listTables(const std::vector<std::wstring>& tables, const std::wstring& current) {
  acutPrintf(L"Tabelle del database:\n");
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const bool isCurrent = duvrak::equalNoCase(tables[i], current);
    // Positions are shown from 1, the same numbering resolveTableAnswer accepts.
    acutPrintf(L"%4d  %s%s\n", static_cast<int>(i + 1), tables[i].c_str(), isCurrent ? L"  (corrente)" : L"");
  }
}

}  // namespace

TableAnswer resolveTableAnswer(const std::wstring& answer, const std::vector<std::wstring>& tables) {
  const std::wstring text = trimmed(answer);
  if (const std::optional<std::size_t> number = numberOf(text)) {
    // A number out of range is not rejected here but tried as a name: with tables {A, 12}, the
    // answer 12 picks the table named 12, and 2 picks it by position.
    if (*number >= 1 && *number <= tables.size()) return *number - 1;
  }
  const auto named = std::find_if(tables.begin(), tables.end(),
                                  [&](const std::wstring& table) { return duvrak::equalNoCase(table, text); });
  if (named != tables.end()) return static_cast<std::size_t>(named - tables.begin());
  return UnknownTable{text};
}

std::optional<std::wstring> chooseTable(const std::vector<std::wstring>& tables, const std::wstring& current) {
  if (tables.empty()) {
    acutPrintf(L"Il database non contiene tabelle.\n");
    return std::nullopt;
  }
  listTables(tables, current);
  const std::wstring prompt = L"\nTabella da usare (numero o nome) <" + current + L">: ";
  while (true) {
    wchar_t answer[kAnswerLength] = {};
    const int status = acedGetStringB(1, prompt.c_str(), answer, kAnswerLength);
    // Any status other than a normal or a truncated answer ends the choice with nothing; a
    // truncated answer is resolved like a complete one.
    if (status != RTNORM && status != RTINPUTTRUNCATED) return std::nullopt;
    // A blank answer keeps the current table.
    if (trimmed(answer).empty()) return std::nullopt;
    const TableAnswer resolved = resolveTableAnswer(answer, tables);
    // Returns the table name as listed, not as the answer spelled it.
    if (const auto* index = std::get_if<std::size_t>(&resolved)) return tables[*index];
    acutPrintf(L"Tabella sconosciuta: '%s'.\n", std::get<UnknownTable>(resolved).answer.c_str());
  }
}

}  // namespace zavotrekgt
