// The top level of a resource script: a sequence of resource statements. Each statement's extent
// is found first, so that a fault inside one resource loses only that resource.
#include <algorithm>
#include <iterator>

#include "RcSyntax.h"
#include "TextCompare.h"

namespace duvrak {

namespace rc {

namespace {

// Resource types whose data is a BEGIN ... END block after the header.
constexpr const wchar_t* kBlockTypes[] = {L"VERSIONINFO", L"DIALOG",       L"DIALOGEX",         L"MENU",
                                          L"MENUEX",      L"ACCELERATORS", L"TEXTINCLUDE",      L"DESIGNINFO",
                                          L"TOOLBAR",     L"DLGINIT",      L"AFX_DIALOG_LAYOUT"};
// Resource types whose data is a file named on the header line.
constexpr const wchar_t* kFileTypes[] = {L"ICON",         L"BITMAP",  L"CURSOR",   L"FONT", L"HTML",
                                         L"MESSAGETABLE", L"TYPELIB", L"REGISTRY", L"PNG",  L"AVI"};

bool isOneOf(const Token& token, const auto& words) {
  return token.kind == TokenKind::Word &&
         std::any_of(std::begin(words), std::end(words), [&](const wchar_t* w) { return equalsNoCase(token.text, w); });
}

bool isStringTable(const Token& token) {
  return token.kind == TokenKind::Word && equalsNoCase(token.text, L"STRINGTABLE");
}

class ScriptParser {
 public:
  explicit ScriptParser(std::wstring_view text) : tokens_(tokenize(text)) {}

  ResourceScript run() {
    for (size_t pos = 0; pos < tokens_.size();) {
      const size_t end = statementEnd(pos);
      TokenReader in(tokens_, pos, end);
      try {
        statement(in);
        if (!in.atEnd()) in.fail(L"unexpected '" + in.peek()->text + L"'");
      } catch (const SyntaxError& e) {
        script_.errors.push_back({e.line, e.message});
      }
      pos = end;
    }
    return std::move(script_);
  }

 private:
  size_t lineEnd(size_t pos) const {
    const int line = tokens_[pos].line;
    while (pos < tokens_.size() && tokens_[pos].line == line) ++pos;
    return pos;
  }

  // A line that starts another resource: "STRINGTABLE" or "<id> <resource type>".
  bool startsResource(size_t pos) const {
    if (isStringTable(tokens_[pos])) return true;
    return pos + 1 < tokens_.size() && tokens_[pos + 1].line == tokens_[pos].line &&
           (isOneOf(tokens_[pos + 1], kBlockTypes) || isOneOf(tokens_[pos + 1], kFileTypes));
  }

  // The end of the block whose BEGIN is the first one at or after `pos`, stopping at a line that
  // starts another resource when BEGIN is missing (the statement then fails on its own).
  size_t blockEnd(size_t pos) const {
    size_t i = lineEnd(pos);
    for (size_t p = pos; p < i; ++p)
      if (isBlockBegin(tokens_[p])) return matchingEnd(p);
    while (i < tokens_.size() && !isBlockBegin(tokens_[i])) {
      if (startsResource(i) && (i == 0 || tokens_[i - 1].line != tokens_[i].line)) return i;
      ++i;
    }
    return i < tokens_.size() ? matchingEnd(i) : i;
  }

  size_t matchingEnd(size_t begin) const {
    int depth = 0;
    for (size_t i = begin; i < tokens_.size(); ++i) {
      if (isBlockBegin(tokens_[i]))
        ++depth;
      else if (isBlockEnd(tokens_[i]) && --depth == 0)
        return i + 1;
    }
    return tokens_.size();
  }

  size_t statementEnd(size_t pos) const {
    const Token& first = tokens_[pos];
    if (isStringTable(first)) return blockEnd(pos);
    if (pos + 1 >= tokens_.size() || tokens_[pos + 1].line != first.line) return lineEnd(pos);
    const Token& type = tokens_[pos + 1];
    if (isOneOf(type, kBlockTypes)) return blockEnd(pos);
    if (isOneOf(type, kFileTypes)) return lineEnd(pos);
    // Any other type (RCDATA, user-defined): a file name on the line, else a block.
    const size_t end = lineEnd(pos);
    const bool namesFile =
        std::any_of(tokens_.begin() + static_cast<ptrdiff_t>(pos) + 2, tokens_.begin() + static_cast<ptrdiff_t>(end),
                    [](const Token& t) { return t.kind == TokenKind::String; });
    return namesFile || first.kind == TokenKind::Punct ? end : blockEnd(pos);
  }

