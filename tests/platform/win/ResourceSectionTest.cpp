/*
 * Tests for duvrak::readResourceSection, which returns the text held in a module file's resource
 * section, or nothing when the file has none or cannot be read as one. The fixture writes bytes
 * into a TempPrefix folder. ElfImage builds small ELF files whose class, byte order, section name
 * and content each test picks. The cases cover the real test module and all four ELF class and
 * byte-order pairs. They also cover files without the section, every kind of truncation, single
 * corrupted header fields and random bytes after the magic, where the only requirement is that the
 * call returns.
 */
#include <gtest/gtest.h>

#include "CasePrinter.h"
#include "ElfImage.h"
#include "FileContent.h"
#include "TempPrefix.h"
#include "duvrak/ResourceScript.h"

namespace {

using duvrak::test::PrintTo;

namespace fs = std::filesystem;

using duvrak::test::readFile;

using duvrak::test::ElfImage;

class ResourceSection : public ::testing::Test {
 protected:
  // Writes the bytes under the prefix folder and returns the file's path, so each test can hand a
  // path straight to readResourceSection.
  fs::path write(const std::string& bytes, const char* name = "image.so") { return prefix_.writeFile(name, bytes); }
  duvrak::test::TempPrefix prefix_;
};

TEST_F(ResourceSection, FoundInTheBuiltLibrary) {
  // The real built module carries the section written from its resource script, so the checks
  // below show what form that text takes there.
  const std::optional<std::string> text = duvrak::readResourceSection(DUVRAK_TEST_MODULE);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("VS_VERSION_INFO VERSIONINFO"), std::string::npos);
  EXPECT_EQ(text->find("#include"), std::string::npos);      // preprocessed
  EXPECT_NE(text->find("200 DIALOGEX"), std::string::npos);  // ids became numbers
}

struct ElfKind {
  bool is64;
  bool bigEndian;
};

class ResourceSectionKinds : public ResourceSection, public ::testing::WithParamInterface<ElfKind> {};

TEST_P(ResourceSectionKinds, ReadsEveryClassAndByteOrderUpToTheFirstNul) {
  ElfImage image{GetParam().is64, GetParam().bigEndian};
  // The explicit length keeps the embedded NUL and the "tail" after it in the content, so the
  // check below shows that reading stops at the first NUL.
  image.content = std::string("STRINGTABLE { 1 \"a\" }\0tail", 27);
  const std::optional<std::string> text = duvrak::readResourceSection(write(image.build()));
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "STRINGTABLE { 1 \"a\" }");
}

// Lists every combination of 32 or 64 bits with little or big endian, so one reader has to handle
// all four layouts.
INSTANTIATE_TEST_SUITE_P(Kinds, ResourceSectionKinds,
                         ::testing::Values(ElfKind{true, false}, ElfKind{false, false}, ElfKind{true, true},
                                           ElfKind{false, true}));

TEST_F(ResourceSection, AbsentFromFilesWithoutIt) {
  ElfImage other;
  // The image is otherwise well formed; only the section's name differs, so the name alone decides
  // the lookup.
  other.sectionName = ".rodata";
  EXPECT_FALSE(duvrak::readResourceSection(write(other.build())));
  EXPECT_FALSE(duvrak::readResourceSection("/proc/self/exe"));  // the test program carries none
  // The .dll name does not matter; content that is not ELF gives no section.
  EXPECT_FALSE(duvrak::readResourceSection(write("not an ELF file at all", "text.dll")));
  EXPECT_FALSE(duvrak::readResourceSection(prefix_.dir() / "missing.dll"));
  EXPECT_FALSE(duvrak::readResourceSection(prefix_.dir()));  // a folder
}

TEST_F(ResourceSection, TruncatedFileHasNoSection) {
  const std::string whole = readFile(DUVRAK_TEST_MODULE);
  // The module must be large enough that every cut below falls inside it and each one differs.
  ASSERT_GT(whole.size(), 1000u);
  // Each cut keeps a prefix of the real file, from empty up to one byte short of whole. None of
  // them may yield a section.
  for (const size_t size :
       {size_t{0}, size_t{3}, size_t{16}, size_t{40}, size_t{63}, size_t{200}, whole.size() / 2, whole.size() - 1}) {
    EXPECT_FALSE(duvrak::readResourceSection(write(whole.substr(0, size)))) << "cut at " << size;
  }
}

struct HostileField {
  const char* what;
  // Returns the byte offset of one header field within the image that build() lays out for the
  // current class, so one case serves both 32 and 64 bits.
  size_t (ElfImage::*field)() const;
  // Number of bytes to overwrite at that offset.
  size_t width;  // 0: the ELF class's word
  uint64_t value;
};

class ResourceSectionHostile : public ResourceSection, public ::testing::WithParamInterface<HostileField> {};

TEST_P(ResourceSectionHostile, DamagedHeaderMeansNoSection) {
  for (const bool is64 : {true, false}) {
    ElfImage image;
    image.is64 = is64;
    // The image is built first and then damaged in place, so each case changes exactly one field
    // of an otherwise valid file.
    std::string bytes = image.build();
    const HostileField& hostile = GetParam();
    // A width of 0 writes a full word of the image's class, so an offset or size field is replaced
    // whole in either layout.
    image.put(bytes, (image.*hostile.field)(), hostile.width ? hostile.width : image.wordWidth(), hostile.value);
    EXPECT_FALSE(duvrak::readResourceSection(write(bytes))) << hostile.what << (is64 ? " (64-bit)" : " (32-bit)");
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, ResourceSectionHostile,
                         ::testing::Values(HostileField{"section table beyond the file", &ElfImage::shoffField, 0,
                                                        0xFFFFFF00},
                                           HostileField{"no section table", &ElfImage::shoffField, 0, 0},
                                           HostileField{"too many sections", &ElfImage::shnumField, 2, 0xFFFF},
                                           HostileField{"names section out of range", &ElfImage::shstrndxField, 2, 7},
                                           HostileField{"data beyond the file", &ElfImage::offsetField, 0, 0x7FFFFFF0},
                                           HostileField{"huge data size", &ElfImage::sizeField, 0, 0xFFFFFFFF}));

// Nothing is asserted. The test passes as long as all 200 calls return without crashing on header
// fields full of random values.
TEST_F(ResourceSection, RandomBytesAfterTheMagicNeverCrash) {
  std::string bytes =
      "\x7f"
      "ELF";
  // A fixed seed makes every run produce the same byte sequence, so a failure can be repeated.
  uint32_t state = 12345;
  for (int round = 0; round < 200; ++round) {
    // Keeps only the four magic bytes and appends 300 fresh ones each round.
    bytes.resize(4);
    for (int i = 0; i < 300; ++i) {
      state = state * 1103515245u + 12345u;
      // Takes the high byte of each new state as the next random byte.
      bytes += static_cast<char>(state >> 24);
    }
    // Sets the ELF class byte to 1 or 2 and the byte-order byte to 1 or 2. Across rounds 0 to 3
    // all four pairs occur, so the random header is read under every layout.
    bytes[4] = static_cast<char>(1 + round % 2);
    bytes[5] = static_cast<char>(1 + (round / 2) % 2);
    (void)duvrak::readResourceSection(write(bytes));
  }
}

}  // namespace
