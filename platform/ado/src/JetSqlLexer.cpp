/*
 * Splits a statement into tokens in one pass over its characters. Each token is a view into the
 * input, so the tokens are only valid while the text lives, and joining their texts gives back the
 * input exactly. Unclosed quotes and brackets throw, while an unclosed block comment simply runs
 * to the end.
 */
#include "JetSqlLexer.h"

#include <cwctype>

#include "AdoErrors.h"

namespace duvrak::ado {

namespace {

// "." and "$" count as word characters, so "t.col" and "1.5" are single Word tokens.
bool isWordCharacter(wchar_t c) { return std::iswalnum(static_cast<wint_t>(c)) || c == L'_' || c == L'$' || c == L'.'; }

[[noreturn]] void unterminated(wchar_t quote) {
  std::wstring description = L"Syntax error: a ";
  description += quote == L'\'' ? L"string" : L"name";
  description += L" is not closed (";
  description += quote;
  description += L").";
  throwProviderError(DB_E_ERRORSINCOMMAND, description);
}

}  // namespace

std::vector<Token> tokenizeJetSql(std::wstring_view sql) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < sql.size()) {
    const size_t start = i;
    const wchar_t c = sql[i];
    TokenKind kind;
    if (std::iswspace(static_cast<wint_t>(c))) {
      while (i < sql.size() && std::iswspace(static_cast<wint_t>(sql[i]))) ++i;
      kind = TokenKind::Blank;
    } else if (c == L'-' && i + 1 < sql.size() && sql[i + 1] == L'-') {
      while (i < sql.size() && sql[i] != L'\n') ++i;
      kind = TokenKind::Blank;
    } else if (c == L'/' && i + 1 < sql.size() && sql[i + 1] == L'*') {
      const size_t end = sql.find(L"*/", i + 2);
      i = end == std::wstring_view::npos ? sql.size() : end + 2;
      kind = TokenKind::Blank;
    } else if (c == L'\'' || c == L'"' || c == L'`' || c == L'[') {
      const wchar_t close = c == L'[' ? L']' : c;
      ++i;
      for (;;) {
        if (i >= sql.size()) unterminated(c);
        if (sql[i] == close) {
          // A doubled quote stays inside a string or quoted name; a bracket has no escape.
          if (c != L'[' && i + 1 < sql.size() && sql[i + 1] == close) {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      kind = c == L'\'' ? TokenKind::String : TokenKind::Identifier;
    } else if (isWordCharacter(c)) {
      while (i < sql.size() && isWordCharacter(sql[i])) ++i;
      kind = TokenKind::Word;
    } else {
      // Any other character becomes a one-character Symbol token.
      ++i;
      kind = TokenKind::Symbol;
    }
    tokens.push_back({kind, sql.substr(start, i - start)});
  }
  return tokens;
}

bool isKeyword(const Token& token, std::wstring_view keyword) {
  if (token.kind != TokenKind::Word || token.text.size() != keyword.size()) return false;
  for (size_t i = 0; i < keyword.size(); ++i)
    if (std::towupper(static_cast<wint_t>(token.text[i])) != static_cast<wint_t>(keyword[i])) return false;
  return true;
}

std::wstring_view nameOf(const Token& token) {
  if (token.kind == TokenKind::Identifier || token.kind == TokenKind::String)
    return token.text.substr(1, token.text.size() - 2);
  return token.text;
}

}  // namespace duvrak::ado
