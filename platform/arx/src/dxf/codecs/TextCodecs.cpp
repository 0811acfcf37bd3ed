// Codecs of the texts: TEXT, ATTDEF and ATTRIB share the text groups, whose points are in object
// coordinates; MTEXT has its own, in world coordinates.
#include <memory>
#include <string_view>
#include <vector>

#include "dbents.h"
#include "dbmtext.h"
#include "dbsymtb.h"
#include "duvrak/Utf.h"
#include "dxf/codecs/ObjectCoordinates.h"
#include "dxf/codecs/RecordCodec.h"

namespace duvrak::dxf {

namespace {

// Reads and writes text entities. TEXT and both attribute kinds collect their AcDbText groups with
// TextGroups and write them with writeTextGroups, converting points between object and world
// coordinates through the normal. The attribute kinds add AttributeGroups for their own subclass.
// A style named by a record becomes a ReferenceLink that is resolved once the styles are in, or
// kept as group 7 when no style matches. MTEXT is read and written on its own, with its contents
// split over groups 3 and a final group 1 by textChunks. addTextCodecs registers all four as
// entities.
constexpr int kMirroredInX = 2;
// Bits 2 and 4 of group 71, the text generation: mirrored in X and mirrored in Y.
constexpr int kMirroredInY = 4;

// Bits of an attribute's group 70, all read into its own members.
enum AttributeFlag { kInvisible = 1, kConstant = 2, kVerifiable = 4, kPreset = 8 };

// Links the text to the style the record names once the styles are in; a style the drawing does
// not have stays as read, at `place`.
template <class Entity>
void linkTextStyle(PendingObject& pending, const std::string& name, DxfAnchor place) {
  // Captures copies of the name and place, because the link runs after the record's groups are
  // read, when the caller's strings may be gone.
  pending.links.push_back([name, place](AcDbObject& object, PendingObject& self, const HandleMap& handles) {
    AcDbDatabase* database = object.database();
    const AcDbObjectId styleId = handles.findRecord(database, database->textStyleTableId(), name);
    // As with a layer's linetype: false before the map is complete, so the link is tried again;
    // after that, a name with no style is kept as group 7 at place.
    if (styleId.isNull()) {
      if (!handles.complete()) return false;
      self.kept.runs.push_back({place, {DxfGroup{7, name, 0}}});
    } else {
      static_cast<Entity&>(object).setTextStyle(styleId);
    }
    return true;
  });
}

// The name of a text style, as a record names it; empty when it cannot be read.
std::string textStyleName(AcDbObjectId style) {
  AcDbSymbolTableRecord* record = nullptr;
  // A null id or a failed open gives an empty name, and the writers then leave group 7 out.
  if (style.isNull() || acdbOpenObject(record, style, AcDb::kForRead) != Acad::eOk) return {};
  std::string name = toUtf8(record->nameText());
  record->close();
  return name;
}

// The groups of the AcDbText subclass.
struct TextGroups {
  PointGroups position;
  PointGroups alignment;
  PointGroups normal{{0.0, 0.0, 1.0}, false};
  double thickness = 0.0;
  double height = 0.0;
  double rotation = 0.0;
  double widthFactor = 1.0;
  double oblique = 0.0;
  int generation = 0;
  int horizontal = 0;
  int vertical = 0;
  std::string text;
  std::optional<std::string> style;

  // `verticalCode` is 73 for TEXT, 74 for attributes.
  bool take(const DxfGroup& group, int verticalCode) {
    if (position.take(group, 10) || alignment.take(group, 11) || normal.take(group, 210)) return true;
    // Checked before the switch, which has no case for 73 or 74. Attributes pass 74 because in
    // their own subclass 73 is the field length.
    if (group.code == verticalCode) {
      vertical = static_cast<int>(group.integer());
      return true;
    }
    switch (group.code) {
      case 1: text = group.value; return true;
      case 7: style = group.value; return true;
      case 39: thickness = group.real(); return true;
      case 40: height = group.real(); return true;
      case 41: widthFactor = group.real(); return true;
      case 50: rotation = radiansFromDegrees(group.real()); return true;
      case 51: oblique = radiansFromDegrees(group.real()); return true;
      case 71: generation = static_cast<int>(group.integer()); return true;
      case 72: horizontal = static_cast<int>(group.integer()); return true;
      default: return false;
    }
  }

