/*
 * Packs a parsed VersionInfo into one self-contained byte block and answers backslash-separated
 * paths against it. buildVersionBlock writes a header, the fixed file info, the translation pairs,
 * an array of string-table records, each table's entry records and the NUL-terminated wide texts,
 * every piece at a 4-byte boundary and addressed by its offset from the block's start.
 * queryVersionBlock reads the header through BlockReader, splits the path, and returns pointers
 * into the block for the fixed info, the translation array or one string value, checking each
 * offset against the size recorded in the header.
 */
#include "VersionBlock.h"

#include <cstring>
#include <cwchar>
#include <cwctype>
#include <optional>

#include "TextCompare.h"

namespace duvrak {

namespace {

constexpr DWORD kMagic = 0x49565644;  // "DVVI"

struct BlockHeader {
  DWORD magic;
  DWORD size;
  DWORD fixedOffset;
  DWORD translationsOffset;
  DWORD translationCount;
  DWORD tablesOffset;
  DWORD tableCount;
};

struct TableRecord {
  WORD language;
  WORD codePage;
  DWORD entriesOffset;
  DWORD entryCount;
};

struct EntryRecord {
  DWORD nameOffset;   // NUL-terminated wide text
  DWORD valueOffset;  // NUL-terminated wide text
  DWORD valueLength;  // characters, NUL included
};

static_assert(alignof(VS_FIXEDFILEINFO) <= 4 && alignof(wchar_t) <= 4);

class BlockWriter {
 public:
  // Reserves `size` bytes at a 4-byte boundary and returns their offset.
  DWORD reserve(size_t size) {
    // Pads with zero bytes to the next multiple of 4 first, e.g. a 10-byte buffer grows to 12 and
    // the reservation starts at 12; offsets rather than pointers are handed out because resize may
    // move the buffer.
    bytes_.resize((bytes_.size() + 3) & ~size_t{3});
    const DWORD offset = static_cast<DWORD>(bytes_.size());
    bytes_.resize(bytes_.size() + size);
    return offset;
  }

  template <typename T>
  void put(DWORD offset, const T& value) {
    // The caller must already have reserved offset through offset plus sizeof value; nothing here
    // checks it.
    std::memcpy(bytes_.data() + offset, &value, sizeof value);
  }

  template <typename T>
  DWORD append(const T& value) {
    const DWORD offset = reserve(sizeof value);
    put(offset, value);
    return offset;
  }

  DWORD appendText(std::wstring_view text) {
    const DWORD offset = reserve((text.size() + 1) * sizeof(wchar_t));
    std::memcpy(bytes_.data() + offset, text.data(), text.size() * sizeof(wchar_t));
    return offset;  // the NUL is already there: reserve() zero-fills
  }

  std::vector<std::byte> finish() {
    bytes_.resize((bytes_.size() + 3) & ~size_t{3});
    return std::move(bytes_);
  }
  size_t size() const { return bytes_.size(); }

 private:
  std::vector<std::byte> bytes_;
};

// Reads records of a caller's block, refusing any that lies outside its recorded size.
class BlockReader {
 public:
  // The caller's block must hold at least as many bytes as its header records, since only that
  // size bounds later reads; a null block stays invalid.
  explicit BlockReader(const void* block) : base_(static_cast<const std::byte*>(block)) {
    if (!base_) return;
    std::memcpy(&header_, base_, sizeof header_);
    valid_ = header_.magic == kMagic && header_.size >= sizeof header_;
  }

  bool valid() const { return valid_; }
  const BlockHeader& header() const { return header_; }

  // Compares against the room left after offset instead of adding, so no sum can overflow; e.g.
  // with size 100, offset 96 and 8 bytes, 8 <= 4 fails.
  bool fits(DWORD offset, uint64_t size) const { return offset <= header_.size && size <= header_.size - offset; }

  template <typename T>
  std::optional<T> record(DWORD offset) const {
    if (!fits(offset, sizeof(T))) return std::nullopt;
    T value;
    std::memcpy(&value, base_ + offset, sizeof value);
    return value;
  }

  // Needs an aligned offset and a NUL before the block's end; limit counts the characters left,
  // and a string that reaches it has no terminator and is refused.
  std::optional<std::wstring_view> text(DWORD offset) const {
    if (!fits(offset, sizeof(wchar_t)) || offset % alignof(wchar_t) != 0) return std::nullopt;
    const auto* begin = reinterpret_cast<const wchar_t*>(base_ + offset);
    const size_t limit = (header_.size - offset) / sizeof(wchar_t);
    const size_t length = wcsnlen(begin, limit);
    if (length == limit) return std::nullopt;
    return std::wstring_view(begin, length);
  }

  void* pointer(DWORD offset) const { return const_cast<std::byte*>(base_ + offset); }

