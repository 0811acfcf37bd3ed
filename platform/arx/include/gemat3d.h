// AcGeMatrix3d: an affine transformation of space as a 4x4 matrix acting on column vectors: a point p
// goes to entry * (p, 1), so the translation is the last column (entry[0..2][3]).
//
// Entity coordinate systems follow the arbitrary-axis rule: for a unit normal N, the X axis is
// Wy x N when |N.x| < 1/64 and |N.y| < 1/64, else Wz x N (normalised), and the Y axis is N x X.
#pragma once

#include "gepnt3d.h"
#include "gevec3d.h"

class AcGeMatrix3d {
 public:
  AcGeMatrix3d();  // the identity

  static const AcGeMatrix3d kIdentity;

  AcGeMatrix3d operator*(const AcGeMatrix3d& right) const;
  AcGeMatrix3d& operator*=(const AcGeMatrix3d& right);
  // Exact equality of all entries.
  bool operator==(const AcGeMatrix3d& m) const;
  bool operator!=(const AcGeMatrix3d& m) const { return !(*this == m); }
  double operator()(unsigned int row, unsigned int column) const { return entry[row][column]; }
  double& operator()(unsigned int row, unsigned int column) { return entry[row][column]; }

  AcGeMatrix3d& setToIdentity();
  AcGeMatrix3d& setToProduct(const AcGeMatrix3d& left, const AcGeMatrix3d& right);
  // this = left * this: left acts after this.
  AcGeMatrix3d& preMultBy(const AcGeMatrix3d& left);
  // this = this * right: right acts before this.
  AcGeMatrix3d& postMultBy(const AcGeMatrix3d& right);

  // A singular matrix has no inverse: invert() leaves it unchanged and inverse() returns it unchanged;
  // the form with an out-argument says false. Singular means a pivot of the elimination below
  // tol.equalPoint() times the matrix's largest entry.
  AcGeMatrix3d& invert();
  AcGeMatrix3d inverse() const;
  bool inverse(AcGeMatrix3d& result, double tol) const;
  bool isSingular(const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeMatrix3d& transposeIt();
  AcGeMatrix3d transpose() const;
  double det() const;
  bool isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol = AcGeContext::gTol) const;
  // The axes (first three columns) are mutually perpendicular, and for the uni-scaled form of one length.
  bool isScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
  bool isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
  // The largest length among the three axis columns.
  double scale() const;

  AcGeVector3d translation() const;
  AcGeMatrix3d& setTranslation(const AcGeVector3d& v);

  AcGeMatrix3d& setToTranslation(const AcGeVector3d& v);
  AcGeMatrix3d& setToRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  AcGeMatrix3d& setToScaling(double factor, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  // Reflection through a point.
  AcGeMatrix3d& setToMirroring(const AcGePoint3d& point);
  // The map from the coordinate system given by an origin and three axes to world coordinates.
  AcGeMatrix3d& setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                               const AcGeVector3d& zAxis);
  void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis, AcGeVector3d& zAxis) const;
  // Takes each point given in the "from" system to the point of the same coordinates in the "to"
  // system (identity when the "from" axes are degenerate).
  AcGeMatrix3d& setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                   const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                   const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                   const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);
  // World to the entity coordinate system of the normal (arbitrary-axis rule), and back. A
  // zero-length normal gives the identity.
  AcGeMatrix3d& setToWorldToPlane(const AcGeVector3d& normal);
  AcGeMatrix3d& setToPlaneToWorld(const AcGeVector3d& normal);

  static AcGeMatrix3d translation(const AcGeVector3d& v);
  static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis,
                               const AcGePoint3d& center = AcGePoint3d::kOrigin);
  static AcGeMatrix3d scaling(double factor, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  static AcGeMatrix3d mirroring(const AcGePoint3d& point);
  static AcGeMatrix3d worldToPlane(const AcGeVector3d& normal);
  static AcGeMatrix3d planeToWorld(const AcGeVector3d& normal);
  static AcGeMatrix3d alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                    const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                    const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                    const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);

  double entry[4][4];
};
