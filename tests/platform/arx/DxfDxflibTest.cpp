// What we write, read by an independent reader (dxflib). The test program links dxflib when
// DUVRAK_HAVE_DXFLIB is defined.
#ifdef DUVRAK_HAVE_DXFLIB

#include <gtest/gtest.h>

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dbents.h"
#include "dbhatch.h"
#include "dbmtext.h"
#include "dbpl.h"
#include "gearc2d.h"
#include "gelnsg2d.h"
#include "dbsymtb.h"
#include "duvrak/DxfFiles.h"
#include "DxfTestDrawing.h"

namespace {

using duvrak::test::appendToModelSpace;

// Collects what dxflib reports.
class Collected : public DL_CreationAdapter {
 public:
  // Each callback records its data in the order dxflib reports it. Arcs and polylines are only
  // counted, and each MText chunk is appended to mtextChunks ahead of the final part, which
  // arrives in addMText.
  void addLayer(const DL_LayerData& data) override { layers.push_back(data.name); }
  void addBlock(const DL_BlockData& data) override { blocks.push_back(data.name); }
  void addLine(const DL_LineData& data) override { lines.push_back(data); }
  void addCircle(const DL_CircleData& data) override { circles.push_back(data); }
  void addArc(const DL_ArcData&) override { ++arcs; }
  void addText(const DL_TextData& data) override { texts.push_back(data.text); }
  void addInsert(const DL_InsertData& data) override { inserts.push_back(data.name); }
  void addPolyline(const DL_PolylineData&) override { ++polylines; }
  void addVertex(const DL_VertexData& data) override { vertices.push_back(data); }
  void addXDataApp(const std::string& app) override { xdataApps.push_back(app); }
  void addMText(const DL_MTextData& data) override { mtexts.push_back(data); }
  void addMTextChunk(const std::string& text) override { mtextChunks += text; }
  void addHatch(const DL_HatchData& data) override { hatches.push_back(data); }
  void addHatchEdge(const DL_HatchEdgeData& data) override { hatchEdges.push_back(data); }

  std::vector<std::string> layers;
  std::vector<std::string> blocks;
  std::vector<DL_LineData> lines;
  std::vector<DL_CircleData> circles;
  int arcs = 0;
  std::vector<std::string> texts;
  std::vector<std::string> inserts;
  int polylines = 0;
  std::vector<DL_VertexData> vertices;
  std::vector<std::string> xdataApps;
  std::vector<DL_MTextData> mtexts;
  std::string mtextChunks;
  std::vector<DL_HatchData> hatches;
  std::vector<DL_HatchEdgeData> hatchEdges;
};

// Writes `database` to a file in `folder` and has dxflib read it.
void readWithDxflib(const AcDbDatabase& database, const duvrak::test::TempFolder& folder, Collected& seen) {
  // A failed ASSERT here ends only this helper, so the caller goes on with whatever `seen`
  // collected; the size ASSERTs that follow in each test catch that.
  const std::wstring path = folder.widePath("for-dxflib.dxf");
  ASSERT_EQ(duvrak::writeDxfFile(&database, path.c_str()), Acad::eOk);
  DL_Dxf reader;
  ASSERT_TRUE(reader.in(folder.path("for-dxflib.dxf").string(), &seen));
}

TEST(DxfDxflib, AnIndependentReaderSeesWhatWeWrite) {
  AcDbDatabase database(true, true);
  appendToModelSpace(database, new AcDbLine(AcGePoint3d(1.25, 2.5, 0), AcGePoint3d(-3, 4.75, 0)));
  appendToModelSpace(database, new AcDbCircle(AcGePoint3d(10, 10, 0), AcGeVector3d::kZAxis, 2.5));
  // Radius 1, with angles running from 0 to 1 radian.
  appendToModelSpace(database, new AcDbArc(AcGePoint3d(0, 0, 0), 1.0, 0.0, 1.0));
  appendToModelSpace(database, new AcDbText(AcGePoint3d(0, 0, 0), L"Zona A1", AcDbObjectId::kNull, 2.0));
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(5, 0, 0));
  points.append(AcGePoint3d(5, 5, 0));
  // A closed simple polyline of three vertices, which dxflib reports as one polyline followed by
  // three vertices.
  appendToModelSpace(database, new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 0.0, true));

  duvrak::test::TempFolder folder;
  Collected seen;
  readWithDxflib(database, folder, seen);
  EXPECT_NE(std::find(seen.layers.begin(), seen.layers.end(), "0"), seen.layers.end());
  ASSERT_EQ(seen.lines.size(), 1u);
  EXPECT_EQ(seen.lines[0].x1, 1.25);
  EXPECT_EQ(seen.lines[0].y2, 4.75);
  ASSERT_EQ(seen.circles.size(), 1u);
  EXPECT_EQ(seen.circles[0].radius, 2.5);
  EXPECT_EQ(seen.arcs, 1);
  ASSERT_EQ(seen.texts.size(), 1u);
  EXPECT_EQ(seen.texts[0], "Zona A1");
  EXPECT_EQ(seen.polylines, 1);
  ASSERT_EQ(seen.vertices.size(), 3u);
  EXPECT_EQ(seen.vertices[2].y, 5.0);
}

