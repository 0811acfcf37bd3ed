/*
 * Turns wide entry names into the byte form a dictionary stores and back, and orders stored names
 * against stored or wide names without decoding either side first. The encoder writes each wide
 * value as its own sequence of one to six bytes, so surrogate halves are encoded one by one, never
 * paired. Comparison runs two cursors, one over bytes and one over wide text, through one template
 * that folds each character with upperChar.
 */
#include "DictionaryEntryNames.h"

#include <cstdint>

#include "duvrak/CaseFold.h"

namespace duvrak::db {

namespace {

// UTF-8's scheme as first drawn, up to six bytes: a lead byte with as many high bits set as the
// sequence has bytes, then six bits in each continuation byte.
void appendCharacter(std::string& bytes, std::uint32_t character) {
  // Values below 0x80 take one byte, the same as ASCII.
  if (character < 0x80) {
    bytes.push_back(static_cast<char>(character));
    return;
  }
  int continuations = 1;
  while (continuations < 5 && character >= (1u << (6 * continuations + 6 - continuations))) ++continuations;
  // The lead keeps continuations + 1 high bits set: 0xC0 for one, 0xE0 for two. E.g. U+00E9
  // becomes 0xC3 then 0xA9.
  const auto lead = static_cast<std::uint32_t>(0xFF00u >> (continuations + 1)) & 0xFFu;
  bytes.push_back(static_cast<char>(lead | (character >> (6 * continuations))));
  for (int shift = 6 * (continuations - 1); shift >= 0; shift -= 6) {
    bytes.push_back(static_cast<char>(0x80u | ((character >> shift) & 0x3Fu)));
  }
}

// Reads the characters of an encoded name one at a time.
class EncodedCursor {
 public:
  explicit EncodedCursor(std::string_view bytes) : mAt(bytes.data()), mEnd(bytes.data() + bytes.size()) {}

  bool done() const { return mAt == mEnd; }

  wchar_t next() {
    const auto lead = static_cast<unsigned char>(*mAt++);
    if (lead < 0x80) return static_cast<wchar_t>(lead);
    // Counts the set bits that follow the top two: 0xC3 has 0x20 clear, so one continuation, and
    // the mask 0x1F leaves its payload 0x03.
    int continuations = 1;
    while (continuations < 5 && (lead & (0x40u >> continuations)) != 0) ++continuations;
    std::uint32_t character = lead & (0x3Fu >> continuations);
    // A sequence cut short by the end of the bytes yields only the bits read so far.
    for (int i = 0; i < continuations && mAt != mEnd; ++i) {
      character = (character << 6) | (static_cast<unsigned char>(*mAt++) & 0x3Fu);
    }
    return static_cast<wchar_t>(character);
  }

 private:
  const char* mAt;
  const char* mEnd;
};

class WideCursor {
 public:
  explicit WideCursor(std::wstring_view text) : mText(text) {}
  bool done() const { return mPosition == mText.size(); }
  wchar_t next() { return mText[mPosition++]; }

 private:
  std::wstring_view mText;
  std::size_t mPosition = 0;
};

template <typename Left, typename Right>
int compareFolded(Left left, Right right) {
  for (;;) {
    // A name that is a prefix of the other sorts first; two empty names are equal.
    if (left.done()) return right.done() ? 0 : -1;
    if (right.done()) return 1;
    const wchar_t x = upperChar(left.next());
    const wchar_t y = upperChar(right.next());
    if (x != y) return x < y ? -1 : 1;
  }
}

}  // namespace

std::string encodeEntryName(std::wstring_view name) {
  std::string bytes;
  bytes.reserve(name.size());
  for (const wchar_t character : name) appendCharacter(bytes, static_cast<std::uint32_t>(character));
  return bytes;
}

std::wstring decodeEntryName(std::string_view bytes) {
  std::wstring name;
  name.reserve(bytes.size());
  for (EncodedCursor cursor(bytes); !cursor.done();) name.push_back(cursor.next());
  return name;
}

int compareEntryNames(std::string_view a, std::string_view b) {
  return compareFolded(EncodedCursor(a), EncodedCursor(b));
}

int compareEntryNames(std::string_view a, std::wstring_view b) {
  return compareFolded(EncodedCursor(a), WideCursor(b));
}

}  // namespace duvrak::db
