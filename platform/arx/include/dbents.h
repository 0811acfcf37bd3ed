// The drawing's entity classes: lines, arcs, circles, points, solids, texts with attribute
// definitions and attributes, block references (and their grid form), and the old-style 2D and 3D
// polylines with their vertices and sequence end.
//
// Coordinates are world coordinates (WCS) unless a member says otherwise; planar entities keep a
// normal, and their angles are measured in the entity coordinate system of that normal (the
// arbitrary-axis rule). Every setter makes the object write-enabled first (assertWriteEnabled).
// Strings returned as ACHAR* are copies the caller frees with acutDelString.
#pragma once

#include <string>

#include "dbcurve.h"
#include "dbmain.h"
#include "duvrak/EntityExtents.h"
#include "duvrak/SubentityList.h"
#include "gedblar.h"
#include "gept3dar.h"
#include "gescl3d.h"

namespace AcDb {

// Enumerations of drawing data have a fixed type, so that any number read from a file is a value
// of the type (checked by the setters), never undefined behaviour.
enum TextHorzMode : int {
  kTextLeft = 0,
  kTextCenter = 1,
  kTextRight = 2,
  kTextAlign = 3,
  kTextMid = 4,
  kTextFit = 5,
};

enum TextVertMode : int {
  kTextBase = 0,
  kTextBottom = 1,
  kTextVertMid = 2,
  kTextTop = 3,
};

enum Poly2dType : int {
  k2dSimplePoly = 0,
  k2dFitCurvePoly = 1,
  k2dQuadSplinePoly = 2,
  k2dCubicSplinePoly = 3,
};

enum Poly3dType : int {
  k3dSimplePoly = 0,
  k3dQuadSplinePoly = 1,
  k3dCubicSplinePoly = 2,
};

enum Vertex2dType : int {
  k2dVertex = 0,
  k2dSplineCtlVertex = 1,
  k2dSplineFitVertex = 2,
  k2dCurveFitVertex = 3,
};

enum Vertex3dType : int {
  k3dSimpleVertex = 0,
  k3dControlVertex = 1,
  k3dFitVertex = 2,
};

}  // namespace AcDb

class AcDbLine : public AcDbCurve, public duvrak::db::TransformedExtents {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLine);
  DUVRAK_DB_COPYABLE(AcDbLine)

  AcDbLine();
  AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end);

  AcGePoint3d startPoint() const;
  Acad::ErrorStatus setStartPoint(const AcGePoint3d& point);
  AcGePoint3d endPoint() const;
  Acad::ErrorStatus setEndPoint(const AcGePoint3d& point);
  AcGeVector3d normal() const;
  // eInvalidInput for a zero vector; the normal is kept as a unit vector.
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);

  // Parameter: the distance from the start.
  bool isClosed() const override { return false; }
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;

  Acad::ErrorStatus addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const override;
  const duvrak::db::TransformedExtents* transformedExtents() const override { return this; }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;

 private:
  AcGePoint3d mStart;
  AcGePoint3d mEnd;
  AcGeVector3d mNormal = AcGeVector3d::kZAxis;
  double mThickness = 0.0;
};

// A circular arc, counter-clockwise about its normal from the start angle to the end angle.
class AcDbArc : public AcDbCurve, public duvrak::db::TransformedExtents {
 public:
  ACRX_DECLARE_MEMBERS(AcDbArc);
  DUVRAK_DB_COPYABLE(AcDbArc)

  AcDbArc();
  AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle);
  AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle, double endAngle);

  AcGePoint3d center() const;
  Acad::ErrorStatus setCenter(const AcGePoint3d& center);
  double radius() const;
  // eInvalidInput for a radius that is not positive.
  Acad::ErrorStatus setRadius(double radius);
  // In [0, 2pi).
  double startAngle() const;
  Acad::ErrorStatus setStartAngle(double angle);
  double endAngle() const;
  Acad::ErrorStatus setEndAngle(double angle);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);

  // Parameter: the angle.
  bool isClosed() const override { return false; }
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;

  Acad::ErrorStatus addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const override;
  const duvrak::db::TransformedExtents* transformedExtents() const override { return this; }
  // Shape-keeping transformations only (eNotApplicable for a non-uniform scale).
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;

 private:
  AcGePoint3d mCenter;
  double mRadius = 1.0;
  double mStartAngle = 0.0;
  double mEndAngle = 0.0;
  AcGeVector3d mNormal = AcGeVector3d::kZAxis;
  double mThickness = 0.0;
};

