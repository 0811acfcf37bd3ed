/*
 * Parses the keyword list given to acedInitGet and matches typed answers against it. The list is
 * split on blanks. Words before a lone "_" are local keywords, and words after it are their global
 * forms, paired by position. Each word gets an abbreviation, either from a comma form or from its
 * run of capitals. match returns the global text of the first keyword that the answer names.
 */
#include "PromptKeywords.h"

#include "duvrak/CaseFold.h"

namespace duvrak::ed {

namespace {

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// A character is a capital only when it has a different lowercase form, so digits and marks are
// never capitals.
bool isCapital(wchar_t c) { return upperChar(c) == c && lowerChar(c) != c; }

std::vector<std::wstring_view> splitWords(std::wstring_view list) {
  std::vector<std::wstring_view> words;
  std::size_t position = 0;
  while (position < list.size()) {
    while (position < list.size() && isBlank(list[position])) ++position;
    const std::size_t start = position;
    while (position < list.size() && !isBlank(list[position])) ++position;
    // Only non-empty runs are kept, so leading, trailing or repeated blanks make no empty words.
    if (position > start) words.push_back(list.substr(start, position - start));
  }
  return words;
}

}  // namespace

PromptKeywords::PromptKeywords(const wchar_t* list) {
  if (list == nullptr) return;
  std::vector<Word> locals;
  std::vector<Word> globals;
  bool inGlobals = false;
  for (const std::wstring_view declared : splitWords(list)) {
    if (declared == L"_") {
      inGlobals = true;
      continue;
    }
    (inGlobals ? globals : locals).push_back(parseWord(declared));
  }
  // Only locals make keywords. A global beyond the count of locals is dropped, and a local without
  // a partner has no global form: "Yes No _ Y" pairs Yes with Y and leaves No alone.
  keywords_.reserve(locals.size());
  for (std::size_t i = 0; i < locals.size(); ++i) {
    Keyword keyword{std::move(locals[i]), std::nullopt};
    if (i < globals.size()) keyword.global = std::move(globals[i]);
    keywords_.push_back(std::move(keyword));
  }
}

PromptKeywords::Word PromptKeywords::parseWord(std::wstring_view declared) {
  Word word;
  const std::size_t comma = declared.find(L',');
  word.text = std::wstring(declared.substr(0, comma));
  word.abbreviationLength = word.text.size();
  if (comma != std::wstring_view::npos) {
    // "LTYPE,LT": the abbreviation is written out after the comma.
    const std::wstring abbreviation = upperCase(declared.substr(comma + 1));
    // The abbreviation is found anywhere in the word, regardless of case, so "LTYPE,TY" starts it
    // at 1. When it is empty or not in the word, the length stays that of the whole word.
    const std::size_t at = abbreviation.empty() ? std::wstring::npos : upperCase(word.text).find(abbreviation);
    if (at != std::wstring::npos) {
      word.abbreviationStart = at;
      word.abbreviationLength = abbreviation.size();
    }
    return word;
  }
  // "eXit": the run of capitals is the abbreviation; none, or all of the word, asks for the word.
  std::size_t start = 0;
  while (start < word.text.size() && !isCapital(word.text[start])) ++start;
  std::size_t end = start;
  while (end < word.text.size() && isCapital(word.text[end])) ++end;
  // "eXit" gives start 1 and length 1. "EXIT" and "exit" keep the length of the whole word.
  if (end > start && end - start < word.text.size()) {
    word.abbreviationStart = start;
    word.abbreviationLength = end - start;
  }
  return word;
}

// The whole word, or a beginning of it from the abbreviation on that holds the abbreviation.
bool PromptKeywords::names(const Word& word, std::wstring_view typed) {
  if (typed.empty()) return false;
  if (equalNoCase(typed, word.text)) return true;
  // The answer must start at the abbreviation and be at least as long as it. For "eXit", the
  // answers "x", "xi" and "xit" match, "exit" matches through the full-word check, and "e" does
  // not.
  const std::wstring_view tail = std::wstring_view(word.text).substr(word.abbreviationStart);
  return typed.size() >= word.abbreviationLength && typed.size() <= tail.size() &&
         equalNoCase(typed, tail.substr(0, typed.size()));
}

std::optional<std::wstring> PromptKeywords::match(std::wstring_view typed) const {
  // A leading '_' matches against the global forms only. Either way, the text returned is the
  // global form when there is one.
  const bool globalOnly = !typed.empty() && typed.front() == L'_';
  if (globalOnly) typed.remove_prefix(1);
  // The first keyword that matches wins, so the order of the list settles any overlap.
  for (const Keyword& keyword : keywords_) {
    const Word& returned = keyword.global ? *keyword.global : keyword.local;
    // A keyword without a global form serves as its own global form.
    const Word& matched = globalOnly ? returned : keyword.local;
    if (names(matched, typed)) return returned.text;
  }
  return std::nullopt;
}

}  // namespace duvrak::ed
