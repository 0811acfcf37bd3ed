// The settings store over an INI file: first reads, the cache, typed mismatches, writes at once,
// sections saved and loaded, and a store whose INI file is not found.
#include "GlobVar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "CasePrinter.h"
#include "FileContent.h"
#include "GlobVarCache.h"
#include "ScriptedInput.h"
#include "TempPrefix.h"
#include "adscodes.h"

namespace {

using duvrak::test::PrintTo;

namespace fs = std::filesystem;

using duvrak::test::readFile;
using duvrak::test::ScriptedInput;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Paths in Windows form; TempPrefix keeps drive C under drive_c, so kIniPath is the file that
// writeIni writes.
constexpr const wchar_t* kIniPath = L"C:\\Duvrak\\Zavotrek.ini";
constexpr const wchar_t* kCfgPath = L"C:\\Disegni\\pianta.cfg";
constexpr const wchar_t* kSection = L"Zavotrek";

// 300 characters, more than the 255 that a string read keeps.
const std::string kLongValue(300, 'x');

// Prints a true colour as its RGB parts and any other colour as its index, so colours can be
// compared as text.
std::wstring colorText(const AcCmColor& color) {
  if (color.colorMethod() == AcCmEntityColor::kByColor) {
    return L"rgb " + std::to_wstring(color.red()) + L"," + std::to_wstring(color.green()) + L"," +
           std::to_wstring(color.blue());
  }
  return L"index " + std::to_wstring(color.colorIndex());
}

// A store over C:\Duvrak\Zavotrek.ini in a temporary prefix, the transcript captured.
class GlobVarTest : public ::testing::Test {
 protected:
  // The INI holds a comment, spaces around '=', a value with outer spaces, an empty value, an
  // over-long value, and colours as RGB:, as an index and as a name.
  GlobVarTest() {
    writeIni(
        "; settings of the module\n"
        "[Zavotrek]\n"
        "dwgScale = 1500\n"
        "ratio=2.5\n"
        "table=  Zone Nuove  \n"
        "empty=\n"
        "long=" +
        kLongValue +
        "\n"
        "ShapePatternColor=RGB:10,20,30\n"
        "indexColor=1\n"
        "namedColor=verde\n");
  }

  // Rewrites the whole file; tests call it again to change the file behind the store's back.
  fs::path writeIni(const std::string& content) const {
    return prefix_.writeFile("drive_c/Duvrak/Zavotrek.ini", content);
  }
  std::string iniContent() const { return readFile(prefix_.driveC() / "Duvrak" / "Zavotrek.ini"); }
  std::string cfgContent() const { return readFile(prefix_.driveC() / "Disegni" / "pianta.cfg"); }