class AcDbCircle : public AcDbCurve, public duvrak::db::TransformedExtents {
 public:
  ACRX_DECLARE_MEMBERS(AcDbCircle);
  DUVRAK_DB_COPYABLE(AcDbCircle)

  AcDbCircle();
  AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);

  AcGePoint3d center() const;
  Acad::ErrorStatus setCenter(const AcGePoint3d& center);
  double radius() const;
  Acad::ErrorStatus setRadius(double radius);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);

  // Parameter: the angle from the entity X axis; start and end at angle 0.
  bool isClosed() const override { return true; }
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus getArea(double& area) const override;

  Acad::ErrorStatus addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const override;
  const duvrak::db::TransformedExtents* transformedExtents() const override { return this; }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;

 private:
  AcGePoint3d mCenter;
  double mRadius = 1.0;
  AcGeVector3d mNormal = AcGeVector3d::kZAxis;
  double mThickness = 0.0;
};

class AcDbPoint : public AcDbEntity, public duvrak::db::TransformedExtents {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPoint);
  DUVRAK_DB_COPYABLE(AcDbPoint)

  AcDbPoint();
  explicit AcDbPoint(const AcGePoint3d& position);

  AcGePoint3d position() const;
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);
  // The angle of the point's display symbol in its plane.
  double ecsRotation() const;
  Acad::ErrorStatus setEcsRotation(double angle);

  Acad::ErrorStatus addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const override;
  const duvrak::db::TransformedExtents* transformedExtents() const override { return this; }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;

 private:
  AcGePoint3d mPosition;
  AcGeVector3d mNormal = AcGeVector3d::kZAxis;
  double mThickness = 0.0;
  double mEcsRotation = 0.0;
};

// A filled quadrilateral (or triangle, with the last two corners equal); corners in the order
// 0, 1, 3, 2 around it, as the host keeps them.
class AcDbSolid : public AcDbEntity, public duvrak::db::TransformedExtents {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSolid);
  DUVRAK_DB_COPYABLE(AcDbSolid)

  AcDbSolid();
  AcDbSolid(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3);
  AcDbSolid(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2);

  // eInvalidIndex outside 0-3.
  Acad::ErrorStatus getPointAt(Adesk::UInt16 index, AcGePoint3d& point) const;
  Acad::ErrorStatus setPointAt(Adesk::UInt16 index, const AcGePoint3d& point);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);

  Acad::ErrorStatus addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const override;
  const duvrak::db::TransformedExtents* transformedExtents() const override { return this; }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;

 private:
  AcGePoint3d mCorners[4];
  AcGeVector3d mNormal = AcGeVector3d::kZAxis;
  double mThickness = 0.0;
};

// A single-line text. Left-and-baseline text sits at its position; any other alignment at its
// alignment point (aligned and fitted text between the two), and adjustAlignment() moves the
// position to where the text then starts. Extents come from approximate font metrics (see
// TextMetrics): they contain the insertion point and grow with the string.
class AcDbText : public AcDbEntity, public duvrak::db::TransformedExtents {
 public:
  ACRX_DECLARE_MEMBERS(AcDbText);
  DUVRAK_DB_COPYABLE(AcDbText)

