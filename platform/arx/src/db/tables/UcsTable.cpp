/*
 * Implements UCS records as an origin and two axis vectors, each set after a write assertion.
 */
#include "dbsymtb.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbUCSTable, AcDbSymbolTable, 0, 0, 0, TABLE, ACAD);
ACRX_DXF_DEFINE_MEMBERS(AcDbUCSTableRecord, AcDbSymbolTableRecord, 0, 0, 0, UCS, ACAD);

AcDbUCSTable::AcDbUCSTable() = default;
AcDbUCSTable::~AcDbUCSTable() = default;

AcDbUCSTableRecord::AcDbUCSTableRecord() = default;
AcDbUCSTableRecord::~AcDbUCSTableRecord() = default;

AcGePoint3d AcDbUCSTableRecord::origin() const { return mOrigin; }

void AcDbUCSTableRecord::setOrigin(const AcGePoint3d& origin) {
  assertWriteEnabled();
  mOrigin = origin;
}

AcGeVector3d AcDbUCSTableRecord::xAxis() const { return mXAxis; }

// Axes are stored as given, with no check that they are unit length or perpendicular.
void AcDbUCSTableRecord::setXAxis(const AcGeVector3d& axis) {
  assertWriteEnabled();
  mXAxis = axis;
}

AcGeVector3d AcDbUCSTableRecord::yAxis() const { return mYAxis; }

void AcDbUCSTableRecord::setYAxis(const AcGeVector3d& axis) {
  assertWriteEnabled();
  mYAxis = axis;
}
