// A minimal ELF file for tests of the resource reader: the file header, the section-name table, one
// data section and the section headers (null, names, data), in either class and byte order.
//
//   ElfImage image;                       // 64-bit, little-endian, section ".rsrc"
//   image.content = "STRINGTABLE { 1 \"a\" }";
//   std::string bytes = image.build();
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace duvrak::test {

struct ElfImage {
  bool is64 = true;
  bool bigEndian = false;
  std::string sectionName = ".rsrc";
  std::string content = "1 VERSIONINFO";

  // Offsets of the fields that the hostile cases overwrite.
  size_t shoffField() const { return is64 ? 40 : 32; }
  size_t shnumField() const { return is64 ? 60 : 48; }
  size_t shstrndxField() const { return is64 ? 62 : 50; }
  size_t dataHeader() const { return tableOffset + 2 * sectionHeaderSize(); }
  size_t sectionHeaderSize() const { return is64 ? 64 : 40; }
  size_t offsetField() const { return dataHeader() + (is64 ? 24 : 16); }
  size_t sizeField() const { return dataHeader() + (is64 ? 32 : 20); }
  size_t wordWidth() const { return is64 ? 8 : 4; }

  void put(std::string& bytes, size_t offset, size_t width, uint64_t value) const {
    for (size_t i = 0; i < width; ++i) {
      const size_t shift = 8 * (bigEndian ? width - 1 - i : i);
      bytes[offset + i] = static_cast<char>((value >> shift) & 0xFF);
    }
  }

  std::string build() {
    const size_t headerSize = is64 ? 64 : 52;
    const std::string names = std::string("\0.shstrtab\0", 11) + sectionName + '\0';
    const size_t namesOffset = headerSize;
    const size_t contentOffset = namesOffset + names.size();
    tableOffset = (contentOffset + content.size() + 7) & ~size_t{7};
    std::string bytes(tableOffset + 3 * sectionHeaderSize(), '\0');
    bytes.replace(0, 4,
                  "\x7f"
                  "ELF");
    bytes[4] = is64 ? 2 : 1;
    bytes[5] = bigEndian ? 2 : 1;
    bytes[6] = 1;
    put(bytes, 16, 2, 3);  // ET_DYN
    put(bytes, shoffField(), wordWidth(), tableOffset);
    put(bytes, is64 ? 58 : 46, 2, sectionHeaderSize());
    put(bytes, shnumField(), 2, 3);
    put(bytes, shstrndxField(), 2, 1);
    bytes.replace(namesOffset, names.size(), names);
    bytes.replace(contentOffset, content.size(), content);
    const auto section = [&](size_t index, uint32_t name, size_t offset, size_t size) {
      const size_t base = tableOffset + index * sectionHeaderSize();
      put(bytes, base, 4, name);
      put(bytes, base + 4, 4, 1);  // SHT_PROGBITS
      put(bytes, base + (is64 ? 24 : 16), wordWidth(), offset);
      put(bytes, base + (is64 ? 32 : 20), wordWidth(), size);
    };
    section(1, 1, namesOffset, names.size());
    section(2, 11, contentOffset, content.size());
    return bytes;
  }

  size_t tableOffset = 0;
};

}  // namespace duvrak::test
