// The sample plan of the demo: dxflib reads it as a plan of lots, roads, a river and points of
// interest, and the installed host opens it and saves it again without losing any of them.
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <map>
#include <set>
#include <string>

#include "InstalledPrefix.h"

namespace {

using namespace duvrak::e2e;
using ::testing::IsSupersetOf;

// What the plan holds, by entity kind and layer, as dxflib reads it.
class PlanContent : public DL_CreationAdapter {
 public:
  // Layers come from the table section, so an empty layer is still recorded.
  void addLayer(const DL_LayerData& data) override { layers.insert(data.name); }
  // Any block other than model space marks what follows as block content, which count and
  // addVertex skip until endBlock.
  void addBlock(const DL_BlockData& data) override { inBlock = data.name != "*Model_Space"; }
  void endBlock() override { inBlock = false; }
  void addLine(const DL_LineData&) override { count("LINE"); }
  void addArc(const DL_ArcData&) override { count("ARC"); }
  void addPoint(const DL_PointData&) override { count("POINT"); }
  void addText(const DL_TextData&) override { count("TEXT"); }
  // Inserts are keyed by block name, so each block's inserts are counted apart.
  void addInsert(const DL_InsertData& data) override { count("INSERT " + data.name); }
  // Bit 1 of the polyline flags marks a closed polyline.
  void addPolyline(const DL_PolylineData& data) override {
    count((data.flags & 1) != 0 ? "closed polyline" : "open polyline");
  }
  // A nonzero bulge makes the segment an arc. It is counted under the layer of the entity being
  // read, which dxflib holds in attributes.
  void addVertex(const DL_VertexData& data) override {
    if (!inBlock && data.bulge != 0.0) ++bulges[attributes.getLayer()];
  }

  std::set<std::string> layers;
  // Keys read like "LINE on STRADE", matching what count builds.
  std::map<std::string, int> entities;  // "<kind> on <layer>"
  std::map<std::string, int> bulges;    // by layer

 private:
  void count(const std::string& kind) {
    if (!inBlock) ++entities[kind + " on " + attributes.getLayer()];
  }
  bool inBlock = false;
};

// A parse failure is a non-fatal expectation, and whatever was read so far is still returned.
PlanContent read(const fs::path& file) {
  PlanContent content;
  DL_Dxf dxf;
  EXPECT_TRUE(dxf.in(file.string(), &content)) << file;
  return content;
}

class ExamplePlan : public Cadhost {
 protected:
  static fs::path source() { return fs::path(DUVRAK_SOURCE_DIR) / "examples" / "Piano.dxf"; }
};

// at() throws on a missing key, which fails the test as well.
TEST_F(ExamplePlan, IsAPlanOfLotsRoadsARiverAndPointsOfInterest) {
  const PlanContent plan = read(source());
  EXPECT_THAT(plan.layers, IsSupersetOf({"0", "LOTTI", "LOTTI_NUMERI", "STRADE", "FIUME", "PUNTI_NOTEVOLI"}));
  EXPECT_GE(plan.entities.at("closed polyline on LOTTI"), 30);
  EXPECT_EQ(plan.entities.at("TEXT on LOTTI_NUMERI"), plan.entities.at("closed polyline on LOTTI"));
  EXPECT_GE(plan.entities.at("LINE on STRADE"), 8);
  EXPECT_EQ(plan.entities.at("ARC on STRADE"), 2);
  EXPECT_EQ(plan.entities.at("open polyline on FIUME"), 1);
  EXPECT_EQ(plan.bulges.at("FIUME"), 5);
  EXPECT_EQ(plan.bulges.at("LOTTI"), 1) << "the lot along the bend";
  EXPECT_EQ(plan.entities.at("INSERT POZZO on PUNTI_NOTEVOLI"), 3);
  EXPECT_EQ(plan.entities.at("POINT on PUNTI_NOTEVOLI"), 4);
}

// The copy in the work folder is what the host sees as C:\Lavori\Piano.dxf. The script opens it
// and saves it as Copia, and the saved file is read with the same adapter and compared with the
// source.
TEST_F(ExamplePlan, OpensInTheHostAndIsSavedWithEverythingInIt) {
  fs::copy_file(source(), workFolder() / "Piano.dxf", fs::copy_options::overwrite_existing);
  const HostRun run =
      runHost("--strict /b prova.scr", "OPEN\nC:\\Lavori\\Piano.dxf\nSAVEAS\nC:\\Lavori\\Copia\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(run.transcript, ::testing::Not(::testing::HasSubstr("non è stato aperto")));
  const PlanContent before = read(source());
  const PlanContent after = read(workFolder() / "Copia.dxf");
  EXPECT_EQ(after.entities, before.entities);
  EXPECT_EQ(after.bulges, before.bulges);
  EXPECT_EQ(after.layers, before.layers);
}

}  // namespace
