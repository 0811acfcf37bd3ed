/*
 * Splits resource script text into tokens: words, numbers, strings and single-character
 * punctuation, each tagged with its line. run() walks the text once, dropping whitespace, comments
 * and lines that begin with '#'. It hands every other character to token(), which picks number()
 * or string() by the first character. Faulty input never throws. It becomes an Invalid token whose
 * text is the message, so the parser can report it at its line. badEscape_ and pending_ carry
 * errors from escape() and skipBlockComment() back to the code that emits tokens.
 */
#include <cwctype>
#include <optional>

#include "RcSyntax.h"

namespace duvrak::rc {

namespace {

bool isWordStart(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_'; }
bool isWordChar(wchar_t c) { return isWordStart(c) || (c >= L'0' && c <= L'9'); }
bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

int hexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

class Lexer {
 public:
  explicit Lexer(std::wstring_view text) : text_(text) {}

  std::vector<Token> run() {
    std::vector<Token> tokens;
    // '#' opens a directive only as the first non-space character of a line, and the whole
    // directive line yields no tokens.
    bool lineStart = true;
    while (pos_ < text_.size()) {
      const wchar_t c = text_[pos_];
      if (c == L'\n') {
        ++line_;
        ++pos_;
        lineStart = true;
      } else if (std::iswspace(static_cast<wint_t>(c)) || c == 0xFEFF) {
        ++pos_;
      } else if (c == L'#' && lineStart) {
        skipToLineEnd();
      } else if (c == L'/' && peek(1) == L'/') {
        skipToLineEnd();
      } else if (c == L'/' && peek(1) == L'*') {
        skipBlockComment();
        if (pending_) tokens.push_back(std::move(*pending_));
      } else {
        lineStart = false;
        tokens.push_back(token());
      }
    }
    return tokens;
  }

 private:
  wchar_t peek(size_t ahead) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : 0; }

  void skipToLineEnd() {
    while (pos_ < text_.size() && text_[pos_] != L'\n') ++pos_;
  }

  // line_ advances across the comment's newlines so later tokens keep true line numbers, while an
  // unclosed comment is reported at the line where it started.
  void skipBlockComment() {
    const int startLine = line_;
    pos_ += 2;
    while (pos_ < text_.size() && !(text_[pos_] == L'*' && peek(1) == L'/')) {
      if (text_[pos_] == L'\n') ++line_;
      ++pos_;
    }
    if (pos_ >= text_.size()) {
      pending_ = Token{TokenKind::Invalid, L"comment not closed", 0, startLine};
      return;
    }
    pos_ += 2;
  }

  Token token() {
    const wchar_t c = text_[pos_];
    // The L prefix is stepped over so string() starts at the quote; L"x" and "x" give the same
    // token.
    if ((c == L'L' || c == L'l') && peek(1) == L'"') {
      ++pos_;
      return string();
    }
    if (c == L'"') return string();
    if (isDigit(c)) return number();
    if (isWordStart(c)) {
      const size_t start = pos_;
      while (pos_ < text_.size() && isWordChar(text_[pos_])) ++pos_;
      return Token{TokenKind::Word, std::wstring(text_.substr(start, pos_ - start)), 0, line_};
    }
    ++pos_;
    // Any other character, such as ',' or '{', becomes a one-character Punct token.
    return Token{TokenKind::Punct, std::wstring(1, c), 0, line_};
  }

  Token number() {
    Token t{TokenKind::Number, {}, 0, line_};
    const size_t start = pos_;
    uint64_t value = 0;
    if (text_[pos_] == L'0' && (peek(1) == L'x' || peek(1) == L'X')) {
      pos_ += 2;
      if (hexDigit(peek(0)) < 0) return invalid(L"hexadecimal number without digits");
      // With more than 16 hex digits, only the low 64 bits are kept.
      for (int d; (d = hexDigit(peek(0))) >= 0; ++pos_) value = (value << 4) | static_cast<uint64_t>(d);
    } else {
      for (; isDigit(peek(0)); ++pos_) value = value * 10 + static_cast<uint64_t>(peek(0) - L'0');
    }
    while (peek(0) == L'L' || peek(0) == L'l' || peek(0) == L'U' || peek(0) == L'u') ++pos_;
    // Any number of L/U suffixes are skipped and kept in the token's text. A letter or digit after
    // them, as in "12ab" or "0x1G", makes the token invalid.
    if (isWordChar(peek(0))) return invalid(L"malformed number");
    // Values above INT64_MAX wrap, so 0xFFFFFFFFFFFFFFFF becomes -1.
    t.number = static_cast<int64_t>(value);
    t.text = std::wstring(text_.substr(start, pos_ - start));
    return t;
  }

  Token string() {
    Token t{TokenKind::String, {}, 0, line_};
    ++pos_;  // opening quote
    for (;;) {
      // A string cannot cross a line; reaching a newline or the end of the text makes it invalid.
      if (pos_ >= text_.size() || text_[pos_] == L'\n') return invalid(L"string not closed");
      const wchar_t c = text_[pos_++];
      if (c == L'"') {
        // A doubled quote inside a string stands for one quote, so "a""b" reads as a"b.
        if (peek(0) != L'"') break;
        t.text += L'"';
        ++pos_;
      } else if (c == L'\\') {
        escape(t.text);
      } else {
        t.text += c;
      }
    }
    // The bad escape is reported only after the closing quote, so the rest of the string is
    // consumed and the Invalid token takes the string's place.
    if (badEscape_) {
      badEscape_ = false;
      return Token{TokenKind::Invalid, L"\\x without hexadecimal digits", 0, t.line};
    }
    return t;
  }

  void escape(std::wstring& out) {
    const wchar_t c = peek(0);
    if (c == 0 || c == L'\n') return;  // the closing check reports it
    ++pos_;
    switch (c) {
      case L'n': out += L'\n'; return;
      case L'r': out += L'\r'; return;
      case L't': out += L'\t'; return;
      case L'a': out += L'\a'; return;
      case L'b': out += L'\b'; return;
      case L'f': out += L'\f'; return;
      case L'v': out += L'\v'; return;
      case L'x':
      case L'X': {
        unsigned value = 0;
        int digits = 0;
        // At most four hex digits are read, so "\x12345" gives unit 0x1234 followed by '5'.
        for (int d; digits < 4 && (d = hexDigit(peek(0))) >= 0; ++digits, ++pos_) value = (value << 4) | d;
        // With no digits a NUL is still appended, and the flag makes string() discard the token.
        if (digits == 0) badEscape_ = true;
        out += static_cast<wchar_t>(value);
        return;
      }
      default:
        // Up to three octal digits are read, so "\101" gives 65 and "\0" gives NUL.
        if (c >= L'0' && c <= L'7') {
          unsigned value = static_cast<unsigned>(c - L'0');
          for (int digits = 1; digits < 3 && peek(0) >= L'0' && peek(0) <= L'7'; ++digits, ++pos_)
            value = value * 8 + static_cast<unsigned>(peek(0) - L'0');
          out += static_cast<wchar_t>(value);
          return;
        }
        out += c;  // \\ \" \' and any other character stand for themselves
    }
  }

  // Skips the rest of a faulty token (to the end of its line for a string) and stands for it.
  Token invalid(std::wstring message) {
    while (pos_ < text_.size() && text_[pos_] != L'\n' && !std::iswspace(static_cast<wint_t>(text_[pos_]))) ++pos_;
    return Token{TokenKind::Invalid, std::move(message), 0, line_};
  }

  std::wstring_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  bool badEscape_ = false;
  // Holds the Invalid token for an unclosed block comment until run() appends it.
  std::optional<Token> pending_;
};

}  // namespace

std::vector<Token> tokenize(std::wstring_view text) { return Lexer(text).run(); }

}  // namespace duvrak::rc
