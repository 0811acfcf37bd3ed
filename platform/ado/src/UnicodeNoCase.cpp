/*
 * Gives SQLite a NOCASE collation and a LIKE function that ignore case over Unicode text in UTF-8.
 * collate passes both byte ranges to compareWithoutCase, which lowers every character and compares
 * twice. The first pass compares by base letter from the table, the second by the lowered
 * character itself, so accents decide only between texts equal by base letter, and case never
 * decides. like decodes its arguments to wide text and matches them with likeWithoutCase.
 * installNoCaseCollation registers both on a connection under the built-in names.
 */
#include "UnicodeNoCase.h"

#include "duvrak/CaseFold.h"
#include "duvrak/Utf.h"

namespace duvrak::ado {

namespace {

// Base letters of U+00C0..U+024F ('-': the character is its own base).
constexpr char32_t kFirstAccented = 0x00C0;
constexpr std::string_view kBaseLetters =
    "aaaaaa-ceeeeiiii"   // U+00C0
    "-nooooo--uuuuy--"   // U+00D0
    "aaaaaa-ceeeeiiii"   // U+00E0
    "-nooooo--uuuuy-y"   // U+00F0
    "aaaaaaccccccccdd"   // U+0100
    "--eeeeeeeeeegggg"   // U+0110
    "gggghh--iiiiiiii"   // U+0120
    "i---jjkk-llllll-"   // U+0130
    "---nnnnnn---oooo"   // U+0140
    "oo--rrrrrrssssss"   // U+0150
    "sstttt--uuuuuuuu"   // U+0160
    "uuuuwwyyyzzzzzz-"   // U+0170
    "----------------"   // U+0180
    "----------------"   // U+0190
    "oo-------------u"   // U+01A0
    "u---------------"   // U+01B0
    "-------------aai"   // U+01C0
    "ioouuuuuuuuuu-aa"   // U+01D0
    "aa----ggkkoooo--"   // U+01E0
    "j---gg--nnaa----"   // U+01F0
    "aaaaeeeeiiiioooo"   // U+0200
    "rrrruuuusstt--hh"   // U+0210
    "------aaeeoooooo"   // U+0220
    "ooyy------------"   // U+0230
    "----------------";  // U+0240

wchar_t baseLetter(wchar_t lowered) {
  const auto c = static_cast<char32_t>(lowered);
  // Characters outside U+00C0..U+024F, ASCII included, are their own base; inside that range the
  // table is indexed by the offset from U+00C0.
  if (c < kFirstAccented || c >= kFirstAccented + kBaseLetters.size()) return lowered;
  const char base = kBaseLetters[c - kFirstAccented];
  return base == '-' ? lowered : static_cast<wchar_t>(base);
}

// Reads one UTF-8 character (a malformed byte reads as itself).
wchar_t next(std::string_view text, size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  // extra counts the continuation bytes the lead announces, and the mask keeps the lead's payload
  // bits. For "é" (C3 A9): extra is 1, c starts at 0x03 and becomes 0x03 << 6 | 0x29 = 0xE9.
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t c = lead & (0x3F >> extra);
  if (extra == 0) return lead;
  for (; extra > 0 && i < text.size(); --extra, ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // A byte that is not a continuation ends the character early and is left for the next read.
    if ((byte & 0xC0) != 0x80) break;
    c = c << 6 | (byte & 0x3F);
  }
  return static_cast<wchar_t>(c);
}

// Compares the two texts character by character after `key`.
template <class Key>
int compareBy(std::string_view a, std::string_view b, Key key) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const wchar_t x = key(lowerChar(next(a, i)));
    const wchar_t y = key(lowerChar(next(b, j)));
    if (x != y) return x < y ? -1 : 1;
  }
  // When one text is a prefix of the other, the longer sorts after it: "ab" < "abc".
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

int collate(void*, int lengthA, const void* a, int lengthB, const void* b) {
  return compareWithoutCase({static_cast<const char*>(a), static_cast<size_t>(lengthA)},
                            {static_cast<const char*>(b), static_cast<size_t>(lengthB)});
}

void like(sqlite3_context* context, int count, sqlite3_value** values) {
  // SQLite calls like(Y, X) for X LIKE Y, so the pattern is the first argument. A NULL pattern or
  // text returns without setting a result, which SQLite reports as NULL.
  const auto* pattern = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[1]));
  if (!pattern || !text) return;  // NULL
  wchar_t escape = 0;
  if (count == 3) {
    const auto* escapeText = reinterpret_cast<const char*>(sqlite3_value_text(values[2]));
    const std::wstring escapeWide = escapeText ? duvrak::fromUtf8(escapeText) : std::wstring();
    // The escape must decode to exactly one character, else the statement fails.
    if (escapeWide.size() != 1) {
      sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
      return;
    }
    escape = escapeWide[0];
  }
  sqlite3_result_int(context, likeWithoutCase(duvrak::fromUtf8(pattern), duvrak::fromUtf8(text), escape) ? 1 : 0);
}

}  // namespace

bool likeWithoutCase(std::wstring_view pattern, std::wstring_view text, wchar_t escape) {
  // Matches greedily and goes back to the last '%' on a mismatch.
  size_t p = 0, t = 0;
  size_t starPattern = std::wstring_view::npos, starText = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == L'%') {
      starPattern = ++p;
      starText = t;
      continue;
    }
    if (p < pattern.size()) {
      // An escape character at the very end of the pattern is taken literally.
      const bool escaped = escape && pattern[p] == escape && p + 1 < pattern.size();
      const wchar_t wanted = escaped ? pattern[p + 1] : pattern[p];
      if ((!escaped && wanted == L'_') || lowerChar(wanted) == lowerChar(text[t])) {
        p += escaped ? 2 : 1;
        ++t;
        continue;
      }
    }
    if (starPattern == std::wstring_view::npos) return false;
    // On a mismatch the last '%' takes one more text character. "a%c" against "abcbc" matches the
    // first "c", runs out of pattern with "bc" left, then lets '%' take more and matches the final
    // "c".
    p = starPattern;
    t = ++starText;
  }
  while (p < pattern.size() && pattern[p] == L'%') ++p;
  return p == pattern.size();
}

int compareWithoutCase(std::string_view a, std::string_view b) {
  if (const int primary = compareBy(a, b, baseLetter)) return primary;
  return compareBy(a, b, [](wchar_t c) { return c; });
}

std::wstring foldCase(std::wstring_view text) { return lowerCase(text); }

int installNoCaseCollation(sqlite3* db) {
  int result = sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, collate);
  // Both the two-argument form and the three-argument form (used for ESCAPE) are replaced.
  // Registration stops at the first failure, whose code is returned.
  for (int arguments : {2, 3}) {
    if (result == SQLITE_OK)
      result = sqlite3_create_function(db, "like", arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, like,
                                       nullptr, nullptr);
  }
  return result;
}

}  // namespace duvrak::ado
