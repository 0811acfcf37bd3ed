// The host's wildcard matching: the pattern is parsed once into alternatives of single-character
// tokens and sequence stars, then each alternative is matched with the greedy star algorithm
// (back to the last star on a mismatch), which needs no recursion and no copies of the subject.
#include <string_view>
#include <utility>
#include <vector>

#include "duvrak/CharacterClasses.h"
#include "acutstr.h"
#include "duvrak/CaseFold.h"

namespace {

using duvrak::upperChar;
using duvrak::isDigitChar;
using duvrak::isLetterChar;

// Literal compares one character. Digit, Letter and NonAlphanumeric come from #, @ and ., and
// AnyOne comes from ?. AnySequence comes from * and matches any run, including an empty one. Set
// comes from a bracketed list.
enum class TokenKind { Literal, Digit, Letter, NonAlphanumeric, AnyOne, AnySequence, Set };

struct CharRange {
  wchar_t first;
  wchar_t last;
};

// Only the fields for the token's kind are used: literal for Literal, and negatedSet with ranges
// for Set.
struct Token {
  TokenKind kind = TokenKind::Literal;
  wchar_t literal = 0;
  bool negatedSet = false;
  std::vector<CharRange> ranges;
};

// negated comes from a leading ~ and inverts the result of the whole alternative.
struct Alternative {
  bool negated = false;
  std::vector<Token> tokens;
};

// Makes the next character literal, both in the pattern and inside sets.
constexpr wchar_t kEscape = L'`';

class PatternParser {
 public:
  explicit PatternParser(std::wstring_view pattern) : pattern_(pattern) {}

  // Commas separate alternatives, and "A*,~B?" yields two. An empty pattern still yields one empty
  // alternative, which matches only the empty subject; a trailing comma adds another empty
  // alternative.
  std::vector<Alternative> parse() {
    std::vector<Alternative> alternatives;
    do {
      alternatives.push_back(parseAlternative());
    } while (pos_++ < pattern_.size());  // steps over the comma that ended the alternative
    return alternatives;
  }

 private:
  bool atEnd() const { return pos_ >= pattern_.size(); }

  Alternative parseAlternative() {
    Alternative alternative;
    if (!atEnd() && pattern_[pos_] == L'~') {
      alternative.negated = true;
      ++pos_;
    }
    while (!atEnd() && pattern_[pos_] != L',') {
      Token token = parseToken();
      // Consecutive stars collapse into one: they match the same runs, and keeping them would only
      // add backtracking steps.
      const bool repeatedStar = token.kind == TokenKind::AnySequence && !alternative.tokens.empty() &&
                                alternative.tokens.back().kind == TokenKind::AnySequence;
      if (!repeatedStar) alternative.tokens.push_back(std::move(token));
    }
    return alternative;
  }

  Token parseToken() {
    const wchar_t character = pattern_[pos_++];
    switch (character) {
      case L'#': return kindToken(TokenKind::Digit);
      case L'@': return kindToken(TokenKind::Letter);
      case L'.': return kindToken(TokenKind::NonAlphanumeric);
      case L'?': return kindToken(TokenKind::AnyOne);
      case L'*': return kindToken(TokenKind::AnySequence);
      case L'[': {
        Token set;
        if (parseSet(set)) return set;
        // parseSet has restored the position, so the characters after the bracket are read again
        // as ordinary tokens.
        return literalToken(L'[');  // never closed: the bracket stands for itself
      }
      // An escape with nothing after it stands for itself.
      case kEscape: return literalToken(atEnd() ? kEscape : pattern_[pos_++]);
      default: return literalToken(character);
    }
  }

  static Token kindToken(TokenKind kind) {
    Token token;
    token.kind = kind;
    return token;
  }

  static Token literalToken(wchar_t character) {
    Token token;
    token.literal = character;
    return token;
  }

  // Reads a set after its opening bracket into `set`; false, with the position unchanged, when no
  // closing bracket follows.
  bool parseSet(Token& set) {
    const size_t start = pos_;
    set.kind = TokenKind::Set;
    if (!atEnd() && pattern_[pos_] == L'~') {
      set.negatedSet = true;
      ++pos_;
    }
    while (!atEnd()) {
      if (pattern_[pos_] == L']') {
        ++pos_;
        return true;
      }
      const wchar_t first = setCharacter();
      wchar_t last = first;
      // A dash just before ] is an ordinary member, so [a-] holds a and -. Reversed ranges such as
      // [z-a] are stored as a-z.
      if (pos_ + 1 < pattern_.size() && pattern_[pos_] == L'-' && pattern_[pos_ + 1] != L']') {
        ++pos_;
        last = setCharacter();
      }
      set.ranges.push_back(first <= last ? CharRange{first, last} : CharRange{last, first});
    }
    pos_ = start;
    return false;
  }

