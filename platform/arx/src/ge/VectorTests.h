// The tolerance tests shared by 2D and 3D vectors: one rule for both dimensions.
#pragma once

#include <cmath>

#include "getol.h"

namespace duvrak::ge {

template <class Vector>
bool isZeroLength(const Vector& v, const AcGeTol& tol) {
  return v.length() <= tol.equalVector();
}

template <class Vector>
bool isUnitLength(const Vector& v, const AcGeTol& tol) {
  return std::fabs(v.length() - 1.0) <= tol.equalVector();
}

template <class Vector>
bool isCodirectional(const Vector& a, const Vector& b, const AcGeTol& tol) {
  // Zero vectors have no direction, so they are never codirectional, parallel or perpendicular to
  // anything.
  if (isZeroLength(a, tol) || isZeroLength(b, tol)) return false;
  // Compares the unit vectors, so magnitude does not matter: (2,0) and (5,0) are codirectional.
  return (a.normal(tol) - b.normal(tol)).length() <= tol.equalVector();
}

template <class Vector>
bool isParallel(const Vector& a, const Vector& b, const AcGeTol& tol) {
  // Parallel also allows opposite directions, so (1,0) and (-3,0) pass through the negated second
  // test.
  return isCodirectional(a, b, tol) || isCodirectional(a, -b, tol);
}

template <class Vector>
bool isPerpendicular(const Vector& a, const Vector& b, const AcGeTol& tol) {
  if (isZeroLength(a, tol) || isZeroLength(b, tol)) return false;
  // The dot product of unit vectors is the cosine of their angle, so this bounds that cosine by
  // equalVector.
  return std::fabs(a.normal(tol).dotProduct(b.normal(tol))) <= tol.equalVector();
}

template <class Vector>
bool isEqual(const Vector& a, const Vector& b, const AcGeTol& tol) {
  return (a - b).length() <= tol.equalVector();
}

}  // namespace duvrak::ge
