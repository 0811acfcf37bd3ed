// AcGeTol: the tolerances of geometric comparisons. equalPoint is the distance under which two points
// are one; equalVector the difference under which two vectors (or two unit directions) are one.
#pragma once

class AcGeTol {
 public:
  AcGeTol() = default;

  double equalPoint() const { return mEqualPoint; }
  double equalVector() const { return mEqualVector; }
  void setEqualPoint(double value) { mEqualPoint = value; }
  void setEqualVector(double value) { mEqualVector = value; }

 private:
  double mEqualPoint = 1.e-10;
  double mEqualVector = 1.e-10;
};