  // Sets the text's members; the style is linked once the styles are in.
  void applyTo(AcDbText& entity, RecordReading& reading) const {
    PendingObject& pending = reading.pending();
    // Group 10 is in object coordinates and needs the normal; applyTo runs only after every group
    // is read, so 210 may come in any order.
    entity.setPosition(worldPointOf(reading, 10, position.point(), normal.vector()));
    // The alignment point is set only when group 11 was read; otherwise the entity keeps its own.
    if (alignment.seen) entity.setAlignmentPoint(worldPointOf(reading, 11, alignment.point(), normal.vector()));
    if (normal.seen) entity.setNormal(normal.vector());
    entity.setThickness(thickness);
    // A height or width factor of 0 or less is not set, leaving the new entity's value.
    if (height > 0.0) entity.setHeight(height);
    entity.setRotation(rotation);
    if (widthFactor > 0.0) entity.setWidthFactor(widthFactor);
    entity.setOblique(oblique);
    entity.mirrorInX((generation & kMirroredInX) != 0);
    entity.mirrorInY((generation & kMirroredInY) != 0);
    entity.setTextString(wideText(text).c_str());
    entity.setHorizontalMode(static_cast<AcDb::TextHorzMode>(horizontal));
    entity.setVerticalMode(static_cast<AcDb::TextVertMode>(vertical));
    // The style is only a name here; the link sets its id once the styles are in.
    if (style) linkTextStyle<AcDbText>(pending, *style, {"AcDbText", 1, 0});
  }
};

// The AcDbText groups; the vertical mode is written by the caller (its code and place differ).
void writeTextGroups(const AcDbText& text, DxfRecordEmitter& out) {
  out.text(100, "AcDbText");
  // Values equal to their defaults are left out: thickness 0, rotation 0, width factor 1, oblique
  // 0, generation 0, left alignment, and the alignment point while the alignment is the default.
  if (text.thickness() != 0.0) out.real(39, text.thickness());
  writeObjectPoint(out, 10, text.position(), text.normal());
  out.real(40, text.height());
  out.text(1, utf8Text(text.textStringConst()));
  if (text.rotation() != 0.0) out.real(50, degreesFromRadians(text.rotation()));
  if (text.widthFactor() != 1.0) out.real(41, text.widthFactor());
  if (text.oblique() != 0.0) out.real(51, degreesFromRadians(text.oblique()));
  // Group 7 is written only when the style opens and has a name.
  if (const std::string style = textStyleName(text.textStyle()); !style.empty()) out.text(7, style);
  // Mirrored both ways gives 2 | 4 = 6.
  const int generation = (text.isMirroredInX() ? kMirroredInX : 0) | (text.isMirroredInY() ? kMirroredInY : 0);
  if (generation != 0) out.integer(71, generation);
  if (text.horizontalMode() != AcDb::kTextLeft) out.integer(72, text.horizontalMode());
  if (!text.isDefaultAlignment()) writeObjectPoint(out, 11, text.alignmentPoint(), text.normal());
  writeNormal(out, text.normal());
}

void readText(RecordReading& reading) {
  TextGroups groups;
  while (const DxfGroup* group = reading.next()) {
    // TEXT's vertical mode is 73; groups TextGroups does not take are kept.
    if (!groups.take(*group, 73)) reading.keep();
  }
  auto text = std::make_unique<AcDbText>();
  groups.applyTo(*text, reading);
  reading.pending().object = std::move(text);
}

void writeText(const AcDbObject& object, DxfRecordEmitter& out) {
  const auto& text = static_cast<const AcDbText&>(object);
  writeTextGroups(text, out);
  // A TEXT record carries a second AcDbText marker before its vertical mode 73, which is written
  // only when it is not baseline.
  out.text(100, "AcDbText");
  if (text.verticalMode() != AcDb::kTextBase) out.integer(73, text.verticalMode());
}

// The groups of the attribute subclasses.
struct AttributeGroups {
  std::string tag;
  std::string prompt;
  int flags = 0;
  int fieldLength = 0;

  bool take(const DxfGroup& group) {
    switch (group.code) {
      case 2: tag = group.value; return true;
      case 3: prompt = group.value; return true;
      // All of group 70 is read into flags here; unlike the table records, no bits are kept apart.
      case 70: flags = static_cast<int>(group.integer()); return true;
      case 73: fieldLength = static_cast<int>(group.integer()); return true;
      default: return false;
    }
  }

