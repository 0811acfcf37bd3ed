// Finds the ".rsrc" section of an ELF file by its section headers. Every offset and size read from
// the file is checked against the file's size, so a truncated or hostile file only has no section.
#include <cstring>
#include <fstream>

#include "duvrak/ResourceScript.h"

namespace duvrak {

namespace {

constexpr std::string_view kSectionName = ".rsrc";
// Far beyond any resource script; a larger size means a damaged header.
constexpr uint64_t kMaxSectionSize = 64u << 20;
constexpr uint64_t kMaxSectionHeaders = 1u << 16;

// Reads byte ranges of an open file, refusing any range that leaves the file.
class FileBytes {
 public:
  explicit FileBytes(const std::filesystem::path& path) : in_(path, std::ios::binary) {
    if (in_) {
      in_.seekg(0, std::ios::end);
      const auto end = in_.tellg();
      size_ = end < 0 ? 0 : static_cast<uint64_t>(end);
    }
  }

  bool read(uint64_t offset, uint64_t count, std::string& out) {
    if (!in_ || offset > size_ || count > size_ - offset) return false;
    out.resize(count);
    in_.seekg(static_cast<std::streamoff>(offset));
    in_.read(out.data(), static_cast<std::streamsize>(count));
    return static_cast<uint64_t>(in_.gcount()) == count;
  }

 private:
  std::ifstream in_;
  uint64_t size_ = 0;
};

// Decodes the integer fields of ELF structures in the file's byte order.
class ElfFields {
 public:
  ElfFields(std::string_view bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}

  // 0 when the field lies outside the bytes (callers then find nothing plausible).
  uint64_t get(size_t offset, size_t width) const {
    if (offset > bytes_.size() || width > bytes_.size() - offset) return 0;
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) {
      const auto byte = static_cast<unsigned char>(bytes_[offset + (bigEndian_ ? i : width - 1 - i)]);
      value = (value << 8) | byte;
    }
    return value;
  }

 private:
  std::string_view bytes_;
  bool bigEndian_;
};

// Where the fields of the file header and of one section header lie, for each ELF class.
struct ElfLayout {
  size_t headerSize;
  size_t shoffOffset, shoffWidth;
  size_t shentsizeOffset, shnumOffset, shstrndxOffset;
  size_t sectionHeaderSize;
  size_t nameOffset, offsetOffset, sizeOffset, addrWidth;
};

constexpr ElfLayout kElf32{52, 32, 4, 46, 48, 50, 40, 0, 16, 20, 4};
constexpr ElfLayout kElf64{64, 40, 8, 58, 60, 62, 64, 0, 24, 32, 8};

struct SectionHeader {
  uint64_t nameIndex = 0;
  uint64_t offset = 0;
  uint64_t size = 0;
};

}  // namespace

std::optional<std::string> readResourceSection(const std::filesystem::path& elfFile) {
  FileBytes file(elfFile);
  std::string ident;
  if (!file.read(0, 16, ident) || ident.compare(0, 4,
                                                "\x7f"
                                                "ELF") != 0)
    return std::nullopt;
  const unsigned char elfClass = static_cast<unsigned char>(ident[4]);
  const unsigned char byteOrder = static_cast<unsigned char>(ident[5]);
  if ((elfClass != 1 && elfClass != 2) || (byteOrder != 1 && byteOrder != 2)) return std::nullopt;
  const ElfLayout& layout = elfClass == 1 ? kElf32 : kElf64;
  const bool bigEndian = byteOrder == 2;

  std::string header;
  if (!file.read(0, layout.headerSize, header)) return std::nullopt;
  const ElfFields fileHeader(header, bigEndian);
  const uint64_t tableOffset = fileHeader.get(layout.shoffOffset, layout.shoffWidth);
  const uint64_t entrySize = fileHeader.get(layout.shentsizeOffset, 2);
  const uint64_t count = fileHeader.get(layout.shnumOffset, 2);
  const uint64_t namesIndex = fileHeader.get(layout.shstrndxOffset, 2);
  if (tableOffset == 0 || count == 0 || count > kMaxSectionHeaders || entrySize < layout.sectionHeaderSize ||
      namesIndex >= count)
    return std::nullopt;

  std::string table;
  if (!file.read(tableOffset, entrySize * count, table)) return std::nullopt;
  const ElfFields sections(table, bigEndian);
  const auto sectionAt = [&](uint64_t index) {
    const size_t base = static_cast<size_t>(index * entrySize);
    return SectionHeader{sections.get(base + layout.nameOffset, 4),
                         sections.get(base + layout.offsetOffset, layout.addrWidth),
                         sections.get(base + layout.sizeOffset, layout.addrWidth)};
  };

  const SectionHeader namesSection = sectionAt(namesIndex);
  std::string names;
  if (namesSection.size > kMaxSectionSize || !file.read(namesSection.offset, namesSection.size, names))
    return std::nullopt;

  for (uint64_t index = 0; index < count; ++index) {
    const SectionHeader section = sectionAt(index);
    if (section.nameIndex >= names.size()) continue;
    const char* name = names.c_str() + section.nameIndex;
    if (std::string_view(name, strnlen(name, names.size() - section.nameIndex)) != kSectionName) continue;
    std::string content;
    if (section.size > kMaxSectionSize || !file.read(section.offset, section.size, content)) return std::nullopt;
    if (const size_t end = content.find('\0'); end != std::string::npos) content.resize(end);
    return content;
  }
  return std::nullopt;
}

}  // namespace duvrak
