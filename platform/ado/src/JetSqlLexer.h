// The tokens of a Jet SQL statement, enough to recognise and rewrite the statements the provider
// treats itself (column types, several columns added at once, the database password) and to leave
// every other character as written.
#pragma once

#include <string_view>
#include <vector>

namespace duvrak::ado {

enum class TokenKind {
  Blank,       // spaces, line breaks, comments
  Word,        // a name or keyword without quotes, or a number
  Identifier,  // [bracketed], "double-quoted" or `back-quoted`
  String,      // 'text' (a doubled quote inside stays doubled)
  Symbol,      // one punctuation character
};

struct Token {
  TokenKind kind;
  std::wstring_view text;  // as written, quotes included
};

// Splits the statement; an unterminated quote or bracket is a syntax error (DB_E_ERRORSINCOMMAND).
std::vector<Token> tokenizeJetSql(std::wstring_view sql);

// A Word equal to `keyword` without case.
bool isKeyword(const Token& token, std::wstring_view keyword);

// The name an Identifier or Word token stands for (without its quotes).
std::wstring_view nameOf(const Token& token);

}  // namespace duvrak::ado
