// AcDbHatch: an area filled with a pattern, bounded by loops in the hatch's plane.
//
// Loops are 2D, in the entity coordinates of the hatch's normal at its elevation, of two forms:
// polyline loops (vertices and bulges, the first vertex not repeated at the end; their type has
// kPolyline) and edge loops (line segments and circular arcs, as AcGeLineSeg2d and AcGeCircArc2d).
// Each form is read only in its own form of getLoopAt: the other fails with eInvalidInput.
//
// appendLoop from ids: every id must name a closed curve - a circle, or a closed light-weight, 2D
// or 3D polyline - and each becomes a loop of the given type (in the order given), keeping the
// curve's id for the association. A non-curve is refused with eNotThatKindOfClass, an open curve
// (a line, an arc, an open polyline) with eInvalidInput, a curve in a plane that is not parallel to
// the hatch's with eNotPlanar, an id that does not open with the open's status; a refusal appends
// nothing. A hatch without loops takes the plane (normal and elevation) of its first boundary.
//
// The pattern: user-defined (one family of lines at the pattern angle and spacing, crossed when
// double), predefined (a name of the host's catalogue for the drawing's units, acad.pat or, for a
// metric drawing, acadiso.pat, found with acedFindFile; "SOLID" is always known and fills solid)
// or custom (a file <NAME>.pat found with acedFindFile that holds
// the header "*NAME"). setPattern refuses a name it cannot find and leaves the pattern as it was.
// evaluateHatch keeps the loops and pattern data; it generates no hatch lines (the maximum hatch
// density of the host is not applied).
#pragma once

#include <memory>
#include <vector>

#include "dbmain.h"
#include "duvrak/EntityExtents.h"
#include "duvrak/HatchPatternFile.h"
#include "gecurv2d.h"
#include "gedblar.h"
#include "geintarr.h"
#include "gept2dar.h"
#include "gevptar.h"

class AcDbHatch : public AcDbEntity, public duvrak::db::TransformedExtents {
 public:
  ACRX_DECLARE_MEMBERS(AcDbHatch);
  DUVRAK_DB_COPYABLE(AcDbHatch)

  // Enumerations of drawing data have a fixed type, so that any number read from a file is a value
  // of the type (checked by the setters), never undefined behaviour.
  enum HatchPatternType : int {
    kUserDefined = 0,
    kPreDefined = 1,
    kCustomDefined = 2,
  };

  enum HatchLoopType : int {
    kDefault = 0,
    kExternal = 1,
    kPolyline = 2,
    kDerived = 4,
    kTextbox = 8,
    kOutermost = 0x10,
    kNotClosed = 0x20,
    kSelfIntersecting = 0x40,
    kTextIsland = 0x80,
    kDuplicate = 0x100,
  };

  enum HatchEdgeType : int {
    kLine = 1,
    kCirArc = 2,
    kEllArc = 3,
    kSpline = 4,
  };

  enum HatchStyle : int {
    kNormal = 0,
    kOuter = 1,
    kIgnore = 2,
  };

  AcDbHatch();

  // The plane.
  double elevation() const;
  Acad::ErrorStatus setElevation(double elevation);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

  // The pattern.
  HatchPatternType patternType() const;
  const ACHAR* patternName() const;
  // eInvalidInput for a null or empty name or an unknown type; eFileNotFound when the catalogue
  // or the custom file is not found; eInvalidInput for a malformed pattern file; eKeyNotFound when
  // the file has no pattern of that name.
  Acad::ErrorStatus setPattern(HatchPatternType type, const ACHAR* name);
  bool isSolidFill() const;
  double patternAngle() const;
  Acad::ErrorStatus setPatternAngle(double angle);
  // Positive (eInvalidInput otherwise).
  double patternScale() const;
  Acad::ErrorStatus setPatternScale(double scale);
  // The spacing of a user-defined pattern; positive.
  double patternSpace() const;
  Acad::ErrorStatus setPatternSpace(double space);
  bool patternDouble() const;
  Acad::ErrorStatus setPatternDouble(bool isDouble);
  HatchStyle hatchStyle() const;
  Acad::ErrorStatus setHatchStyle(HatchStyle style);

