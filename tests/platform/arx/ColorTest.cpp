/*
 * Checks AcCmColor and AcCmEntityColor: the by-layer default (index 256), the numeric values of
 * the colour methods, setting an index with its range check and display name, true colours and
 * their nearest palette index, parsing ACI names and RGB strings, and the standard palette. Index
 * 0 is by block, 256 is by layer, 1 to 255 are palette entries, and 257 is "none". Each parse test
 * first gives the colour a known, different value. A failed parse or a refused index must leave
 * that value in place.
 */
#include <gtest/gtest.h>

#include <string>

#include "CasePrinter.h"
#include "dbcolor.h"

namespace {

using duvrak::test::PrintTo;

TEST(Color, DefaultIsByLayer) {
  const AcCmColor color;
  EXPECT_EQ(color.colorMethod(), AcCmEntityColor::kByLayer);
  EXPECT_EQ(color.colorIndex(), 256);
  EXPECT_EQ(AcCmEntityColor().colorMethod(), AcCmEntityColor::kByLayer);
}

TEST(Color, MethodValuesAreTheHosts) {
  EXPECT_EQ(AcCmEntityColor::kByLayer, 0xC0);
  EXPECT_EQ(AcCmEntityColor::kByColor, 0xC2);
  EXPECT_EQ(AcCmEntityColor::kByACI, 0xC3);
  EXPECT_EQ(AcCmEntityColor::kNone, 200);
}

struct IndexCase {
  int index;
  AcCmEntityColor::ColorMethod method;
  const wchar_t* displayName;
};

class ColorIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(ColorIndex, MethodAndDisplayName) {
  AcCmColor color;
  ASSERT_EQ(color.setColorIndex(static_cast<std::int16_t>(GetParam().index)), Acad::eOk);
  EXPECT_EQ(color.colorMethod(), GetParam().method);
  EXPECT_EQ(color.colorIndex(), GetParam().index);
  EXPECT_EQ(std::wstring(color.colorNameForDisplay()), GetParam().displayName);
}

// Index 0 gives DaBlocco, 256 gives DaLayer and 257 gives Nessuno. Indexes 1 to 7 have Italian
// colour names. Other palette indexes, such as 8 and 254, show as their number.
INSTANTIATE_TEST_SUITE_P(Table, ColorIndex,
                         ::testing::Values(IndexCase{0, AcCmEntityColor::kByBlock, L"DaBlocco"},
                                           IndexCase{256, AcCmEntityColor::kByLayer, L"DaLayer"},
                                           IndexCase{1, AcCmEntityColor::kByACI, L"rosso"},
                                           IndexCase{5, AcCmEntityColor::kByACI, L"blu"},
                                           IndexCase{7, AcCmEntityColor::kByACI, L"bianco"},
                                           IndexCase{8, AcCmEntityColor::kByACI, L"8"},
                                           IndexCase{254, AcCmEntityColor::kByACI, L"254"},
                                           IndexCase{257, AcCmEntityColor::kNone, L"Nessuno"}));

TEST(Color, BadIndexesAreRefusedAndChangeNothing) {
  AcCmColor color;
  color.setColorIndex(3);
  // 257 is accepted (it means none), so the first refused value above the range is 258; each
  // refusal returns eBadColorIndex and the index stays 3.
  for (int bad : {-1, 258, 1000}) EXPECT_EQ(color.setColorIndex(static_cast<std::int16_t>(bad)), Acad::eBadColorIndex);
  EXPECT_EQ(color.colorIndex(), 3);
}

TEST(Color, TrueColourKeepsItsComponents) {
  AcCmColor color;
  color.setRGB(12, 200, 34);
  EXPECT_TRUE(color.isByColor());
  EXPECT_EQ(color.red(), 12);
  EXPECT_EQ(color.green(), 200);
  EXPECT_EQ(color.blue(), 34);
  // A true colour displays as "r,g,b" with no spaces.
  EXPECT_EQ(std::wstring(color.colorNameForDisplay()), L"12,200,34");
  color.setBlue(255);
  EXPECT_EQ(color.blue(), 255);
  EXPECT_EQ(color.red(), 12);
  // As an index, the palette's nearest.
  AcCmColor pure;
  // Pure red maps to index 1, even though index 10 is also 255,0,0 in the palette table below; the
  // lowest matching index wins.
  pure.setRGB(255, 0, 0);
  EXPECT_EQ(pure.colorIndex(), 1);
}

TEST(Color, IndexColourReportsThePaletteComponents) {
  AcCmColor color;
  // Index 30's palette entry is 255,127,0; switching the method to kByColor keeps those components
  // as the true colour.
  color.setColorIndex(30);
  EXPECT_EQ(color.red(), 255);
  EXPECT_EQ(color.green(), 127);
  EXPECT_EQ(color.blue(), 0);
  color.setColorMethod(AcCmEntityColor::kByColor);
  EXPECT_TRUE(color.isByColor());
  EXPECT_EQ(color.green(), 127);
}

TEST(Color, NoneComparesApartFromByLayer) {
  AcCmColor none;
  none.setColorMethod(AcCmEntityColor::kNone);
  EXPECT_TRUE(none.isNone());
  // kNone must not compare equal to the default by-layer colour, although both are set up with no
  // palette index.
  EXPECT_NE(none, AcCmColor());
  AcCmColor copy = none;
  EXPECT_EQ(copy, none);
}

struct NameCase {
  const wchar_t* text;
  bool parses;
  AcCmEntityColor::ColorMethod method;
  int index;
};

class ColorFromAciName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ColorFromAciName, ParsesIndexesAndNames) {
  AcCmColor color;
  // Starts as true colour 1,2,3 so that a rejected name shows up as a colour that is still
  // by-colour with blue 3.
  color.setRGB(1, 2, 3);
  EXPECT_EQ(accmGetColorFromACIName(color, GetParam().text), GetParam().parses);
  if (GetParam().parses) {
    EXPECT_EQ(color.colorMethod(), GetParam().method);
    EXPECT_EQ(color.colorIndex(), GetParam().index);
  } else {
    EXPECT_TRUE(color.isByColor());  // unchanged
    EXPECT_EQ(color.blue(), 3);
  }
}

