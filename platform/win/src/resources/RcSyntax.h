// Tokens of a resource script and the reader that the resource parsers share: numbers, words,
// strings, punctuation, each with its line; integer expressions over the known constant names.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "duvrak/ResourceScript.h"

namespace duvrak::rc {

// Invalid stands for a faulty piece of text (a string not closed, a malformed number); its text is
// the fault, reported when a parser reaches it.
enum class TokenKind { Word, Number, String, Punct, Invalid };

struct Token {
  TokenKind kind = TokenKind::Punct;
  std::wstring text;  // word, decoded string, or the punctuation character
  int64_t number = 0;
  int line = 0;
};

// A fault in the script, with the line it was found on.
struct SyntaxError : std::runtime_error {
  SyntaxError(int line, std::wstring message)
      : std::runtime_error("resource script syntax error"), line(line), message(std::move(message)) {}
  int line;
  std::wstring message;
};

// BEGIN / { and END / } open and close blocks.
bool isBlockBegin(const Token& token);
bool isBlockEnd(const Token& token);

// Splits the text into tokens. Comments and preprocessor lines (#pragma, line markers) are skipped.
// String escapes: "" for a quote, \n \r \t \a \b \f \v \\ \" \' \0, octal and \x hex.
// Faults become Invalid tokens, so that only the resource holding them is lost.
std::vector<Token> tokenize(std::wstring_view text);

// The value of a constant name the scripts use without defining it (WS_CHILD, IDC_STATIC, VFT_DLL...).
std::optional<int64_t> constantValue(std::wstring_view name);

// Reads tokens from [begin, end) of a token list.
class TokenReader {
 public:
  TokenReader(const std::vector<Token>& tokens, size_t begin, size_t end) : tokens_(tokens), pos_(begin), end_(end) {}

  bool atEnd() const { return pos_ >= end_; }
  size_t position() const { return pos_; }
  const Token* peek(size_t ahead = 0) const { return pos_ + ahead < end_ ? &tokens_[pos_ + ahead] : nullptr; }
  const Token& next();
  int line() const;  // of the next token, else of the last one

  bool peekWord(std::wstring_view word) const;  // keyword, compared without case
  bool peekPunct(wchar_t c) const;
  bool acceptWord(std::wstring_view word);
  bool acceptPunct(wchar_t c);
  void expectPunct(wchar_t c, const wchar_t* what);
  bool peekBegin() const;  // BEGIN or {
  bool peekEnd() const;    // END or }
  // END or } next; a resource that ends before its END is a fault.
  bool atBlockEnd() const;
  void expectBegin();
  void expectEnd();

  // One or more adjacent strings, joined.
  std::wstring string(const wchar_t* what);
  // A string, a number or a word, as text (a name given as an id, a class, an icon).
  std::wstring text(const wchar_t* what);
  // Integer expression: numbers, known names, ( ) - ~ NOT + - & |.
  int64_t expression();
  int integer(const wchar_t* what);
  // A style: starts from `base`; each operand joined by | sets bits, `NOT x` clears them.
  DWORD style(DWORD base);

  // Skips the tokens that remain on line `line`.
  void skipLine(int line);
  // Skips a BEGIN ... END block with everything nested in it.
  void skipBlock();
  [[noreturn]] void fail(std::wstring message) const;

 private:
  int64_t orExpression();
  int64_t andExpression();
  int64_t additive();
  int64_t unary();

  const std::vector<Token>& tokens_;
  size_t pos_;
  size_t end_;
};

// Resource parsers: each reads one resource whose header (id and type) was already read.
VersionInfo parseVersionInfo(TokenReader& in);
// A string id already in `existing` (or twice in the table) is a fault.
std::unordered_map<UINT, std::wstring> parseStringTable(TokenReader& in,
                                                        const std::unordered_map<UINT, std::wstring>& existing);
DialogTemplate parseDialog(TokenReader& in, bool extended);

// Memory and loading options some scripts write after the resource type (DISCARDABLE, PRELOAD...).
void skipMemoryOptions(TokenReader& in);
// Statements that may come before a resource's BEGIN (LANGUAGE, CHARACTERISTICS, VERSION); true
// when one was skipped.
bool skipCommonStatement(TokenReader& in);

}  // namespace duvrak::rc
