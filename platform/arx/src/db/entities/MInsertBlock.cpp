// AcDbMInsertBlock: a block reference repeated on a grid.
#include <initializer_list>

#include "PlanarGeometry.h"
#include "dbents.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbMInsertBlock, AcDbBlockReference, 0, 0, 0, INSERT, DuvrakDb)

using namespace duvrak::db;

AcDbMInsertBlock::AcDbMInsertBlock() = default;

// A zero count for columns or rows is stored as 1, so the grid holds at least one copy and the
// extents loop reads mColumns - 1 and mRows - 1 as 0 or more.
AcDbMInsertBlock::AcDbMInsertBlock(const AcGePoint3d& position, AcDbObjectId blockTableRecord, Adesk::UInt16 columns,
                                   Adesk::UInt16 rows, double columnSpacing, double rowSpacing)
    : AcDbBlockReference(position, blockTableRecord),
      mColumns(columns > 0 ? columns : 1),
      mRows(rows > 0 ? rows : 1),
      mColumnSpacing(columnSpacing),
      mRowSpacing(rowSpacing) {}

Adesk::UInt16 AcDbMInsertBlock::columns() const {
  assertReadEnabled();
  return mColumns;
}

Acad::ErrorStatus AcDbMInsertBlock::setColumns(Adesk::UInt16 columns) {
  // Zero is refused before assertWriteEnabled, so the object is left untouched and keeps at least
  // one column; setRows does the same for rows.
  if (columns == 0) return Acad::eInvalidInput;
  assertWriteEnabled();
  mColumns = columns;
  return Acad::eOk;
}

Adesk::UInt16 AcDbMInsertBlock::rows() const {
  assertReadEnabled();
  return mRows;
}

Acad::ErrorStatus AcDbMInsertBlock::setRows(Adesk::UInt16 rows) {
  if (rows == 0) return Acad::eInvalidInput;
  assertWriteEnabled();
  mRows = rows;
  return Acad::eOk;
}

double AcDbMInsertBlock::columnSpacing() const {
  assertReadEnabled();
  return mColumnSpacing;
}

Acad::ErrorStatus AcDbMInsertBlock::setColumnSpacing(double spacing) {
  assertWriteEnabled();
  mColumnSpacing = spacing;
  return Acad::eOk;
}

double AcDbMInsertBlock::rowSpacing() const {
  assertReadEnabled();
  return mRowSpacing;
}

Acad::ErrorStatus AcDbMInsertBlock::setRowSpacing(double spacing) {
  assertWriteEnabled();
  mRowSpacing = spacing;
  return Acad::eOk;
}

// The box of one insertion is shifted by the offsets of the four corner copies. Each offset grows
// linearly with column and row, so no inner copy reaches further. Example: 3 columns at spacing 10
// and 2 rows at spacing 5 give row offsets 0 and 20 and column offsets 0 and 5, so four shifted
// boxes.
Acad::ErrorStatus AcDbMInsertBlock::addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const {
  AcDbExtents cell;
  const Acad::ErrorStatus status = addInsertionExtents(transform, cell);
  if (status != Acad::eOk) return status;
  // Every copy is the first one moved; the grid's corner copies hold the extremes.
  const AcGeVector3d alongRow = transform * directionInPlane(rotation(), normal()) * mColumnSpacing;
  // The column direction is the unit normal crossed with the row direction, a quarter turn
  // counter-clockwise in the plane. It goes through the same transform as the cell.
  const AcGeVector3d alongColumn =
      transform * unitNormal(normal()).crossProduct(directionInPlane(rotation(), normal())) * mRowSpacing;
  for (const int column : {0, mColumns - 1}) {
    for (const int row : {0, mRows - 1}) {
      const AcGeVector3d offset = alongRow * column + alongColumn * row;
      extents.addPoint(cell.minPoint() + offset);
      extents.addPoint(cell.maxPoint() + offset);
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMInsertBlock::transformBy(const AcGeMatrix3d& transform) {
  // The length is read before the base class moves the reference, because rotation() and normal()
  // change afterwards. Under a uniform scale of 2 it is 2, so a spacing of 10 becomes 20.
  const double scale = (transform * directionInPlane(rotation(), normal())).length();
  const Acad::ErrorStatus status = AcDbBlockReference::transformBy(transform);
  if (status != Acad::eOk) return status;
  mColumnSpacing *= scale;
  mRowSpacing *= scale;
  return Acad::eOk;
}
