// A drawing saved here, opened and saved again by another program (ezdxf, as the release the file
// declares), keeps what it holds: the true colours of its fills, entities and layers.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "DxfTestDrawing.h"
#include "XlsxReader.h"
#include "dbents.h"
#include "dbhatch.h"
#include "dbsymtb.h"
#include "duvrak/DxfFiles.h"
#include "duvrak/Utf.h"

namespace {

using duvrak::test::appendToModelSpace;
using duvrak::test::idOfHandle;
using duvrak::test::TempFolder;

// The interpreter that both the check for ezdxf and the resave run through.
const char* const kPython = "/usr/bin/python3";

// True only when runPython returns a value for a script that just imports ezdxf; the test is
// skipped otherwise.
bool ezdxfAvailable() { return duvrak::test::xlsx_reader_detail::runPython(kPython, "import ezdxf", {}).has_value(); }

// ezdxf loads `from` and saves it as `to`, then loads `to`: the true colour (group 420) of each
// entity and layer that has one, by handle.
std::map<std::string, std::int64_t> resaveWithEzdxf(const std::string& from, const std::string& to) {
  // The script reads `to` back after saving it, so the colours printed come from the file ezdxf
  // wrote. Each line it prints is a handle followed by an integer colour.
  const std::string script =
      "import sys, ezdxf\n"
      "ezdxf.readfile(sys.argv[1]).saveas(sys.argv[2])\n"
      "doc = ezdxf.readfile(sys.argv[2])\n"
      "for e in list(doc.modelspace()) + list(doc.layers):\n"
      "    if e.dxf.hasattr('true_color'): print(e.dxf.handle, e.dxf.true_color)\n";
  // If the script fails, value_or("") leaves the stream empty and the map returned is empty, so
  // the test's comparison fails and lists the missing handles.
  std::istringstream lines(duvrak::test::xlsx_reader_detail::runPython(kPython, script, {from, to}).value_or(""));
  std::map<std::string, std::int64_t> colours;
  std::string handle;
  std::int64_t colour = 0;
  while (lines >> handle >> colour) colours[handle] = colour;
  return colours;
}

// The handle in uppercase hex with no leading zeros, the form the keys of resaveWithEzdxf's map
// must match.
std::string hex(AcDbObjectId id) {
  std::ostringstream out;
  out << std::uppercase << std::hex << id.handle().value();
  return out.str();
}

AcCmColor rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  AcCmColor colour;
  colour.setRGB(red, green, blue);
  return colour;
}

// Packs the colour as red << 16 | green << 8 | blue; rgb(34, 139, 34) gives 0x228B22. Colours not
// set by RGB give -1, which equals no 24-bit value.
std::int64_t trueColourOf(const AcCmColor& colour) {
  if (!colour.isByColor()) return -1;
  return static_cast<std::int64_t>(colour.red()) << 16 | colour.green() << 8 | colour.blue();
}

TEST(DxfResavedElsewhere, TrueColoursOfFillsEntitiesAndLayersStay) {
  if (!ezdxfAvailable()) GTEST_SKIP() << "python3-ezdxf is not installed";
  TempFolder folder;
  AcDbDatabase database(true, true);
  auto* layer = new AcDbLayerTableRecord();
  ASSERT_EQ(layer->setName(L"PARCO"), Acad::eOk);
  // rgb(10, 120, 40) is 0x0A7828, the layer's expected colour after both saves.
  layer->setColor(rgb(10, 120, 40));
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(acdbOpenObject(layers, database.layerTableId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId layerId;
  ASSERT_EQ(layers->add(layerId, layer), Acad::eOk);
  layer->close();
  layers->close();

  auto* fill = new AcDbHatch();
  ASSERT_EQ(fill->setPattern(AcDbHatch::kPreDefined, L"SOLID"), Acad::eOk);
  AcGePoint2dArray outline;
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}}) outline.append(AcGePoint2d(x, y));
  ASSERT_EQ(fill->appendLoop(AcDbHatch::kExternal, outline, AcGeDoubleArray()), Acad::eOk);
  fill->setColor(rgb(34, 139, 34));
  // The fill's own colour differs from its layer's, so each must come back as its own.
  fill->setLayer(layerId);
  const AcDbObjectId fillId = appendToModelSpace(database, fill);
  auto* circle = new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 1.0);
  circle->setColor(rgb(200, 30, 90));
  const AcDbObjectId circleId = appendToModelSpace(database, circle);

  const std::wstring saved = folder.widePath("saved.dxf");
  std::wstring message;
  ASSERT_EQ(duvrak::writeDxfFile(&database, saved.c_str(), &message), Acad::eOk) << duvrak::toUtf8(message);
  const std::map<std::string, std::int64_t> colours =
      resaveWithEzdxf(folder.path("saved.dxf").string(), folder.path("resaved.dxf").string());
  // Exactly three entries: no other entity or layer in the resaved file may carry a true colour.
  EXPECT_EQ(colours, (std::map<std::string, std::int64_t>{{hex(fillId), 0x228B22},
                                                          {hex(circleId), 0xC81E5A},
                                                          {hex(layerId), 0x0A7828}}));

  // And the file the other program saved opens here with them.
  AcDbDatabase reopened(false, true);
  const std::wstring resaved = folder.widePath("resaved.dxf");
  ASSERT_EQ(duvrak::readDxfFile(&reopened, resaved.c_str(), &message), Acad::eOk) << duvrak::toUtf8(message);
  // Objects are found by their original handles, so these checks also need ezdxf to have kept
  // every handle.
  for (const auto& [id, colour] : {std::pair{fillId, 0x228B22}, {circleId, 0xC81E5A}}) {
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, idOfHandle(reopened, id.handle()), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(trueColourOf(entity->color()), colour) << hex(id);
    entity->close();
  }
  AcDbLayerTableRecord* reread = nullptr;
  ASSERT_EQ(acdbOpenObject(reread, idOfHandle(reopened, layerId.handle()), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(trueColourOf(reread->color()), 0x0A7828);
  reread->close();
}

}  // namespace
