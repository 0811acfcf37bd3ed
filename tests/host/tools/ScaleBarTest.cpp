// The scale bar on a host in-process, driven as a script drives it: the bar drawn with the
// defaults (read back from the saved DXF by dxflib), in a rotated UCS, the dialog's checks, its
// "Ricalcolo" buttons, its settings buttons (the INI file, a read-only INI file, section files
// saved and loaded) and the slide viewer's preview.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "CommandTable.h"
#include "DocData.h"
#include "DvEntities.h"
#include "DvModuleResources.h"
#include "FileContent.h"
#include "GlobVar.h"
#include "ScaleBarDrawing.h"
#include "ScaleBarSettings.h"
#include "ScriptedInput.h"
#include "ZoneHostFixture.h"
#include "cadhost/CommandLoop.h"
#include "dbpl.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::HasSubstr;
using ::testing::Not;

// Path of the settings file relative to the host's prefix; the fixture seeds it with a
// `[Scalebar]` section holding only `barLayer`, so any other key found there later was written by
// the dialog.
constexpr char kIniPath[] = "drive_c/Program Files/CADHost 2012/Zavotrek.ini";

// Builds a colour from an index alone; the saved drawing reports these indexes back as the plain
// colour numbers 1, 2 and 3.
AcCmColor indexColor(Adesk::UInt16 index) {
  AcCmColor color;
  color.setColorIndex(index);
  return color;
}

// What dxflib reads of the saved drawing.
struct SavedLine {
  double x1, y1, z1, x2, y2, z2;
  int color;
  std::string layer;
};
// One text entity, placed at the point that decides where it is drawn: the alignment point when
// justified, else the insertion point.
struct SavedText {
  double x, y, z, height;
  int hJustification;
  std::string text;
  int color;
  std::string layer;
};
// One polyline with its vertices and, from the raw DXF groups, the width values that dxflib's
// vertex data does not carry.
struct SavedPolyline {
  double elevation;
  std::vector<DL_VertexData> vertices;
  std::vector<double> widths;  // groups 40 and 41 in their order
  int color;
  std::string layer;
};
struct SavedBar {
  std::vector<SavedLine> lines;
  std::vector<SavedText> texts;
  std::vector<SavedPolyline> polylines;
};

// Collects the lines, texts and polylines of a saved DXF into a SavedBar; `finish` must be called
// after `DL_Dxf::in` to attach the widths.
class BarReader : public DL_CreationAdapter {
 public:
  explicit BarReader(SavedBar& bar) : bar_(bar) {}

  // Sees every group pair before dxflib interprets it: group 0 starts an entity, and each
  // LWPOLYLINE opens a fresh width list so that its 40/41 values stay apart from the next
  // polyline's.
  void processCodeValuePair(unsigned int code, const std::string& value) override {
    if (code == 0) {
      inLwPolyline_ = value == "LWPOLYLINE";
      if (inLwPolyline_) widths_.emplace_back();
    } else if (inLwPolyline_ && (code == 40 || code == 41)) {
      widths_.back().push_back(std::stod(value));
    }
  }
  void addLine(const DL_LineData& d) override {
    bar_.lines.push_back({d.x1, d.y1, d.z1, d.x2, d.y2, d.z2, getAttributes().getColor(), getAttributes().getLayer()});
  }
  void addText(const DL_TextData& d) override {
    // Any horizontal or vertical justification moves the placement to the alignment point, as DXF
    // does; left-baseline text keeps its insertion point.
    const bool aligned = d.hJustification != 0 || d.vJustification != 0;
    bar_.texts.push_back({aligned ? d.apx : d.ipx, aligned ? d.apy : d.ipy, aligned ? d.apz : d.ipz, d.height,
                          d.hJustification, d.text, getAttributes().getColor(), getAttributes().getLayer()});
  }
  void addPolyline(const DL_PolylineData& d) override {
    bar_.polylines.push_back({d.elevation, {}, {}, getAttributes().getColor(), getAttributes().getLayer()});
  }
  void addVertex(const DL_VertexData& d) override { bar_.polylines.back().vertices.push_back(d); }
  void endSequence() override {}

  // Pairs the i-th width list with the i-th polyline, so it relies on every polyline read being an
  // LWPOLYLINE in file order; extra entries on either side are dropped.
  void finish() {
    for (size_t i = 0; i < bar_.polylines.size() && i < widths_.size(); ++i) bar_.polylines[i].widths = widths_[i];
  }