  wchar_t setCharacter() {
    const wchar_t character = pattern_[pos_++];
    if (character == kEscape && !atEnd()) return pattern_[pos_++];
    return character;
  }

  std::wstring_view pattern_;
  size_t pos_ = 0;
};

bool inRanges(const std::vector<CharRange>& ranges, wchar_t character) {
  for (const CharRange& range : ranges) {
    if (character >= range.first && character <= range.last) return true;
  }
  return false;
}

// With ignoreCase, a character also counts when its upper or lower form lies in a range.
// negatedSet inverts the result afterwards, so [~a] with ignoreCase rejects both a and A.
bool inSet(const Token& set, wchar_t character, bool ignoreCase) {
  bool found = inRanges(set.ranges, character);
  if (!found && ignoreCase) {
    found = inRanges(set.ranges, upperChar(character)) || inRanges(set.ranges, duvrak::lowerChar(character));
  }
  return found != set.negatedSet;
}

bool matchesOne(const Token& token, wchar_t character, bool ignoreCase) {
  switch (token.kind) {
    case TokenKind::Literal:
      return character == token.literal || (ignoreCase && upperChar(character) == upperChar(token.literal));
    case TokenKind::Digit: return isDigitChar(character);
    case TokenKind::Letter: return isLetterChar(character);
    case TokenKind::NonAlphanumeric: return !isDigitChar(character) && !isLetterChar(character);
    case TokenKind::AnyOne: return true;
    case TokenKind::Set: return inSet(token, character, ignoreCase);
    // A star never consumes a character here; matchesTokens handles it.
    case TokenKind::AnySequence: break;
  }
  return false;
}

// Walks the subject and the tokens together. On a mismatch after a star, the star swallows one
// more character and matching resumes after it. Take tokens *B against "ABB": B fails on A, so the
// star takes A and B matches the middle B. The tokens then run out with one B left, so the star
// takes AB and B matches the last character.
bool matchesTokens(const std::vector<Token>& tokens, std::wstring_view subject, bool ignoreCase) {
  constexpr size_t kNoStar = static_cast<size_t>(-1);
  size_t tokenIndex = 0;
  size_t subjectIndex = 0;
  size_t starToken = kNoStar;
  size_t starSubject = 0;
  while (subjectIndex < subject.size()) {
    if (tokenIndex < tokens.size() && tokens[tokenIndex].kind == TokenKind::AnySequence) {
      starToken = tokenIndex++;
      starSubject = subjectIndex;
    } else if (tokenIndex < tokens.size() && matchesOne(tokens[tokenIndex], subject[subjectIndex], ignoreCase)) {
      ++tokenIndex;
      ++subjectIndex;
    } else if (starToken != kNoStar) {
      // Let the last star take one more character and retry what follows it.
      tokenIndex = starToken + 1;
      subjectIndex = ++starSubject;
    } else {
      return false;
    }
  }
  while (tokenIndex < tokens.size() && tokens[tokenIndex].kind == TokenKind::AnySequence) ++tokenIndex;
  return tokenIndex == tokens.size();
}

bool matchesPattern(std::wstring_view subject, std::wstring_view pattern, bool ignoreCase) {
  for (const Alternative& alternative : PatternParser(pattern).parse()) {
    // A negated alternative succeeds on every subject its tokens reject, so "~A*" matches "B". The
    // first alternative that succeeds decides, and the pattern is parsed again on every call.
    if (matchesTokens(alternative.tokens, subject, ignoreCase) != alternative.negated) return true;
  }
  return false;
}

}  // namespace

// Returns RTNORM for a match and RTERROR both for no match and for a null argument.
extern "C" int acutWcMatchEx(const ACHAR* string, const ACHAR* pattern, bool ignoreCase) {
  if (!string || !pattern) return RTERROR;
  return matchesPattern(string, pattern, ignoreCase) ? RTNORM : RTERROR;
}

// The case-sensitive form.
extern "C" int acutWcMatch(const ACHAR* string, const ACHAR* pattern) { return acutWcMatchEx(string, pattern, false); }
