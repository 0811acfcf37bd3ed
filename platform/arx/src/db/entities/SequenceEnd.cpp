// AcDbSequenceEnd: the marker that ends a polyline's vertices or a reference's attributes.
#include "dbents.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbSequenceEnd, AcDbEntity, 0, 0, 0, SEQEND, DuvrakDb)

AcDbSequenceEnd::AcDbSequenceEnd() = default;

Acad::ErrorStatus AcDbSequenceEnd::transformBy(const AcGeMatrix3d&) { return Acad::eOk; }