  AcDbText();
  AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style = AcDbObjectId::kNull,
           double height = 0.0, double rotation = 0.0);

  AcGePoint3d position() const;
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  AcGePoint3d alignmentPoint() const;
  Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& point);
  // Left and baseline: the alignment point plays no part.
  bool isDefaultAlignment() const;
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);
  // The slant of the characters from the vertical, in radians (within +/- 85 degrees).
  double oblique() const;
  Acad::ErrorStatus setOblique(double angle);
  double rotation() const;
  Acad::ErrorStatus setRotation(double angle);
  // Positive; 0 until set, and then the database's TEXTSIZE when the text joins a database.
  double height() const;
  Acad::ErrorStatus setHeight(double height);
  double widthFactor() const;
  Acad::ErrorStatus setWidthFactor(double factor);
  bool isMirroredInX() const;  // written backwards
  Acad::ErrorStatus mirrorInX(bool mirrored);
  bool isMirroredInY() const;  // upside down
  Acad::ErrorStatus mirrorInY(bool mirrored);

  ACHAR* textString() const;
  const ACHAR* textStringConst() const;
  // eInvalidInput for null.
  Acad::ErrorStatus setTextString(const ACHAR* text);
  // The text style; the database's TEXTSTYLE when the text joins a database without one.
  AcDbObjectId textStyle() const;
  Acad::ErrorStatus setTextStyle(AcDbObjectId styleId);

  AcDb::TextHorzMode horizontalMode() const;
  // eInvalidInput outside the enumeration.
  Acad::ErrorStatus setHorizontalMode(AcDb::TextHorzMode mode);
  AcDb::TextVertMode verticalMode() const;
  Acad::ErrorStatus setVerticalMode(AcDb::TextVertMode mode);
  // Sets the position from the alignment point, for a text that is not left-and-baseline.
  Acad::ErrorStatus adjustAlignment(const AcDbDatabase* database = nullptr);

  // The four corners of the text's box in world coordinates (lower left, lower right, upper
  // right, upper left as the text reads); false for an empty string.
  bool getTextBox(AcGePoint3d corners[4]) const;

  Acad::ErrorStatus addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const override;
  const duvrak::db::TransformedExtents* transformedExtents() const override { return this; }
  // Any non-degenerate transformation: the height follows the text's Y direction, the width factor
  // the ratio of X to Y; a mirror turns the normal over (the text reads mirrored, as drawn).
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;

 protected:
  void objectAddedToDatabase(AcDbDatabase* database) override;
  // Takes the other text's own members (placement, string, style, modes), not its entity
  // properties nor its Xdata.
  void copyTextDataFrom(const AcDbText& other);

 private:
  AcGePoint3d mPosition;
  AcGePoint3d mAlignmentPoint;
  AcGeVector3d mNormal = AcGeVector3d::kZAxis;
  double mThickness = 0.0;
  double mOblique = 0.0;
  double mRotation = 0.0;
  double mHeight = 0.0;
  double mWidthFactor = 1.0;
  bool mMirroredInX = false;
  bool mMirroredInY = false;
  std::wstring mText;
  AcDbObjectId mStyle;
  AcDb::TextHorzMode mHorizontalMode = AcDb::kTextLeft;
  AcDb::TextVertMode mVerticalMode = AcDb::kTextBase;
};

namespace duvrak::db {

// The tag and flags attribute definitions and attributes share.
class AttributeFlags {
 public:
  bool isInvisible() const { return mInvisible; }
  bool isConstant() const { return mConstant; }
  bool isVerifiable() const { return mVerifiable; }
  bool isPreset() const { return mPreset; }
  Adesk::UInt16 fieldLength() const { return mFieldLength; }

 protected:
  bool mInvisible = false;
  bool mConstant = false;
  bool mVerifiable = false;
  bool mPreset = false;
  Adesk::UInt16 mFieldLength = 0;
  std::wstring mTag;
};

}  // namespace duvrak::db

// A block's attribute definition: the text members give its default value and placement in the
// block; the tag names it, the prompt is what the person is asked.
class AcDbAttributeDefinition : public AcDbText, public duvrak::db::AttributeFlags {
 public:
  ACRX_DECLARE_MEMBERS(AcDbAttributeDefinition);
  DUVRAK_DB_COPYABLE(AcDbAttributeDefinition)

  AcDbAttributeDefinition();
  AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* defaultText, const ACHAR* tag, const ACHAR* prompt,
                          AcDbObjectId style = AcDbObjectId::kNull);

  ACHAR* tag() const;
  const ACHAR* tagConst() const;
  // eInvalidInput for a null or empty tag, or one with a blank.
  Acad::ErrorStatus setTag(const ACHAR* tag);
  ACHAR* prompt() const;
  const ACHAR* promptConst() const;
  Acad::ErrorStatus setPrompt(const ACHAR* prompt);

  Acad::ErrorStatus setInvisible(bool invisible);
  Acad::ErrorStatus setConstant(bool constant);
  Acad::ErrorStatus setVerifiable(bool verifiable);
  Acad::ErrorStatus setPreset(bool preset);
  Acad::ErrorStatus setFieldLength(Adesk::UInt16 length);

 private:
  std::wstring mPrompt;
};

// An attribute of a block reference: a tagged text value.
class AcDbAttribute : public AcDbText, public duvrak::db::AttributeFlags {
 public:
  ACRX_DECLARE_MEMBERS(AcDbAttribute);
  DUVRAK_DB_COPYABLE(AcDbAttribute)

