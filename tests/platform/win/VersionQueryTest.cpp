/*
 * Tests the version-resource API against the built test module. versionBlock fetches the module's
 * whole version block, which VerQueryValueW then searches by path: the fixed information, the
 * translation table, and strings keyed by language, code page and name. Other cases cover a file
 * without a version resource, a missing file, lookup through a Windows-style path, a buffer that
 * is too small, and blocks that are not version data. Each query returns a pointer into the
 * caller's block together with a length.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "CasePrinter.h"
#include "TempPrefix.h"
#include "duvrak/Utf.h"

namespace {

using duvrak::test::PrintTo;

namespace fs = std::filesystem;

// Module path converted once to wide for every test.
const std::wstring kModule = duvrak::fromUtf8(DUVRAK_TEST_MODULE);

std::vector<std::byte> versionBlock(const std::wstring& path) {
  // Seeded with a non-zero value so the check below proves the call sets the handle to 0.
  DWORD handle = 99;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  EXPECT_EQ(handle, 0u);
  // A size of 0 leaves the block empty, and the second call is skipped; callers check for an empty
  // block.
  std::vector<std::byte> block(size);
  if (size) {
    EXPECT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));
  }
  return block;
}

TEST(VersionQuery, FixedInformation) {
  const std::vector<std::byte> block = versionBlock(kModule);
  ASSERT_FALSE(block.empty());
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<LPVOID*>(&fixed), &length));
  EXPECT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, VS_FFI_SIGNATURE);
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00020005u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00000011u);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
  // The pointer lies inside the caller's block.
  EXPECT_GE(reinterpret_cast<const std::byte*>(fixed), block.data());
  EXPECT_LT(reinterpret_cast<const std::byte*>(fixed), block.data() + block.size());
}

TEST(VersionQuery, TranslationIsAnArrayOfLanguageAndCodePage) {
  const std::vector<std::byte> block = versionBlock(kModule);
  WORD* pairs = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<LPVOID*>(&pairs), &length));
  // The length is in bytes, so 4 means exactly one pair of WORDs: a language and a code page.
  ASSERT_EQ(length, 4u);
  EXPECT_EQ(pairs[0], 0x0410);
  // Written in hex, 0x0410 and 1252 (0x04E4) form the "041004e4" key used in the string paths
  // below.
  EXPECT_EQ(pairs[1], 1252);
}

struct StringQuery {
  const wchar_t* path;
  const wchar_t* value;  // nullptr: the query fails
};

class VersionStringQuery : public ::testing::TestWithParam<StringQuery> {};

TEST_P(VersionStringQuery, ServesStringsByLanguageAndName) {
  const std::vector<std::byte> block = versionBlock(kModule);
  ASSERT_FALSE(block.empty());
  wchar_t* text = nullptr;
  // Seeded with a non-zero value so a failed query is seen to reset the length to 0.
  UINT length = 77;
  const BOOL found = VerQueryValueW(block.data(), GetParam().path, reinterpret_cast<LPVOID*>(&text), &length);
  if (!GetParam().value) {
    EXPECT_FALSE(found);
    EXPECT_EQ(length, 0u);
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_STREQ(text, GetParam().value);
  EXPECT_EQ(length, wcslen(GetParam().value) + 1);  // characters, the NUL included
}

INSTANTIATE_TEST_SUITE_P(
    Paths, VersionStringQuery,
    ::testing::Values(StringQuery{L"\\StringFileInfo\\041004e4\\CompanyName", L"Qvx S.r.l."},
                      StringQuery{L"\\StringFileInfo\\041004E4\\companyname", L"Qvx S.r.l."},
                      StringQuery{L"\\StringFileInfo\\041004e4\\FileDescription", L"Modulo di prova \"risorse\""},
                      StringQuery{L"\\StringFileInfo\\041004e4\\FileVersion", L"2.5.0.17   "},
                      StringQuery{L"\\StringFileInfo\\041004e4\\ProductVersion", L"2.5 (build 17)"},
                      StringQuery{L"\\StringFileInfo\\041004e4\\LegalCopyright", L"\u00a9 Qvx, perch\u00e9 s\u00ec"},
                      StringQuery{L"\\StringFileInfo\\041004e4\\Missing", nullptr},
                      StringQuery{L"\\StringFileInfo\\040904b0\\CompanyName", nullptr},
                      StringQuery{L"\\StringFileInfo\\0410zz e4\\CompanyName", nullptr},
                      StringQuery{L"\\StringFileInfo\\041004e4", nullptr},
                      StringQuery{L"\\Altro\\041004e4\\CompanyName", nullptr}));

TEST(VersionQuery, FileWithoutVersionResource) {
  DWORD handle = 0;
  // Clearing first ensures the error checked below was set by this call.
  SetLastError(0);
  EXPECT_EQ(GetFileVersionInfoSizeW(duvrak::fromUtf8(fs::read_symlink("/proc/self/exe").string()).c_str(), &handle),
            0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
}

TEST(VersionQuery, MissingFile) {
  duvrak::test::TempPrefix prefix;
  DWORD handle = 0;
  EXPECT_EQ(GetFileVersionInfoSizeW(L"C:\\Programmi\\Nessuno.dll", &handle), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  std::byte block[64];
  EXPECT_FALSE(GetFileVersionInfoW(L"C:\\Programmi\\Nessuno.dll", 0, sizeof block, block));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(VersionQuery, WindowsPathThroughTheDriveMapping) {
  duvrak::test::TempPrefix prefix;
  const fs::path copy = prefix.driveC() / "Program Files" / "Qvx" / "TestModule.dll";
  fs::create_directories(copy.parent_path());
  fs::copy_file(DUVRAK_TEST_MODULE, copy);
  // The path differs from the copied file in case throughout. The file is still found through the
  // prefix's drive mapping.
  const std::vector<std::byte> block = versionBlock(L"c:\\PROGRAM FILES\\qvx\\testmodule.DLL");
  wchar_t* text = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\041004e4\\CompanyName", reinterpret_cast<LPVOID*>(&text),
                             &length));
  EXPECT_STREQ(text, L"Qvx S.r.l.");
}

TEST(VersionQuery, BlockTooSmall) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(kModule.c_str(), &handle);
  ASSERT_GT(size, 8u);
  // The block is filled with a marker so the last check can show the failed call wrote nothing.
  std::vector<std::byte> block(size, std::byte{0x5A});
  // Four bytes fewer than the reported size is refused outright, not partly filled.
  EXPECT_FALSE(GetFileVersionInfoW(kModule.c_str(), 0, size - 4, block.data()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(block[0], std::byte{0x5A});  // nothing written
}

TEST(VersionQuery, ForeignBlockIsRefused) {
  std::vector<std::byte> garbage(256, std::byte{0x11});
  void* value = nullptr;
  UINT length = 0;
  // A block of filler bytes has no version header, so even the root query fails.
  EXPECT_FALSE(VerQueryValueW(garbage.data(), L"\\", &value, &length));
  EXPECT_FALSE(VerQueryValueW(nullptr, L"\\", &value, &length));
}

}  // namespace
