/*
 * Turns dvreg's command-line words into an Arguments record or an error message, and maps registry
 * type names to type codes in both directions. parseArguments reads the operation from the first
 * word, the key from the second, and then walks the remaining switches. Each switch is accepted
 * only for the operations it belongs to, and some switches consume the word that follows them.
 * Switch names and type names are compared after towupper, so their case does not matter.
 */
#include "dvreg/Arguments.h"

#include <array>
#include <cwctype>
#include <utility>

#include "duvrak/Utf.h"

namespace dvreg {

namespace {

std::wstring upper(std::wstring_view text) {
  std::wstring result(text);
  for (wchar_t& c : result) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return result;
}

// "/V" or "-v" as "V"; empty for a word that is not a switch.
std::wstring switchName(const std::wstring& word) {
  // A lone "/" or "-" is not a switch; "-x" gives "X", as does "/x".
  if (word.size() < 2 || (word[0] != L'/' && word[0] != L'-')) return {};
  return upper(std::wstring_view(word).substr(1));
}

// Both lookups scan this table. REG_NONE and REG_QWORD have names for output only, so typeFromName
// never accepts them.
constexpr std::array<std::pair<std::wstring_view, DWORD>, 5> kTypes{{
    {L"REG_SZ", REG_SZ},
    {L"REG_EXPAND_SZ", REG_EXPAND_SZ},
    {L"REG_DWORD", REG_DWORD},
    {L"REG_BINARY", REG_BINARY},
    {L"REG_MULTI_SZ", REG_MULTI_SZ},
}};

}  // namespace

std::optional<DWORD> typeFromName(std::wstring_view name) {
  const std::wstring wanted = upper(name);
  for (const auto& [typeText, type] : kTypes) {
    if (typeText == wanted) return type;
  }
  return std::nullopt;
}

std::wstring typeName(DWORD type) {
  for (const auto& [typeText, known] : kTypes) {
    if (known == type) return std::wstring(typeText);
  }
  switch (type) {
    case REG_NONE: return L"REG_NONE";
    case REG_QWORD: return L"REG_QWORD";
    // Example: type 8 is in neither the table nor the two extra cases, so it is shown as "REG_8".
    default: return L"REG_" + std::to_wstring(type);
  }
}

ParseResult parseArguments(const std::vector<std::wstring>& words) {
  auto failure = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
  if (words.empty()) return failure("no operation given (add, query or delete)");
  Arguments arguments;
  const std::wstring operation = upper(words[0]);
  // Help keeps the default Operation::Help and returns no error, so the caller tells it apart from
  // a failure by the operation.
  if (operation == L"/?" || operation == L"-?" || operation == L"/H" || operation == L"--HELP") {
    return ParseResult{arguments, {}};
  }
  if (operation == L"ADD") {
    arguments.operation = Operation::Add;
  } else if (operation == L"QUERY") {
    arguments.operation = Operation::Query;
  } else if (operation == L"DELETE") {
    arguments.operation = Operation::Delete;
  } else {
    return failure("unknown operation \"" + duvrak::toUtf8(words[0]) + "\" (add, query or delete)");
  }
  // A second word that looks like a switch is refused as a key, so "dvreg query /v x" fails here.
  if (words.size() < 2 || !switchName(words[1]).empty()) return failure("no key given");
  arguments.key = words[1];

  bool typeGiven = false, dataGiven = false;
  for (size_t i = 2; i < words.size(); ++i) {
    const std::wstring name = switchName(words[i]);
    const bool add = arguments.operation == Operation::Add;
    // /v always consumes a following word; /t, /d and /s consume one only with add. The check
    // comes before ++i, so "add K /v" ends with "/V needs a value" rather than reading past the
    // end.
    const bool takesWord = name == L"V" || (add && (name == L"T" || name == L"D" || name == L"S"));
    if (takesWord && i + 1 >= words.size()) return failure("/" + duvrak::toUtf8(name) + " needs a value");
    if (name == L"V" || name == L"VE") {
      if (arguments.valueName || arguments.allValues) return failure("more than one of /v, /ve, /va");
      // /ve stores an empty name, which stands for the default value; a second /v or /ve fails.
      arguments.valueName = name == L"V" ? words[++i] : std::wstring();
    } else if (name == L"VA" && arguments.operation == Operation::Delete) {
      if (arguments.valueName) return failure("more than one of /v, /ve, /va");
      arguments.allValues = true;
    } else if (name == L"T" && add) {
      const std::optional<DWORD> type = typeFromName(words[++i]);
      if (!type) return failure("unknown type \"" + duvrak::toUtf8(words[i]) + "\"");
      arguments.type = *type;
      typeGiven = true;
    } else if (name == L"D" && add) {
      arguments.data = words[++i];
      dataGiven = true;
    } else if (name == L"S" && add) {
      arguments.separator = words[++i];
      if (arguments.separator.empty()) return failure("/s needs a separator");
    } else if (name == L"S" && arguments.operation == Operation::Query) {
      arguments.recursive = true;
    } else if (name == L"F" && arguments.operation != Operation::Query) {
      arguments.force = true;
    } else {
      return failure("unexpected argument \"" + duvrak::toUtf8(words[i]) + "\"");
    }
  }
  // With add, /t or /d without a value name fails; /s alone does not trigger this check.
  if (arguments.operation == Operation::Add && !arguments.valueName && (typeGiven || dataGiven)) {
    return failure("/t and /d need /v or /ve");
  }
  return ParseResult{arguments, {}};
}

const char* usageText() {
  return "usage: dvreg add    <Key> [/v Name | /ve] [/t REG_SZ|REG_EXPAND_SZ|REG_DWORD|REG_BINARY|REG_MULTI_SZ]\n"
         "                    [/s Separator] [/d Data] [/f]\n"
         "       dvreg query  <Key> [/v Name | /ve] [/s]\n"
         "       dvreg delete <Key> [/v Name | /ve | /va] [/f]\n"
         "Keys start with HKLM, HKCU, HKCR, HKU or their long names. The registry is the one of the\n"
         "prefix in DUVRAK_PREFIX. Without /f, add leaves a value that differs as it is and delete\n"
         "deletes nothing; both then fail.\n";
}

}  // namespace dvreg