  // The line families of the pattern as drawn: at the pattern angle and scale (degrees turned to
  // radians), base point and offset in the hatch's plane.
  int numPatternDefinitions() const;
  Acad::ErrorStatus getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY, double& offsetX,
                                           double& offsetY, AcGeDoubleArray& dashes) const;

  // The line families of a predefined or custom pattern as a drawing gives them, in the form
  // getPatternDefinitionAt gives (at the pattern angle and scale; angles in degrees), when they
  // differ from the ones its file gives: the hatch keeps its pattern's name with these lines. Set
  // the angle and scale first. eInvalidInput for no pattern, a user-defined or solid one, or a
  // scale of zero.
  Acad::ErrorStatus setPatternDefinitions(const std::vector<duvrak::HatchPatternLine>& drawnLines);

  // Associativity: the hatch keeps the ids of the curves its loops came from.
  bool associative() const;
  Acad::ErrorStatus setAssociative(bool isAssociative);
  Acad::ErrorStatus getAssocObjIdsAt(int loopIndex, AcDbObjectIdArray& ids) const;
  Acad::ErrorStatus getAssocObjIds(AcDbObjectIdArray& ids) const;
  // The curves the loop came from, in their order (a loop drawn from several curves has one id
  // for each); an empty array drops the loop's association. eInvalidIndex outside the loops.
  Acad::ErrorStatus setAssocObjIdsAt(int loopIndex, const AcDbObjectIdArray& dbObjIds);

  // Loops.
  int numLoops() const;
  // -1 for an index outside the loops.
  Adesk::Int32 loopTypeAt(int loopIndex) const;
  // An edge loop: pointers to the hatch's own curves (valid while it is open and unchanged; not
  // to be deleted) and their HatchEdgeType. eInvalidIndex outside the loops, eInvalidInput for a
  // polyline loop.
  Acad::ErrorStatus getLoopAt(int loopIndex, Adesk::Int32& loopType, AcGeVoidPointerArray& edgePtrs,
                              AcGeIntArray& edgeTypes) const;
  // A polyline loop. eInvalidIndex outside the loops, eInvalidInput for an edge loop.
  Acad::ErrorStatus getLoopAt(int loopIndex, Adesk::Int32& loopType, AcGePoint2dArray& vertices,
                              AcGeDoubleArray& bulges) const;
  // From closed curves (see above).
  Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcDbObjectIdArray& dbObjIds);
  // Copies the edges (AcGeLineSeg2d for kLine, AcGeCircArc2d for kCirArc), which must join end to
  // start and close. eInvalidInput otherwise, or for another edge type.
  Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcGeVoidPointerArray& edgePtrs,
                               const AcGeIntArray& edgeTypes);
  // A polyline loop of at least two vertices; bulges one per vertex, or none for straight sides.
  // A last vertex equal to the first is dropped. eInvalidInput otherwise.
  Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices, const AcGeDoubleArray& bulges);
  Acad::ErrorStatus removeLoopAt(int loopIndex);

  // eInvalidInput while the hatch has no loops or no pattern.
  Acad::ErrorStatus evaluateHatch(bool underEstimateNumLines = false);

  // The loops in the hatch's plane.
  Acad::ErrorStatus addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const override;
  const duvrak::db::TransformedExtents* transformedExtents() const override { return this; }
  // Shape-keeping transformations only (eNotApplicable otherwise); the pattern turns and scales
  // with the hatch.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;

 private:
  // A vertex of a polyline loop and the bulge of the side that starts there.
  struct LoopVertex {
    AcGePoint2d point;
    double bulge = 0.0;
  };

  // Only the arrays of its own form hold anything (an empty vector allocates nothing).
  struct Loop {
    Adesk::Int32 type = kDefault;
    std::vector<LoopVertex> vertices;                 // polyline loops
    std::vector<std::unique_ptr<AcGeCurve2d>> edges;  // edge loops
    std::vector<AcDbObjectId> sources;

    Loop() = default;
    Loop(const Loop& other);
    Loop& operator=(const Loop& other);
    Loop(Loop&&) noexcept = default;
    Loop& operator=(Loop&&) noexcept = default;
    bool isPolyline() const { return (type & kPolyline) != 0; }
  };

  // Lines set by setPatternDefinitions go to the pattern's own form (at scale 1), before the angle
  // or scale they were drawn at changes.
  void undrawPattern();
  // Makes the loop of one closed curve in this hatch's plane (taking the plane when `takePlane`).
  Acad::ErrorStatus loopFromCurve(const AcDbEntity& curve, Adesk::Int32 loopType, bool takePlane, Loop& loop);

  double mElevation = 0.0;
  AcGeVector3d mNormal = AcGeVector3d::kZAxis;
  // The name and (predefined and custom patterns) the line families: one immutable value shared by
  // copies and by every hatch that took the same pattern from the same reading of its file; a change
  // of pattern replaces it. Null before a pattern is set.
  std::shared_ptr<const duvrak::HatchPattern> mPattern;
  double mPatternAngle = 0.0;
  double mPatternScale = 1.0;
  double mPatternSpace = 1.0;
  std::vector<Loop> mLoops;
  // The small members together, so that they share one word of padding.
  HatchPatternType mPatternType = kPreDefined;
  HatchStyle mStyle = kNormal;
  bool mPatternDouble = false;
  bool mAssociative = false;
};