// Numbers may have surrounding spaces. Names ignore case and are accepted in English and in
// Italian, as are the ByLayer and ByBlock words and their Italian forms. The following are
// rejected: 257, negatives, decimals, trailing letters, a number too large for any integer,
// unknown names, an empty string and null.
INSTANTIATE_TEST_SUITE_P(
    Table, ColorFromAciName,
    ::testing::Values(
        NameCase{L"1", true, AcCmEntityColor::kByACI, 1}, NameCase{L" 42 ", true, AcCmEntityColor::kByACI, 42},
        NameCase{L"0", true, AcCmEntityColor::kByBlock, 0}, NameCase{L"256", true, AcCmEntityColor::kByLayer, 256},
        NameCase{L"red", true, AcCmEntityColor::kByACI, 1}, NameCase{L"YELLOW", true, AcCmEntityColor::kByACI, 2},
        NameCase{L"Magenta", true, AcCmEntityColor::kByACI, 6}, NameCase{L"white", true, AcCmEntityColor::kByACI, 7},
        NameCase{L"rosso", true, AcCmEntityColor::kByACI, 1}, NameCase{L"Verde", true, AcCmEntityColor::kByACI, 3},
        NameCase{L"ciano", true, AcCmEntityColor::kByACI, 4}, NameCase{L"BLU", true, AcCmEntityColor::kByACI, 5},
        NameCase{L"bianco", true, AcCmEntityColor::kByACI, 7},
        NameCase{L"bylayer", true, AcCmEntityColor::kByLayer, 256},
        NameCase{L"BYBLOCK", true, AcCmEntityColor::kByBlock, 0},
        NameCase{L"DaLayer", true, AcCmEntityColor::kByLayer, 256},
        NameCase{L"dablocco", true, AcCmEntityColor::kByBlock, 0}, NameCase{L"257", false, {}, 0},
        NameCase{L"-1", false, {}, 0}, NameCase{L"1.5", false, {}, 0}, NameCase{L"12abc", false, {}, 0},
        NameCase{L"99999999999999999999", false, {}, 0}, NameCase{L"orange", false, {}, 0}, NameCase{L"", false, {}, 0},
        NameCase{nullptr, false, {}, 0}));

struct RgbCase {
  const wchar_t* text;
  bool parses;
  int red, green, blue;
};

class ColorFromRgbName : public ::testing::TestWithParam<RgbCase> {};

