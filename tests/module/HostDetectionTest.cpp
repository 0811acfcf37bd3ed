/*
 * Checks how the host is recognised from its product name. The first suite feeds names straight to
 * hostFlagsFromProductName and compares the flags word it returns. It also checks that the "***
 * ProductName" line appears only for names marked as printing it. The second part writes a
 * ProductName value into the registry of a temporary prefix, under acrxProductKey() in
 * HKEY_LOCAL_MACHINE, and then calls detectHost and reads hostFlags(). Each failing read must
 * print exactly one error line and leave the word at zero. The registry cache is reset before and
 * after every registry test, so no test sees what another one read.
 */
#include "HostDetection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CasePrinter.h"
#include "ScriptedInput.h"
#include "TempPrefix.h"
#include "duvrak/RegistryHooks.h"
#include "rxregsvc.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::ScriptedInput;

struct ProductCase {
  const wchar_t* productName;
  DWORD flags;
  // When false, the transcript must stay empty.
  bool printsName;  // the "*** ProductName" line for a name not in the product table
};

class HostFlagsFromProductName : public ::testing::TestWithParam<ProductCase> {};

TEST_P(HostFlagsFromProductName, GivesTheWholeWordAndItsLine) {
  const ProductCase& c = GetParam();
  ScriptedInput input{};
  // The expected word is printed in hex on failure, the form the cases are written in.
  EXPECT_EQ(hostFlagsFromProductName(c.productName), c.flags) << std::hex << c.flags;
  // The line is the name in quotes between a leading and a trailing newline, exactly as given.
  const std::wstring line = std::wstring(L"\n*** ProductName: \"") + c.productName + L"\"\n";
  EXPECT_EQ(input.transcript(), c.printsName ? line : L"");
}

// The names are compared as written, so the lowercase spelling in the last case does not get the
// word of its capitalised form and prints its line.
INSTANTIATE_TEST_SUITE_P(Products, HostFlagsFromProductName,
                         ::testing::Values(ProductCase{L"AutoCAD 2011", 0x0B00, true},
                                           ProductCase{L"AutoCAD 2012 - Italiano", 0x0C00, true},
                                           ProductCase{L"AutoCAD LT 2012", 0x0C01, false},
                                           ProductCase{L"AutoCAD Map 3D 2014", 0xFF02, false},
                                           ProductCase{L"AutoCAD Map 3D 2010", (2010u << 16) | 0x0A02, false},
                                           ProductCase{L"AutoCAD Civil 3D 2013", 0x0D00, true},
                                           ProductCase{L"AutoCAD Civil 3D 2012", (2012u << 16) | 0x0C06, false},
                                           ProductCase{L"Autodesk Land Desktop 2004", (50u << 16) | 0x0222, false},
                                           ProductCase{L"Autodesk Map 2004", (2004u << 16) | 0x0402, false},
                                           ProductCase{L"AutoCAD 2000", 0xFF00, true},
                                           ProductCase{L"AutoCAD 2000i", 0x0100, true},
                                           ProductCase{L"AutoCAD 2004 e 2010", 0x0400, true},
                                           ProductCase{L"Autodesk Architectural Desktop 3.3", 0x0210, false},
                                           ProductCase{L"Autodesk Architectural Desktop 3.0", 0x0110, false},
                                           ProductCase{L"Autodesk Architectural Desktop R3.3 2005", 0x0510, false},
                                           ProductCase{L"Autodesk Architectural Desktop 2006", 0x0610, false},
                                           ProductCase{L"Autodesk Architectural Desktop", 0xFF10, false},
                                           ProductCase{L"autocad lt 2012", 0x0C00, true}));

}  // namespace

namespace {

// detectHost reads "ProductName" under the host's product key in the prefix's registry.
class DetectHost : public ::testing::Test {
 protected:
  // Clearing the cache on both sides keeps a value read by one test from reaching the next.
  void SetUp() override { duvrak::resetRegistryCache(); }
  void TearDown() override { duvrak::resetRegistryCache(); }

  // Writes the value's bytes as they are (`bytes` UTF-16 bytes of `data`), no final NUL added.
  void writeProductName(DWORD type, const void* data, DWORD bytes) {
    HKEY key = nullptr;
    // The key is created if it is missing, so every test that writes starts from the same path.
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, acrxProductKey(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, L"ProductName", 0, type, static_cast<const BYTE*>(data), bytes), ERROR_SUCCESS);
    RegCloseKey(key);
  }

  // Constructed before SetUp, so the registry writes land in this temporary prefix and leave with
  // it.
  duvrak::test::TempPrefix prefix_;
};

TEST_F(DetectHost, ReadsTheProductNameOfTheHost) {
  const wchar_t name[] = L"AutoCAD LT 2012";
  // 15 characters plus the final NUL are 16 wide characters, so 32 bytes are written with the NUL
  // included.
  writeProductName(REG_SZ, name, sizeof(L"AutoCAD LT 2012") / sizeof(wchar_t) * 2);
  ScriptedInput input{};
  detectHost();
  EXPECT_EQ(hostFlags(), 0x0C01u);
  // A name in the product table prints nothing.
  EXPECT_EQ(input.transcript(), L"");
}

TEST_F(DetectHost, AValueWithoutItsFinalNulEndsWhereItsBytesEnd) {
  const wchar_t name[] = L"AutoCAD 2010XXXX";
  // 24 bytes hold only the first 12 characters, with no NUL, so the trailing "XXXX" is never
  // stored.
  writeProductName(REG_SZ, name, 12 * 2);
  ScriptedInput input{};
  detectHost();
  EXPECT_EQ(hostFlags(), 0x0A00u);
  // The name is printed as read, without the unstored tail.
  EXPECT_EQ(input.transcript(), L"\n*** ProductName: \"AutoCAD 2010\"\n");
}

struct FailureCase {
  const char* name;
  DWORD type;
  // When empty, nothing is written, so detectHost finds no product key at all.
  std::wstring value;  // empty: no key at all
  const wchar_t* line;
};

class DetectHostFailure : public DetectHost, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DetectHostFailure, PrintsOneLineAndLeavesTheWordZero) {
  const FailureCase& c = GetParam();
  if (!c.value.empty()) {
    // (size + 1) × 2 bytes store the text together with its final NUL.
    writeProductName(c.type, c.value.c_str(), static_cast<DWORD>((c.value.size() + 1) * 2));
  }
  ScriptedInput input{};
  detectHost();
  EXPECT_EQ(hostFlags(), 0u);
  EXPECT_EQ(input.transcript(), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Registry, DetectHostFailure,
    ::testing::Values(FailureCase{"MissingKey", REG_SZ, L"", L"\n*** Error: RegOpenKeyEx() ret=2\n"},
                      FailureCase{"NotText", REG_EXPAND_SZ, L"AutoCAD 2012",
                                  L"\n*** Error: ProductName is not REG_SZ\n"},
                      FailureCase{"LongerThanItsBuffer", REG_SZ, std::wstring(200, L'A'),
                                  L"\n*** Error: RegQueryValueEx() ret=234\n"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
