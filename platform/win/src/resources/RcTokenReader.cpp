/*
 * Implements the TokenReader that the resource parsers share: a cursor over one statement's slice
 * of the token list, with keyword and punctuation tests, block checks, string and name reading,
 * and a recursive-descent integer expression parser. Every fault goes through fail() or a
 * SyntaxError thrown with a token's line, so one bad resource unwinds to whichever caller catches
 * it. Invalid tokens are never returned; next() turns them into the fault stored in their text.
 * The expression levels nest as orExpression, andExpression, additive, unary, so & binds tighter
 * than | and + - bind tighter than &.
 */
#include <cwctype>

#include "RcSyntax.h"
#include "TextCompare.h"

namespace duvrak::rc {

namespace {

// Renders the token a message points at: strings in double quotes, anything else in single quotes,
// and a null token (past the slice's end) as end of resource.
std::wstring describe(const Token* token) {
  if (!token) return L"end of resource";
  switch (token->kind) {
    case TokenKind::String: return L"\"" + token->text + L"\"";
    default: return L"'" + token->text + L"'";
  }
}

}  // namespace

// Reading past the slice's end is a fault, and an Invalid token is reported with its own line and
// its stored message; the cursor has already moved past it when that happens.
const Token& TokenReader::next() {
  if (atEnd()) fail(L"unexpected end of resource");
  const Token& token = tokens_[pos_++];
  if (token.kind == TokenKind::Invalid) throw SyntaxError(token.line, token.text);
  return token;
}

// Falls back to the previous token's line when the slice is used up, then to the last token of the
// whole list, and to 1 for an empty list, so errors at the end of a resource still name a line.
int TokenReader::line() const {
  if (const Token* token = peek()) return token->line;
  if (pos_ > 0 && pos_ - 1 < tokens_.size()) return tokens_[pos_ - 1].line;
  return tokens_.empty() ? 1 : tokens_.back().line;
}

bool TokenReader::peekWord(std::wstring_view word) const {
  const Token* token = peek();
  return token && token->kind == TokenKind::Word && equalsNoCase(token->text, word);
}

bool TokenReader::peekPunct(wchar_t c) const {
  const Token* token = peek();
  return token && token->kind == TokenKind::Punct && token->text[0] == c;
}

bool TokenReader::acceptWord(std::wstring_view word) {
  if (!peekWord(word)) return false;
  ++pos_;
  return true;
}

bool TokenReader::acceptPunct(wchar_t c) {
  if (!peekPunct(c)) return false;
  ++pos_;
  return true;
}

void TokenReader::expectPunct(wchar_t c, const wchar_t* what) {
  if (!acceptPunct(c)) fail(std::wstring(L"expected '") + c + L"' " + what + L", found " + describe(peek()));
}

bool isBlockBegin(const Token& token) {
  return (token.kind == TokenKind::Word && equalsNoCase(token.text, L"BEGIN")) ||
         (token.kind == TokenKind::Punct && token.text == L"{");
}

bool isBlockEnd(const Token& token) {
  return (token.kind == TokenKind::Word && equalsNoCase(token.text, L"END")) ||
         (token.kind == TokenKind::Punct && token.text == L"}");
}

bool TokenReader::peekBegin() const { return peek() && isBlockBegin(*peek()); }
bool TokenReader::peekEnd() const { return peek() && isBlockEnd(*peek()); }

bool TokenReader::atBlockEnd() const {
  if (atEnd()) fail(L"END missing");
  return peekEnd();
}

void TokenReader::expectBegin() {
  if (!peekBegin()) fail(L"expected BEGIN, found " + describe(peek()));
  ++pos_;
}

void TokenReader::expectEnd() {
  if (!peekEnd()) fail(L"expected END, found " + describe(peek()));
  ++pos_;
}

// Adjacent strings are concatenated, e.g. "ab" "cd" gives abcd; an Invalid token inside the run is
// passed to next(), which throws its fault.
std::wstring TokenReader::string(const wchar_t* what) {
  const Token* token = peek();
  if (!token || token->kind != TokenKind::String) {
    if (token && token->kind == TokenKind::Invalid) next();  // reports the fault itself
    fail(std::wstring(L"expected a string for ") + what + L", found " + describe(token));
  }
  std::wstring text;
  while (peek() && (peek()->kind == TokenKind::String || peek()->kind == TokenKind::Invalid)) text += next().text;
  return text;
}

std::wstring TokenReader::text(const wchar_t* what) {
  const Token* token = peek();
  if (token && token->kind == TokenKind::String) return string(what);
  if (token && (token->kind == TokenKind::Word || token->kind == TokenKind::Number)) {
    if (token->kind == TokenKind::Number) return std::to_wstring(next().number);
    return next().text;
  }
  if (token && token->kind == TokenKind::Punct && token->text[0] == L'-') {
    return std::to_wstring(expression());
  }
  if (token && token->kind == TokenKind::Invalid) next();
  fail(std::wstring(L"expected a name or number for ") + what + L", found " + describe(token));
}

int64_t TokenReader::expression() { return orExpression(); }

// Accepts values from INT32_MIN to UINT32_MAX and keeps their low 32 bits, so 0xFFFFFFFF comes
// back as -1.
int TokenReader::integer(const wchar_t* what) {
  const Token* token = peek();
  if (!token || token->kind == TokenKind::String)
    fail(std::wstring(L"expected a number for ") + what + L", found " + describe(token));
  const int64_t value = expression();
  if (value < INT32_MIN || value > UINT32_MAX) fail(std::wstring(L"number out of range for ") + what);
  return static_cast<int>(static_cast<int32_t>(value));
}

// Each operand is read with andExpression, so the | between operands is taken by this loop; a NOT
// applies to one unary operand only, e.g. base 3 with NOT 1 | 4 gives 3 & ~1 = 2, then 2 | 4 = 6.
DWORD TokenReader::style(DWORD base) {
  DWORD value = base;
  do {
    if (acceptWord(L"NOT"))
      value &= ~static_cast<DWORD>(unary());
    else
      value |= static_cast<DWORD>(andExpression());
  } while (acceptPunct(L'|'));
  return value;
}

int64_t TokenReader::orExpression() {
  int64_t value = andExpression();
  while (acceptPunct(L'|')) value |= andExpression();
  return value;
}

int64_t TokenReader::andExpression() {
  int64_t value = additive();
  while (acceptPunct(L'&')) value &= additive();
  return value;
}

int64_t TokenReader::additive() {
  int64_t value = unary();
  for (;;) {
    if (acceptPunct(L'+'))
      value += unary();
    else if (acceptPunct(L'-'))
      value -= unary();
    else
      return value;
  }
}

int64_t TokenReader::unary() {
  if (acceptPunct(L'-')) return -unary();
  if (acceptPunct(L'~') || acceptWord(L"NOT")) return static_cast<int64_t>(~static_cast<uint32_t>(unary()));
  if (acceptPunct(L'(')) {
    const int64_t value = orExpression();
    expectPunct(L')', L"to close the expression");
    return value;
  }
  const Token* token = peek();
  if (!token) fail(L"expected a number, found end of resource");
  if (token->kind == TokenKind::Number) return next().number;
  if (token->kind == TokenKind::Word) {
    const int tokenLine = token->line;
    const std::wstring& name = next().text;
    if (const auto value = constantValue(name)) return *value;
    throw SyntaxError(tokenLine, L"unknown name '" + name + L"'");
  }
  if (token->kind == TokenKind::Invalid) next();
  fail(L"expected a number, found " + describe(token));
}

void TokenReader::skipLine(int line) {
  while (!atEnd() && tokens_[pos_].line == line) ++pos_;
}

void TokenReader::skipBlock() {
  expectBegin();
  for (int depth = 1; depth > 0;) {
    if (atEnd()) fail(L"END missing");
    if (peekBegin())
      ++depth;
    else if (peekEnd())
      --depth;
    ++pos_;
  }
}

void TokenReader::fail(std::wstring message) const { throw SyntaxError(line(), std::move(message)); }

}  // namespace duvrak::rc
