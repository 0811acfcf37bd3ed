/*
 * Implements a 4x4 affine transform whose first three columns are the images of the axes and whose
 * fourth column is the translation, with points taken as columns. Products apply right to left, so
 * preMultBy applies its argument after this matrix and postMultBy applies it before. Inversion and
 * the singularity test share one Gauss-Jordan routine. The setTo builders reset to the identity
 * before filling columns, and the static factories call them on a fresh identity.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "ArbitraryAxis.h"
#include "gemat3d.h"

namespace {

using Entries = double[4][4];

void setIdentity(Entries& e) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) e[r][c] = r == c ? 1.0 : 0.0;
}

double largestEntry(const Entries& e) {
  double largest = 0.0;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) largest = std::max(largest, std::fabs(e[r][c]));
  return largest;
}

// Gauss-Jordan elimination with partial pivoting. Returns false, leaving result undefined, when a
// pivot falls below tolerance times the matrix's largest entry.
bool invertEntries(const Entries& source, Entries& result, double tolerance) {
  double work[4][4];
  std::copy(&source[0][0], &source[0][0] + 16, &work[0][0]);
  setIdentity(result);
  // The threshold scales with the largest entry but never falls below the tolerance itself, so
  // small matrices are judged by the absolute tolerance.
  const double threshold = tolerance * std::max(1.0, largestEntry(source));
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(work[r][col]) > std::fabs(work[pivot][col])) pivot = r;
    if (std::fabs(work[pivot][col]) <= threshold) return false;
    if (pivot != col) {
      // Rows are swapped in both arrays, so result collects the same row operations as work.
      std::swap(work[pivot], work[col]);
      std::swap(result[pivot], result[col]);
    }
    const double scale = 1.0 / work[col][col];
    for (int c = 0; c < 4; ++c) {
      work[col][c] *= scale;
      result[col][c] *= scale;
    }
    // Every other row is cleared, above and below the pivot, so work ends as the identity and
    // result as the inverse.
    for (int r = 0; r < 4; ++r) {
      if (r == col || work[r][col] == 0.0) continue;
      const double factor = work[r][col];
      for (int c = 0; c < 4; ++c) {
        work[r][c] -= factor * work[col][c];
        result[r][c] -= factor * result[col][c];
      }
    }
  }
  return true;
}

AcGeVector3d column(const AcGeMatrix3d& m, int c) { return {m.entry[0][c], m.entry[1][c], m.entry[2][c]}; }

void setColumn(AcGeMatrix3d& m, int c, double x, double y, double z) {
  m.entry[0][c] = x;
  m.entry[1][c] = y;
  m.entry[2][c] = z;
}

}  // namespace

// The default constructor makes the identity.
const AcGeMatrix3d AcGeMatrix3d::kIdentity;

AcGeMatrix3d::AcGeMatrix3d() { setIdentity(entry); }

AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& right) const {
  AcGeMatrix3d product;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += entry[r][k] * right.entry[k][c];
      product.entry[r][c] = sum;
    }
  return product;
}

AcGeMatrix3d& AcGeMatrix3d::operator*=(const AcGeMatrix3d& right) { return *this = *this * right; }

bool AcGeMatrix3d::operator==(const AcGeMatrix3d& m) const {
  // Compares all 16 entries exactly; isEqualTo compares them within tolerance.
  return std::equal(&entry[0][0], &entry[0][0] + 16, &m.entry[0][0]);
}

AcGeMatrix3d& AcGeMatrix3d::setToIdentity() {
  setIdentity(entry);
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToProduct(const AcGeMatrix3d& left, const AcGeMatrix3d& right) {
  return *this = left * right;
}

AcGeMatrix3d& AcGeMatrix3d::preMultBy(const AcGeMatrix3d& left) { return *this = left * *this; }

AcGeMatrix3d& AcGeMatrix3d::postMultBy(const AcGeMatrix3d& right) { return *this = *this * right; }

bool AcGeMatrix3d::inverse(AcGeMatrix3d& result, double tol) const {
  // The work goes into a separate matrix, so result is written only on success and may be this
  // same matrix.
  AcGeMatrix3d inverted;
  if (!invertEntries(entry, inverted.entry, tol)) return false;
  result = inverted;
  return true;
}

AcGeMatrix3d AcGeMatrix3d::inverse() const {
  // Because it starts from a copy, a singular matrix comes back unchanged.
  AcGeMatrix3d result(*this);
  inverse(result, AcGeContext::gTol.equalPoint());
  return result;
}

AcGeMatrix3d& AcGeMatrix3d::invert() {
  // On failure the matrix keeps its entries.
  inverse(*this, AcGeContext::gTol.equalPoint());
  return *this;
}

bool AcGeMatrix3d::isSingular(const AcGeTol& tol) const {
  AcGeMatrix3d ignored;
  // The pivot threshold is the point tolerance, scaled as in invertEntries.
  return !inverse(ignored, tol.equalPoint());
}

AcGeMatrix3d& AcGeMatrix3d::transposeIt() {
  for (int r = 0; r < 4; ++r)
    for (int c = r + 1; c < 4; ++c) std::swap(entry[r][c], entry[c][r]);
  return *this;
}

AcGeMatrix3d AcGeMatrix3d::transpose() const {
  AcGeMatrix3d result(*this);
  return result.transposeIt();
}

// Elimination with partial pivoting; the product of the pivots, with the sign of the row swaps.
double AcGeMatrix3d::det() const {
  double work[4][4];
  std::copy(&entry[0][0], &entry[0][0] + 16, &work[0][0]);
  double determinant = 1.0;
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(work[r][col]) > std::fabs(work[pivot][col])) pivot = r;
    // A column that is exactly zero from the diagonal down makes the determinant zero; no
    // tolerance is used. Example: the identity with two rows swapped gives one swap and pivots of
    // 1, so -1.
    if (work[pivot][col] == 0.0) return 0.0;
    if (pivot != col) {
      std::swap(work[pivot], work[col]);
      determinant = -determinant;
    }
    determinant *= work[col][col];
    // Only the rows below are cleared, leaving an upper triangular matrix whose diagonal has
    // already been multiplied in.
    for (int r = col + 1; r < 4; ++r) {
      const double factor = work[r][col] / work[col][col];
      for (int c = col; c < 4; ++c) work[r][c] -= factor * work[col][c];
    }
  }
  return determinant;
}

bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol) const {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(entry[r][c] - m.entry[r][c]) > tol.equalVector()) return false;
  return true;
}

bool AcGeMatrix3d::isScaledOrtho(const AcGeTol& tol) const {
  const AcGeVector3d x = column(*this, 0), y = column(*this, 1), z = column(*this, 2);
  // Only pairwise perpendicularity of the axis columns is checked, so their lengths may differ.
  return x.isPerpendicularTo(y, tol) && y.isPerpendicularTo(z, tol) && z.isPerpendicularTo(x, tol);
}

bool AcGeMatrix3d::isUniScaledOrtho(const AcGeTol& tol) const {
  if (!isScaledOrtho(tol)) return false;
  const double lx = column(*this, 0).length();
  // The lengths are compared with a tolerance relative to the x length once that length exceeds 1.
  return std::fabs(column(*this, 1).length() - lx) <= tol.equalPoint() * std::max(1.0, lx) &&
         std::fabs(column(*this, 2).length() - lx) <= tol.equalPoint() * std::max(1.0, lx);
}

double AcGeMatrix3d::scale() const {
  // Gives the largest length among the axis columns.
  return std::max({column(*this, 0).length(), column(*this, 1).length(), column(*this, 2).length()});
}

AcGeVector3d AcGeMatrix3d::translation() const { return column(*this, 3); }

AcGeMatrix3d& AcGeMatrix3d::setTranslation(const AcGeVector3d& v) {
  setColumn(*this, 3, v.x, v.y, v.z);
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToTranslation(const AcGeVector3d& v) {
  setToIdentity();
  return setTranslation(v);
}

// Rodrigues' form cI + s[u]x + (1-c)uu' about the unit axis u, moved to turn about center.
AcGeMatrix3d& AcGeMatrix3d::setToRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
  setToIdentity();
  // A zero axis gives the identity.
  const AcGeVector3d u = axis.normal();
  if (u.isZeroLength()) return *this;
  const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
  setColumn(*this, 0, t * u.x * u.x + c, t * u.x * u.y + s * u.z, t * u.x * u.z - s * u.y);
  setColumn(*this, 1, t * u.x * u.y - s * u.z, t * u.y * u.y + c, t * u.y * u.z + s * u.x);
  setColumn(*this, 2, t * u.x * u.z + s * u.y, t * u.y * u.z - s * u.x, t * u.z * u.z + c);
  // The translation column is still zero here, so the product is the rotated centre, and center -
  // R * center keeps the centre fixed. Example: a quarter turn about z at (1,0,0) takes that point
  // to (0,1,0) plus (1,-1,0), back to (1,0,0).
  return setTranslation(center.asVector() - *this * center.asVector());
}

AcGeMatrix3d& AcGeMatrix3d::setToScaling(double factor, const AcGePoint3d& center) {
  setToIdentity();
  for (int i = 0; i < 3; ++i) entry[i][i] = factor;
  // A point p maps to factor * p + (1 - factor) * center, so the centre stays put; factor -1
  // reflects through it, which setToMirroring uses.
  return setTranslation(center.asVector() * (1.0 - factor));
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePoint3d& point) { return setToScaling(-1.0, point); }

AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                           const AcGeVector3d& yAxis, const AcGeVector3d& zAxis) {
  // The axes are stored as given, without normalising, and the matrix maps coordinates in that
  // system to world coordinates.
  setToIdentity();
  setColumn(*this, 0, xAxis.x, xAxis.y, xAxis.z);
  setColumn(*this, 1, yAxis.x, yAxis.y, yAxis.z);
  setColumn(*this, 2, zAxis.x, zAxis.y, zAxis.z);
  return setTranslation(origin.asVector());
}

void AcGeMatrix3d::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                                  AcGeVector3d& zAxis) const {
  const AcGeVector3d t = translation();
  origin.set(t.x, t.y, t.z);
  xAxis = column(*this, 0);
  yAxis = column(*this, 1);
  zAxis = column(*this, 2);
}

AcGeMatrix3d& AcGeMatrix3d::setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                               const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                               const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                               const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis) {
  AcGeMatrix3d fromWorld;
  // fromWorld takes world points to coordinates in the source system, and the target system then
  // takes them back to world. Axes that do not span space give the identity.
  if (!AcGeMatrix3d()
           .setCoordSystem(fromOrigin, fromXAxis, fromYAxis, fromZAxis)
           .inverse(fromWorld, AcGeContext::gTol.equalPoint()))
    return setToIdentity();
  // postMultBy makes fromWorld apply first.
  return setCoordSystem(toOrigin, toXAxis, toYAxis, toZAxis).postMultBy(fromWorld);
}

AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGeVector3d& normal) {
  // The plan's own normal, that of nearly every entity of a map: the arbitrary-axis rule gives the
  // world axes themselves.
  if (normal.x == 0.0 && normal.y == 0.0 && normal.z > 0.0) return setToIdentity();
  // A zero normal gives the identity.
  const AcGeVector3d n = normal.normal();
  if (n.isZeroLength()) return setToIdentity();
  const AcGeVector3d xAxis = duvrak::ge::arbitraryXAxis(n);
  // y is perpendicular to n and to xAxis, and it is normalised after the cross product.
  const AcGeVector3d yAxis = n.crossProduct(xAxis).normal();
  return setCoordSystem(AcGePoint3d::kOrigin, xAxis, yAxis, n);
}

// The plane-to-world matrix is orthonormal: its inverse is its transpose.
AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGeVector3d& normal) {
  // The translation is zero and the last row is 0 0 0 1, so transposing keeps the matrix affine.
  return setToPlaneToWorld(normal).transposeIt();
}

// Each factory builds on a fresh identity.
AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& v) { return AcGeMatrix3d().setToTranslation(v); }

AcGeMatrix3d AcGeMatrix3d::rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
  return AcGeMatrix3d().setToRotation(angle, axis, center);
}

AcGeMatrix3d AcGeMatrix3d::scaling(double factor, const AcGePoint3d& center) {
  return AcGeMatrix3d().setToScaling(factor, center);
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePoint3d& point) { return AcGeMatrix3d().setToMirroring(point); }

AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGeVector3d& normal) { return AcGeMatrix3d().setToWorldToPlane(normal); }

AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& normal) { return AcGeMatrix3d().setToPlaneToWorld(normal); }

AcGeMatrix3d AcGeMatrix3d::alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                         const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                         const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                         const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis) {
  return AcGeMatrix3d().setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, fromZAxis, toOrigin, toXAxis, toYAxis,
                                           toZAxis);
}
