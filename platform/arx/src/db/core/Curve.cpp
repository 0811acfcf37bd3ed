/*
 * Base curve class. Its isClosed and isPeriodic return false, and its parameter, point, distance
 * and area queries return eNotApplicable, so a curve type that does not override a query gets
 * these answers. ACRX_NO_CONS_DEFINE_MEMBERS registers the class with the runtime class system
 * under AcDbEntity, without a constructor.
 */
#include "dbcurve.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbCurve, AcDbEntity);

AcDbCurve::AcDbCurve() = default;
AcDbCurve::~AcDbCurve() = default;
AcDbCurve::AcDbCurve(const AcDbCurve& other) = default;
AcDbCurve& AcDbCurve::operator=(const AcDbCurve& other) = default;

bool AcDbCurve::isClosed() const { return false; }
bool AcDbCurve::isPeriodic() const { return false; }
// Every query here fails the same way and never writes its output argument.
Acad::ErrorStatus AcDbCurve::getStartParam(double&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::getEndParam(double&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::getPointAtParam(double, AcGePoint3d&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::getParamAtPoint(const AcGePoint3d&, double&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::getDistAtParam(double, double&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::getParamAtDist(double, double&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::getDistAtPoint(const AcGePoint3d&, double&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::getArea(double&) const { return Acad::eNotApplicable; }
