// AcDbBlockReference: an insertion of a block, with its attributes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "PlanarGeometry.h"
#include "dbents.h"
#include "dbsymtb.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbBlockReference, AcDbEntity, 0, 0, 0, INSERT, DuvrakDb)

using namespace duvrak::db;

namespace {

// This is a relative tolerance, multiplied by the largest of 1, the matrix scale and the distance
// of the new position from the world origin.
constexpr double kTransformTolerance = 1e-9;

// The blocks being expanded on this thread: a block that holds a reference to itself (directly or
// through others) adds its entities once. Kept as the stack of nested expansions, a few deep.
class BlockExpansion {
 public:
  // The linear search is over only the few nested expansions. On a repeat, nothing is pushed and
  // entered() is false.
  explicit BlockExpansion(AcDbObjectId block)
      : mEntered(std::find(active().begin(), active().end(), block) == active().end()) {
    if (mEntered) active().push_back(block);
  }
  // Pops only what its own constructor pushed. Objects are destroyed in reverse scope order, so
  // the top of the stack is this block.
  ~BlockExpansion() {
    if (mEntered) active().pop_back();
  }
  // Copying is deleted so that one push cannot be popped twice.
  BlockExpansion(const BlockExpansion&) = delete;
  BlockExpansion& operator=(const BlockExpansion&) = delete;
  bool entered() const { return mEntered; }

 private:
  // The function-local thread_local gives each thread its own stack, built on first use.
  static std::vector<AcDbObjectId>& active() {
    thread_local std::vector<AcDbObjectId> blocks;
    return blocks;
  }
  bool mEntered;
};

// Falls back to the world origin when the id is null or the block cannot be opened for read, so
// the transform then makes no origin shift.
AcGePoint3d blockOrigin(AcDbObjectId blockId) {
  AcDbBlockTableRecord* block = nullptr;
  if (blockId.isNull() || acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return AcGePoint3d::kOrigin;
  const AcGePoint3d origin = block->origin();
  block->close();
  return origin;
}

// Applied right to left: shift by minus the block origin, scale, rotate about Z, turn into the
// plane of the normal, then move to the position. With origin (1,0,0), position (10,0,0), scale 2,
// no rotation and normal Z, block point (2,0,0) goes to (1,0,0), then (2,0,0), then (12,0,0).
AcGeMatrix3d insertionTransform(const AcGePoint3d& position, const AcGeVector3d& normal, double rotation,
                                const AcGeScale3d& scale, const AcGePoint3d& origin) {
  AcGeMatrix3d scaling;
  scale.getMatrix(scaling);
  return AcGeMatrix3d::translation(position.asVector()) * planeMatrix(normal) *
         AcGeMatrix3d::rotation(rotation, AcGeVector3d::kZAxis) * scaling *
         AcGeMatrix3d::translation(-origin.asVector());
}

}  // namespace

AcDbBlockReference::AcDbBlockReference() = default;

AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord)
    : mBlock(blockTableRecord), mPosition(position) {}

AcDbObjectId AcDbBlockReference::blockTableRecord() const {
  assertReadEnabled();
  return mBlock;
}

Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId blockId) {
  assertWriteEnabled();
  mBlock = blockId;
  return Acad::eOk;
}

AcGePoint3d AcDbBlockReference::position() const {
  assertReadEnabled();
  return mPosition;
}

Acad::ErrorStatus AcDbBlockReference::setPosition(const AcGePoint3d& position) {
  assertWriteEnabled();
  mPosition = position;
  return Acad::eOk;
}

AcGeScale3d AcDbBlockReference::scaleFactors() const {
  assertReadEnabled();
  return mScale;
}

Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& scale) {
  if (!scale.isProperScale()) return Acad::eInvalidInput;
  assertWriteEnabled();
  mScale = scale;
  return Acad::eOk;
}

double AcDbBlockReference::rotation() const {
  assertReadEnabled();
  return mRotation;
}

Acad::ErrorStatus AcDbBlockReference::setRotation(double angle) {
  assertWriteEnabled();
  mRotation = normalizedAngle(angle);
  return Acad::eOk;
}

AcGeVector3d AcDbBlockReference::normal() const {
  assertReadEnabled();
  return mNormal;
}