 private:
  const std::byte* base_;
  BlockHeader header_{};
  bool valid_ = false;
};

std::vector<std::wstring_view> components(std::wstring_view path) {
  std::vector<std::wstring_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find(L'\\', start), path.size());
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::optional<DWORD> languageAndCodePage(std::wstring_view text) {
  if (text.size() != 8) return std::nullopt;
  DWORD value = 0;
  for (const wchar_t c : text) {
    if (!std::iswxdigit(static_cast<wint_t>(c))) return std::nullopt;
    value = (value << 4) | static_cast<DWORD>(c <= L'9' ? c - L'0' : std::towlower(static_cast<wint_t>(c)) - L'a' + 10);
  }
  return value;
}

bool queryString(const BlockReader& in, std::wstring_view table, std::wstring_view name, void** value, UINT* length) {
  const std::optional<DWORD> wanted = languageAndCodePage(table);
  if (!wanted) return false;
  const BlockHeader& header = in.header();
  for (DWORD t = 0; t < header.tableCount; ++t) {
    const auto record = in.record<TableRecord>(header.tablesOffset + t * sizeof(TableRecord));
    if (!record) return false;
    // Tables are matched on language and code page combined as in the path, e.g. 040904b0 against
    // 0x0409 and 0x04b0.
    if (((static_cast<DWORD>(record->language) << 16) | record->codePage) != *wanted) continue;
    for (DWORD e = 0; e < record->entryCount; ++e) {
      const auto entry = in.record<EntryRecord>(record->entriesOffset + e * sizeof(EntryRecord));
      if (!entry) return false;
      const auto entryName = in.text(entry->nameOffset);
      if (!entryName || !equalsNoCase(*entryName, name)) continue;
      const auto entryValue = in.text(entry->valueOffset);
      // A value whose stored length disagrees with its text ends the search as malformed rather
      // than trying later entries.
      if (!entryValue || entryValue->size() + 1 != entry->valueLength) return false;
      *value = in.pointer(entry->valueOffset);
      *length = entry->valueLength;
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::byte> buildVersionBlock(const VersionInfo& info) {
  BlockWriter out;
  // The header's space is reserved first but it is written last, once every offset and the final
  // size are known.
  const DWORD headerOffset = out.reserve(sizeof(BlockHeader));
  BlockHeader header{kMagic, 0, 0, 0, 0, 0, 0};
  header.fixedOffset = out.append(info.fixed);

  header.translationCount = static_cast<DWORD>(info.translations.size());
  header.translationsOffset = out.reserve(info.translations.size() * 2 * sizeof(WORD));
  for (size_t i = 0; i < info.translations.size(); ++i) {
    const WORD pair[2] = {info.translations[i].language, info.translations[i].codePage};
    out.put(static_cast<DWORD>(header.translationsOffset + i * sizeof pair), pair);
  }

  header.tableCount = static_cast<DWORD>(info.stringTables.size());
  header.tablesOffset = out.reserve(info.stringTables.size() * sizeof(TableRecord));
  for (size_t t = 0; t < info.stringTables.size(); ++t) {
    const VersionStringTable& table = info.stringTables[t];
    TableRecord record{table.language, table.codePage, 0, static_cast<DWORD>(table.values.size())};
    // Each table's entry array is reserved before its texts, so the records stay contiguous and
    // the texts follow them.
    record.entriesOffset = out.reserve(table.values.size() * sizeof(EntryRecord));
    for (size_t e = 0; e < table.values.size(); ++e) {
      const auto& [name, value] = table.values[e];
      const EntryRecord entry{out.appendText(name), out.appendText(value), static_cast<DWORD>(value.size() + 1)};
      out.put(static_cast<DWORD>(record.entriesOffset + e * sizeof(EntryRecord)), entry);
    }
    out.put(static_cast<DWORD>(header.tablesOffset + t * sizeof(TableRecord)), record);
  }

  // The recorded size is the padded length that finish() returns.
  header.size = static_cast<DWORD>((out.size() + 3) & ~size_t{3});
  out.put(headerOffset, header);
  return out.finish();
}

bool queryVersionBlock(const void* block, std::wstring_view subBlock, void** value, UINT* length) {
  const BlockReader in(block);
  if (!in.valid() || !value || !length) return false;
  const BlockHeader& header = in.header();
  const std::vector<std::wstring_view> parts = components(subBlock);

  if (parts.empty()) {
    if (!in.fits(header.fixedOffset, sizeof(VS_FIXEDFILEINFO))) return false;
    *value = in.pointer(header.fixedOffset);
    *length = sizeof(VS_FIXEDFILEINFO);
    return true;
  }
  if (parts.size() == 2 && equalsNoCase(parts[0], L"VarFileInfo") && equalsNoCase(parts[1], L"Translation")) {
    // Computed in 64 bits so a large count cannot wrap before fits() sees it; an empty translation
    // list is reported as not found.
    const uint64_t bytes = uint64_t{header.translationCount} * 2 * sizeof(WORD);
    if (header.translationCount == 0 || !in.fits(header.translationsOffset, bytes)) return false;
    *value = in.pointer(header.translationsOffset);
    *length = static_cast<UINT>(bytes);
    return true;
  }
  if (parts.size() == 3 && equalsNoCase(parts[0], L"StringFileInfo"))
    return queryString(in, parts[1], parts[2], value, length);
  return false;
}

}  // namespace duvrak
