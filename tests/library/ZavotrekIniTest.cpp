// The family's settings file as installed: every key the module reads, with the module's defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GlobVar.h"
#include "ScriptedInput.h"
#include "TempPrefix.h"
#include "duvrak/PathMapping.h"

namespace {

struct KeyDefault {
  const wchar_t* section;
  const wchar_t* key;
  const wchar_t* value;  // as the module reads it
};

// The keys of the sections "Zavotrek" and "Scalebar" with the defaults the module uses. "Sistema"
// and "SottoSistema" are remembered only while the module is loaded, so the file has none.
const KeyDefault kDefaults[] = {
    {L"Zavotrek", L"dwgScale", L"2000"},        {L"Zavotrek", L"table", L"ZNT"},
    {L"Zavotrek", L"ShapePatternColor", L"1"},  {L"Zavotrek", L"LineFName", L"Zavotrek.lin"},
    {L"Zavotrek", L"copyLinearObject", L"0"},   {L"Zavotrek", L"shapePath", L""},
    {L"Zavotrek", L"themeOnStart", L"P"},       {L"Zavotrek", L"boundaryFilterLayer", L""},
    {L"Zavotrek", L"displayFilter", L"0"},      {L"Zavotrek", L"inserCentr", L"1"},
    {L"Zavotrek", L"MaxHatch", L"1000000"},     {L"Zavotrek", L"codificaLayer", L"1"},
    {L"Zavotrek", L"selectionMethod", L"0"},    {L"Scalebar", L"barLayer", L"SCALEBAR"},
    {L"Scalebar", L"barColor", L"1"},           {L"Scalebar", L"scaleTextColor", L"3"},
    {L"Scalebar", L"stepTextColor", L"2"},      {L"Scalebar", L"nStep", L"10"},
    {L"Scalebar", L"stepTextOdd", L"0"},        {L"Scalebar", L"height", L"5"},
    {L"Scalebar", L"overHeight", L"1.5"},       {L"Scalebar", L"stepTextHeight", L"2"},
    {L"Scalebar", L"stepTextHeightDist", L"1"}, {L"Scalebar", L"scaleTextHeight", L"8"},
    {L"Scalebar", L"scaleTextY", L"20"},        {L"Scalebar", L"scaleTextPrefix", L"Scala 1:"},
    {L"Scalebar", L"scaleTextSuffix", L""},     {L"Scalebar", L"slbFName", L"Gralbin.slb"},
};

// support/Zavotrek.ini of the source tree, as the module sees it (Z:\...).
std::wstring installedIniPath() {
  const std::filesystem::path sourceRoot = std::filesystem::path(DUVRAK_SOURCE_DIR);
  return duvrak::toWindowsPath(std::filesystem::weakly_canonical(sourceRoot / "support" / "Zavotrek.ini"));
}

std::set<std::wstring> keysOf(const wchar_t* section, const std::wstring& path) {
  wchar_t buffer[4096];
  GetPrivateProfileStringW(section, nullptr, L"", buffer, 4096, path.c_str());
  std::set<std::wstring> keys;
  for (const wchar_t* key = buffer; *key != L'\0'; key += wcslen(key) + 1) keys.insert(key);
  return keys;
}

TEST(ZavotrekIni, HoldsEveryKeyWithTheModulesDefault) {
  duvrak::test::TempPrefix prefix;
  duvrak::test::ScriptedInput input{};
  const std::wstring path = installedIniPath();
  GlobVar store(path.c_str());
  ASSERT_STREQ(store.filePath(), path.c_str());

  std::set<std::wstring> expectedKeys[2];
  for (const KeyDefault& entry : kDefaults) {
    EXPECT_STREQ(store.getString(entry.section, entry.key, L"<missing>"), entry.value) << "key " << entry.key;
    expectedKeys[std::wstring(entry.section) == L"Zavotrek" ? 0 : 1].insert(entry.key);
  }
  EXPECT_EQ(keysOf(L"Zavotrek", path), expectedKeys[0]) << "no key the module does not read";
  EXPECT_EQ(keysOf(L"Scalebar", path), expectedKeys[1]);
  EXPECT_EQ(input.transcript(), L"");
}

}  // namespace
