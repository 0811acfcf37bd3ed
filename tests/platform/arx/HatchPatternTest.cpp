/*
 * Tests a hatch pattern file reader and how AcDbHatch takes its patterns. HatchPatternFile turns
 * text (parse) or a file (read) into named patterns, each a list of line families that find looks
 * up by name regardless of case. The host's catalogues acad.pat and acadiso.pat are read from the
 * source tree and compared family by family. The HatchSetPattern fixture writes its own support
 * folder, so setPattern can be driven through known, unknown, missing and malformed catalogues.
 * Later tests check that definitions follow the hatch's angle and scale, and that a hatch keeps
 * the pattern it took when the catalogue changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "CasePrinter.h"
#include "SupportFolderTest.h"
#include "dbhatch.h"
#include "dbsymtb.h"
#include "duvrak/HatchPatternFile.h"
#include "duvrak/Utf.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::HatchPatternFile;
using duvrak::HatchPatternFileError;

// The pattern file reader.
TEST(HatchPatternFile, ReadsHeadersFamiliesAndComments) {
  HatchPatternFile file;
  // The text mixes CRLF and LF endings, a comment line, a blank line, a trailing comment after the
  // description, spaces around fields, a leading plus sign and an exponent. Fields are angle,
  // originX, originY, deltaX, deltaY, then any dashes.
  ASSERT_EQ(file.parse(L";; catalogue\r\n"
                       L"*ANSI31, Diagonali ; at 45 degrees\r\n"
                       L"45, 0,0, 0,.125\r\n"
                       L"\r\n"
                       L"*dashes\n"
                       L"  0, 0, 0 , +.5, 1.5E-1, .25,-.125, 0\n"),
            Acad::eOk);
  ASSERT_EQ(file.patterns().size(), 2u);
  // Lookup ignores case: "ansi31" finds the header "*ANSI31" and "DASHES" finds "*dashes".
  const duvrak::HatchPattern* first = file.find(L"ansi31");
  ASSERT_NE(first, nullptr);
  // The text after ';' on the header line is a comment, so it is not part of the description.
  EXPECT_EQ(first->description, L"Diagonali");
  ASSERT_EQ(first->lines.size(), 1u);
  EXPECT_EQ(first->lines[0].angleDegrees, 45.0);
  EXPECT_EQ(first->lines[0].deltaY, 0.125);
  const duvrak::HatchPattern* second = file.find(L"DASHES");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->lines[0].deltaX, 0.5);
  // The exact comparison needs "1.5E-1" to parse to the same double as the literal 0.15.
  EXPECT_EQ(second->lines[0].deltaY, 0.15);
  EXPECT_EQ(second->lines[0].dashes, (std::vector<double>{0.25, -0.125, 0.0}));
  EXPECT_EQ(file.find(L"NET"), nullptr);
}

struct MalformedCase {
  const char* name;
  const wchar_t* text;
  // The 1-based line that error.line must report. Comment lines count, and for a pattern with no
  // families it is the line of that pattern's header.
  int line;
};

class HatchPatternFileMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(HatchPatternFileMalformed, RefusedWholeWithTheLine) {
  HatchPatternFile file;
  // A good parse first, so that the empty patterns() afterwards shows a failed parse also drops
  // what the file held before.
  ASSERT_EQ(file.parse(L"*GOOD\n0, 0,0, 0,1\n"), Acad::eOk);
  HatchPatternFileError error;
  EXPECT_EQ(file.parse(GetParam().text, &error), Acad::eInvalidInput);
  EXPECT_EQ(error.line, GetParam().line);
  EXPECT_FALSE(error.reason.empty());
  EXPECT_TRUE(file.patterns().empty());
}

// ZeroSpacing is refused for its zero deltaY even though deltaX is 1. TwoSigns, Infinite and
// EmptyField are each refused as a single bad number. The lambda makes each case's name its test
// name.
INSTANTIATE_TEST_SUITE_P(
    Table, HatchPatternFileMalformed,
    ::testing::Values(
        MalformedCase{"FamilyBeforeHeader", L"; x\n45, 0,0, 0,1\n*A\n45, 0,0, 0,1\n", 2},
        MalformedCase{"HeaderWithoutName", L"*A\n0, 0,0, 0,1\n* , nameless\n0, 0,0, 0,1\n", 3},
        MalformedCase{"PatternWithoutFamilies", L"*A\n*B\n0, 0,0, 0,1\n", 1},
        MalformedCase{"LastPatternWithoutFamilies", L"*A\n0, 0,0, 0,1\n*B\n", 3},
        MalformedCase{"NotANumber", L"*A\n0, 0,zero, 0,1\n", 2}, MalformedCase{"EmptyField", L"*A\n0, 0,, 0,1\n", 2},
        MalformedCase{"TwoSigns", L"*A\n0, 0,+-1, 0,1\n", 2}, MalformedCase{"Infinite", L"*A\n0, 0,inf, 0,1\n", 2},
        MalformedCase{"TooFewNumbers", L"*A\n0, 0,0, 0\n", 2}, MalformedCase{"ZeroSpacing", L"*A\n0, 0,0, 1,0\n", 2},
        MalformedCase{"TooManyDashes",
                      L"*A\n0,0,0,0,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\n", 2}),
    [](const auto& info) { return info.param.name; });

TEST(HatchPatternFile, MissingFileIsNotFound) {
  HatchPatternFile file;
  // A missing file gives eFileNotFound, which is distinct from the eInvalidInput that bad content
  // gives.
  EXPECT_EQ(file.read(L"Z:\\no\\such\\folder\\acad.pat"), Acad::eFileNotFound);
}

// The host's own catalogue is well formed and has the usual names.
HatchPatternFile hostCatalogue(const char* name) {
  // DUVRAK_SOURCE_DIR is a build-time macro giving the source tree, so the test reads the
  // checked-in catalogues.
  const std::filesystem::path catalogue = std::filesystem::path(DUVRAK_SOURCE_DIR) / "host" / "support" / name;
  HatchPatternFile file;
  HatchPatternFileError error;
  // The canonical path, converted from UTF-8 to wide text, is put after "Z:" to form the path read
  // takes. EXPECT rather than ASSERT is used because gtest's ASSERT needs a void function; a
  // failure prints file, line and reason.
  EXPECT_EQ(file.read(L"Z:" + duvrak::fromUtf8(std::filesystem::canonical(catalogue).string()), &error), Acad::eOk)
      << name << ":" << error.line << ": " << duvrak::toUtf8(error.reason);
  return file;
}

TEST(HatchPatternFile, HostCatalogueReads) {
  const HatchPatternFile file = hostCatalogue("acad.pat");
  // SOLID is among the names, so the catalogue carries an entry for it like any other pattern.
  for (const wchar_t* name : {L"SOLID", L"ANSI31", L"ANSI37", L"NET", L"DOTS", L"BRICK", L"GRASS", L"EARTH"}) {
    EXPECT_NE(file.find(name), nullptr) << duvrak::toUtf8(name);
  }
}

// The metric catalogue holds every pattern of the imperial one, in millimetres.
TEST(HatchPatternFile, MetricCatalogueIsTheImperialOneInMillimetres) {
  const HatchPatternFile imperial = hostCatalogue("acad.pat");
  const HatchPatternFile metric = hostCatalogue("acadiso.pat");
  // Equal counts plus a successful find for each imperial name mean every imperial pattern has a
  // metric twin.
  ASSERT_EQ(metric.patterns().size(), imperial.patterns().size());
  for (const duvrak::HatchPattern& inches : imperial.patterns()) {
    const duvrak::HatchPattern* millimetres = metric.find(inches.name);
    ASSERT_NE(millimetres, nullptr) << duvrak::toUtf8(inches.name);
    ASSERT_EQ(millimetres->lines.size(), inches.lines.size()) << duvrak::toUtf8(inches.name);
    for (std::size_t i = 0; i < inches.lines.size(); ++i) {
      const duvrak::HatchPatternLine& a = inches.lines[i];
      const duvrak::HatchPatternLine& b = millimetres->lines[i];
      const std::string where = duvrak::toUtf8(inches.name) + " family " + std::to_string(i);
      // Angles are unitless and must match exactly; only the lengths below scale by 25.4.
      EXPECT_EQ(b.angleDegrees, a.angleDegrees) << where;
      for (const auto& [inch, mm] :
           {std::pair{a.originX, b.originX}, {a.originY, b.originY}, {a.deltaX, b.deltaX}, {a.deltaY, b.deltaY}}) {
        EXPECT_NEAR(mm, inch * 25.4, 1e-9) << where;
      }
      ASSERT_EQ(b.dashes.size(), a.dashes.size()) << where;
      for (std::size_t d = 0; d < a.dashes.size(); ++d) EXPECT_NEAR(b.dashes[d], a.dashes[d] * 25.4, 1e-9) << where;
    }
  }
}

// setPattern against a support folder of our own.
class HatchSetPattern : public duvrak::test::SupportFolderTest {
 protected:
  HatchSetPattern() {
    // ANSI31 has one family and ANSI37 has two, which the definition counts below rely on.
    mPrefix.writeFile("drive_c/Support/acad.pat",
                      "*ANSI31, Diagonali\n45, 0,0, 0,.125\n*ANSI37\n45, 0,0, 0,.125\n135, 0,0, 0,.125\n");
    // A custom pattern file named after its single pattern, with dashes .25 and -.25.
    mPrefix.writeFile("drive_c/Support/ZONA.pat", "; zone fill\n*ZONA, Zona\n0, 0,0, .5,1, .25,-.25\n");
    // ALTRO.pat holds no pattern named ALTRO, only DIVERSO.
    mPrefix.writeFile("drive_c/Support/ALTRO.pat", "*DIVERSO\n0, 0,0, 0,1\n");
    // ROTTO's only family has three numbers, too few, so the file is malformed.
    mPrefix.writeFile("drive_c/Support/ROTTO.pat", "*ROTTO\n0, 0,0\n");
  }
};

struct PatternCase {
  const char* name;
  AcDbHatch::HatchPatternType type;
  const wchar_t* patternName;
  Acad::ErrorStatus status;
  // storedName and definitions are checked only when status is eOk.
  const wchar_t* storedName;  // the name kept on success
  int definitions;
};

class HatchSetPatternOutcome : public HatchSetPattern, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(HatchSetPatternOutcome, TakesKnownPatternsAndKeepsTheOldOneOtherwise) {
  const PatternCase& c = GetParam();
  AcDbHatch hatch;
  // A known starting pattern, so a refused call can be seen to leave it in place.
  ASSERT_EQ(hatch.setPattern(AcDbHatch::kUserDefined, L"_USER"), Acad::eOk);
  EXPECT_EQ(hatch.setPattern(c.type, c.patternName), c.status);
  if (c.status == Acad::eOk) {
    EXPECT_EQ(hatch.patternType(), c.type);
    EXPECT_STREQ(hatch.patternName(), c.storedName);
    EXPECT_EQ(hatch.numPatternDefinitions(), c.definitions);
  } else {
    EXPECT_EQ(hatch.patternType(), AcDbHatch::kUserDefined);
    EXPECT_STREQ(hatch.patternName(), L"_USER");
  }
}

// A predefined name is looked up only in acad.pat, so ZONA is unknown there. The stored name is
// the catalogue's spelling (ansi37 becomes ANSI37). SOLID has no families, and a user-defined name
// is kept as given with one family.
INSTANTIATE_TEST_SUITE_P(
    Table, HatchSetPatternOutcome,
    ::testing::Values(
        PatternCase{"PredefinedKnown", AcDbHatch::kPreDefined, L"ansi37", Acad::eOk, L"ANSI37", 2},
        PatternCase{"PredefinedUnknown", AcDbHatch::kPreDefined, L"ZONA", Acad::eKeyNotFound, L"", 0},
        PatternCase{"Solid", AcDbHatch::kPreDefined, L"solid", Acad::eOk, L"SOLID", 0},
        PatternCase{"CustomWithHeader", AcDbHatch::kCustomDefined, L"ZONA", Acad::eOk, L"ZONA", 1},
        PatternCase{"CustomWithoutHeader", AcDbHatch::kCustomDefined, L"ALTRO", Acad::eKeyNotFound, L"", 0},
        PatternCase{"CustomMissingFile", AcDbHatch::kCustomDefined, L"NESSUNO", Acad::eFileNotFound, L"", 0},
        PatternCase{"CustomMalformed", AcDbHatch::kCustomDefined, L"ROTTO", Acad::eInvalidInput, L"", 0},
        PatternCase{"EmptyName", AcDbHatch::kPreDefined, L"", Acad::eInvalidInput, L"", 0},
        PatternCase{"UserDefined", AcDbHatch::kUserDefined, L"U", Acad::eOk, L"U", 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(HatchSetPattern, SolidIsKnownWithoutACatalogue) {
  // Without acad.pat, ANSI31 cannot be found, yet SOLID still sets and gives a solid fill.
  std::filesystem::remove(mPrefix.driveC() / "Support" / "acad.pat");
  AcDbHatch hatch;
  EXPECT_EQ(hatch.setPattern(AcDbHatch::kPreDefined, L"ANSI31"), Acad::eFileNotFound);
  EXPECT_EQ(hatch.setPattern(AcDbHatch::kPreDefined, L"SOLID"), Acad::eOk);
  EXPECT_TRUE(hatch.isSolidFill());
}

TEST_F(HatchSetPattern, CatalogueChangesAreSeen) {
  AcDbHatch hatch;
  // NET is missing from the fixture's catalogue. After the file is rewritten, the same hatch finds
  // it, so the failed lookup is not remembered.
  EXPECT_EQ(hatch.setPattern(AcDbHatch::kPreDefined, L"NET"), Acad::eKeyNotFound);
  mPrefix.writeFile("drive_c/Support/acad.pat",
                    "*ANSI31\n45, 0,0, 0,.125\n*NET, Griglia quadrata\n0, 0,0, 0,.125\n90, 0,0, 0,.125\n");
  EXPECT_EQ(hatch.setPattern(AcDbHatch::kPreDefined, L"NET"), Acad::eOk);
}

TEST_F(HatchSetPattern, DefinitionsFollowAngleAndScale) {
  AcDbHatch hatch;
  ASSERT_EQ(hatch.setPattern(AcDbHatch::kPreDefined, L"ANSI31"), Acad::eOk);
  // ANSI31's family is at 45°, so with a pattern angle of pi/4 it is drawn at 90°. Its offset (0,
  // .125) is turned by 90° to (-.125, 0) and scaled by 8 to (-1, 0).
  hatch.setPatternAngle(std::numbers::pi / 4);
  hatch.setPatternScale(8.0);
  // A zero scale is refused and the scale stays 8, which the offset of -1 below confirms.
  EXPECT_EQ(hatch.setPatternScale(0.0), Acad::eInvalidInput);
  double angle = 0, baseX = 0, baseY = 0, offsetX = 0, offsetY = 0;
  AcGeDoubleArray dashes;
  ASSERT_EQ(hatch.getPatternDefinitionAt(0, angle, baseX, baseY, offsetX, offsetY, dashes), Acad::eOk);
  EXPECT_NEAR(angle, std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(offsetX, -1.0, 1e-12);  // 0.125 across lines at 90 degrees, times 8
  EXPECT_NEAR(offsetY, 0.0, 1e-12);
  // ANSI31 has one family, so index 1 is out of range.
  EXPECT_EQ(hatch.getPatternDefinitionAt(1, angle, baseX, baseY, offsetX, offsetY, dashes), Acad::eInvalidIndex);
  // Dashes scale with the pattern.
  ASSERT_EQ(hatch.setPattern(AcDbHatch::kCustomDefined, L"ZONA"), Acad::eOk);
  // The scale of 8 carries over to the new pattern: dashes .25 and -.25 become 2 and -2.
  ASSERT_EQ(hatch.getPatternDefinitionAt(0, angle, baseX, baseY, offsetX, offsetY, dashes), Acad::eOk);
  ASSERT_EQ(dashes.length(), 2);
  EXPECT_EQ(dashes[0], 2.0);
  EXPECT_EQ(dashes[1], -2.0);
  // User-defined: one family at the spacing, crossed when double.
  ASSERT_EQ(hatch.setPattern(AcDbHatch::kUserDefined, L"_USER"), Acad::eOk);
  hatch.setPatternSpace(2.0);
  // Double adds a crossing family at 90° more. With the angle pi/4 still in force, that is 3pi/4.
  hatch.setPatternDouble(true);
  ASSERT_EQ(hatch.numPatternDefinitions(), 2);
  ASSERT_EQ(hatch.getPatternDefinitionAt(1, angle, baseX, baseY, offsetX, offsetY, dashes), Acad::eOk);
  EXPECT_NEAR(angle, 3 * std::numbers::pi / 4, 1e-12);
}

// A pattern taken is the hatch's own: copies, undo images and other hatches that took it share
// it, a change of pattern or of the catalogue reaches only the hatches set afterwards.
TEST_F(HatchSetPattern, HatchesKeepThePatternTheyTook) {
  const auto firstFamilyAngle = [](const AcDbHatch& hatch) {
    double angle = 0, baseX = 0, baseY = 0, offsetX = 0, offsetY = 0;
    AcGeDoubleArray dashes;
    EXPECT_EQ(hatch.getPatternDefinitionAt(0, angle, baseX, baseY, offsetX, offsetY, dashes), Acad::eOk);
    return angle;
  };
  AcDbHatch first;
  AcDbHatch second;
  ASSERT_EQ(first.setPattern(AcDbHatch::kPreDefined, L"ANSI31"), Acad::eOk);
  ASSERT_EQ(second.setPattern(AcDbHatch::kPreDefined, L"ansi31"), Acad::eOk);
  // Pointer equality of the returned names shows that both hatches hold the same stored pattern.
  EXPECT_EQ(first.patternName(), second.patternName());  // one pattern, not two copies of it
  std::unique_ptr<AcDbObject> copy = first.cloneData();
  auto& copied = *AcDbHatch::cast(copy.get());

  // The rewritten ANSI31 has two families at 0° and 90°, so the hatches set earlier show whether
  // they kept the old one-family pattern at 45°.
  mPrefix.writeFile("drive_c/Support/acad.pat", "*ANSI31\n0, 0,0, 0,.5\n90, 0,0, 0,.5\n*ANSI37\n0, 0,0, 0,1\n");
  AcDbHatch later;
  ASSERT_EQ(later.setPattern(AcDbHatch::kPreDefined, L"ANSI31"), Acad::eOk);
  EXPECT_EQ(later.numPatternDefinitions(), 2);
  for (const AcDbHatch* hatch : {&first, &second, &copied}) {
    EXPECT_EQ(hatch->numPatternDefinitions(), 1);
    EXPECT_NEAR(firstFamilyAngle(*hatch), std::numbers::pi / 4, 1e-12);
  }

  // ANSI37 now comes from the rewritten catalogue. Changing the copy must not reach first, which
  // shares its old pattern.
  ASSERT_EQ(copied.setPattern(AcDbHatch::kPreDefined, L"ANSI37"), Acad::eOk);
  EXPECT_STREQ(copied.patternName(), L"ANSI37");
  EXPECT_STREQ(first.patternName(), L"ANSI31");
  EXPECT_NEAR(firstFamilyAngle(first), std::numbers::pi / 4, 1e-12);

  std::unique_ptr<AcDbObject> before = first.cloneData();
  ASSERT_EQ(first.setPattern(AcDbHatch::kUserDefined, L"_USER"), Acad::eOk);
  // Restoring the earlier image brings back predefined ANSI31 with the one family it had, not the
  // rewritten catalogue's two.
  first.restoreData(*before);
  EXPECT_STREQ(first.patternName(), L"ANSI31");
  EXPECT_EQ(first.patternType(), AcDbHatch::kPreDefined);
  EXPECT_EQ(first.numPatternDefinitions(), 1);
}

// One family's definition as drawn: angle, base point, offset, dashes.
struct DrawnFamily {
  double angle = 0, baseX = 0, baseY = 0, offsetX = 0, offsetY = 0;
  AcGeDoubleArray dashes;
};

// On a failed lookup this records a non-fatal failure and returns zeros, so the caller's checks
// still run.
DrawnFamily drawnFamily(const AcDbHatch& hatch, int index) {
  DrawnFamily family;
  EXPECT_EQ(hatch.getPatternDefinitionAt(index, family.angle, family.baseX, family.baseY, family.offsetX,
                                         family.offsetY, family.dashes),
            Acad::eOk);
  return family;
}

// A predefined hatch takes the catalogue of its drawing's units: the ISO one for a metric drawing.
TEST_F(HatchSetPattern, TheCatalogueFollowsTheDrawingsUnits) {
  // The metric ANSI31 spacing 3.175 is the imperial .125 times 25.4, so the offset length tells
  // which catalogue was used.
  mPrefix.writeFile("drive_c/Support/acadiso.pat", "*ANSI31\n45, 0,0, 0,3.175\n");
  for (const auto& [units, spacing] : {std::pair{AcDb::kEnglish, 0.125}, {AcDb::kMetric, 3.175}}) {
    AcDbDatabase database(true, true);
    database.setMeasurement(units);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, database.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* hatch = new AcDbHatch();
    // SOLID needs no catalogue, so the hatch can take it before it belongs to a database.
    ASSERT_EQ(hatch->setPattern(AcDbHatch::kPreDefined, L"SOLID"), Acad::eOk);
    ASSERT_EQ(space->appendAcDbEntity(hatch), Acad::eOk);
    space->close();
    // Only after the hatch is appended can the lookup follow the database's measurement to choose
    // the catalogue.
    ASSERT_EQ(hatch->setPattern(AcDbHatch::kPreDefined, L"ANSI31"), Acad::eOk);
    const DrawnFamily family = drawnFamily(*hatch, 0);
    // At scale 1 the offset length equals the family's spacing. units is streamed to name the
    // failing run.
    EXPECT_NEAR(std::hypot(family.offsetX, family.offsetY), spacing, 1e-12) << units;
    // The database owns the appended hatch, so it is closed and not deleted.
    hatch->close();
  }
}

// Lines a drawing gives are drawn as given; a later change of angle or scale turns and scales
// them as it does the catalogue's.
TEST_F(HatchSetPattern, LinesADrawingGivesAreDrawnAsGivenAndFollowChanges) {
  AcDbHatch hatch;
  ASSERT_EQ(hatch.setPattern(AcDbHatch::kPreDefined, L"ANSI31"), Acad::eOk);
  hatch.setPatternAngle(std::numbers::pi / 2);
  hatch.setPatternScale(2.0);
  // Fields are angle in degrees, origin, delta and dashes. The odd deltaX shows that values are
  // kept without rounding.
  duvrak::HatchPatternLine drawn{30.0, 0.1, 0.2, 0.3000000001, 0.7, {0.5, -0.25}};
  ASSERT_EQ(hatch.setPatternDefinitions({drawn}), Acad::eOk);
  // Replacing the definitions keeps the pattern's name.
  EXPECT_STREQ(hatch.patternName(), L"ANSI31");
  const DrawnFamily given = drawnFamily(hatch, 0);
  // The given 30° is drawn as is, not added to the pattern angle of 90°, and its offset is not
  // doubled by the scale of 2.
  EXPECT_EQ(given.angle, 30.0 * std::numbers::pi / 180.0);
  EXPECT_EQ(given.baseX, 0.1);
  EXPECT_EQ(given.offsetX, 0.3000000001);
  ASSERT_EQ(given.dashes.length(), 2);
  EXPECT_EQ(given.dashes[1], -0.25);

  // Going from scale 2 to 4 doubles everything and going from 90° to 120° turns it by 30°. The
  // family goes from 30° to 60°, the base point (0.1, 0.2) is turned and doubled, and dash 0.5
  // becomes 1.0.
  hatch.setPatternScale(4.0);                                          // twice as large
  hatch.setPatternAngle(std::numbers::pi / 2 + std::numbers::pi / 6);  // turned by 30 degrees more
  const DrawnFamily changed = drawnFamily(hatch, 0);
  EXPECT_NEAR(changed.angle, 60.0 * std::numbers::pi / 180.0, 1e-12);
  const AcGeVector2d base = AcGeVector2d(0.1, 0.2).rotateBy(std::numbers::pi / 6) * 2.0;
  EXPECT_NEAR(changed.baseX, base.x, 1e-12);
  EXPECT_NEAR(changed.baseY, base.y, 1e-12);
  EXPECT_NEAR(std::hypot(changed.offsetX, changed.offsetY), 2.0 * std::hypot(0.3000000001, 0.7), 1e-12);
  ASSERT_EQ(changed.dashes.length(), 2);
  EXPECT_NEAR(changed.dashes[0], 1.0, 1e-12);

  AcDbHatch solid;
  ASSERT_EQ(solid.setPattern(AcDbHatch::kPreDefined, L"SOLID"), Acad::eOk);
  // A solid fill takes no line definitions.
  EXPECT_EQ(solid.setPatternDefinitions({drawn}), Acad::eInvalidInput);
}

TEST_F(HatchSetPattern, EvaluateNeedsLoopsAndAPattern) {
  AcDbHatch hatch;
  AcGePoint2dArray vertices;
  vertices.append(AcGePoint2d(0, 0));
  vertices.append(AcGePoint2d(1, 0));
  vertices.append(AcGePoint2d(1, 1));
  // A closed triangle from three vertices. The empty array gives no bulges, so the edges are
  // straight.
  ASSERT_EQ(hatch.appendLoop(AcDbHatch::kExternal, vertices, AcGeDoubleArray()), Acad::eOk);
  // A loop alone is not enough: evaluation needs a pattern too.
  EXPECT_EQ(hatch.evaluateHatch(), Acad::eInvalidInput);
  ASSERT_EQ(hatch.setPattern(AcDbHatch::kPreDefined, L"ANSI31"), Acad::eOk);
  EXPECT_EQ(hatch.evaluateHatch(), Acad::eOk);
  // Evaluating leaves the boundary as it was: still one loop.
  EXPECT_EQ(hatch.numLoops(), 1);
}

}  // namespace
