#include "MessageFormatter.h"

#include <winerror.h>

#include <map>
#include <variant>
#include <vector>

#include "duvrak/WinFormat.h"

namespace duvrak::messages {

namespace {

constexpr unsigned kOneLine = 0xFF;

enum class ValueType { WideString, NarrowString, Int32, Int64, PointerSized, Double };

// An insert's printf directive, rewritten for the wide formatter: string and character
// conversions carry their width explicitly (%ls / %hs), so one wide engine serves both API forms.
struct InsertFormat {
  std::wstring format;  // "%...", ready for formatWideV
  ValueType type = ValueType::WideString;
};

// A piece of the output: text, a line break of the message text itself (which the width rules may
// turn into a space), or an insert.
struct Piece {
  enum Kind { Text, SoftBreak, Insert } kind = Text;
  std::wstring text;  // Text: the characters; SoftBreak: the break as written
  int insert = 0;     // Insert: its number
};

struct ParsedMessage {
  std::vector<Piece> pieces;
  std::map<int, InsertFormat> inserts;  // by number; the first directive of a number wins
};

struct Failure {};

// The length modifiers the Windows formatter knows, longest first so that "I64" wins over "I".
constexpr std::wstring_view kLengthModifiers[] = {L"I64", L"I32", L"hh", L"ll", L"h", L"l",
                                                  L"w",   L"I",   L"z",  L"t",  L"j", L"L"};

std::optional<InsertFormat> insertFormat(std::wstring_view directive, bool narrowStrings) {
  // Flags, width and precision; '*' would take further inserts and is not supported.
  const size_t prefixEnd = directive.find_first_not_of(L"-+ #0123456789.");
  if (prefixEnd == std::wstring_view::npos) return std::nullopt;
  const std::wstring_view prefix = directive.substr(0, prefixEnd);
  std::wstring_view rest = directive.substr(prefixEnd);
  std::wstring_view length;
  for (const std::wstring_view modifier : kLengthModifiers) {
    if (rest.starts_with(modifier)) {
      length = modifier;
      rest.remove_prefix(modifier.size());
      break;
    }
  }
  if (rest.size() != 1) return std::nullopt;
  const wchar_t conversion = rest[0];

  InsertFormat result;
  result.format = L"%" + std::wstring(prefix);
  switch (conversion) {
    case L's':
    case L'S':
    case L'c':
    case L'C': {
      const bool upper = conversion == L'S' || conversion == L'C';
      bool narrow = upper ? !narrowStrings : narrowStrings;
      if (length == L"h" || length == L"hh")
        narrow = true;
      else if (length == L"l" || length == L"w")
        narrow = false;
      else if (!length.empty())
        return std::nullopt;
      const bool isString = conversion == L's' || conversion == L'S';
      result.format += narrow ? L"h" : L"l";
      result.format += isString ? L's' : L'c';
      result.type = isString ? (narrow ? ValueType::NarrowString : ValueType::WideString) : ValueType::Int32;
      return result;
    }
    case L'd':
    case L'i':
    case L'u':
    case L'o':
    case L'x':
    case L'X':
      if (length.empty() || length == L"h" || length == L"hh" || length == L"l" || length == L"I32")
        result.type = ValueType::Int32;
      else if (length == L"ll" || length == L"I64")
        result.type = ValueType::Int64;
      else if (length == L"I" || length == L"z" || length == L"t" || length == L"j")
        result.type = ValueType::PointerSized;
      else
        return std::nullopt;
      break;
    case L'e':
    case L'E':
    case L'f':
    case L'F':
    case L'g':
    case L'G':
    case L'a':
    case L'A':
      if (!length.empty() && length != L"l" && length != L"L") return std::nullopt;
      result.type = ValueType::Double;
      result.format += conversion;
      return result;
    case L'p':
      if (!length.empty()) return std::nullopt;
      result.type = ValueType::PointerSized;
      break;
    default: return std::nullopt;
  }
  result.format += std::wstring(length) + conversion;
  return result;
}

ParsedMessage parse(std::wstring_view format, const FormatOptions& options) {
  ParsedMessage message;
  auto text = [&message](std::wstring_view characters) {
    if (message.pieces.empty() || message.pieces.back().kind != Piece::Text) message.pieces.push_back({});
    message.pieces.back().text += characters;
  };
  for (size_t i = 0; i < format.size();) {
    const wchar_t c = format[i];
    if (c == L'\r' || c == L'\n') {
      const size_t length = c == L'\r' && i + 1 < format.size() && format[i + 1] == L'\n' ? 2 : 1;
      message.pieces.push_back({Piece::SoftBreak, std::wstring(format.substr(i, length)), 0});
      i += length;
      continue;
    }
    if (c != L'%' || i + 1 >= format.size()) {
      if (c != L'%') text(format.substr(i, 1));
      ++i;
      continue;
    }
    const wchar_t e = format[i + 1];
    if (e == L'0') break;  // the message ends here, without a line break
    if (e >= L'1' && e <= L'9') {
      const size_t start = i;
      int number = e - L'0';
      i += 2;
      if (i < format.size() && format[i] >= L'0' && format[i] <= L'9') number = number * 10 + (format[i++] - L'0');
      std::wstring_view directive = L"s";
      if (i < format.size() && format[i] == L'!') {
        const size_t close = format.find(L'!', i + 1);
        if (close == std::wstring_view::npos) throw Failure{};
        directive = format.substr(i + 1, close - i - 1);
        i = close + 1;
      }
      if (options.ignoreInserts) {
        text(format.substr(start, i - start));
        continue;
      }
      const std::optional<InsertFormat> insert = insertFormat(directive, options.narrowStrings);
      if (!insert) throw Failure{};
      message.inserts.emplace(number, *insert);
      message.pieces.push_back({Piece::Insert, {}, number});
      continue;
    }
    switch (e) {
      case L'n': text(L"\r\n"); break;
      case L'r': text(L"\r"); break;
      case L't': text(L"\t"); break;
      case L'b': text(L" "); break;
      default: text(format.substr(i + 1, 1)); break;  // %% %. %! and any other character
    }
    i += 2;
  }
  return message;
}

using InsertValue = std::variant<const wchar_t*, const char*, int, long long, intptr_t, double>;

InsertValue fromRaw(DWORD_PTR raw, ValueType type) {
  switch (type) {
    case ValueType::WideString: return reinterpret_cast<const wchar_t*>(raw);
    case ValueType::NarrowString: return reinterpret_cast<const char*>(raw);
    case ValueType::Int32: return static_cast<int>(raw);
    case ValueType::Int64: return static_cast<long long>(raw);
    case ValueType::PointerSized: return static_cast<intptr_t>(raw);
    case ValueType::Double: break;  // an array of DWORD_PTR cannot hold one
  }
  throw Failure{};
}

InsertValue fromList(va_list& list, ValueType type) {
  switch (type) {
    case ValueType::WideString: return va_arg(list, const wchar_t*);
    case ValueType::NarrowString: return va_arg(list, const char*);
    case ValueType::Int32: return va_arg(list, int);
    case ValueType::Int64: return va_arg(list, long long);
    case ValueType::PointerSized: return va_arg(list, intptr_t);
    case ValueType::Double: return va_arg(list, double);
  }
  throw Failure{};
}

// The values of the inserts the message uses. A va_list is read in order of number up to the
// highest; a number the message skips is taken as pointer-sized.
std::map<int, InsertValue> insertValues(const ParsedMessage& message, const InsertArguments& arguments) {
  std::map<int, InsertValue> values;
  if (message.inserts.empty()) return values;
  if (arguments.array) {
    for (const auto& [number, directive] : message.inserts)
      values.emplace(number, fromRaw(arguments.array[number - 1], directive.type));
  } else if (arguments.list) {
    const int highest = message.inserts.rbegin()->first;
    for (int number = 1; number <= highest; ++number) {
      const auto directive = message.inserts.find(number);
      const InsertValue value = fromList(*arguments.list, directive == message.inserts.end() ? ValueType::PointerSized
                                                                                             : directive->second.type);
      if (directive != message.inserts.end()) values.emplace(number, value);
    }
  } else {
    throw Failure{};
  }
  return values;
}

// Breaks every line of `text` longer than `width` at its last space within the width (or at the
// width when a word is longer), as the message's own line breaks were joined.
std::wstring wrap(const std::wstring& text, unsigned width) {
  std::wstring out;
  size_t lineStart = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != L'\n') continue;
    std::wstring_view line(text.data() + lineStart, i - lineStart);
    while (line.size() > width) {
      size_t cut = line.substr(0, width + 1).find_last_of(L' ');
      const bool atSpace = cut != std::wstring_view::npos && cut > 0;
      if (!atSpace) cut = width;
      out += line.substr(0, cut);
      out += L"\r\n";
      line.remove_prefix(atSpace ? cut + 1 : cut);
    }
    out += line;
    if (i < text.size()) out += L'\n';
    lineStart = i + 1;
  }
  return out;
}

}  // namespace