TEST_P(ColorFromRgbName, ParsesThreeComponents) {
  AcCmColor color;
  // Starts at index 5 so that a rejected string is seen as index 5 still being set.
  color.setColorIndex(5);
  EXPECT_EQ(accmGetColorFromRGBName(color, GetParam().text), GetParam().parses);
  if (GetParam().parses) {
    EXPECT_TRUE(color.isByColor());
    EXPECT_EQ(color.red(), GetParam().red);
    EXPECT_EQ(color.green(), GetParam().green);
    EXPECT_EQ(color.blue(), GetParam().blue);
  } else {
    EXPECT_EQ(color.colorIndex(), 5);  // unchanged
  }
}

// An optional "RGB:" prefix is accepted in any case, with spaces around the numbers. Exactly three
// components are required, each from 0 to 255. Empty components, negatives, letters, an empty
// string and null fail.
INSTANTIATE_TEST_SUITE_P(Table, ColorFromRgbName,
                         ::testing::Values(RgbCase{L"255,128,0", true, 255, 128, 0},
                                           RgbCase{L"RGB:1,2,3", true, 1, 2, 3},
                                           RgbCase{L"rgb: 10 , 20 ,30 ", true, 10, 20, 30},
                                           RgbCase{L"0,0,0", true, 0, 0, 0}, RgbCase{L"256,0,0", false, 0, 0, 0},
                                           RgbCase{L"1,2", false, 0, 0, 0}, RgbCase{L"1,2,3,4", false, 0, 0, 0},
                                           RgbCase{L"1,,3", false, 0, 0, 0}, RgbCase{L"-1,2,3", false, 0, 0, 0},
                                           RgbCase{L"a,b,c", false, 0, 0, 0}, RgbCase{L"", false, 0, 0, 0},
                                           RgbCase{nullptr, false, 0, 0, 0}));

struct PaletteCase {
  int index;
  int red, green, blue;
};

class ColorPalette : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(ColorPalette, StandardValues) {
  // acedGetRGB packs red in the low byte, green in the next byte and blue in the third, as the
  // shifts read it.
  const DWORD rgb = acedGetRGB(GetParam().index);
  EXPECT_EQ(static_cast<int>(rgb & 0xFF), GetParam().red);
  EXPECT_EQ(static_cast<int>((rgb >> 8) & 0xFF), GetParam().green);
  EXPECT_EQ(static_cast<int>((rgb >> 16) & 0xFF), GetParam().blue);
}

// Indexes outside 1 to 255 (256 and -3) give black. Index 255 is white and 10 repeats index 1's
// red.
INSTANTIATE_TEST_SUITE_P(
    Table, ColorPalette,
    ::testing::Values(PaletteCase{1, 255, 0, 0}, PaletteCase{2, 255, 255, 0}, PaletteCase{3, 0, 255, 0},
                      PaletteCase{4, 0, 255, 255}, PaletteCase{5, 0, 0, 255}, PaletteCase{6, 255, 0, 255},
                      PaletteCase{7, 255, 255, 255}, PaletteCase{8, 128, 128, 128}, PaletteCase{9, 192, 192, 192},
                      PaletteCase{10, 255, 0, 0}, PaletteCase{11, 255, 127, 127}, PaletteCase{12, 165, 0, 0},
                      PaletteCase{21, 255, 159, 127}, PaletteCase{42, 165, 124, 0}, PaletteCase{43, 165, 145, 82},
                      PaletteCase{60, 191, 255, 0}, PaletteCase{148, 0, 28, 38}, PaletteCase{171, 127, 127, 255},
                      PaletteCase{249, 38, 19, 23}, PaletteCase{250, 51, 51, 51}, PaletteCase{251, 80, 80, 80},
                      PaletteCase{252, 105, 105, 105}, PaletteCase{253, 130, 130, 130}, PaletteCase{254, 190, 190, 190},
                      PaletteCase{255, 255, 255, 255}, PaletteCase{256, 0, 0, 0}, PaletteCase{-3, 0, 0, 0}));

// Turning each palette entry back into an index must give an entry with the same RGB value and an
// index no higher than the start. An entry that repeats an earlier one, such as 10 (the same red
// as 1), so resolves to the earlier index.
TEST(ColorPalette, EveryIndexLooksUpToItselfUnlessItRepeatsAnEarlierOne) {
  for (int index = 1; index < 256; ++index) {
    const std::uint32_t rgb = AcCmEntityColor::lookUpRGB(static_cast<std::uint8_t>(index));
    const std::int16_t found = AcCmEntityColor::lookUpACI(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
    EXPECT_EQ(AcCmEntityColor::lookUpRGB(static_cast<std::uint8_t>(found)), rgb) << index;
    EXPECT_LE(found, index);
  }
}

}  // namespace