  void statement(TokenReader& in) {
    if (skipCommonStatement(in)) return;
    if (in.acceptWord(L"STRINGTABLE")) return stringTable(in);
    const int line = in.line();
    const ResourceName name = resourceName(in);
    if (in.acceptWord(L"VERSIONINFO")) {
      skipMemoryOptions(in);
      VersionInfo info = parseVersionInfo(in);
      if (!script_.version) script_.version = std::move(info);
    } else if (in.acceptWord(L"DIALOGEX")) {
      addDialog(parseDialog(in, true), name, line);
    } else if (in.acceptWord(L"DIALOG")) {
      addDialog(parseDialog(in, false), name, line);
    } else {
      if (in.atEnd()) in.fail(L"resource type missing");
      // A resource of a kind nobody here reads: its extent is already known, so it is passed over.
      while (!in.atEnd()) in.next();
    }
  }

  struct ResourceName {
    std::optional<UINT> number;
    std::wstring text;
  };

  ResourceName resourceName(TokenReader& in) {
    const Token* token = in.peek();
    if (token && token->kind == TokenKind::Word && !constantValue(token->text)) return {std::nullopt, in.next().text};
    if (token && token->kind == TokenKind::String) return {std::nullopt, in.string(L"the resource name")};
    const int value = in.integer(L"the resource id");
    if (value < 0 || value > 0xFFFF) in.fail(L"resource id out of range");
    return {static_cast<UINT>(value), {}};
  }

  void addDialog(DialogTemplate dialog, const ResourceName& name, int line) {
    const bool duplicate =
        name.number ? script_.findDialog(*name.number) != nullptr : script_.findDialog(name.text) != nullptr;
    if (duplicate) throw SyntaxError(line, L"dialog defined twice");
    dialog.id = name.number.value_or(0);
    dialog.name = name.text;
    script_.dialogs.push_back(std::move(dialog));
  }

  void stringTable(TokenReader& in) { script_.strings.merge(parseStringTable(in, script_.strings)); }

  std::vector<Token> tokens_;
  ResourceScript script_;
};

}  // namespace

void skipMemoryOptions(TokenReader& in) {
  static constexpr const wchar_t* kOptions[] = {L"DISCARDABLE", L"MOVEABLE",   L"FIXED",  L"PURE",     L"IMPURE",
                                                L"PRELOAD",     L"LOADONCALL", L"SHARED", L"NONSHARED"};
  while (in.peek() && isOneOf(*in.peek(), kOptions)) in.next();
}

bool skipCommonStatement(TokenReader& in) {
  const int line = in.line();
  if (!in.acceptWord(L"LANGUAGE") && !in.acceptWord(L"CHARACTERISTICS") && !in.acceptWord(L"VERSION")) return false;
  in.skipLine(line);
  return true;
}

std::unordered_map<UINT, std::wstring> parseStringTable(TokenReader& in,
                                                        const std::unordered_map<UINT, std::wstring>& existing) {
  std::unordered_map<UINT, std::wstring> strings;
  skipMemoryOptions(in);
  while (!in.peekBegin())
    if (!skipCommonStatement(in)) in.fail(L"expected BEGIN after STRINGTABLE");
  in.expectBegin();
  while (!in.atBlockEnd()) {
    const int line = in.line();
    const int id = in.integer(L"the string id");
    if (id < 0 || id > 0xFFFF) throw SyntaxError(line, L"string id out of range");
    in.acceptPunct(L',');
    if (existing.count(static_cast<UINT>(id)) ||
        !strings.emplace(static_cast<UINT>(id), in.string(L"the string")).second)
      throw SyntaxError(line, L"string " + std::to_wstring(id) + L" defined twice");
  }
  in.expectEnd();
  return strings;
}

}  // namespace rc

ResourceScript parseResourceScript(std::wstring_view text) { return rc::ScriptParser(text).run(); }

}  // namespace duvrak