  AcDbAttribute();
  AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                AcDbObjectId style = AcDbObjectId::kNull);

  ACHAR* tag() const;
  const ACHAR* tagConst() const;
  Acad::ErrorStatus setTag(const ACHAR* tag);
  Acad::ErrorStatus setInvisible(bool invisible);
  Acad::ErrorStatus setConstant(bool constant);
  Acad::ErrorStatus setVerifiable(bool verifiable);
  Acad::ErrorStatus setPreset(bool preset);
  Acad::ErrorStatus setFieldLength(Adesk::UInt16 length);

  // Takes the definition's text, placement, tag and flags, and its entity properties, then
  // moves the placement through the reference's block transform. eNullEntityPointer for null.
  Acad::ErrorStatus setAttributeFromBlock(const AcDbAttributeDefinition* definition,
                                          const AcGeMatrix3d& blockTransform);
};

class AcDbSequenceEnd : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSequenceEnd);
  DUVRAK_DB_COPYABLE(AcDbSequenceEnd)

  AcDbSequenceEnd();
  // It has no geometry: transformations leave it as it is.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;
};

// An insertion of a block: the block's entities placed through blockTransform(), with the
// reference's own attributes (in world coordinates) and, once it has attributes, a sequence end.
class AcDbBlockReference : public AcDbEntity, public duvrak::db::TransformedExtents {
 public:
  ACRX_DECLARE_MEMBERS(AcDbBlockReference);
  DUVRAK_DB_COPYABLE(AcDbBlockReference)

  AcDbBlockReference();
  AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord);

  AcDbObjectId blockTableRecord() const;
  Acad::ErrorStatus setBlockTableRecord(AcDbObjectId blockId);
  AcGePoint3d position() const;
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  AcGeScale3d scaleFactors() const;
  // eInvalidInput when a factor is zero.
  Acad::ErrorStatus setScaleFactors(const AcGeScale3d& scale);
  double rotation() const;
  Acad::ErrorStatus setRotation(double angle);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

  // Block coordinates to world: minus the block's base point, scaled, turned by the rotation in
  // the plane of the normal, moved to the position.
  AcGeMatrix3d blockTransform() const;
  // eInvalidInput for a transform with a shear that a reference cannot hold.
  Acad::ErrorStatus setBlockTransform(const AcGeMatrix3d& transform);

  // Adds the attribute to the database, owned by this reference, left open for write (the caller
  // closes it). eNoDatabase while the reference is new.
  Acad::ErrorStatus appendAttribute(AcDbAttribute* attribute);
  Acad::ErrorStatus appendAttribute(AcDbObjectId& attributeId, AcDbAttribute* attribute);
  // Over the attribute ids, in order; step() skips erased ones unless told not to. The caller
  // deletes it.
  AcDbObjectIterator* attributeIterator() const;
  // eNullObjectId while the reference has no attributes.
  Acad::ErrorStatus openSequenceEnd(AcDbSequenceEnd*& sequenceEnd, AcDb::OpenMode mode);

  void getOwnedObjectIds(AcDbObjectIdArray& ownedIds) const override;

  // The block's entities (not its attribute definitions) through the block transform, and the
  // attributes that are neither erased nor invisible; eInvalidExtents when that is nothing.
  Acad::ErrorStatus addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const override;
  const duvrak::db::TransformedExtents* transformedExtents() const override { return this; }
  // The attributes move with the reference. eInvalidInput for a shear the reference cannot hold.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;

 protected:
  // The reference's place without its grid copies: extents of one insertion.
  Acad::ErrorStatus addInsertionExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const;

 private:
  AcDbObjectId mBlock;
  AcGePoint3d mPosition;
  AcGeScale3d mScale;
  double mRotation = 0.0;
  AcGeVector3d mNormal = AcGeVector3d::kZAxis;
  duvrak::db::SubentityList mAttributes;
};

// A block reference repeated on a grid of columns and rows, spaced along the reference's own
// (rotated) X and Y directions.
class AcDbMInsertBlock : public AcDbBlockReference {
 public:
  ACRX_DECLARE_MEMBERS(AcDbMInsertBlock);
  DUVRAK_DB_COPYABLE(AcDbMInsertBlock)

  AcDbMInsertBlock();
  AcDbMInsertBlock(const AcGePoint3d& position, AcDbObjectId blockTableRecord, Adesk::UInt16 columns,
                   Adesk::UInt16 rows, double columnSpacing, double rowSpacing);

