// VERSIONINFO: the fixed statements before BEGIN, then the StringFileInfo and VarFileInfo blocks.
#include <cwctype>

#include "RcSyntax.h"
#include "TextCompare.h"

namespace duvrak::rc {

namespace {

// "1, 2, 3, 4" into the two DWORDs of VS_FIXEDFILEINFO; missing parts are 0.
void versionNumber(TokenReader& in, DWORD& mostSignificant, DWORD& leastSignificant) {
  // Up to four parts are read while commas follow, each kept as a WORD; e.g. 1, 2, 3, 4 gives
  // 0x00010002 and 0x00030004, and 1, 2 leaves the low DWORD 0.
  WORD parts[4] = {};
  parts[0] = static_cast<WORD>(in.integer(L"a version number"));
  for (int i = 1; i < 4 && in.acceptPunct(L','); ++i) parts[i] = static_cast<WORD>(in.integer(L"a version number"));
  mostSignificant = (static_cast<DWORD>(parts[0]) << 16) | parts[1];
  leastSignificant = (static_cast<DWORD>(parts[2]) << 16) | parts[3];
}

// Reads one fixed statement into the matching VS_FIXEDFILEINFO field and returns false, consuming
// nothing, when the next word names none of them, so the caller can try the common statements
// next.
bool fixedStatement(TokenReader& in, VS_FIXEDFILEINFO& fixed) {
  const auto number = [&in](const wchar_t* what) { return static_cast<DWORD>(in.integer(what)); };
  if (in.acceptWord(L"FILEVERSION"))
    versionNumber(in, fixed.dwFileVersionMS, fixed.dwFileVersionLS);
  else if (in.acceptWord(L"PRODUCTVERSION"))
    versionNumber(in, fixed.dwProductVersionMS, fixed.dwProductVersionLS);
  else if (in.acceptWord(L"FILEFLAGSMASK"))
    fixed.dwFileFlagsMask = number(L"FILEFLAGSMASK");
  else if (in.acceptWord(L"FILEFLAGS"))
    fixed.dwFileFlags = number(L"FILEFLAGS");
  else if (in.acceptWord(L"FILEOS"))
    fixed.dwFileOS = number(L"FILEOS");
  else if (in.acceptWord(L"FILETYPE"))
    fixed.dwFileType = number(L"FILETYPE");
  else if (in.acceptWord(L"FILESUBTYPE"))
    fixed.dwFileSubtype = number(L"FILESUBTYPE");
  else
    return false;
  return true;
}

// The block name of a string table: language and code page as eight hexadecimal digits.
void languageAndCodePage(TokenReader& in, VersionStringTable& table) {
  // The line is taken before the string is read so the fault names the line of the name itself.
  // Digits are folded into value even for a bad name, but the throw comes before it is used; e.g.
  // 040904b0 gives language 0x0409 and code page 0x04b0.
  const int line = in.line();
  const std::wstring name = in.string(L"the string table's language");
  DWORD value = 0;
  bool valid = name.size() == 8;
  for (const wchar_t c : name) {
    if (!std::iswxdigit(static_cast<wint_t>(c))) valid = false;
    value = (value << 4) |
            static_cast<DWORD>(std::iswdigit(static_cast<wint_t>(c)) ? c - L'0' : (std::towlower(c) - L'a' + 10));
  }
  if (!valid) throw SyntaxError(line, L"string table name \"" + name + L"\" is not eight hexadecimal digits");
  table.language = static_cast<WORD>(value >> 16);
  table.codePage = static_cast<WORD>(value & 0xFFFF);
}

void stringFileInfo(TokenReader& in, VersionInfo& info) {
  in.expectBegin();
  while (!in.atBlockEnd()) {
    if (!in.acceptWord(L"BLOCK")) in.fail(L"expected BLOCK in StringFileInfo");
    VersionStringTable table;
    languageAndCodePage(in, table);
    in.expectBegin();
    while (!in.atBlockEnd()) {
      if (!in.acceptWord(L"VALUE")) in.fail(L"expected VALUE in a string table");
      std::wstring name = in.string(L"the value's name");
      std::wstring text;
      // A value's text is optional and may be several comma-separated strings, joined in order.
      if (in.acceptPunct(L',')) {
        text = in.string(L"the value's text");
        while (in.acceptPunct(L',')) text += in.string(L"the value's text");
      }
      // Text is cut at its first NUL, so an explicit \0 terminator in the script, as in "1.0\0",
      // does not enter the stored value.
      if (const size_t end = text.find(L'\0'); end != std::wstring::npos) text.resize(end);
      table.values.emplace_back(std::move(name), std::move(text));
    }
    in.expectEnd();
    info.stringTables.push_back(std::move(table));
  }
  in.expectEnd();
}

void varFileInfo(TokenReader& in, VersionInfo& info) {
  in.expectBegin();
  while (!in.atBlockEnd()) {
    if (!in.acceptWord(L"VALUE")) in.fail(L"expected VALUE in VarFileInfo");
    const int line = in.line();
    const std::wstring name = in.string(L"the value's name");
    std::vector<WORD> numbers;
    while (in.acceptPunct(L',')) numbers.push_back(static_cast<WORD>(in.integer(L"a language or code page")));
    // Values other than Translation are parsed for their syntax and then dropped.
    if (!equalsNoCase(name, L"Translation")) continue;
    // Numbers are taken as language, code page pairs, e.g. 0x409, 1200 gives one pair; an odd
    // count or none at all fails.
    if (numbers.empty() || numbers.size() % 2 != 0)
      throw SyntaxError(line, L"Translation needs pairs of language and code page");
    for (size_t i = 0; i < numbers.size(); i += 2) info.translations.push_back({numbers[i], numbers[i + 1]});
  }
  in.expectEnd();
}

}  // namespace

VersionInfo parseVersionInfo(TokenReader& in) {
  VersionInfo info;
  // The signature and structure version are set before any statement, so the fixed info is
  // complete even when the script gives no fixed statements.
  info.fixed.dwSignature = VS_FFI_SIGNATURE;
  info.fixed.dwStrucVersion = VS_FFI_STRUCVERSION;
  while (!in.peekBegin()) {
    if (!fixedStatement(in, info.fixed) && !skipCommonStatement(in))
      in.fail(L"unknown VERSIONINFO statement " + (in.peek() ? in.peek()->text : std::wstring()));
  }
  in.expectBegin();
  while (!in.atBlockEnd()) {
    if (!in.acceptWord(L"BLOCK")) in.fail(L"expected BLOCK in VERSIONINFO");
    const std::wstring name = in.string(L"the block's name");
    // Blocks with any other name are skipped with everything nested in them.
    if (equalsNoCase(name, L"StringFileInfo"))
      stringFileInfo(in, info);
    else if (equalsNoCase(name, L"VarFileInfo"))
      varFileInfo(in, info);
    else
      in.skipBlock();
  }
  in.expectEnd();
  return info;
}

}  // namespace duvrak::rc