 private:
  SavedBar& bar_;
  bool inLwPolyline_ = false;
  std::vector<std::vector<double>> widths_;
};

class ScaleBar : public ZoneHostFixture {
 protected:
  // The module is attached once for the whole suite, not per test, and detached after the last
  // test.
  static void SetUpTestSuite() { DvModuleAttach(GetModuleHandle(nullptr)); }
  static void TearDownTestSuite() { DvModuleDetach(); }

  // Each test starts from a settings file and an empty slide library under the host's directory, a
  // running host, the registered commands and the defaults in the store.
  ScaleBar() {
    prefix_.writeFile(kIniPath, "[Scalebar]\nbarLayer=SCALEBAR\n");
    prefix_.writeFile("drive_c/Program Files/CADHost 2012/Gralbin.slb", "AutoCAD Slide Library 1.0\r\n\x1a");
    startHost();
    ScriptedInput quiet{};
    registerCommands(gZavotrekCommands);
    resetSettings();
  }
  // Gives write permission back to the settings file, which the read-only test removes, so the
  // next test's constructor can write it again; then unregisters the command group.
  ~ScaleBar() override {
    std::filesystem::permissions(prefix_.driveC() / "Program Files/CADHost 2012/Zavotrek.ini",
                                 std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    acedRegCmds->removeGroup(ZAVOTREK_COMMAND_GROUP);
  }

  // The store's cache outlives a test: every key of the section back to its default.
  static void resetSettings() {
    using namespace scalebar;
    // Colours 1, 3 and 2 and the numbers below are what the default-bar test expects, scaled by
    // the drawing scale.
    g_globVar.setString(kSection, kBarLayer, L"SCALEBAR");
    g_globVar.setColor(kSection, kBarColor, indexColor(1));
    g_globVar.setColor(kSection, kScaleTextColor, indexColor(3));
    g_globVar.setColor(kSection, kStepTextColor, indexColor(2));
    g_globVar.setInt(kSection, kStepCount, 10);
    g_globVar.setInt(kSection, kStepTextOdd, 0);
    g_globVar.setReal(kSection, kHeight, 5);
    g_globVar.setReal(kSection, kOverHeight, 1.5);
    g_globVar.setReal(kSection, kStepTextHeight, 2);
    g_globVar.setReal(kSection, kStepTextHeightDist, 1);
    g_globVar.setReal(kSection, kScaleTextHeight, 8);
    g_globVar.setReal(kSection, kScaleTextY, 20);
    g_globVar.setString(kSection, kScaleTextPrefix, L"Scala 1:");
    g_globVar.setString(kSection, kScaleTextSuffix, L"");
    g_globVar.setString(kSection, kSlideLibrary, L"Gralbin.slb");
  }

  // Runs the host's command loop on a script and returns everything shown; a line left unread
  // means the dialog or a prompt took fewer answers than the test gave.
  std::wstring run(std::vector<std::wstring> lines) {
    ScriptedInput input(std::move(lines));
    host::runCommandLoop(*host_);
    EXPECT_FALSE(input.nextLine().has_value());
    return input.transcript();
  }

  // The host saves to `C:\Lavori\barra.dxf`, which is the same file as `driveC()/Lavori/barra.dxf`
  // on the test side, and dxflib reads it back from there.
  SavedBar savedBar() {
    EXPECT_EQ(db().saveAs(L"C:\\Lavori\\barra.dxf"), Acad::eOk);
    SavedBar bar;
    BarReader reader(bar);
    DL_Dxf dxf;
    EXPECT_TRUE(dxf.in((prefix_.driveC() / "Lavori" / "barra.dxf").string(), &reader));
    reader.finish();
    return bar;
  }

  std::string iniText() { return readFile(prefix_.driveC() / "Program Files/CADHost 2012/Zavotrek.ini"); }
};

// Keeps every text but the title, recognised by its "Scala" prefix (a prefix test, as `rfind` at 0
// only matches at the start).
std::vector<std::string> labelsOf(const SavedBar& bar) {
  std::vector<std::string> labels;
  for (const SavedText& text : bar.texts) {
    if (text.text.rfind("Scala", 0) != 0) labels.push_back(text.text);
  }
  return labels;
}

// At scale 2000 every default length appears doubled. The bar is 2×5 = 10 high, lines at y 100,
// 105 and 110. Ticks are 10 + 2×1.5 = 13 high. Labels are 2×2 = 4 high at 113 + 2×1 = 115. The
// title is 2×8 = 16 high at 100 + 2×20 = 140.
TEST_F(ScaleBar, DefaultBarAt2000ReadBackFromTheSavedDrawing) {
  const std::wstring shown = run({L"Zavotrek_Scalimetro", L"@ok", L"100,100,5"});
  EXPECT_THAT(shown, HasSubstr(L"Origine"));
  const SavedBar bar = savedBar();

  // Three lines along the bar, then a tick 13 units high at every 20 units.
  ASSERT_EQ(bar.lines.size(), 14u);
  // The first three lines are the bar's bottom, top and middle, in that order.
  const double along[] = {100, 110, 105};
  for (int i = 0; i < 3; ++i) {
    const SavedLine& line = bar.lines[i];
    EXPECT_DOUBLE_EQ(line.x1, 100);
    EXPECT_DOUBLE_EQ(line.x2, 300);
    EXPECT_DOUBLE_EQ(line.y1, along[i]);
    EXPECT_DOUBLE_EQ(line.y2, along[i]);
  }
  // Ticks follow the three bar lines, eleven of them for ten parts of 200/10 = 20 units.
  for (int tick = 0; tick <= 10; ++tick) {
    const SavedLine& line = bar.lines[3 + tick];
    EXPECT_NEAR(line.x1, 100 + 20 * tick, 1e-9);
    EXPECT_NEAR(line.x2, 100 + 20 * tick, 1e-9);
    EXPECT_DOUBLE_EQ(line.y1, 100);
    EXPECT_DOUBLE_EQ(line.y2, 113);
  }
  for (const SavedLine& line : bar.lines) {
    EXPECT_EQ(line.color, 1);
    EXPECT_EQ(line.layer, "SCALEBAR");
    EXPECT_DOUBLE_EQ(line.z1, 5);
    EXPECT_DOUBLE_EQ(line.z2, 5);
  }

  // Ten filled half-segments 5 units wide, the first in the lower half.
  ASSERT_EQ(bar.polylines.size(), 10u);
  for (size_t i = 0; i < bar.polylines.size(); ++i) {
    const SavedPolyline& segment = bar.polylines[i];
    ASSERT_EQ(segment.vertices.size(), 2u);
    // Each filled segment runs along the middle of one half of the 10-unit-high bar: 102.5 below
    // the centre line for even parts and 107.5 above it for odd ones, so the fill alternates.
    const double y = i % 2 == 0 ? 102.5 : 107.5;
    EXPECT_NEAR(segment.vertices[0].x, 100 + 20.0 * i, 1e-9);
    EXPECT_NEAR(segment.vertices[1].x, 120 + 20.0 * i, 1e-9);
    EXPECT_DOUBLE_EQ(segment.vertices[0].y, y);
    EXPECT_DOUBLE_EQ(segment.vertices[1].y, y);
    EXPECT_DOUBLE_EQ(segment.elevation, 5);
    // Start and end width per vertex: the segment's, then the open end's.
    EXPECT_EQ(segment.widths, (std::vector<double>{5, 5, 0, 0}));
    EXPECT_EQ(segment.color, 1);
    EXPECT_EQ(segment.layer, "SCALEBAR");
  }

  // Labels 4 units high 2 units above the ticks, the title 16 units high 40 above the origin.
  EXPECT_EQ(labelsOf(bar),
            (std::vector<std::string>{"0", "20", "40", "60", "80", "100", "120", "140", "160", "180", "200"}));
  ASSERT_EQ(bar.texts.size(), 12u);
  for (int tick = 0; tick <= 10; ++tick) {
    const SavedText& label = bar.texts[tick];
    EXPECT_NEAR(label.x, 100 + 20 * tick, 1e-9);
    EXPECT_DOUBLE_EQ(label.y, 115);
    EXPECT_DOUBLE_EQ(label.height, 4);
    // Justification 1 centres each label on its tick.
    EXPECT_EQ(label.hJustification, 1);
    EXPECT_EQ(label.color, 2);
  }
  const SavedText& title = bar.texts.back();
  // The prefix, the scale, a space and the empty default suffix.
  EXPECT_EQ(title.text, "Scala 1: 2000 ");
  // The title is centred on the bar, 100 + 200/2.
  EXPECT_DOUBLE_EQ(title.x, 200);
  EXPECT_DOUBLE_EQ(title.y, 140);
  EXPECT_DOUBLE_EQ(title.height, 16);
  EXPECT_EQ(title.color, 3);
  for (const SavedText& text : bar.texts) {
    EXPECT_DOUBLE_EQ(text.z, 5);
    EXPECT_EQ(text.layer, "SCALEBAR");
  }
}

// One labelling setup: the step count and odd-only flag go to the store, the dialog lines are
// typed before OK, and the labels are the texts expected in drawing order.
struct LabelCase {
  const char* name;
  int steps;
  int oddOnly;
  std::vector<std::wstring> dialog;  // between the command and the origin
  std::vector<std::wstring> labels;
};

class BarLabels : public ScaleBar, public ::testing::WithParamInterface<LabelCase> {
 protected:
  // The texts of the drawing in their order, the title left out.
  std::vector<std::wstring> drawnLabels() {
    std::vector<std::wstring> labels;
    for (const AcDbObjectId& id : liveEntities()) {
      AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
      if (text.openStatus() != Acad::eOk) continue;
      const std::wstring value = text->textStringConst();
      if (value.rfind(L"Scala", 0) != 0) labels.push_back(value);
    }
    return labels;
  }
};

TEST_P(BarLabels, LabelTheTicksAlongTheBar) {
  const LabelCase& c = GetParam();
  g_globVar.setInt(scalebar::kSection, scalebar::kStepCount, c.steps);
  g_globVar.setInt(scalebar::kSection, scalebar::kStepTextOdd, c.oddOnly);
  std::vector<std::wstring> lines{L"Zavotrek_Scalimetro"};
  lines.insert(lines.end(), c.dialog.begin(), c.dialog.end());
  lines.insert(lines.end(), {L"@ok", L"0,0"});
  run(lines);
  EXPECT_EQ(drawnLabels(), c.labels);
}

// Three parts of 200 give labels with two decimals (66.67). Odd-only keeps every second tick. A
// length typed into 1129 still gives a 200-unit bar labelled 0..200. Scale 1000 in 1031 labels the
// same bar 0..100.
INSTANTIATE_TEST_SUITE_P(
    Steps, BarLabels,
    ::testing::Values(
        LabelCase{"ThreeStepsWithDecimals", 3, 0, {}, {L"0", L"66.67", L"133.33", L"200"}},
        LabelCase{"OddPositionsOnly", 10, 1, {}, {L"0", L"40", L"80", L"120", L"160", L"200"}},
        LabelCase{"ATypedLengthIsNotTheBarsLength", 4, 0, {L"@set 1129 500"}, {L"0", L"50", L"100", L"150", L"200"}},
        LabelCase{"TheScaleGivesTheLength", 5, 0, {L"@set 1031 1000"}, {L"0", L"20", L"40", L"60", L"80", L"100"}}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

// With the UCS turned 30 degrees, the bar's points and the texts' rotation must follow the UCS
// axes rather than WCS.
TEST_F(ScaleBar, InARotatedUcsTheBarAndItsTextsTurnWithIt) {
  const double angle = std::numbers::pi / 6;
  const AcGeVector3d xAxis(std::cos(angle), std::sin(angle), 0);
  const AcGeVector3d yAxis(-std::sin(angle), std::cos(angle), 0);
  ASSERT_EQ(db().setUcs(AcGePoint3d(0, 0, 0), xAxis, yAxis), Acad::eOk);
  run({L"Zavotrek_Scalimetro", L"@ok", L"100,100,5"});

  // The typed point 100,100,5 is in UCS coordinates; its WCS position is 100 along each rotated
  // axis plus 5 in z, since the UCS origin is the WCS origin.
  const AcGePoint3d origin = AcGePoint3d::kOrigin + xAxis * 100 + yAxis * 100 + AcGeVector3d(0, 0, 5);
  int lines = 0, texts = 0, segments = 0;
  for (const AcDbObjectId& id : liveEntities()) {
    AcDbEntityPointer entity(id, AcDb::kForRead);
    if (auto* line = AcDbLine::cast(entity.object()); line != nullptr) {
      if (lines++ == 0) {
        EXPECT_TRUE(line->startPoint().isEqualTo(origin));
        EXPECT_TRUE(line->endPoint().isEqualTo(origin + xAxis * 200));
      }
    } else if (auto* text = AcDbText::cast(entity.object()); text != nullptr) {
      ++texts;
      EXPECT_NEAR(text->rotation(), angle, 1e-12);
      EXPECT_NEAR(text->alignmentPoint().z, 5, 1e-9);
    } else if (auto* polyline = AcDbPolyline::cast(entity.object()); polyline != nullptr) {
      if (segments++ == 0) {
        AcGePoint3d start;
        polyline->getPointAt(0, start);
        // The first segment starts at the origin moved 2.5 along the UCS y axis, the same
        // half-height offset as 102.5 in the unrotated bar.
        EXPECT_TRUE(start.isEqualTo(origin + yAxis * 2.5)) << start.x << "," << start.y << "," << start.z;
      }
    }
  }
  // The same 14 lines, 12 texts and 10 segments as the unrotated bar.
  EXPECT_EQ(lines, 14);
  EXPECT_EQ(texts, 12);
  EXPECT_EQ(segments, 10);
}

// Cancelling at the origin prompt, after OK closed the dialog, must leave the database empty.
TEST_F(ScaleBar, EscAtTheOriginDrawsNothing) {
  const std::wstring shown = run({L"Zavotrek_Scalimetro", L"@ok", L"^C"});
  EXPECT_THAT(shown, HasSubstr(L"*Annullato*"));
  EXPECT_TRUE(liveEntities().empty());
}

// One refused entry: the field id and text typed, and the message box text expected.
struct RefusedCase {
  const char* name;
  int id;
  const wchar_t* text;
  const wchar_t* message;
  const wchar_t* stepCount = nullptr;  // typed into "NP" first, when given
};

class RefusedParameter : public ScaleBar, public ::testing::WithParamInterface<RefusedCase> {};

// After the refusal, `@answer ok` dismisses the box and `@cancel` closes the still-open dialog, so
// the store must keep its default step count of 10.
TEST_P(RefusedParameter, KeepsTheDialogOpenAndDrawsNothing) {
  const RefusedCase& c = GetParam();
  std::vector<std::wstring> lines{L"Zavotrek_Scalimetro"};
  if (c.stepCount != nullptr) lines.push_back(std::wstring(L"@set 1035 ") + c.stepCount);
  lines.insert(lines.end(), {L"@set " + std::to_wstring(c.id) + L" " + c.text, L"@ok", L"@answer ok", L"@cancel"});
  const std::wstring shown = run(lines);
  EXPECT_THAT(shown, HasSubstr(c.message));
  EXPECT_TRUE(liveEntities().empty());
  EXPECT_EQ(g_globVar.getInt(scalebar::kSection, scalebar::kStepCount, 0), 10);
}

// The scale limits depend on the part count: with 10 parts scale runs from 1 to 1e12, with 1000
// parts from 100. That is why the last case types 1000 into the part count before scale 50.
INSTANTIATE_TEST_SUITE_P(Fields, RefusedParameter,
                         ::testing::Values(RefusedCase{"TooManyParts", 1035, L"100000",
                                                       L"Il numero di parti va da 1 a 1000!"},
                                           RefusedCase{"NoParts", 1035, L"0", L"Non zero!"},
                                           RefusedCase{"NegativeHeight", 1131, L"-2", L"Richiede un valore positivo!"},
                                           RefusedCase{"ZeroScale", 1031, L"0", L"Non zero!"},
                                           RefusedCase{"ScaleTooSmallToWriteItsNumbers", 1031, L"0.5",
                                                       L"Con 10 parti la scala va da 1 a 1000000000000!"},
                                           RefusedCase{"ScaleTooLargeToWriteItsNumbers", 1031, L"2000000000000",
                                                       L"Con 10 parti la scala va da 1 a 1000000000000!"},
                                           RefusedCase{"ScaleTooSmallForItsParts", 1031, L"50",
                                                       L"Con 1000 parti la scala va da 100 a 1000000000000!", L"1000"}),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// A layer name to refuse, set either in the store or in a section file loaded through the dialog.
struct LayerCase {
  const char* name;
  const char* layer;
  bool fromSectionFile;  // else from the settings file
};

class RefusedLayer : public ScaleBar, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(RefusedLayer, IsToldAndNothingIsDrawn) {
  const LayerCase& c = GetParam();
  std::vector<std::wstring> lines{L"Zavotrek_Scalimetro"};
  if (c.fromSectionFile) {
    // The section file holds only the layer key, so loading it changes nothing else.
    prefix_.writeFile("drive_c/Lavori/barra.cfg", std::string("[Scalebar]\nbarLayer=") + c.layer + "\n");
    lines.insert(lines.end(), {L"@click 1173", L"@file C:\\Lavori\\barra.cfg"});
  } else {
    g_globVar.setString(scalebar::kSection, scalebar::kBarLayer, CString(c.layer));
  }
  lines.insert(lines.end(), {L"@ok", L"@answer ok", L"@cancel"});
  const std::wstring shown = run(lines);
  EXPECT_THAT(shown, HasSubstr(L"Nome di layer non valido!"));
  EXPECT_TRUE(liveEntities().empty());
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedLayer,
                         ::testing::Values(LayerCase{"Wildcard", "A*B", false}, LayerCase{"Empty", "", false},
                                           LayerCase{"WildcardFromASectionFile", "A*B", true}),
                         [](const ::testing::TestParamInfo<LayerCase>& info) { return info.param.name; });

// A bar length and part count passed straight to `drawScaleBar`, bypassing the dialog.
struct TickCase {
  const char* name;
  double length;
  int steps;
};

class BarTicks : public ScaleBar, public ::testing::WithParamInterface<TickCase> {};

// Whatever the bar's size, it has one tick more than its parts and one filled segment per part,
// the last of both at the bar's end.
TEST_P(BarTicks, AreOneMoreThanThePartsAndEndAtTheBarsEnd) {
  // The scale is ten times the length, the same ratio as 2000 to 200 in the default bar, so 1e11
  // reaches the largest scale the dialog accepts, 1e12.
  const TickCase& c = GetParam();
  const double originX = 1000;
  AcCmColor color;
  ASSERT_EQ(drawScaleBar(AcGePoint3d(originX, 500, 0), c.length * 10, c.length, c.length / c.steps,
                         ScaleBarSettings::read(), color),
            Acad::eOk);
  DvSetNewEntColor(nullptr);
  std::vector<double> ticks;
  std::vector<double> segmentEnds;
  for (const AcDbObjectId& id : liveEntities()) {
    AcDbEntityPointer entity(id, AcDb::kForRead);
    if (auto* line = AcDbLine::cast(entity.object()); line != nullptr) {
      // Only ticks are vertical; the three bar lines run along x and are not counted.
      if (line->startPoint().x == line->endPoint().x) ticks.push_back(line->startPoint().x);
    } else if (auto* polyline = AcDbPolyline::cast(entity.object()); polyline != nullptr) {
      AcGePoint3d end;
      // The second vertex of a segment is its far end along the bar.
      polyline->getPointAt(1, end);
      segmentEnds.push_back(end.x);
    }
  }
  ASSERT_EQ(ticks.size(), static_cast<size_t>(c.steps + 1));
  ASSERT_EQ(segmentEnds.size(), static_cast<size_t>(c.steps));
  // Near enough to tell the end from one step further, as the drawing's coordinates can hold it.
  EXPECT_NEAR(ticks.back() - originX, c.length, c.length * 1e-3);
  EXPECT_NEAR(segmentEnds.back() - originX, c.length, c.length * 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BarTicks,
                         ::testing::Values(TickCase{"SixParts", 200, 6}, TickCase{"SevenParts", 200, 7},
                                           TickCase{"ElevenParts", 200, 11},
                                           TickCase{"AtScaleOneThousandth", 0.0001, 10},
                                           TickCase{"AtScaleOneTenMillionth", 1e-8, 10},
                                           TickCase{"SevenPartsAtTheLargestScale", 1e11, 7}),
                         [](const ::testing::TestParamInfo<TickCase>& info) { return info.param.name; });

// Length 200 and step 30 with button 1154 give 6 parts (200/30 is about 6.67, shown as 6). Then
// length 150 and 10 parts with button 1153 give a step of 150/10, shown as 15.000.
TEST_F(ScaleBar, RecalcButtonsKeepScaleLengthAndStepInStep) {
  const std::wstring shown = run({L"Zavotrek_Scalimetro", L"@set 1129 200", L"@set 1033 30", L"@click 1154", L"@show",
                                  L"@set 1129 150", L"@set 1035 10", L"@click 1153", L"@show", L"@cancel"});
  EXPECT_THAT(shown, HasSubstr(L"[1035] Edit \"6\""));
  EXPECT_THAT(shown, HasSubstr(L"[1033] Edit \"15.000\""));
  EXPECT_THAT(shown, HasSubstr(L"\"1500"));
}

// Save (1170) runs once before Apply (1008) and once after: the first writes the stored height 5,
// and the second writes the applied 7. Apply also turns button 2 into "Chiudi".
TEST_F(ScaleBar, ApplyStoresTheValuesAndSaveWritesTheIniFile) {
  const std::wstring shown = run({L"Zavotrek_Scalimetro", L"@set 1131 7", L"@click 1170", L"@answer ok", L"@click 1008",
                                  L"@show", L"@click 1170", L"@answer ok", L"@cancel"});
  // The first save validates the edited value but writes the section as the store holds it.
  EXPECT_THAT(shown, HasSubstr(L"Parametri sezione \"Scalebar\" salvati nel file:"));
  EXPECT_THAT(shown, HasSubstr(L"[2] Button \"Chiudi\""));
  EXPECT_EQ(g_globVar.getReal(scalebar::kSection, scalebar::kHeight, 0), 7.0);
  EXPECT_THAT(iniText(), HasSubstr("height=7"));
  // The trailing newline shows the part count written as exactly 10, not a longer number.
  EXPECT_THAT(iniText(), HasSubstr("nStep=10\n"));
  // The host keeps the dialog's size and position under its persistence name.
  EXPECT_THAT(readFile(prefix_.dir() / "registry" / "HKCU.reg"), HasSubstr("\\Dialogs\\Zavotrek:Scalebar]"));
}

// Without Apply the edited 7 never reaches the store, so the file and the store both keep 5; 1171
// only answers "Non implementato", and with no Apply button 2 is never relabelled.
TEST_F(ScaleBar, SavingWithoutApplyWritesTheStoredValuesAndLoadingParametersIsNotImplemented) {
  const std::wstring shown = run({L"Zavotrek_Scalimetro", L"@set 1131 7", L"@click 1170", L"@answer ok", L"@click 1171",
                                  L"@answer ok", L"@cancel"});
  EXPECT_THAT(iniText(), HasSubstr("height=5"));
  EXPECT_EQ(g_globVar.getReal(scalebar::kSection, scalebar::kHeight, 0), 5.0);
  EXPECT_THAT(shown, HasSubstr(L"Non implementato"));
  EXPECT_THAT(shown, Not(HasSubstr(L"Chiudi")));
}

// All write bits are removed; the destructor adds the owner's back after the test.
TEST_F(ScaleBar, AReadOnlySettingsFileGivesTheErrorBox) {
  std::filesystem::permissions(prefix_.driveC() / "Program Files/CADHost 2012/Zavotrek.ini",
                               std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  const std::wstring shown = run({L"Zavotrek_Scalimetro", L"@click 1170", L"@answer ok", L"@cancel"});
  EXPECT_THAT(shown, HasSubstr(L"Impossibile salvare i parametri della sezione \"Scalebar\""));
  EXPECT_THAT(shown, Not(HasSubstr(L"salvati")));
  // The file still holds only what the constructor wrote, so no height key appears.
  EXPECT_THAT(iniText(), Not(HasSubstr("height")));
}

// Saving a section file into a folder that does not exist fails, and the folder is not created.
TEST_F(ScaleBar, ASectionFileThatCannotBeWrittenGivesTheErrorBox) {
  const std::wstring shown =
      run({L"Zavotrek_Scalimetro", L"@click 1172", L"@file C:\\Manca\\barra.cfg", L"@answer ok", L"@cancel"});
  EXPECT_THAT(shown, HasSubstr(L"Impossibile salvare i parametri della sezione \"Scalebar\" nel file\n"
                               L"\"C:\\Manca\\barra.cfg\"."));
  EXPECT_THAT(shown, Not(HasSubstr(L"salvati")));
  EXPECT_FALSE(std::filesystem::exists(prefix_.driveC() / "Manca"));
}

// Every field is set and applied before saving the section file, then the store is reset and the
// file loaded back. OK then Esc at the origin stores the loaded values without drawing.
TEST_F(ScaleBar, ASectionFileSavedAndLoadedRoundTripsEveryValue) {
  run({L"Zavotrek_Scalimetro", L"@set 1131 6.5", L"@set 1133 2", L"@set 1139 25", L"@set 1141 9", L"@set 1143 1.5",
       L"@set 1145 3", L"@set 1035 8", L"@set 1148 Scala grafica 1:", L"@set 1152 (metri)", L"@check 1146 1",
       L"@select 1029 #1", L"@select 1030 #4", L"@select 1137 #5", L"@click 1008", L"@click 1172",
       L"@file C:\\Lavori\\barra.cfg", L"@answer ok", L"@cancel"});
  const ScaleBarSettings saved = ScaleBarSettings::read();
  EXPECT_EQ(saved.height, 6.5);
  EXPECT_EQ(saved.scaleTextPrefix, L"Scala grafica 1:");
  EXPECT_TRUE(std::filesystem::exists(prefix_.driveC() / "Lavori" / "barra.cfg"));

  resetSettings();
  const std::wstring shown =
      run({L"Zavotrek_Scalimetro", L"@click 1173", L"@file C:\\Lavori\\barra.cfg", L"@show", L"@ok", L"^C"});
  const ScaleBarSettings loaded = ScaleBarSettings::read();
  EXPECT_EQ(loaded.barLayer, saved.barLayer);
  EXPECT_TRUE(loaded.barColor == saved.barColor);
  EXPECT_TRUE(loaded.scaleTextColor == saved.scaleTextColor);
  EXPECT_TRUE(loaded.stepTextColor == saved.stepTextColor);
  EXPECT_EQ(loaded.stepCount, 8);
  EXPECT_EQ(loaded.stepTextOdd, 1);
  EXPECT_EQ(loaded.height, 6.5);
  EXPECT_EQ(loaded.overHeight, 2.0);
  EXPECT_EQ(loaded.stepTextHeight, 3.0);
  EXPECT_EQ(loaded.stepTextHeightDist, 1.5);
  EXPECT_EQ(loaded.scaleTextHeight, 9.0);
  EXPECT_EQ(loaded.scaleTextY, 25.0);
  EXPECT_EQ(loaded.scaleTextPrefix, L"Scala grafica 1:");
  EXPECT_EQ(loaded.scaleTextSuffix, L"(metri)");
  // Real values come back in the dialog with three decimals, 6.5 as 6.500.
  EXPECT_THAT(shown, HasSubstr(L"[1131] Edit \"6.500\""));
  EXPECT_THAT(shown, HasSubstr(L"[1148] Edit \"Scala grafica 1:\""));
}

// The preview names the slide library under the host's directory, where the constructor wrote it,
// with the slide named ScaleBar.
TEST_F(ScaleBar, TheSlideViewerShowsTheLibrarysScaleBarSlide) {
  const std::wstring shown = run({L"Zavotrek_Scalimetro", L"@show", L"@cancel"});
  EXPECT_THAT(shown, HasSubstr(L"visualizzatore di diapositive: "
                               L"1=\"C:\\Program Files\\CADHost 2012\\Gralbin.slb(ScaleBar)\", 8=falso"));
}

// The box about the missing library is dismissed first, and the dialog then draws the full default
// bar: 14 lines, 12 texts and 10 segments.
TEST_F(ScaleBar, AMissingSlideLibraryIsToldAndTheDialogWorksOn) {
  g_globVar.setString(scalebar::kSection, scalebar::kSlideLibrary, L"Manca.slb");
  const std::wstring shown = run({L"Zavotrek_Scalimetro", L"@answer ok", L"@ok", L"0,0"});
  EXPECT_THAT(shown, HasSubstr(L"Problemi con la libreria delle slide!\nManca.slb"));
  EXPECT_EQ(liveEntities().size(), 14u + 12u + 10u);
}

// The chooser proposes the drawing's name with a .cfg extension. Cancel leaves the last file
// empty, and OK records the proposed path under C:\Lavori.
TEST_F(ScaleBar, TheSectionFileChooserProposesTheDrawingsNameAndKeepsTheLastFileOnCancel) {
  CDocData* document = CurDocData();
  ASSERT_NE(document, nullptr);
  {
    ScriptedInput input{L"@cancel"};
    EXPECT_EQ(document->SelectCfgFile(false), IDCANCEL);
    EXPECT_THAT(input.transcript(), HasSubstr(L"Drawing1.cfg"));
  }
  EXPECT_EQ(document->m_lastCfgFile, CString());
  {
    ScriptedInput input{L"@ok"};
    EXPECT_EQ(document->SelectCfgFile(false), IDOK);
  }
  EXPECT_EQ(document->m_lastCfgFile, CString(L"C:\\Lavori\\Drawing1.cfg"));
  {
    ScriptedInput input{L"@file C:\\Lavori\\altro.cfg"};
    // With `true` the chosen file must already exist; `altro.cfg` does not, so the chooser refuses
    // it and the script's end cancels it, leaving the last file as before.
    EXPECT_EQ(document->SelectCfgFile(true), IDCANCEL);  // must exist: refused, then cancelled at the end
  }
  EXPECT_EQ(document->m_lastCfgFile, CString(L"C:\\Lavori\\Drawing1.cfg"));
}

}  // namespace
}  // namespace duvrak::test
