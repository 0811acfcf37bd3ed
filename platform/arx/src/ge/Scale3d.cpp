/*
 * Per-axis scale factors. Products combine them, extractScale and removeScale read and strip the
 * column lengths of a matrix's 3x3 part, and getMatrix builds the diagonal matrix.
 */
#include <cmath>

#include "gescl3d.h"

const AcGeScale3d AcGeScale3d::kIdentity;

AcGeScale3d& AcGeScale3d::operator*=(const AcGeScale3d& s) { return *this = *this * s; }
AcGeScale3d& AcGeScale3d::operator*=(double factor) { return *this = *this * factor; }

AcGeScale3d& AcGeScale3d::set(double x, double y, double z) {
  sx = x;
  sy = y;
  sz = z;
  return *this;
}

AcGeScale3d& AcGeScale3d::setToProduct(const AcGeScale3d& a, const AcGeScale3d& b) { return *this = a * b; }

AcGeScale3d& AcGeScale3d::extractScale(const AcGeMatrix3d& mat) {
  for (unsigned int c = 0; c < 3; ++c)
    (*this)[c] = AcGeVector3d(mat.entry[0][c], mat.entry[1][c], mat.entry[2][c]).length();
  return *this;
}

AcGeScale3d& AcGeScale3d::removeScale(AcGeMatrix3d& mat) {
  extractScale(mat);
  for (unsigned int c = 0; c < 3; ++c) {
    const double length = (*this)[c];
    // A zero column cannot be normalised and stays as it is; a column (2,0,0) gives scale 2 and
    // becomes (1,0,0).
    if (length == 0.0) continue;
    for (int r = 0; r < 3; ++r) mat.entry[r][c] /= length;
  }
  return *this;
}

AcGeMatrix3d& AcGeScale3d::getMatrix(AcGeMatrix3d& mat) const {
  // Resetting to identity first clears any rotation and translation the matrix held.
  mat.setToIdentity();
  mat.entry[0][0] = sx;
  mat.entry[1][1] = sy;
  mat.entry[2][2] = sz;
  return mat;
}

AcGeScale3d::operator AcGeMatrix3d() const {
  AcGeMatrix3d mat;
  return getMatrix(mat);
}

bool AcGeScale3d::isEqualTo(const AcGeScale3d& s, const AcGeTol& tol) const {
  return std::fabs(sx - s.sx) <= tol.equalPoint() && std::fabs(sy - s.sy) <= tol.equalPoint() &&
         std::fabs(sz - s.sz) <= tol.equalPoint();
}

bool AcGeScale3d::isProperScale() const {
  // Uses the global tolerance, not one passed in; a factor this close to zero is not a proper
  // scale.
  const double tol = AcGeContext::gTol.equalPoint();
  return std::fabs(sx) > tol && std::fabs(sy) > tol && std::fabs(sz) > tol;
}
