// AcDbCurve: the base of the entities that are curves (lines, arcs, circles, polylines). A class
// answers what its geometry allows; every question defaults to eNotApplicable.
#pragma once

#include "dbmain.h"

class AcDbCurve : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbCurve);

  ~AcDbCurve() override;

  virtual bool isClosed() const;
  virtual bool isPeriodic() const;

  virtual Acad::ErrorStatus getStartParam(double& param) const;
  virtual Acad::ErrorStatus getEndParam(double& param) const;
  virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
  virtual Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
  virtual Acad::ErrorStatus getParamAtDist(double dist, double& param) const;
  virtual Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const;
  virtual Acad::ErrorStatus getArea(double& area) const;

 protected:
  AcDbCurve();
  AcDbCurve(const AcDbCurve& other);
  AcDbCurve& operator=(const AcDbCurve& other);
};
