/*
 * Turns Jet SQL text into SQLite statements. It splits the text into tokens, picks the statement
 * kind from the first significant keywords, rewrites only that form, and copies every other
 * token's text as written. ALTER DATABASE PASSWORD becomes a PasswordChange with no SQL. ALTER
 * TABLE ADD becomes one statement per column, CREATE TABLE gets its column types from
 * declaredTypeForJet, and SELECT TOP n gets a LIMIT. All output passes through joinWithLiterals
 * before the UTF-8 conversion at the end, and malformed input raises DB_E_ERRORSINCOMMAND.
 */
#include "JetSql.h"

#include <span>

#include "AdoErrors.h"
#include "JetSqlLexer.h"
#include "JetTypes.h"
#include "duvrak/Utf.h"

namespace duvrak::ado {

namespace {

using Tokens = std::span<const Token>;

[[noreturn]] void syntaxError(const wchar_t* description) { throwProviderError(DB_E_ERRORSINCOMMAND, description); }

// The positions of the tokens that are not blanks.
std::vector<size_t> significantPositions(Tokens tokens) {
  // The callers keep this list as `at`, so at[k] is the index of the k-th non-blank token.
  std::vector<size_t> positions;
  for (size_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].kind != TokenKind::Blank) positions.push_back(i);
  return positions;
}

// The tokens as written, TRUE and FALSE as Jet stores them.
std::wstring joinWithLiterals(Tokens tokens) {
  std::wstring text;
  for (const Token& token : tokens) {
    // isKeyword only matches Word tokens, so 'TRUE' in quotes or [TRUE] in brackets is left as
    // written.
    if (isKeyword(token, L"TRUE")) {
      text += L"-1";
    } else if (isKeyword(token, L"FALSE")) {
      text += L"0";
    } else {
      text += token.text;
    }
  }
  return text;
}

bool isSymbol(const Token& token, wchar_t symbol) {
  return token.kind == TokenKind::Symbol && token.text.size() == 1 && token.text[0] == symbol;
}

// Splits at the commas outside parentheses.
std::vector<Tokens> splitAtCommas(Tokens tokens) {
  std::vector<Tokens> parts;
  // Depth tracking keeps a comma inside "(p,s)" from splitting. "a TEXT(10), b DECIMAL(10,2)"
  // gives two parts, and a trailing comma leaves an empty last part.
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (isSymbol(tokens[i], L'(')) ++depth;
    if (isSymbol(tokens[i], L')')) --depth;
    if (depth == 0 && isSymbol(tokens[i], L',')) {
      parts.push_back(tokens.subspan(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(tokens.subspan(start));
  return parts;
}

bool startsTableConstraint(const Token& token) {
  for (const wchar_t* keyword : {L"CONSTRAINT", L"PRIMARY", L"UNIQUE", L"FOREIGN", L"CHECK"})
    if (isKeyword(token, keyword)) return true;
  return false;
}

// "name type[(arguments)] rest" with the type declared as the provider declares it.
std::wstring rewriteColumnDefinition(Tokens definition) {
  const std::vector<size_t> at = significantPositions(definition);
  if (at.empty()) syntaxError(L"Syntax error in field definition.");
  // A table constraint is copied unchanged apart from the TRUE and FALSE literals.
  if (startsTableConstraint(definition[at[0]])) return joinWithLiterals(definition);
  const Token& name = definition[at[0]];
  // The name may be bare or quoted, but the type must be a bare word.
  if (at.size() < 2 || (name.kind != TokenKind::Word && name.kind != TokenKind::Identifier) ||
      definition[at[1]].kind != TokenKind::Word)
    syntaxError(L"Syntax error in field definition.");
  const std::wstring_view typeName = definition[at[1]].text;
  size_t restStart = at[1] + 1;
  std::wstring arguments;
  if (at.size() > 2 && isSymbol(definition[at[2]], L'(')) {
    size_t i = at[2];
    // Every token from "(" up to the first ")" is collected, blanks included, with no nesting.
    // "TEXT ( 50 )" gives the arguments "( 50 )".
    for (; i < definition.size() && !isSymbol(definition[i], L')'); ++i) arguments += definition[i].text;
    if (i == definition.size()) syntaxError(L"Syntax error in field definition.");
    arguments += L")";
    restStart = i + 1;
  }
  const std::optional<DeclaredType> declared = declaredTypeForJet(typeName, arguments);
  if (!declared) syntaxError(L"Syntax error in field definition.");
  const Tokens rest = definition.subspan(restStart);
  bool hasCollation = false;
  bool hasDefault = false;
  // COLLATE or DEFAULT anywhere after the type stops the provider from adding its own.
  for (const Token& token : rest) {
    hasCollation = hasCollation || isKeyword(token, L"COLLATE");
    hasDefault = hasDefault || isKeyword(token, L"DEFAULT");
  }
  // Blanks between the name and the type collapse to one space. "Name TEXT(50) NOT NULL" becomes
  // "Name TEXT(50) COLLATE NOCASE NOT NULL", and "Flag BIT" becomes "Flag YESNO DEFAULT 0".
  std::wstring text = joinWithLiterals(definition.first(at[0])) + std::wstring(name.text) + L" " + declared->declared;
  if (declared->text && !hasCollation) text += L" COLLATE NOCASE";
  if (declared->yesNo && !hasDefault) text += L" DEFAULT 0";
  return text + joinWithLiterals(rest);
}

// CREATE TABLE name ( definitions ) rest
std::wstring rewriteCreateTable(Tokens tokens, const std::vector<size_t>& at) {
  // at[0..3] are CREATE, TABLE, the name and "(". With fewer significant tokens, or no "(" there,
  // the statement passes through.
  if (at.size() < 5 || !isSymbol(tokens[at[3]], L'(')) return joinWithLiterals(tokens);
  const size_t open = at[3];
  size_t close = tokens.size();
  int depth = 0;
  // This finds the ")" that matches the opening parenthesis, so parentheses inside definitions are
  // skipped.
  for (size_t i = open; i < tokens.size(); ++i) {
    if (isSymbol(tokens[i], L'(')) ++depth;
    if (isSymbol(tokens[i], L')') && --depth == 0) {
      close = i;
      break;
    }
  }
  if (close == tokens.size()) syntaxError(L"Syntax error in CREATE TABLE statement.");
  std::wstring text = joinWithLiterals(tokens.first(open + 1));
  const std::vector<Tokens> definitions = splitAtCommas(tokens.subspan(open + 1, close - open - 1));
  for (size_t i = 0; i < definitions.size(); ++i) {
    if (i > 0) text += L",";
    text += rewriteColumnDefinition(definitions[i]);
  }
  // The text from the closing ")" on is copied as written.
  return text + joinWithLiterals(tokens.subspan(close));
}

// ALTER TABLE name ADD [COLUMN] definition, [COLUMN] definition, ...
std::vector<std::wstring> rewriteAddColumns(Tokens tokens, const std::vector<size_t>& at) {
  // The table token's text is reused as written and at[3] is ADD. "ALTER TABLE t ADD a TEXT,
  // COLUMN b BIT" gives two ADD COLUMN statements.
  const std::wstring head = L"ALTER TABLE " + std::wstring(tokens[at[2]].text) + L" ADD COLUMN ";
  std::vector<std::wstring> statements;
  for (Tokens definition : splitAtCommas(tokens.subspan(at[3] + 1))) {
    const std::vector<size_t> positions = significantPositions(definition);
    if (!positions.empty() && isKeyword(definition[positions[0]], L"COLUMN"))
      definition = definition.subspan(positions[0] + 1);
    // An empty part, such as one after a trailing comma, is a syntax error.
    if (significantPositions(definition).empty()) syntaxError(L"Syntax error in ALTER TABLE statement.");
    statements.push_back(head + rewriteColumnDefinition(definition));
  }
  return statements;
}

// NULL, a word, a [bracketed] or 'quoted' text.
std::optional<std::wstring> passwordOperand(const Token& token) {
  // NULL stands for no password.
  if (isKeyword(token, L"NULL")) return std::nullopt;
  if (token.kind == TokenKind::Symbol) syntaxError(L"Syntax error in ALTER DATABASE statement.");
  std::wstring text(nameOf(token));
  // Only a 'quoted' string undoes doubled quotes, so 'it''s' gives it's; a bracketed or
  // double-quoted name keeps its inner text as written.
  if (token.kind == TokenKind::String) {
    for (size_t i = text.find(L"''"); i != std::wstring::npos; i = text.find(L"''", i + 1)) text.erase(i, 1);
  }
  return text;
}

PasswordChange parsePasswordChange(Tokens tokens, const std::vector<size_t>& at) {
  // Four significant tokens give a new password only, and five add the old one.
  if (at.size() < 4 || at.size() > 5) syntaxError(L"Syntax error in ALTER DATABASE statement.");
  PasswordChange change;
  change.newPassword = passwordOperand(tokens[at[3]]);
  if (at.size() == 5) change.oldPassword = passwordOperand(tokens[at[4]]);
  return change;
}

// SELECT [DISTINCT] TOP n rest -> SELECT [DISTINCT] rest LIMIT n
std::wstring rewriteTop(Tokens tokens, const std::vector<size_t>& at) {
  size_t top = 1;
  // DISTINCT or ALL moves TOP one token further along.
  if (at.size() > 1 && (isKeyword(tokens[at[1]], L"DISTINCT") || isKeyword(tokens[at[1]], L"ALL"))) top = 2;
  // TOP must be followed by a word made only of digits; anything else leaves the statement
  // unchanged.
  if (at.size() <= top + 1 || !isKeyword(tokens[at[top]], L"TOP") || tokens[at[top + 1]].kind != TokenKind::Word)
    return joinWithLiterals(tokens);
  const std::wstring_view count = tokens[at[top + 1]].text;
  for (wchar_t c : count)
    if (c < L'0' || c > L'9') return joinWithLiterals(tokens);
  // A final semicolon stays last.
  size_t end = tokens.size();
  if (isSymbol(tokens[at.back()], L';')) end = at.back();
  // "SELECT TOP 5 * FROM t;" becomes "SELECT  * FROM t LIMIT 5;": the text before TOP, then the
  // text after the count up to the final ";", then LIMIT, then the ";".
  return joinWithLiterals(tokens.first(at[top])) +
         joinWithLiterals(tokens.subspan(at[top + 1] + 1, end - at[top + 1] - 1)) + L" LIMIT " + std::wstring(count) +
         joinWithLiterals(tokens.subspan(end));
}

}  // namespace

TranslatedStatement translateJetSql(std::wstring_view jetSql) {
  const std::vector<Token> tokens = tokenizeJetSql(jetSql);
  const std::vector<size_t> at = significantPositions(tokens);
  // An index past the end is simply false, so short statements fall through to the pass-through
  // branch.
  auto keywordAt = [&](size_t index, std::wstring_view keyword) {
    return index < at.size() && isKeyword(tokens[at[index]], keyword);
  };
  TranslatedStatement statement;
  if (keywordAt(0, L"ALTER") && keywordAt(1, L"DATABASE") && keywordAt(2, L"PASSWORD")) {
    statement.password = parsePasswordChange(tokens, at);
    return statement;
  }
  std::vector<std::wstring> texts;
  // ADD followed by a constraint keyword passes through unchanged rather than being split into
  // columns.
  if (keywordAt(0, L"ALTER") && keywordAt(1, L"TABLE") && keywordAt(3, L"ADD") && !keywordAt(4, L"CONSTRAINT") &&
      !keywordAt(4, L"PRIMARY") && !keywordAt(4, L"UNIQUE") && !keywordAt(4, L"FOREIGN")) {
    texts = rewriteAddColumns(tokens, at);
  } else if (keywordAt(0, L"CREATE") && keywordAt(1, L"TABLE")) {
    texts.push_back(rewriteCreateTable(tokens, at));
  } else if (keywordAt(0, L"SELECT")) {
    texts.push_back(rewriteTop(tokens, at));
  } else {
    texts.push_back(joinWithLiterals(tokens));
  }
  for (const std::wstring& text : texts) statement.sql.push_back(toUtf8(text));
  return statement;
}

std::wstring bracketedName(std::wstring_view name) {
  // A name already bracketed with no inner "]" is returned as is. "Orders" becomes "[Orders]",
  // while "[a]b]" or "a]b" is refused.
  if (name.size() >= 2 && name.front() == L'[' && name.back() == L']' &&
      name.substr(1, name.size() - 2).find(L']') == std::wstring_view::npos)
    return std::wstring(name);
  if (name.empty() || name.find(L']') != std::wstring_view::npos)
    throwProviderError(DB_E_ERRORSINCOMMAND, L"The name '" + std::wstring(name) + L"' is not a valid table name.");
  return L"[" + std::wstring(name) + L"]";
}

}  // namespace duvrak::ado