  Adesk::UInt16 columns() const;
  // eInvalidInput for zero.
  Acad::ErrorStatus setColumns(Adesk::UInt16 columns);
  Adesk::UInt16 rows() const;
  Acad::ErrorStatus setRows(Adesk::UInt16 rows);
  double columnSpacing() const;
  Acad::ErrorStatus setColumnSpacing(double spacing);
  double rowSpacing() const;
  Acad::ErrorStatus setRowSpacing(double spacing);

  Acad::ErrorStatus addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;

 private:
  Adesk::UInt16 mColumns = 1;
  Adesk::UInt16 mRows = 1;
  double mColumnSpacing = 0.0;
  double mRowSpacing = 0.0;
};

class AcDbVertex : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbVertex);

 protected:
  AcDbVertex();
};

// A vertex of a 2D polyline, in the polyline's entity coordinates.
class AcDb2dVertex : public AcDbVertex {
 public:
  ACRX_DECLARE_MEMBERS(AcDb2dVertex);
  DUVRAK_DB_COPYABLE(AcDb2dVertex)

  AcDb2dVertex();
  AcDb2dVertex(const AcGePoint3d& position, double bulge = 0.0, double startWidth = 0.0, double endWidth = 0.0,
               double tangent = 0.0);

  AcDb::Vertex2dType vertexType() const;
  Acad::ErrorStatus setVertexType(AcDb::Vertex2dType type);
  // Entity coordinates of the polyline (the Z of the polyline is its elevation).
  AcGePoint3d position() const;
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  double bulge() const;
  Acad::ErrorStatus setBulge(double bulge);
  double startWidth() const;
  Acad::ErrorStatus setStartWidth(double width);
  double endWidth() const;
  Acad::ErrorStatus setEndWidth(double width);
  double tangent() const;
  Acad::ErrorStatus setTangent(double tangent);
  bool isTangentUsed() const;
  Acad::ErrorStatus useTangent();

 private:
  AcGePoint3d mPosition;
  double mBulge = 0.0;
  double mStartWidth = 0.0;
  double mEndWidth = 0.0;
  double mTangent = 0.0;
  bool mTangentUsed = false;
  AcDb::Vertex2dType mType = AcDb::k2dVertex;
};

// A vertex of a 3D polyline, in world coordinates.
class AcDb3dPolylineVertex : public AcDbVertex {
 public:
  ACRX_DECLARE_MEMBERS(AcDb3dPolylineVertex);
  DUVRAK_DB_COPYABLE(AcDb3dPolylineVertex)

  AcDb3dPolylineVertex();
  explicit AcDb3dPolylineVertex(const AcGePoint3d& position);

  AcDb::Vertex3dType vertexType() const;
  Acad::ErrorStatus setVertexType(AcDb::Vertex3dType type);
  AcGePoint3d position() const;
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);

 private:
  AcGePoint3d mPosition;
  AcDb::Vertex3dType mType = AcDb::k3dSimpleVertex;
};

// The old-style polyline in a plane: its vertices are entities of their own (AcDb2dVertex),
// owned by it. A new polyline keeps the vertices appended to it; they join the database with it.
// A vertex appended to a polyline takes the polyline's layer, colour and linetype.
class AcDb2dPolyline : public AcDbCurve, public duvrak::db::TransformedExtents {
 public:
  ACRX_DECLARE_MEMBERS(AcDb2dPolyline);
  DUVRAK_DB_COPYABLE(AcDb2dPolyline)

