// Codecs of the symbol table records: LAYER, LTYPE, STYLE, VIEW, UCS, APPID and BLOCK_RECORD.
// The name (2) and the subclass AcDbSymbolTableRecord are common to all.
#include <cstdint>
#include <memory>

#include "dbsymtb.h"
#include "duvrak/Utf.h"
#include "duvrak/dxf/DxfError.h"
#include "dxf/codecs/RecordCodec.h"

namespace duvrak::dxf {

namespace {

// Reads and writes the symbol table records. Each codec pairs a read function with a write
// function. The read function walks the record's groups through RecordReading and builds the
// record with named(). The write function emits the record's own groups after the common ones
// RecordWriting wrote. Groups a reader does not model go back with keep(), and the unmodelled bits
// of group 70 go through takeFlags, so writing restores both. A layer's linetype is only a name
// when read, so it becomes a ReferenceLink that is set once the linetypes are in.
// addTableRecordCodecs registers the seven codecs, none of them as an entity.
constexpr std::string_view kRecordSubclass = "AcDbSymbolTableRecord";
// Bits of group 70 that a layer and a text style hold in their own members; kLayerFlags and
// kStyleFlags below are the masks that takeFlags is given for them.
enum LayerFlag { kFrozen = 1, kLocked = 4 };
enum StyleFlag { kShapeFile = 1, kVertical = 4 };
enum ViewFlag { kPaperspaceView = 1 };
constexpr int kLayerFlags = kFrozen | kLocked;
constexpr int kStyleFlags = kShapeFile | kVertical;
// For records whose group 70 has no bit the model holds: every bit read is kept with the record
// and written back as read.
constexpr int kNoFlags = 0;
// Bits of a view's group 71. kFrontClipNotAtEye is set when the front clip is not at the eye, so
// readView and writeView invert it against frontClipAtEye.
enum ViewMode { kPerspective = 1, kFrontClip = 2, kBackClip = 4, kFrontClipNotAtEye = 16 };

// Names a record just built, turning a name the database refuses into a DxfFormatError that
// carries the record's line and type, so the read stops at that record.
std::unique_ptr<AcDbSymbolTableRecord> named(std::unique_ptr<AcDbSymbolTableRecord> record, const std::string& name,
                                             PendingObject& pending) {
  if (setRecordName(*record, name) != Acad::eOk) {
    throw DxfFormatError(pending.line, pending.type + " record with an invalid name \"" + name + "\"");
  }
  return record;
}

// The bits of a record's flags (group 70) that `modelled` names; the others (xref-dependent,
// resolved, referenced, frozen in new viewports...) are kept with the record and written back.
int takeFlags(RecordReading& reading, const DxfGroup& group, int modelled) {
  // Example: flags 69 read for a layer (mask kLayerFlags, 5) keep 69 & ~5 = 64 through
  // keepFlagBits and return 69 & 5 = 5.
  const std::int64_t flags = group.integer();
  reading.keepFlagBits(flags & ~static_cast<std::int64_t>(modelled));
  return static_cast<int>(flags & modelled);
}

// takeFlags strips the modelled bits from the kept ones, so the OR gives back the value read: in
// the example above, 5 | 64 = 69.
void writeFlags(DxfRecordEmitter& out, int modelledFlags) { out.integer(70, modelledFlags | out.keptFlagBits()); }

// Starts every table record writer: the common subclass marker, the record's own marker, then the
// name in UTF-8, in the order the codec's subclass list names them.
void writeName(const AcDbObject& object, std::string_view subclass, DxfRecordEmitter& out) {
  out.text(100, kRecordSubclass);
  out.text(100, subclass);
  out.text(2, toUtf8(static_cast<const AcDbSymbolTableRecord&>(object).nameText()));
}

void readLayer(RecordReading& reading) {
  std::string name;
  int flags = 0;
  // Index 7 stands when the record has no group 62.
  int color = 7;
  std::optional<std::int64_t> trueColor;
  std::optional<std::string> linetype;
  bool plottable = true;
  // Stays kLnWtByLwDefault when the record has no group 370.
  int lineWeight = AcDb::kLnWtByLwDefault;
  while (const DxfGroup* group = reading.next()) {
    switch (group->code) {
      case 2: name = group->value; break;
      case 70: flags = takeFlags(reading, *group, kLayerFlags); break;
      case 62: color = static_cast<int>(group->integer()); break;
      case 420: trueColor = group->integer(); break;
      case 6: linetype = group->value; break;
      case 290: plottable = group->integer() != 0; break;
      case 370: lineWeight = static_cast<int>(group->integer()); break;
      // Any other group stays with the record through keep() and is written back as read.
      default: reading.keep();
    }
  }
  auto layer = std::make_unique<AcDbLayerTableRecord>();
  // Group 62 carries on/off in its sign: -5 gives a layer that is off with index 5 (see std::abs
  // below), and writeLayer negates the index again.
  layer->setIsOff(color < 0);
  layer->setIsFrozen((flags & kFrozen) != 0);
  layer->setIsLocked((flags & kLocked) != 0);
  layer->setIsPlottable(plottable);
  AcCmColor layerColor;
  // A true colour (420) wins over the index. Its low 24 bits are red, green and blue, so 0xFF8000
  // gives 255, 128, 0.
  if (trueColor) {
    layerColor.setRGB(static_cast<std::uint8_t>(*trueColor >> 16), static_cast<std::uint8_t>(*trueColor >> 8),
                      static_cast<std::uint8_t>(*trueColor));
  } else {
    layerColor.setColorIndex(static_cast<std::int16_t>(std::abs(color)));
  }
  layer->setColor(layerColor);
  // ByLayer and ByBlock are not set on a layer, which then keeps the weight it was created with.
  if (lineWeight != AcDb::kLnWtByLayer && lineWeight != AcDb::kLnWtByBlock) {
    layer->setLineWeight(static_cast<AcDb::LineWeight>(lineWeight));
  }
  // The linetype comes by name, and the linetypes may not be in yet, so its id is set later by a
  // ReferenceLink.
  if (linetype) {
    reading.pending().links.push_back(
        [name = *linetype](AcDbObject& object, PendingObject& self, const HandleMap& handles) {
          AcDbDatabase* database = object.database();
          const AcDbObjectId id = handles.findRecord(database, database->linetypeTableId(), name);
          if (id.isNull()) {
            // Before the handle map is complete, a missing linetype may still arrive: returning
            // false leaves the link to be run again.
            if (!handles.complete()) return false;
            // Once every object is in, a name that no linetype has is kept as group 6 under
            // AcDbLayerTableRecord, so the name survives in the kept groups.
            self.kept.runs.push_back({{"AcDbLayerTableRecord", 2, 0}, {DxfGroup{6, name, 0}}});
          } else {
            static_cast<AcDbLayerTableRecord&>(object).setLinetypeObjectId(id);
          }
          return true;
        });
  }
  // Named last, after the link is queued; named() throws before anything is stored in pending when
  // the name is refused.
  reading.pending().object = named(std::move(layer), name, reading.pending());
}

void writeLayer(const AcDbObject& object, DxfRecordEmitter& out) {
  const auto& layer = static_cast<const AcDbLayerTableRecord&>(object);
  writeName(object, "AcDbLayerTableRecord", out);
  writeFlags(out, (layer.isFrozen() ? kFrozen : 0) | (layer.isLocked() ? kLocked : 0));
  const AcCmColor color = layer.color();
  // A true colour is written as its nearest index in 62, and in full in 420 below.
  const int index =
      color.isByColor() ? AcCmEntityColor::lookUpACI(color.red(), color.green(), color.blue()) : color.colorIndex();
  // A negative index marks a layer that is off, mirroring readLayer.
  out.integer(62, layer.isOff() ? -index : index);
  if (color.isByColor()) {
    out.integer(420, (static_cast<std::int64_t>(color.red()) << 16) | (color.green() << 8) | color.blue());
  }
  AcDbSymbolTableRecord* linetype = nullptr;
  // The linetype is written by name; when its id cannot be opened for read, no group 6 is written
  // here.
  if (acdbOpenObject(linetype, layer.linetypeObjectId(), AcDb::kForRead) == Acad::eOk) {
    out.text(6, toUtf8(linetype->nameText()));
    linetype->close();
  }
  // 290 is written only for a layer that does not plot; readLayer takes its absence as plottable.
  if (!layer.isPlottable()) out.integer(290, 0);
  out.integer(370, layer.lineWeight());
}

void readLinetype(RecordReading& reading) {
  std::string name;
  std::string description;
  double patternLength = 0.0;
  std::vector<double> dashes;
  // Group 72 is held as a character code, 'A' when missing; only 'S' makes the linetype scaled to
  // fit.
  int alignment = 'A';
  while (const DxfGroup* group = reading.next()) {
    switch (group->code) {
      case 2: name = group->value; break;
      case 3: description = group->value; break;
      case 40: patternLength = group->real(); break;
      case 49: dashes.push_back(group->real()); break;
      case 72: alignment = static_cast<int>(group->integer()); break;
      // None of the bits are modelled: all of group 70 is kept.
      case 70: takeFlags(reading, *group, kNoFlags); break;
      case 73: break;  // the count: the dashes that follow tell it
      default: reading.keep();
    }
  }
  auto linetype = std::make_unique<AcDbLinetypeTableRecord>();
  linetype->setComments(wideText(description).c_str());
  linetype->setPatternLength(patternLength);
  // The dash count is set before the dash lengths, which are indexed 0 to count - 1 in the order
  // their groups 49 came.
  linetype->setNumDashes(static_cast<int>(dashes.size()));
  for (std::size_t i = 0; i < dashes.size(); ++i) linetype->setDashLengthAt(static_cast<int>(i), dashes[i]);
  linetype->setIsScaledToFit(alignment == 'S');
  reading.pending().object = named(std::move(linetype), name, reading.pending());
}

void writeLinetype(const AcDbObject& object, DxfRecordEmitter& out) {
  const auto& linetype = static_cast<const AcDbLinetypeTableRecord&>(object);
  writeName(object, "AcDbLinetypeTableRecord", out);
  writeFlags(out, kNoFlags);
  const ACHAR* comments = nullptr;
  linetype.comments(comments);
  out.text(3, utf8Text(comments));
  out.integer(72, linetype.isScaledToFit() ? 'S' : 'A');
  // 73 is written from the model, while readLinetype skips it and counts the 49 groups instead.
  out.integer(73, linetype.numDashes());
  out.real(40, linetype.patternLength());
  // The element kind of each dash (74) and the shapes and texts of complex linetypes are kept
  // as read, after their dash.
  for (int i = 0; i < linetype.numDashes(); ++i) out.real(49, linetype.dashLengthAt(i));
}

// Defaults when groups are missing: height 0, width factor 1, oblique 0, prior size 2.5, empty
// font names.
void readTextStyle(RecordReading& reading) {
  std::string name;
  std::string font;
  std::string bigFont;
  int flags = 0;
  double size = 0.0;
  double xScale = 1.0;
  double oblique = 0.0;
  double priorSize = 2.5;
  while (const DxfGroup* group = reading.next()) {
    switch (group->code) {
      case 2: name = group->value; break;
      case 70: flags = takeFlags(reading, *group, kStyleFlags); break;
      case 40: size = group->real(); break;
      case 41: xScale = group->real(); break;
      case 50: oblique = radiansFromDegrees(group->real()); break;
      case 42: priorSize = group->real(); break;
      case 3: font = group->value; break;
      case 4: bigFont = group->value; break;
      default: reading.keep();
    }
  }
  auto style = std::make_unique<AcDbTextStyleTableRecord>();
  style->setIsShapeFile((flags & kShapeFile) != 0);
  style->setIsVertical((flags & kVertical) != 0);
  // A negative height is not set; 0 is set like any other value.
  if (size >= 0.0) style->setTextSize(size);
  // Only a positive width factor is set; 0 or less leaves the new record's own.
  if (xScale > 0.0) style->setXScale(xScale);
  style->setObliquingAngle(oblique);
  style->setPriorSize(priorSize);
  style->setFileName(wideText(font).c_str());
  style->setBigFontFileName(wideText(bigFont).c_str());
  reading.pending().object = named(std::move(style), name, reading.pending());
}

// Every value is written, defaults included, in the order 40, 41, 50 (degrees), 42, 3, 4.
void writeTextStyle(const AcDbObject& object, DxfRecordEmitter& out) {
  const auto& style = static_cast<const AcDbTextStyleTableRecord&>(object);
  writeName(object, "AcDbTextStyleTableRecord", out);
  writeFlags(out, (style.isShapeFile() ? kShapeFile : 0) | (style.isVertical() ? kVertical : 0));
  out.real(40, style.textSize());
  out.real(41, style.xScale());
  out.real(50, degreesFromRadians(style.obliquingAngle()));
  out.real(42, style.priorSize());
  const ACHAR* font = nullptr;
  style.fileName(font);
  out.text(3, utf8Text(font));
  const ACHAR* bigFont = nullptr;
  style.bigFontFileName(bigFont);
  out.text(4, utf8Text(bigFont));
}

// An application record holds only its name; every other group except the flags is kept as read.
void readRegApp(RecordReading& reading) {
  std::string name;
  while (const DxfGroup* group = reading.next()) {
    if (group->code == 2) {
      name = group->value;
    } else if (group->code == 70) {
      takeFlags(reading, *group, kNoFlags);
    } else {
      reading.keep();
    }
  }
  reading.pending().object = named(std::make_unique<AcDbRegAppTableRecord>(), name, reading.pending());
}

// Only the markers, name and flags; the remaining groups come from the kept groups.
void writeRegApp(const AcDbObject& object, DxfRecordEmitter& out) {
  writeName(object, "AcDbRegAppTableRecord", out);
  writeFlags(out, kNoFlags);
}

void readView(RecordReading& reading) {
  std::string name;
  int flags = 0;
  int mode = 0;
  PointGroups center;
  // The direction defaults to +Z when its groups 11, 21, 31 are missing.
  PointGroups direction{{0.0, 0.0, 1.0}, false};
  PointGroups target;
  // Indexed by code - 40 for 40 to 44 and slot 5 for 50: for example, group 43 lands in values[3],
  // the front clip distance.
  double values[6] = {1.0, 1.0, 50.0, 0.0, 0.0, 0.0};  // 40 height, 41 width, 42 lens, 43, 44, 50 twist
  while (const DxfGroup* group = reading.next()) {
    // Coordinates are tried first, so codes 10 to 32 for the center, direction and target never
    // reach the switch.
    if (center.take(*group, 10) || direction.take(*group, 11) || target.take(*group, 12)) continue;
    switch (group->code) {
      case 2: name = group->value; break;
      case 70: flags = takeFlags(reading, *group, kPaperspaceView); break;
      case 71: mode = static_cast<int>(group->integer()); break;
      // clang-format off
      case 40: case 41: case 42: case 43: case 44: values[group->code - 40] = group->real(); break;
      // clang-format on
      case 50: values[5] = radiansFromDegrees(group->real()); break;
      default: reading.keep();
    }
  }
  auto view = std::make_unique<AcDbViewTableRecord>();
  view->setIsPaperspaceView((flags & kPaperspaceView) != 0);
  // Only x and y of the center are used; a 30 group is taken by center but dropped here.
  view->setCenterPoint(AcGePoint2d(center.xyz[0], center.xyz[1]));
  view->setHeight(values[0]);
  view->setWidth(values[1]);
  view->setLensLength(values[2]);
  view->setFrontClipDistance(values[3]);
  view->setBackClipDistance(values[4]);
  view->setViewTwist(values[5]);
  view->setViewDirection(direction.vector());
  view->setTarget(target.point());
  view->setPerspectiveEnabled((mode & kPerspective) != 0);
  view->setFrontClipEnabled((mode & kFrontClip) != 0);
  view->setBackClipEnabled((mode & kBackClip) != 0);
  // A clear bit 16 means the front clip sits at the eye.
  view->setFrontClipAtEye((mode & kFrontClipNotAtEye) == 0);
  reading.pending().object = named(std::move(view), name, reading.pending());
}

void writeView(const AcDbObject& object, DxfRecordEmitter& out) {
  const auto& view = static_cast<const AcDbViewTableRecord&>(object);
  writeName(object, "AcDbViewTableRecord", out);
  writeFlags(out, view.isPaperspaceView() ? kPaperspaceView : 0);
  out.real(40, view.height());
  const AcGePoint2d center = view.centerPoint();
  out.point2d(10, center.x, center.y);
  out.real(41, view.width());
  const AcGeVector3d direction = view.viewDirection();
  out.point(11, direction.x, direction.y, direction.z);
  const AcGePoint3d target = view.target();
  out.point(12, target.x, target.y, target.z);
  out.real(42, view.lensLength());
  out.real(43, view.frontClipDistance());
  out.real(44, view.backClipDistance());
  out.real(50, degreesFromRadians(view.viewTwist()));
  // The mode rebuilds the bits readView took: perspective with back clip and front clip not at the
  // eye gives 1 | 4 | 16 = 21.
  out.integer(71, (view.perspectiveEnabled() ? kPerspective : 0) | (view.frontClipEnabled() ? kFrontClip : 0) |
                      (view.backClipEnabled() ? kBackClip : 0) | (view.frontClipAtEye() ? 0 : kFrontClipNotAtEye));
}

// The axes default to world X and Y when their groups are missing, and the origin defaults to
// 0,0,0.
void readUcs(RecordReading& reading) {
  std::string name;
  PointGroups origin;
  PointGroups xAxis{{1.0, 0.0, 0.0}, false};
  PointGroups yAxis{{0.0, 1.0, 0.0}, false};
  while (const DxfGroup* group = reading.next()) {
    if (origin.take(*group, 10) || xAxis.take(*group, 11) || yAxis.take(*group, 12)) continue;
    if (group->code == 2) {
      name = group->value;
    } else if (group->code == 70) {
      takeFlags(reading, *group, kNoFlags);
    } else {
      reading.keep();
    }
  }
  auto ucs = std::make_unique<AcDbUCSTableRecord>();
  ucs->setOrigin(origin.point());
  ucs->setXAxis(xAxis.vector());
  ucs->setYAxis(yAxis.vector());
  reading.pending().object = named(std::move(ucs), name, reading.pending());
}

void writeUcs(const AcDbObject& object, DxfRecordEmitter& out) {
  const auto& ucs = static_cast<const AcDbUCSTableRecord&>(object);
  writeName(object, "AcDbUCSTableRecord", out);
  writeFlags(out, kNoFlags);
  const AcGePoint3d origin = ucs.origin();
  out.point(10, origin.x, origin.y, origin.z);
  const AcGeVector3d x = ucs.xAxis();
  out.point(11, x.x, x.y, x.z);
  const AcGeVector3d y = ucs.yAxis();
  out.point(12, y.x, y.y, y.z);
}

// Only the name is modelled. Every other group, group 70 too, is kept as read, so no flag bits
// pass through takeFlags.
void readBlockRecord(RecordReading& reading) {
  std::string name;
  while (const DxfGroup* group = reading.next()) {
    if (group->code == 2) {
      name = group->value;
    } else {
      reading.keep();
    }
  }
  reading.pending().object = named(std::make_unique<AcDbBlockTableRecord>(), name, reading.pending());
}

// No flags are written here; a block record's group 70, when read, is among its kept groups.
void writeBlockRecord(const AcDbObject& object, DxfRecordEmitter& out) {
  writeName(object, "AcDbBlockTableRecord", out);
}

}  // namespace

// Any '|' in the name routes it through setDependentName, and any other name goes through setName;
// the status comes back unchanged for named() to check.
Acad::ErrorStatus setRecordName(AcDbSymbolTableRecord& record, std::string_view name) {
  const std::wstring wide = wideText(name);
  const bool dependent = wide.find(L'|') != std::wstring::npos;
  return dependent ? record.setDependentName(wide.c_str()) : record.setName(wide.c_str());
}

void addTableRecordCodecs(std::vector<RecordCodec>& codecs) {
  // Each table record codec lists the common marker first, then its own.
  const auto record = [](std::string_view subclass) {
    return std::vector<std::string_view>{kRecordSubclass, subclass};
  };
  // isEntity is false for every codec here, so none of these records carries entity properties.
  codecs.push_back(
      {"LAYER", &AcDbLayerTableRecord::desc, record("AcDbLayerTableRecord"), false, &readLayer, &writeLayer});
  codecs.push_back({"LTYPE", &AcDbLinetypeTableRecord::desc, record("AcDbLinetypeTableRecord"), false, &readLinetype,
                    &writeLinetype});
  codecs.push_back({"STYLE", &AcDbTextStyleTableRecord::desc, record("AcDbTextStyleTableRecord"), false, &readTextStyle,
                    &writeTextStyle});
  codecs.push_back(
      {"APPID", &AcDbRegAppTableRecord::desc, record("AcDbRegAppTableRecord"), false, &readRegApp, &writeRegApp});
  codecs.push_back({"VIEW", &AcDbViewTableRecord::desc, record("AcDbViewTableRecord"), false, &readView, &writeView});
  codecs.push_back({"UCS", &AcDbUCSTableRecord::desc, record("AcDbUCSTableRecord"), false, &readUcs, &writeUcs});
  codecs.push_back({"BLOCK_RECORD", &AcDbBlockTableRecord::desc, record("AcDbBlockTableRecord"), false,
                    &readBlockRecord, &writeBlockRecord});
}

}  // namespace duvrak::dxf
