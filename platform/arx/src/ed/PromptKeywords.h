// The keyword list of acedInitGet: local keywords with their abbreviations, optionally paired
// with global forms after a "_" word, and the matching of a typed answer against them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace duvrak::ed {

class PromptKeywords {
 public:
  PromptKeywords() = default;
  // Parses a list such as "Oggetto Punto", "LTYPE,LT Esci" or "Sì No _ Yes No" (see acedInitGet).
  // Null or blank text gives an empty list.
  explicit PromptKeywords(const wchar_t* list);

  bool empty() const { return keywords_.empty(); }

  // The keyword the answer names, as declared (its global form when the list has global forms);
  // nothing when it names none. "_word" is matched against the global forms only.
  std::optional<std::wstring> match(std::wstring_view typed) const;

 private:
  struct Word {
    std::wstring text;  // as declared, without the ",ABBREVIATION" part
    std::size_t abbreviationStart = 0;
    std::size_t abbreviationLength = 0;  // the whole word must be typed when equal to its length
  };
  struct Keyword {
    Word local;
    std::optional<Word> global;
  };

  static Word parseWord(std::wstring_view declared);
  static bool names(const Word& word, std::wstring_view typed);

  std::vector<Keyword> keywords_;
};

}  // namespace duvrak::ed