  AcDb2dPolyline();
  // Simple vertices at the points' X and Y (entity coordinates), with the bulges when given.
  AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation = 0.0, bool closed = false,
                 double defaultStartWidth = 0.0, double defaultEndWidth = 0.0, const AcGeDoubleArray* bulges = nullptr);

  AcDb::Poly2dType polyType() const;
  Acad::ErrorStatus setPolyType(AcDb::Poly2dType type);
  bool isClosed() const override;
  Acad::ErrorStatus setClosed(bool closed);
  Acad::ErrorStatus makeClosed();
  Acad::ErrorStatus makeOpen();
  double elevation() const;
  Acad::ErrorStatus setElevation(double elevation);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);
  double defaultStartWidth() const;
  Acad::ErrorStatus setDefaultStartWidth(double width);
  double defaultEndWidth() const;
  Acad::ErrorStatus setDefaultEndWidth(double width);

  // Appends the vertex (see SubentityList for where it lives and its open state).
  Acad::ErrorStatus appendVertex(AcDb2dVertex* vertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& vertexId, AcDb2dVertex* vertex);
  // Inserts after the vertex `indexVertexId`; the null id inserts at the start.
  Acad::ErrorStatus insertVertexAt(const AcDbObjectId& indexVertexId, AcDb2dVertex* vertex);
  Acad::ErrorStatus insertVertexAt(AcDbObjectId& vertexId, const AcDbObjectId& indexVertexId, AcDb2dVertex* vertex);
  AcDbObjectIterator* vertexIterator() const;
  // eInvalidInput for an id that is not one of this polyline's vertices.
  Acad::ErrorStatus openVertex(AcDb2dVertex*& vertex, AcDbObjectId vertexId, AcDb::OpenMode mode,
                               bool openErased = false) const;
  Acad::ErrorStatus openSequenceEnd(AcDbSequenceEnd*& sequenceEnd, AcDb::OpenMode mode);
  // The vertex's position in world coordinates.
  AcGePoint3d vertexPosition(const AcDb2dVertex& vertex) const;

  void getOwnedObjectIds(AcDbObjectIdArray& ownedIds) const override;

  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;

  // The drawn vertices (spline control vertices left out of a splined polyline) with their bulges.
  Acad::ErrorStatus addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const override;
  const duvrak::db::TransformedExtents* transformedExtents() const override { return this; }
  // Shape-keeping transformations only; the vertices move with the polyline.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;

 protected:
  void objectAddedToDatabase(AcDbDatabase* database) override;
  std::size_t objectsJoiningWith() const override { return mVertices.joiningCount(); }

 private:
  struct DrawnVertex {
    AcGePoint2d point;
    double bulge;
  };
  std::vector<DrawnVertex> drawnVertices() const;

  AcDb::Poly2dType mType = AcDb::k2dSimplePoly;
  bool mClosed = false;
  double mElevation = 0.0;
  AcGeVector3d mNormal = AcGeVector3d::kZAxis;
  double mThickness = 0.0;
  double mDefaultStartWidth = 0.0;
  double mDefaultEndWidth = 0.0;
  duvrak::db::SubentityList mVertices;
};

// The old-style polyline in space, with AcDb3dPolylineVertex vertices (kept as AcDb2dPolyline
// keeps its own).
class AcDb3dPolyline : public AcDbCurve, public duvrak::db::TransformedExtents {
 public:
  ACRX_DECLARE_MEMBERS(AcDb3dPolyline);
  DUVRAK_DB_COPYABLE(AcDb3dPolyline)

  AcDb3dPolyline();
  AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, bool closed = false);

  AcDb::Poly3dType polyType() const;
  Acad::ErrorStatus setPolyType(AcDb::Poly3dType type);
  bool isClosed() const override;
  Acad::ErrorStatus setClosed(bool closed);
  Acad::ErrorStatus makeClosed();
  Acad::ErrorStatus makeOpen();

  Acad::ErrorStatus appendVertex(AcDb3dPolylineVertex* vertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& vertexId, AcDb3dPolylineVertex* vertex);
  Acad::ErrorStatus insertVertexAt(const AcDbObjectId& indexVertexId, AcDb3dPolylineVertex* vertex);
  Acad::ErrorStatus insertVertexAt(AcDbObjectId& vertexId, const AcDbObjectId& indexVertexId,
                                   AcDb3dPolylineVertex* vertex);
  AcDbObjectIterator* vertexIterator() const;
  Acad::ErrorStatus openVertex(AcDb3dPolylineVertex*& vertex, AcDbObjectId vertexId, AcDb::OpenMode mode,
                               bool openErased = false) const;
  Acad::ErrorStatus openSequenceEnd(AcDbSequenceEnd*& sequenceEnd, AcDb::OpenMode mode);

  void getOwnedObjectIds(AcDbObjectIdArray& ownedIds) const override;

  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;

  Acad::ErrorStatus addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const override;
  const duvrak::db::TransformedExtents* transformedExtents() const override { return this; }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;

 protected:
  void objectAddedToDatabase(AcDbDatabase* database) override;
  std::size_t objectsJoiningWith() const override { return mVertices.joiningCount(); }

 private:
  std::vector<AcGePoint3d> drawnVertices() const;

  AcDb::Poly3dType mType = AcDb::k3dSimplePoly;
  bool mClosed = false;
  duvrak::db::SubentityList mVertices;
};