Acad::ErrorStatus AcDbBlockReference::setNormal(const AcGeVector3d& normal) {
  if (!isUsableNormal(normal)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mNormal = unitNormal(normal);
  return Acad::eOk;
}

AcGeMatrix3d AcDbBlockReference::blockTransform() const {
  assertReadEnabled();
  return insertionTransform(mPosition, mNormal, mRotation, mScale, blockOrigin(mBlock));
}

// Splits the matrix into position, normal, rotation and scale from the images of the axes,
// rebuilds it from those, and accepts it only if the two agree. A mirror in X sends X to (-1,0,0),
// so the rotation is pi, and the Y scale is Y dotted with Z cross (-X), which is -Y, giving -1.
// Only assertReadEnabled runs before the checks, so a refusal leaves every member unchanged.
Acad::ErrorStatus AcDbBlockReference::setBlockTransform(const AcGeMatrix3d& transform) {
  assertReadEnabled();
  const AcGePoint3d origin = blockOrigin(mBlock);
  const AcGeVector3d u = transform * AcGeVector3d::kXAxis;
  const AcGeVector3d v = transform * AcGeVector3d::kYAxis;
  const AcGeVector3d w = transform * AcGeVector3d::kZAxis;
  if (u.isZeroLength() || v.isZeroLength() || w.isZeroLength()) return Acad::eInvalidInput;
  // The normal follows the block's Z axis, turned to agree with the present normal when it can.
  const AcGeVector3d normal = w.dotProduct(mNormal) < 0.0 ? -w.normal() : w.normal();
  const AcGeVector3d along = u.normal();
  const double rotation = angleInPlane(along, normal);
  // When the normal was flipped to oppose w, the Z scale w dotted with normal comes out negative,
  // so the mirror is carried by the scale.
  const AcGeScale3d scale(u.length(), v.dotProduct(normal.crossProduct(along)), w.dotProduct(normal));
  // The position is where the block origin lands, matching the last translation in
  // insertionTransform.
  const AcGePoint3d position = transform * origin;
  const AcGeMatrix3d rebuilt = insertionTransform(position, normal, rotation, scale, origin);
  // Anything the reference's members cannot rebuild (a shear, a scale across its axes) is refused.
  const double limit = kTransformTolerance * std::max({1.0, transform.scale(), position.asVector().length()});
  for (unsigned int row = 0; row < 3; ++row) {
    for (unsigned int column = 0; column < 4; ++column) {
      if (std::fabs(rebuilt(row, column) - transform(row, column)) > limit) return Acad::eInvalidInput;
    }
  }
  if (!scale.isProperScale()) return Acad::eInvalidInput;
  assertWriteEnabled();
  mPosition = position;
  mNormal = normal;
  mRotation = rotation;
  mScale = scale;
  return Acad::eOk;
}

// Discards the id that the two-argument form reports.
Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbAttribute* attribute) {
  AcDbObjectId ignored;
  return appendAttribute(ignored, attribute);
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbObjectId& attributeId, AcDbAttribute* attribute) {
  assertWriteEnabled();
  return mAttributes.insert(*this, attribute, AcDbObjectId::kNull, true, false, attributeId);
}

AcDbObjectIterator* AcDbBlockReference::attributeIterator() const {
  assertReadEnabled();
  return mAttributes.newIterator();
}

Acad::ErrorStatus AcDbBlockReference::openSequenceEnd(AcDbSequenceEnd*& sequenceEnd, AcDb::OpenMode mode) {
  return acdbOpenObject(sequenceEnd, mAttributes.sequenceEnd(), mode);
}

void AcDbBlockReference::getOwnedObjectIds(AcDbObjectIdArray& ownedIds) const { mAttributes.getOwnedIds(ownedIds); }

Acad::ErrorStatus AcDbBlockReference::addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const {
  return addInsertionExtents(transform, extents);
}

// The block's entities are placed by transform times this reference's insertion transform.
// Attributes are placed by transform alone, because transformBy moves them together with the
// reference. Results gather in a local box and reach extents only when valid; if nothing is added,
// the method returns eInvalidExtents and extents is left unchanged.
Acad::ErrorStatus AcDbBlockReference::addInsertionExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const {
  assertReadEnabled();
  AcDbExtents found;
  AcDbBlockTableRecord* block = nullptr;
  // When this block is already being expanded further up the stack, its entities are skipped and
  // only the attributes count, which stops a self-referencing block from recursing.
  BlockExpansion expansion(mBlock);
  if (expansion.entered() && acdbOpenObject(block, mBlock, AcDb::kForRead) == Acad::eOk) {
    const AcGeMatrix3d toWorld = transform * insertionTransform(mPosition, mNormal, mRotation, mScale, block->origin());
    AcDbBlockTableRecordIterator* iterator = nullptr;
    if (block->newIterator(iterator) == Acad::eOk) {
      for (; !iterator->done(); iterator->step()) {
        AcDbEntity* entity = nullptr;
        // An entity that fails to open is skipped rather than ending the walk.
        if (iterator->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        // Attribute definitions show in the block, never in its references.
        if (!entity->isKindOf(AcDbAttributeDefinition::desc())) {
          duvrak::db::addTransformedExtents(*entity, toWorld, found);
        }
        entity->close();
      }
      delete iterator;
    }
    block->close();
  }
  mAttributes.forEach([&](const AcDbEntity& attribute) {
    const AcDbAttribute* shown = AcDbAttribute::cast(&attribute);
    // Entries that are not AcDbAttribute always count; attributes count only when visible.
    if (shown == nullptr || !shown->isInvisible()) duvrak::db::addTransformedExtents(attribute, transform, found);
  });
  if (!found.isValidExtents()) return Acad::eInvalidExtents;
  extents.addExt(found);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::transformBy(const AcGeMatrix3d& transform) {
  // The new placement applies the given matrix after the current one. If setBlockTransform refuses
  // it, the attributes are left untouched and its status is returned.
  const Acad::ErrorStatus placed = setBlockTransform(transform * blockTransform());
  if (placed != Acad::eOk) return placed;
  return mAttributes.forEachForWrite([&transform](AcDbEntity& attribute) { return attribute.transformBy(transform); });
}