std::optional<std::wstring> formatMessage(std::wstring_view format, const InsertArguments& arguments,
                                          const FormatOptions& options, DWORD& error) {
  try {
    const ParsedMessage message = parse(format, options);
    const std::map<int, InsertValue> values = insertValues(message, arguments);
    const bool joinLines = options.maxWidth != 0;
    std::wstring out;
    for (size_t p = 0; p < message.pieces.size(); ++p) {
      const Piece& piece = message.pieces[p];
      switch (piece.kind) {
        case Piece::Text: out += piece.text; break;
        case Piece::SoftBreak:
          // Joined lines get a space between them; a break that ends the message goes.
          if (!joinLines)
            out += piece.text;
          else if (p + 1 < message.pieces.size())
            out += L' ';
          break;
        case Piece::Insert: {
          const InsertFormat& directive = message.inserts.at(piece.insert);
          out += std::visit([&directive](auto value) { return formatWideV(directive.format.c_str(), value); },
                            values.at(piece.insert));
          break;
        }
      }
    }
    if (joinLines && options.maxWidth != kOneLine) out = wrap(out, options.maxWidth);
    return out;
  } catch (const Failure&) {
    error = ERROR_INVALID_PARAMETER;
    return std::nullopt;
  }
}

}  // namespace duvrak::messages