// Texts are written in the code page the file declares (Windows-1252): dxflib, which hands them
// over as the file's bytes, gives those of "\u00E0\u00E8\u00EC\u00F2\u00F9 \u20AC", not escapes.
TEST(DxfDxflib, SeesAccentedTextsInTheDeclaredCodePage) {
  AcDbDatabase database(true, true);
  const wchar_t* accents = L"\u00E0\u00E8\u00EC\u00F2\u00F9 \u20AC";
  appendToModelSpace(database, new AcDbText(AcGePoint3d(0, 0, 0), accents, AcDbObjectId::kNull, 2.0));
  duvrak::test::TempFolder folder;
  Collected seen;
  readWithDxflib(database, folder, seen);
  ASSERT_EQ(seen.texts.size(), 1u);
  EXPECT_EQ(seen.texts[0], "\xE0\xE8\xEC\xF2\xF9 \x80");
}

TEST(DxfDxflib, SeesLightweightPolylinesParagraphTextsAndHatches) {
  AcDbDatabase database(true, true);
  auto* polyline = new AcDbPolyline();
  // A bulge of 0.5 on the first vertex only; dxflib must report it on vertices[0].
  polyline->addVertexAt(0, AcGePoint2d(0, 0), 0.5);
  polyline->addVertexAt(1, AcGePoint2d(6, 0));
  polyline->addVertexAt(2, AcGePoint2d(6, 4));
  polyline->setClosed(true);
  appendToModelSpace(database, polyline);
  auto* text = new AcDbMText();
  text->setLocation(AcGePoint3d(1, 2, 0));
  // The expected text is matched as the chunks joined in order and then the final part, so the
  // check holds however the writer splits these 306 characters.
  text->setContents((std::wstring(300, L'z') + L"\\Pfine").c_str());
  text->setTextHeight(2.0);
  appendToModelSpace(database, text);
  auto* hatch = new AcDbHatch();
  ASSERT_EQ(hatch->setPattern(AcDbHatch::kUserDefined, L"_USER"), Acad::eOk);
  hatch->setPatternSpace(0.5);
  AcGeLineSeg2d base(AcGePoint2d(0, 0), AcGePoint2d(4, 0));
  // With a bulge of 1 between (4,0) and (0,0), the arc is a half circle on the 4-unit chord:
  // centre (2,0) and radius 2, as checked below.
  AcGeCircArc2d dome(AcGePoint2d(4, 0), AcGePoint2d(0, 0), 1.0);  // the upper half circle
  AcGeVoidPointerArray edges;
  edges.append(&base);
  edges.append(&dome);
  AcGeIntArray types;
  types.append(AcDbHatch::kLine);
  types.append(AcDbHatch::kCirArc);
  ASSERT_EQ(hatch->appendLoop(AcDbHatch::kExternal, edges, types), Acad::eOk);
  appendToModelSpace(database, hatch);

  duvrak::test::TempFolder folder;
  Collected seen;
  readWithDxflib(database, folder, seen);
  EXPECT_EQ(seen.polylines, 1);
  ASSERT_EQ(seen.vertices.size(), 3u);
  EXPECT_EQ(seen.vertices[0].bulge, 0.5);
  EXPECT_EQ(seen.vertices[2].y, 4.0);
  ASSERT_EQ(seen.mtexts.size(), 1u);
  EXPECT_EQ(seen.mtextChunks + seen.mtexts[0].text, std::string(300, 'z') + "\\Pfine");
  EXPECT_EQ(seen.mtexts[0].height, 2.0);
  ASSERT_EQ(seen.hatches.size(), 1u);
  EXPECT_EQ(seen.hatches[0].numLoops, 1);
  EXPECT_FALSE(seen.hatches[0].solid);
  ASSERT_EQ(seen.hatchEdges.size(), 2u);
  // In the DXF hatch edge codes, type 1 is a line edge and type 2 a circular arc edge, so the
  // edges come back in the order they were appended.
  EXPECT_EQ(seen.hatchEdges[0].type, 1);
  EXPECT_EQ(seen.hatchEdges[0].x2, 4.0);
  EXPECT_EQ(seen.hatchEdges[1].type, 2);
  EXPECT_EQ(seen.hatchEdges[1].cx, 2.0);
  EXPECT_EQ(seen.hatchEdges[1].radius, 2.0);
  // The arc from (4,0) over the top to (0,0) turns anticlockwise, so dxflib must report ccw.
  EXPECT_TRUE(seen.hatchEdges[1].ccw);
}

}  // namespace

#endif  // DUVRAK_HAVE_DXFLIB
