// AcGeScale3d: scale factors along X, Y and Z (a block reference's scale); (1, 1, 1) by default.
#pragma once

#include "gemat3d.h"

class AcGeScale3d {
 public:
  AcGeScale3d() = default;
  explicit AcGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
  AcGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

  static const AcGeScale3d kIdentity;

  AcGeScale3d operator*(const AcGeScale3d& s) const { return {sx * s.sx, sy * s.sy, sz * s.sz}; }
  AcGeScale3d operator*(double factor) const { return {sx * factor, sy * factor, sz * factor}; }
  AcGeScale3d& operator*=(const AcGeScale3d& s);
  AcGeScale3d& operator*=(double factor);
  // Equality within the global tolerance (equalPoint on each factor).
  bool operator==(const AcGeScale3d& s) const { return isEqualTo(s); }
  bool operator!=(const AcGeScale3d& s) const { return !isEqualTo(s); }
  double operator[](unsigned int i) const { return i == 0 ? sx : i == 1 ? sy : sz; }
  double& operator[](unsigned int i) { return i == 0 ? sx : i == 1 ? sy : sz; }

  AcGeScale3d& set(double x, double y, double z);
  AcGeScale3d& setToProduct(const AcGeScale3d& a, const AcGeScale3d& b);
  // The lengths of the matrix's three axis columns.
  AcGeScale3d& extractScale(const AcGeMatrix3d& mat);
  // Divides the matrix's axis columns by their lengths (zero-length columns stay), keeping the
  // lengths in this scale.
  AcGeScale3d& removeScale(AcGeMatrix3d& mat);

  // The scaling matrix about the origin.
  AcGeMatrix3d& getMatrix(AcGeMatrix3d& mat) const;
  operator AcGeMatrix3d() const;

  bool isEqualTo(const AcGeScale3d& s, const AcGeTol& tol = AcGeContext::gTol) const;
  // No factor is zero (within the tolerance).
  bool isProperScale() const;

  double sx = 1.0;
  double sy = 1.0;
  double sz = 1.0;
};

inline AcGeScale3d operator*(double factor, const AcGeScale3d& s) { return s * factor; }
