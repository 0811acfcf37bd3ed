#include "HostDetection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScriptedInput.h"

namespace {

using duvrak::test::ScriptedInput;

struct ProductCase {
  const wchar_t* productName;
  DWORD flags;
  bool printsName;  // the "*** ProductName" line for a name not in the product table
};

class HostFlagsFromProductName : public ::testing::TestWithParam<ProductCase> {};

TEST_P(HostFlagsFromProductName, GivesTheWholeWordAndItsLine) {
  const ProductCase& c = GetParam();
  ScriptedInput input{};
  EXPECT_EQ(hostFlagsFromProductName(c.productName), c.flags) << std::hex << c.flags;
  const std::wstring line = std::wstring(L"\n*** ProductName: \"") + c.productName + L"\"\n";
  EXPECT_EQ(input.transcript(), c.printsName ? line : L"");
}

INSTANTIATE_TEST_SUITE_P(
    Products, HostFlagsFromProductName,
    ::testing::Values(
        ProductCase{L"AutoCAD 2011", 0x0B00, true},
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