  // Members are built in order, so prefix_ exists before store_. The INI file is written in the
  // constructor body after store_ is built and is found at the first access, as
  // TheFileFoundLaterIsKept shows.
  duvrak::test::TempPrefix prefix_;
  ScriptedInput input_{};
  GlobVar store_{kIniPath};
};

// Each read returns text, so ints, reals, strings and colours share one expected column.
struct ReadCase {
  const char* label;
  std::function<std::wstring(GlobVar&)> read;
  std::wstring expected;
};

class GlobVarFirstRead : public GlobVarTest, public ::testing::WithParamInterface<ReadCase> {};

// A file that is found yields no printed output.
TEST_P(GlobVarFirstRead, TakesTheFileValueElseTheDefault) {
  EXPECT_EQ(GetParam().read(store_), GetParam().expected);
  EXPECT_THAT(input_.transcript(), IsEmpty()) << "a found file reads without a word";
}

// An empty value gives the default to ints and reals but an empty string to strings. Section and
// key match the file without regard to case. A text read as a real gives 0, not the default.
// String values are trimmed and cut to 255 characters.
INSTANTIATE_TEST_SUITE_P(
    Reads, GlobVarFirstRead,
    ::testing::Values(
        ReadCase{"intFromFile", [](GlobVar& s) { return std::to_wstring(s.getInt(kSection, L"dwgScale", 2000)); },
                 L"1500"},
        ReadCase{"intMissingKey", [](GlobVar& s) { return std::to_wstring(s.getInt(kSection, L"nStep", 10)); }, L"10"},
        ReadCase{"intEmptyValue", [](GlobVar& s) { return std::to_wstring(s.getInt(kSection, L"empty", 7)); }, L"7"},
        ReadCase{"intKeyWithoutCase", [](GlobVar& s) { return std::to_wstring(s.getInt(L"ZAVOTREK", L"DWGSCALE", 0)); },
                 L"1500"},
        ReadCase{"realFromFile", [](GlobVar& s) { return std::to_wstring(s.getReal(kSection, L"ratio", 0.0)); },
                 L"2.500000"},
        ReadCase{"realEmptyValueGivesDefault",
                 [](GlobVar& s) { return std::to_wstring(s.getReal(kSection, L"empty", 1.25)); }, L"1.250000"},
        ReadCase{"realOfTextIsZero", [](GlobVar& s) { return std::to_wstring(s.getReal(kSection, L"table", 9.0)); },
                 L"0.000000"},
        ReadCase{"stringTrimmed", [](GlobVar& s) { return std::wstring(s.getString(kSection, L"table", L"ZNT")); },
                 L"Zone Nuove"},
        ReadCase{"stringEmptyValueIsEmpty",
                 [](GlobVar& s) { return std::wstring(s.getString(kSection, L"empty", L"default")); }, L""},
        ReadCase{"stringMissingKey", [](GlobVar& s) { return std::wstring(s.getString(kSection, L"Sistema", L"")); },
                 L""},
        ReadCase{"stringCutTo255",
                 [](GlobVar& s) { return std::to_wstring(wcslen(s.getString(kSection, L"long", L""))); }, L"255"},
        ReadCase{"stringMissingSection",
                 [](GlobVar& s) { return std::wstring(s.getString(L"Scalebar", L"barLayer", L"SCALEBAR")); },
                 L"SCALEBAR"},
        ReadCase{"narrowForms",
                 [](GlobVar& s) {
                   // The narrow overloads take char names and a narrow default, which comes back
                   // as a wide string.
                   return std::wstring(s.getString("Zavotrek", "missing", "Citt\xE0")) + L"|" +
                          std::to_wstring(s.getInt("Zavotrek", "dwgScale", 0));
                 },
                 L"Città|1500"},
        ReadCase{"rgbColor",
                 [](GlobVar& s) {
                   // getColor fills the colour passed in and returns it.
                   AcCmColor color;
                   return colorText(s.getColor(color, kSection, L"ShapePatternColor", L"1"));
                 },
                 L"rgb 10,20,30"},
        ReadCase{"indexColor",
                 [](GlobVar& s) {
                   AcCmColor color;
                   return colorText(s.getColor(color, kSection, L"indexColor", L"5"));
                 },
                 L"index 1"},
        ReadCase{"namedColor",
                 [](GlobVar& s) {
                   AcCmColor color;
                   return colorText(s.getColor(color, kSection, L"namedColor", L"1"));
                 },
                 L"index 3"},
        ReadCase{"colorDefault",
                 [](GlobVar& s) {
                   AcCmColor color;
                   return colorText(s.getColor(color, L"Scalebar", L"stepTextColor", L"2"));
                 },
                 L"index 2"}),
    [](const auto& info) { return std::string(info.param.label); });

// The first read caches its result, file value or default, and later reads answer from the cache:
// the default 20 is ignored and the edited ratio 9 is not seen. table was never read, so it comes
// from the new file.
TEST_F(GlobVarTest, TheFirstReadWinsAndTheCacheAnswersFromThenOn) {
  EXPECT_EQ(store_.getInt(kSection, L"nStep", 10), 10);
  EXPECT_EQ(store_.getInt(kSection, L"nStep", 20), 10) << "a second default is not taken";
  EXPECT_EQ(store_.getReal(kSection, L"ratio", 1.0), 2.5);

  writeIni("[Zavotrek]\nratio=9\nnStep=30\ntable=Altra\n");
  EXPECT_EQ(store_.getReal(kSection, L"ratio", 1.0), 2.5) << "a change by hand is not seen";
  EXPECT_EQ(store_.getInt(kSection, L"nStep", 10), 10);
  EXPECT_STREQ(store_.getString(kSection, L"table", L"ZNT"), L"Altra") << "a key not read yet reads the file";
}

// setInt caches "dwgScale"; "DWGSCALE" is another cache key, so it is read from the file, where
// case does not matter, and gives 1500.
TEST_F(GlobVarTest, SectionAndKeyNamesMatchExactlyInTheCache) {
  ASSERT_EQ(store_.setInt(kSection, L"dwgScale", 500), RTNORM);
  EXPECT_EQ(store_.getInt(kSection, L"DWGSCALE", 0), 1500) << "another spelling is another cached key";
}

// A misuse of the store, with what it returns and the line it prints.
struct MismatchCase {
  const char* label;
  std::function<std::wstring(GlobVar&)> misuse;
  std::wstring result;
  const wchar_t* line;  // printed; null for none
};

class GlobVarTypeMismatch : public GlobVarTest, public ::testing::WithParamInterface<MismatchCase> {};

// "dwgScale" is cached as an integer, "table" as a string and "ratio" as a real; then each is used
// as another type.
TEST_P(GlobVarTypeMismatch, LeavesTheCachedValueAlone) {
  ASSERT_EQ(store_.getInt(kSection, L"dwgScale", 0), 1500);
  ASSERT_STREQ(store_.getString(kSection, L"table", L""), L"Zone Nuove");
  ASSERT_EQ(store_.getReal(kSection, L"ratio", 0.0), 2.5);
  // Clears the output of the reads above, so only the misuse's output is compared.
  input_.takeTranscript();

  EXPECT_EQ(GetParam().misuse(store_), GetParam().result);
  const std::wstring printed = input_.transcript();
  if (GetParam().line != nullptr) {
    EXPECT_EQ(printed, GetParam().line);
  } else {
    EXPECT_THAT(printed, IsEmpty());
  }
  // The three cached values survive each misuse unchanged.
  EXPECT_EQ(store_.getInt(kSection, L"dwgScale", 0), 1500);
  EXPECT_STREQ(store_.getString(kSection, L"table", L""), L"Zone Nuove");
  EXPECT_EQ(store_.getReal(kSection, L"ratio", 0.0), 2.5);
}

// A getter on the wrong type returns 0, "<error>" or a default colour and prints a line naming the
// key; a setter on the wrong type returns RTERROR and prints nothing. The colour starts as 1,2,3
// so that its reset is seen.
INSTANTIATE_TEST_SUITE_P(
    Mismatches, GlobVarTypeMismatch,
    ::testing::Values(
        MismatchCase{"stringAsReal", [](GlobVar& s) { return std::to_wstring(s.getReal(kSection, L"table", 3.0)); },
                     L"0.000000", L"Var 'table' not a real!\n"},
        MismatchCase{"realAsInt", [](GlobVar& s) { return std::to_wstring(s.getInt(kSection, L"ratio", 3)); }, L"0",
                     L"Var 'ratio' not an int!\n"},
        MismatchCase{"intAsString", [](GlobVar& s) { return std::wstring(s.getString(kSection, L"dwgScale", L"x")); },
                     L"<error>", L"Var 'dwgScale' not a string!\n"},
        MismatchCase{"intAsColor",
                     [](GlobVar& s) {
                       AcCmColor color;
                       color.setRGB(1, 2, 3);
                       return colorText(s.getColor(color, kSection, L"dwgScale", L"1"));
                     },
                     colorText(AcCmColor()), L"Var 'dwgScale' not a color!\n"},
        MismatchCase{"setIntOnString", [](GlobVar& s) { return std::to_wstring(s.setInt(kSection, L"table", 1)); },
                     std::to_wstring(RTERROR), nullptr},
        MismatchCase{"setRealOnInt", [](GlobVar& s) { return std::to_wstring(s.setReal(kSection, L"dwgScale", 1)); },
                     std::to_wstring(RTERROR), nullptr},
        MismatchCase{"setStringOnReal",
                     [](GlobVar& s) { return std::to_wstring(s.setString(kSection, L"ratio", L"1")); },
                     std::to_wstring(RTERROR), nullptr},
        MismatchCase{"setColorOnInt",
                     [](GlobVar& s) { return std::to_wstring(s.setColor(kSection, L"dwgScale", AcCmColor())); },
                     std::to_wstring(RTERROR), nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

// The file gets table=42 while the call still returns RTERROR and the cache keeps the string.
TEST_F(GlobVarTest, WriteOfAKeyCachedAsAnotherTypeChangesTheFileButNotTheCache) {
  ASSERT_STREQ(store_.getString(kSection, L"table", L""), L"Zone Nuove");
  EXPECT_EQ(store_.writeInt(kSection, L"table", 42), RTERROR);
  EXPECT_THAT(iniContent(), HasSubstr("\ntable=42\n"));
  EXPECT_STREQ(store_.getString(kSection, L"table", L""), L"Zone Nuove");
}

// The write functions store the value in the cache and in the file at once. New keys go after the
// section's last line in call order, and the comment line and "dwgScale = 1500" keep their
// spacing.
TEST_F(GlobVarTest, WritesReachTheFileAtOnceAndKeepItsOtherLines) {
  EXPECT_EQ(store_.writeString(kSection, L"shapePath", L"C:\\Shape"), RTNORM);
  EXPECT_EQ(store_.writeInt(kSection, L"selectionMethod", 1), RTNORM);
  // The narrow form writes into the same section.
  EXPECT_EQ(store_.writeInt("Zavotrek", "displayFilter", -3), RTNORM);
  EXPECT_STREQ(store_.getString(kSection, L"shapePath", L""), L"C:\\Shape");
  EXPECT_EQ(store_.getInt(kSection, L"selectionMethod", 0), 1);

  const std::string ini = iniContent();
  EXPECT_THAT(ini, HasSubstr("namedColor=verde\nshapePath=C:\\Shape\nselectionMethod=1\ndisplayFilter=-3\n"));
  EXPECT_THAT(ini, HasSubstr("; settings of the module\n[Zavotrek]\ndwgScale = 1500\n"));
}

// The set functions touch only the cache; setting dwgScale to 500 caches it, so the file's 1500 is
// never read.
TEST_F(GlobVarTest, CacheOnlySettersLeaveTheFileAlone) {
  const std::string before = iniContent();
  EXPECT_EQ(store_.setString(kSection, L"Sistema", L"Residenziale"), RTNORM);
  EXPECT_EQ(store_.setInt(kSection, L"dwgScale", 500), RTNORM);
  EXPECT_EQ(store_.setReal("Scalebar", "height", 4.5), RTNORM);
  EXPECT_STREQ(store_.getString(kSection, L"Sistema", L"x"), L"Residenziale");
  EXPECT_EQ(store_.getInt(kSection, L"dwgScale", 0), 500) << "a set key is cached: the file is not read";
  EXPECT_EQ(store_.getReal(L"Scalebar", L"height", 5.0), 4.5);
  EXPECT_EQ(iniContent(), before);
}

// Colours are kept as the text a string read returns, RGB:r,g,b for a true colour and the index
// digits otherwise; getColor parses that text back into an equal colour.
TEST_F(GlobVarTest, ColoursAreCachedInTheirTextForm) {
  AcCmColor trueColor;
  trueColor.setRGB(200, 100, 0);
  AcCmColor indexColor;
  indexColor.setColorIndex(3);
  ASSERT_EQ(store_.setColor(L"Scalebar", L"barColor", trueColor), RTNORM);
  ASSERT_EQ(store_.setColor(L"Scalebar", L"scaleTextColor", indexColor), RTNORM);
  EXPECT_STREQ(store_.getString(L"Scalebar", L"barColor", L""), L"RGB:200,100,0");
  EXPECT_STREQ(store_.getString(L"Scalebar", L"scaleTextColor", L""), L"3");
  AcCmColor read;
  EXPECT_EQ(store_.getColor(read, L"Scalebar", L"barColor", L"1"), trueColor);
}

TEST_F(GlobVarTest, SavedSectionsReadBackEveryValueExactly) {
  // Reals keep every digit, whatever the drawing's precision: no setting is rounded by a save.
  const double reals[] = {1.5, 0.1, 2.0 / 3.0, 1e-7, -12345.678, 2000.0, 1e20};
  for (int i = 0; i < static_cast<int>(std::size(reals)); ++i) {
    ASSERT_EQ(store_.setReal(L"Scalebar", (L"real" + std::to_wstring(i)).c_str(), reals[i]), RTNORM);
  }
  ASSERT_EQ(store_.setInt(L"Scalebar", L"nStep", -10), RTNORM);
  ASSERT_EQ(store_.setString(L"Scalebar", L"scaleTextPrefix", L"Scala 1:"), RTNORM);
  ASSERT_TRUE(store_.saveSection(L"Scalebar"));
  EXPECT_THAT(iniContent(), HasSubstr("real0=1.5\n"));
  EXPECT_THAT(iniContent(), HasSubstr("real1=0.1\n"));
  EXPECT_THAT(iniContent(), HasSubstr("nStep=-10\n"));

  // A new store has an empty cache, so every value comes from the saved file, and 2/3, 1e-7 and
  // 1e20 must come back exactly.
  GlobVar fresh(kIniPath);
  for (int i = 0; i < static_cast<int>(std::size(reals)); ++i) {
    EXPECT_EQ(fresh.getReal(L"Scalebar", (L"real" + std::to_wstring(i)).c_str(), 0.0), reals[i]) << i;
  }
  EXPECT_EQ(fresh.getInt(L"Scalebar", L"nStep", 0), -10);
  EXPECT_STREQ(fresh.getString(L"Scalebar", L"scaleTextPrefix", L""), L"Scala 1:");
}

// With nothing cached in Scalebar both saves succeed, the INI is unchanged and no cfg file is
// created.
TEST_F(GlobVarTest, AnUncachedSectionSavesNothing) {
  const std::string before = iniContent();
  EXPECT_TRUE(store_.saveSection(L"Scalebar"));
  EXPECT_TRUE(store_.saveSectionToFile(kCfgPath, L"Scalebar"));
  EXPECT_EQ(iniContent(), before);
  EXPECT_FALSE(fs::exists(prefix_.driveC() / "Disegni" / "pianta.cfg"));
}

// A section of more than 1024 characters goes to a chosen file and comes back whole; keys the
// module has not read yet are not taken from that file.
TEST_F(GlobVarTest, ALargeSectionSavedToAFileLoadsBackCompletely) {
  prefix_.makeFolder("drive_c/Disegni");
  constexpr int kKeys = 70;
  auto keyName = [](int i) { return L"layer" + std::to_wstring(i); };
  auto valueOf = [](int i) {
    return L"ZV_" + std::to_wstring(i) + L"_un_valore_abbastanza_lungo_da_riempire_il_buffer";
  };
  for (int i = 0; i < kKeys; ++i) {
    ASSERT_EQ(store_.setString(L"Layers", keyName(i).c_str(), valueOf(i).c_str()), RTNORM);
  }
  ASSERT_EQ(store_.setReal(L"Layers", L"scale", 0.25), RTNORM);
  ASSERT_TRUE(store_.saveSectionToFile(kCfgPath, L"Layers"));
  // 70 long values make more than 4096 bytes.
  ASSERT_GT(cfgContent().size(), 4096U) << "the section must need the buffer doubled more than once";

  // Every cached value is changed, so the load must bring each one back.
  for (int i = 0; i < kKeys; ++i) {
    ASSERT_EQ(store_.setString(L"Layers", keyName(i).c_str(), L"changed"), RTNORM);
  }
  ASSERT_EQ(store_.setReal(L"Layers", L"scale", 9.0), RTNORM);
  {
    // neverRead is appended to the cfg and put in the INI; it is not cached, so the load does not
    // take it and a later read finds the INI's value.
    std::ofstream cfg(prefix_.driveC() / "Disegni" / "pianta.cfg", std::ios::app);
    cfg << "neverRead=from the cfg\n";
  }
  writeIni("[Layers]\nneverRead=from the ini\n");

  EXPECT_TRUE(store_.loadSectionFromFile(kCfgPath, L"Layers"));
  for (int i = 0; i < kKeys; ++i) {
    EXPECT_EQ(std::wstring(store_.getString(L"Layers", keyName(i).c_str(), L"")), valueOf(i)) << i;
  }
  EXPECT_EQ(store_.getReal(L"Layers", L"scale", 0.0), 0.25);
  EXPECT_STREQ(store_.getString(L"Layers", L"neverRead", L""), L"from the ini");
}

// Loading applies entries in order and stops at the line without '=': it returns false, prints the
// entry, keeps nStep 4 and height 7.5, and never reaches barLayer.
TEST_F(GlobVarTest, AMalformedSectionFileStopsAtTheBadEntry) {
  ASSERT_EQ(store_.setInt(L"Scalebar", L"nStep", 10), RTNORM);
  ASSERT_EQ(store_.setReal(L"Scalebar", L"height", 5.0), RTNORM);
  ASSERT_EQ(store_.setString(L"Scalebar", L"barLayer", L"SCALEBAR"), RTNORM);
  prefix_.writeFile("drive_c/Disegni/pianta.cfg", "[Scalebar]\nnStep=4\nheight=7.5\nbroken line\nbarLayer=BARRA\n");

  EXPECT_FALSE(store_.loadSectionFromFile(kCfgPath, L"Scalebar"));
  EXPECT_EQ(input_.transcript(), L"Var 'broken line': missing '='!\n");
  EXPECT_EQ(store_.getInt(L"Scalebar", L"nStep", 0), 4) << "entries before the bad one stay applied";
  EXPECT_EQ(store_.getReal(L"Scalebar", L"height", 0.0), 7.5);
  EXPECT_STREQ(store_.getString(L"Scalebar", L"barLayer", L""), L"SCALEBAR");
}

// A missing file returns true with the cache untouched; a text loaded into a cached integer
// becomes 0.
TEST_F(GlobVarTest, LoadingTextIntoNumbersGivesZeroAndAMissingFileChangesNothing) {
  ASSERT_EQ(store_.setInt(L"Scalebar", L"nStep", 10), RTNORM);
  EXPECT_TRUE(store_.loadSectionFromFile(L"C:\\Disegni\\assente.cfg", L"Scalebar"));
  EXPECT_EQ(store_.getInt(L"Scalebar", L"nStep", 0), 10);

  prefix_.writeFile("drive_c/Disegni/pianta.cfg", "[Scalebar]\nnStep=dieci\n");
  EXPECT_TRUE(store_.loadSectionFromFile(kCfgPath, L"Scalebar"));
  EXPECT_EQ(store_.getInt(L"Scalebar", L"nStep", 0), 0);
}

// No Zavotrek.ini anywhere: the module goes on with the defaults, says so at each access of the
// file, and reports every write to it as failed.
TEST(GlobVarWithoutIniFile, ReadsDefaultsAndRefusesWrites) {
  duvrak::test::TempPrefix prefix;
  ScriptedInput input{};
  // A bare file name, with no INI anywhere in the prefix.
  GlobVar store(L"NessunFile.ini");
  const std::wstring notFound = L"*** file \"NessunFile.ini\" not found\n";

  // The default 2000 is cached and a not-found line printed; a cached key prints nothing, and each
  // uncached key looks for the file again.
  EXPECT_EQ(store.getInt(kSection, L"dwgScale", 2000), 2000);
  EXPECT_EQ(input.takeTranscript(), notFound);
  EXPECT_EQ(store.getInt(kSection, L"dwgScale", 1), 2000) << "the default is cached as if read";
  EXPECT_THAT(input.takeTranscript(), IsEmpty()) << "a cached key needs no file";
  EXPECT_STREQ(store.getString(kSection, L"table", L"ZNT"), L"ZNT");
  EXPECT_EQ(input.takeTranscript(), notFound) << "looked for again at the next access";
  EXPECT_STREQ(store.filePath(), L"");

  input.takeTranscript();
  // Writes return RTERROR but still cache the value. Saving a section fails too, while saving to a
  // chosen file works and an empty path does not.
  EXPECT_EQ(store.writeInt(kSection, L"selectionMethod", 1), RTERROR);
  EXPECT_EQ(store.writeString(kSection, L"table", L"ZNT2"), RTERROR);
  EXPECT_EQ(store.getInt(kSection, L"selectionMethod", 0), 1) << "the cache still takes the value";
  EXPECT_STREQ(store.getString(kSection, L"table", L""), L"ZNT2");
  EXPECT_FALSE(store.saveSection(kSection));
  EXPECT_THAT(input.transcript(), HasSubstr(notFound));

  // A section saved to a chosen file is still written there.
  prefix.makeFolder("drive_c/Disegni");
  EXPECT_TRUE(store.saveSectionToFile(kCfgPath, kSection));
  EXPECT_THAT(readFile(prefix.driveC() / "Disegni" / "pianta.cfg"), HasSubstr("table=ZNT2\n"));
  EXPECT_FALSE(store.saveSectionToFile(L"", kSection));
}

// The store is built before its file exists, so filePath is empty. The first read finds the file
// and keeps its path even after the file is removed, with nothing printed.
TEST(GlobVarWithoutIniFile, TheFileFoundLaterIsKept) {
  duvrak::test::TempPrefix prefix;
  ScriptedInput input{};
  GlobVar store(kIniPath);
  EXPECT_STREQ(store.filePath(), L"");
  prefix.writeFile("drive_c/Duvrak/Zavotrek.ini", "[Zavotrek]\ndwgScale=500\n");
  EXPECT_EQ(store.getInt(kSection, L"dwgScale", 2000), 500);
  EXPECT_EQ(std::wstring(store.filePath()), L"C:\\Duvrak\\Zavotrek.ini");
  input.takeTranscript();
  std::filesystem::remove(prefix.driveC() / "Duvrak" / "Zavotrek.ini");
  EXPECT_EQ(std::wstring(store.filePath()), L"C:\\Duvrak\\Zavotrek.ini") << "once found, the path stays";
  EXPECT_THAT(input.transcript(), IsEmpty());
}

// The found INI is replaced by a folder holding a subfolder, so every write fails: writeInt
// returns RTERROR, saveSection returns false, and the folder is left as it was.
TEST(GlobVarWriteFailure, AWriteTheSystemRefusesIsReported) {
  duvrak::test::TempPrefix prefix;
  ScriptedInput input{};
  prefix.writeFile("drive_c/Duvrak/Zavotrek.ini", "[Zavotrek]\n");
  GlobVar store(kIniPath);
  ASSERT_STREQ(store.filePath(), kIniPath);
  // The file found becomes a folder: no write can replace it, not even as root.
  const fs::path ini = prefix.driveC() / "Duvrak" / "Zavotrek.ini";
  fs::remove(ini);
  prefix.makeFolder("drive_c/Duvrak/Zavotrek.ini/inside");

  EXPECT_EQ(store.writeInt(kSection, L"selectionMethod", 1), RTERROR);
  ASSERT_EQ(store.setInt(L"Scalebar", L"nStep", 3), RTNORM);
  EXPECT_FALSE(store.saveSection(L"Scalebar"));
  EXPECT_TRUE(fs::is_directory(ini / "inside"));
}

// The read-only attribute binds whoever runs the module (root too), as on Windows: the file stays.
TEST_F(GlobVarTest, AReadOnlyIniFileIsNotReplaced) {
  const fs::path ini = prefix_.driveC() / "Duvrak" / "Zavotrek.ini";
  const std::string before = iniContent();
  fs::permissions(ini, fs::perms(0444));
  EXPECT_EQ(store_.writeString(kSection, L"shapePath", L"C:\\Shape"), RTERROR);
  ASSERT_EQ(store_.setInt(L"Scalebar", L"nStep", 3), RTNORM);
  EXPECT_FALSE(store_.saveSection(L"Scalebar"));
  EXPECT_EQ(iniContent(), before);
  EXPECT_EQ(fs::status(ini).permissions(), fs::perms(0444));
}

// The scripted answer closes the error box; the assignment copies nothing and leaves the target
// empty.
TEST(CMapStringToResbufex, CopyAssignmentIsRefusedWithAnErrorBox) {
  ScriptedInput input{L"@answer ok"};
  CMapStringToResbufex source;
  source[L"key"].setLong(4);
  CMapStringToResbufex target;
  target = source;
  EXPECT_EQ(target.GetCount(), 0);
  EXPECT_THAT(input.transcript(), HasSubstr(L"CMapStringToResbufex::operator=() called!"));
}

}  // namespace