  template <class Attribute>
  void applyTo(Attribute& attribute) const {
    attribute.setTag(wideText(tag).c_str());
    attribute.setInvisible((flags & kInvisible) != 0);
    attribute.setConstant((flags & kConstant) != 0);
    attribute.setVerifiable((flags & kVerifiable) != 0);
    attribute.setPreset((flags & kPreset) != 0);
    // The int read from 73 is cast to the 16 bits setFieldLength takes.
    attribute.setFieldLength(static_cast<Adesk::UInt16>(fieldLength));
  }
};

template <class Attribute>
void readAttribute(RecordReading& reading, std::string_view subclass) {
  TextGroups text;
  AttributeGroups attribute;
  while (const DxfGroup* group = reading.next()) {
    // In files without subclass markers the attribute's groups come among the text's.
    const bool inAttribute = reading.subclass() == subclass || reading.subclass().empty();
    // Inside the attribute subclass, 73 is the field length and 74 the vertical mode; inside
    // AcDbText, 73 is the vertical mode. With no markers at all, attribute.take runs first, so 73
    // becomes the field length.
    if (inAttribute && (attribute.take(*group) || text.take(*group, 74))) continue;
    if (!inAttribute && text.take(*group, 73)) continue;
    // Whatever neither group set takes is kept.
    reading.keep();
  }
  auto entity = std::make_unique<Attribute>();
  text.applyTo(*entity, reading);
  attribute.applyTo(*entity);
  // The prompt is collected for both kinds, but only a definition is given it.
  if constexpr (std::is_same_v<Attribute, AcDbAttributeDefinition>) {
    entity->setPrompt(wideText(attribute.prompt).c_str());
  }
  reading.pending().object = std::move(entity);
}

template <class Attribute>
void writeAttributeGroups(const Attribute& attribute, DxfRecordEmitter& out) {
  // Group 70 is always written: invisible and preset give 1 | 8 = 9.
  const int flags = (attribute.isInvisible() ? kInvisible : 0) | (attribute.isConstant() ? kConstant : 0) |
                    (attribute.isVerifiable() ? kVerifiable : 0) | (attribute.isPreset() ? kPreset : 0);
  out.text(2, utf8Text(attribute.tagConst()));
  out.integer(70, flags);
  if (attribute.fieldLength() != 0) out.integer(73, attribute.fieldLength());
  if (attribute.verticalMode() != AcDb::kTextBase) out.integer(74, attribute.verticalMode());
}

void readAttributeDefinition(RecordReading& reading) {
  readAttribute<AcDbAttributeDefinition>(reading, "AcDbAttributeDefinition");
}

void writeAttributeDefinition(const AcDbObject& object, DxfRecordEmitter& out) {
  const auto& definition = static_cast<const AcDbAttributeDefinition&>(object);
  writeTextGroups(definition, out);
  // A definition's own groups are the marker and prompt 3, then the tag, flags, field length and
  // vertical mode shared with ATTRIB.
  out.text(100, "AcDbAttributeDefinition");
  out.text(3, utf8Text(definition.promptConst()));
  writeAttributeGroups(definition, out);
}

void readAttributeValue(RecordReading& reading) { readAttribute<AcDbAttribute>(reading, "AcDbAttribute"); }

void writeAttributeValue(const AcDbObject& object, DxfRecordEmitter& out) {
  const auto& attribute = static_cast<const AcDbAttribute&>(object);
  writeTextGroups(attribute, out);
  out.text(100, "AcDbAttribute");
  writeAttributeGroups(attribute, out);
}

// MTEXT: the contents run over as many groups 3 as needed before the last part in group 1.
constexpr std::size_t kTextChunkBytes = 250;

// The contents in parts of at most kTextChunkBytes bytes, never splitting a character.
std::vector<std::string_view> textChunks(std::string_view utf8) {
  // A chunk ends at the last byte that is not a continuation byte, at or before byte 250, so a
  // character straddling the limit moves whole to the next chunk. With a 3-byte character at bytes
  // 249 to 251, utf8[250] is a continuation, end backs to 249, and the first chunk is 249 bytes.
  // Contents of 250 bytes or fewer, empty included, give one chunk.
  std::vector<std::string_view> chunks;
  while (utf8.size() > kTextChunkBytes) {
    std::size_t end = kTextChunkBytes;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;  // a continuation byte
    chunks.push_back(utf8.substr(0, end));
    utf8.remove_prefix(end);
  }
  chunks.push_back(utf8);
  return chunks;
}

void readMText(RecordReading& reading) {
  // MTEXT points are in world coordinates, unlike TEXT, so the location is set as read.
  PointGroups location;
  PointGroups normal{{0.0, 0.0, 1.0}, false};
  PointGroups direction;
  std::optional<double> rotation;
  double textHeight = 0.0;
  double width = 0.0;
  double height = 0.0;
  double lineSpacing = 1.0;
  int attachment = AcDbMText::kTopLeft;
  std::string contents;
  std::string lastPart;
  std::optional<std::string> style;
  while (const DxfGroup* group = reading.next()) {
    if (location.take(*group, 10) || normal.take(*group, 210) || direction.take(*group, 11)) continue;
    switch (group->code) {
      // Groups 3 are appended in the order read, and the last group 1 read goes after all of them,
      // whatever order they came in.
      case 3: contents += group->value; break;
      case 1: lastPart = group->value; break;
      case 7: style = group->value; break;
      case 40: textHeight = group->real(); break;
      case 41: width = group->real(); break;
      case 46: height = group->real(); break;
      case 44: lineSpacing = group->real(); break;
      case 71: attachment = static_cast<int>(group->integer()); break;
      // Other programs write the rotation in degrees, as other entities have it.
      case 50: rotation = radiansFromDegrees(group->real()); break;
      case 42:
      case 43: break;  // the size of the text shown, worked out again from the contents
      default: reading.keep();
    }
  }
  auto text = std::make_unique<AcDbMText>();
  text->setLocation(location.point());
  // A zero normal is ignored; any other normal is made unit length.
  if (normal.seen && !normal.vector().isZeroLength()) text->setNormal(normal.vector().normal());
  // Direction 11 wins. Rotation 50 is used only when no direction was read or setDirection refuses
  // it, and it is 0 when 50 is missing too.
  if (!direction.seen || text->setDirection(direction.vector()) != Acad::eOk) text->setRotation(rotation.value_or(0.0));
  if (textHeight > 0.0) text->setTextHeight(textHeight);
  if (width > 0.0) text->setWidth(width);
  if (height > 0.0) text->setHeight(height);
  if (lineSpacing > 0.0) text->setLineSpacingFactor(lineSpacing);
  // An attachment outside top-left to bottom-right is not set, leaving the new entity's own.
  if (attachment >= AcDbMText::kTopLeft && attachment <= AcDbMText::kBottomRight) {
    text->setAttachment(static_cast<AcDbMText::AttachmentPoint>(attachment));
  }
  text->setContents(wideText(contents + lastPart).c_str());
  if (style) linkTextStyle<AcDbMText>(reading.pending(), *style, {"AcDbMText", 1, 0});
  reading.pending().object = std::move(text);
}

// The rotation is written only as direction 11, never as 50; 44 is written only when it is not 1.
void writeMText(const AcDbObject& object, DxfRecordEmitter& out) {
  const auto& text = static_cast<const AcDbMText&>(object);
  out.text(100, "AcDbMText");
  const AcGePoint3d location = text.location();
  out.point(10, location.x, location.y, location.z);
  out.real(40, text.textHeight());
  out.real(41, text.width());
  if (text.height() != 0.0) out.real(46, text.height());
  out.integer(71, text.attachment());
  const std::string contents = utf8Text(text.contentsConst());
  const std::vector<std::string_view> chunks = textChunks(contents);
  // All chunks but the last go to groups 3 and the last goes to group 1, so empty contents give a
  // single empty group 1.
  for (std::size_t i = 0; i + 1 < chunks.size(); ++i) out.text(3, chunks[i]);
  out.text(1, chunks.back());
  if (const std::string style = textStyleName(text.textStyle()); !style.empty()) out.text(7, style);
  writeNormal(out, text.normal());
  const AcGeVector3d direction = text.direction();
  out.point(11, direction.x, direction.y, direction.z);
  if (text.lineSpacingFactor() != 1.0) out.real(44, text.lineSpacingFactor());
}

}  // namespace

void addTextCodecs(std::vector<RecordCodec>& codecs) {
  codecs.push_back({"MTEXT", &AcDbMText::desc, {"AcDbMText"}, true, &readMText, &writeMText});
  codecs.push_back({"TEXT", &AcDbText::desc, {"AcDbText"}, true, &readText, &writeText});
  // ATTDEF and ATTRIB list both markers their groups come under, AcDbText and their own.
  codecs.push_back({"ATTDEF",
                    &AcDbAttributeDefinition::desc,
                    {"AcDbText", "AcDbAttributeDefinition"},
                    true,
                    &readAttributeDefinition,
                    &writeAttributeDefinition});
  codecs.push_back(
      {"ATTRIB", &AcDbAttribute::desc, {"AcDbText", "AcDbAttribute"}, true, &readAttributeValue, &writeAttributeValue});
}

}  // namespace duvrak::dxf
