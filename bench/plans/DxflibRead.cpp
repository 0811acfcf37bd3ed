// A minimal read of a DXF file with dxflib, the reference parser of the plan benchmark
// (bench/run-plan-bench): it parses the whole file and counts what it hands over.
//   dxflib_read FILE.dxf
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <cstdio>

namespace {

class Counted : public DL_CreationAdapter {
 public:
  void addLayer(const DL_LayerData&) override { ++records; }
  void addBlock(const DL_BlockData&) override { ++records; }
  void addLine(const DL_LineData&) override { ++entities; }
  void addCircle(const DL_CircleData&) override { ++entities; }
  void addPolyline(const DL_PolylineData&) override { ++entities; }
  void addVertex(const DL_VertexData&) override { ++vertices; }
  void addInsert(const DL_InsertData&) override { ++entities; }
  void addAttribute(const DL_AttributeData&) override { ++entities; }
  void addHatch(const DL_HatchData&) override { ++entities; }
  void addHatchEdge(const DL_HatchEdgeData&) override { ++vertices; }
  void addXRecord(const std::string&) override { ++records; }
  void addXDataApp(const std::string&) override { ++records; }

  long records = 0;
  long entities = 0;
  long vertices = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dxflib_read FILE.dxf\n");
    return 2;
  }
  Counted counted;
  DL_Dxf dxf;
  if (!dxf.in(argv[1], &counted)) {
    std::fprintf(stderr, "dxflib_read: %s cannot be read\n", argv[1]);
    return 1;
  }
  std::printf("%ld entities, %ld vertices and edges, %ld records\n", counted.entities, counted.vertices,
              counted.records);
  return 0;
}
