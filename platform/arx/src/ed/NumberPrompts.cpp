// acedGetInt, acedGetReal, acedGetDist and acedGetAngle.
#include <cmath>
#include <numbers>

#include "HostMessages.h"
#include "LastPoint.h"
#include "PointInput.h"
#include "PointPrompt.h"
#include "acedads.h"

namespace duvrak::ed {

namespace {

// The refusal of RSG_NOZERO and RSG_NONEG for the value, if any.
std::optional<std::wstring_view> signRefusal(double value, const InputControl& control) {
  // A value that breaks either rule gets the text for all the rules set. With both rules set, 0
  // and -5 both get the combined text. With only RSG_NONEG, 0 passes and -5 gets kNotNegative.
  const bool noZero = control.has(RSG_NOZERO);
  const bool noNegative = control.has(RSG_NONEG);
  if (!(noZero && value == 0.0) && !(noNegative && value < 0.0)) return std::nullopt;
  if (noZero && noNegative) return messages::kNotZeroNorNegative;
  return noZero ? messages::kNotZero : messages::kNotNegative;
}

// Takes `value` into `into` unless the sign rules refuse it.
ValueReading takeChecked(double value, const InputControl& control, double& into) {
  if (const std::optional<std::wstring_view> refusal = signRefusal(value, control)) {
    return ValueReading::refused(*refusal);
  }
  into = value;
  return ValueReading::taken();
}

double distanceBetween(const AcGePoint3d& from, const AcGePoint3d& to, bool inPlane) {
  // RSG_2D measures in the XY plane only: from (0,0,0) to (3,4,12) gives 5 with it and 13 without
  // it.
  return inPlane ? std::hypot(to.x - from.x, to.y - from.y) : from.distanceTo(to);
}

double directionBetween(const AcGePoint3d& from, const AcGePoint3d& to) {
  const double angle = std::atan2(to.y - from.y, to.x - from.x);
  // atan2 gives -pi to pi. Negative angles move up by a full turn so the result lies in [0, 2pi).
  return angle < 0.0 ? angle + 2.0 * std::numbers::pi : angle;
}

double normalizedAngle(double radians) {
  const double turn = 2.0 * std::numbers::pi;
  // fmod keeps the sign of its argument, so -90 degrees gives -pi/2, which then becomes 3pi/2.
  const double angle = std::fmod(radians, turn);
  return angle < 0.0 ? angle + turn : angle;
}

// The number, or the measure between the typed point and the base (asking for a second point
// when there is no base), for acedGetDist and acedGetAngle.
template <class Measure>
int askMeasure(const ads_real* base, const ACHAR* prompt, const PromptMessages& messages, double (*fromNumber)(double),
               Measure measure, ads_real* result) {
  // The rules are taken before any check, so a call that fails still leaves none for the next
  // prompt.
  const InputControl control = takeInputControl();
  if (result == nullptr) return RTERROR;
  // Without a base, the "@" forms are relative to LASTPOINT.
  const AcGePoint3d reference = base != nullptr ? toPoint(base) : lastPoint();
  double value = 0.0;
  const int status = askUntilTaken(prompt, control, messages, [&](std::wstring_view text) {
    // A number is tried first, so "5" is a distance, or an angle in degrees, and never a point.
    // Any other text is read as a point.
    if (const std::optional<double> number = parseReal(text)) {
      return takeChecked(fromNumber(*number), control, value);
    }
    const std::optional<AcGePoint3d> point = parsePoint(text, reference);
    if (!point) return ValueReading::notAValue();
    // With a base, the typed point is measured from the base at once.
    if (base != nullptr) return takeChecked(measure(reference, *point, control), control, value);
    AcGePoint3d second;
    // Without a base, the typed point is the first of two and the second is asked for. A status
    // other than RTNORM there ends this prompt with that same status.
    const int secondStatus = askSecondPoint(*point, second);
    if (secondStatus != RTNORM) return ValueReading::ended(secondStatus);
    return takeChecked(measure(*point, second, control), control, value);
  });
  // The result is written only on RTNORM, and any other status leaves it untouched.
  if (status == RTNORM) *result = value;
  return status;
}

}  // namespace

}  // namespace duvrak::ed

using namespace duvrak::ed;

extern "C" int acedGetInt(const ACHAR* prompt, int* result) {
  const InputControl control = takeInputControl();
  if (result == nullptr) return RTERROR;
  int value = 0;
  const int status = askUntilTaken(prompt, control, messages::kInteger, [&](std::wstring_view text) {
    const std::optional<long long> number = parseWholeNumber(text);
    if (!number) return ValueReading::notAValue();
    // The range is checked on the long long before it is narrowed, so 40000 is refused rather than
    // wrapped.
    if (*number < -32768 || *number > 32767) return ValueReading::refused(messages::kIntegerOutOfRange);
    double checked = 0.0;
    // The sign rules are checked on the number as a double.
    const ValueReading reading = takeChecked(static_cast<double>(*number), control, checked);
    value = static_cast<int>(*number);
    return reading;
  });
  if (status == RTNORM) *result = value;
  return status;
}

extern "C" int acedGetReal(const ACHAR* prompt, ads_real* result) {
  const InputControl control = takeInputControl();
  if (result == nullptr) return RTERROR;
  double value = 0.0;
  const int status = askUntilTaken(prompt, control, messages::kReal, [&](std::wstring_view text) {
    const std::optional<double> number = parseReal(text);
    return number ? takeChecked(*number, control, value) : ValueReading::notAValue();
  });
  if (status == RTNORM) *result = value;
  return status;
}

extern "C" int acedGetDist(const ads_point base, const ACHAR* prompt, ads_real* result) {
  // A typed number is the distance as it is, and two points give the distance between them.
  return askMeasure(
      base, prompt, messages::kDistance, [](double number) { return number; },
      [](const AcGePoint3d& from, const AcGePoint3d& to, const InputControl& control) {
        return distanceBetween(from, to, control.has(RSG_2D));
      },
      result);
}

extern "C" int acedGetAngle(const ads_point base, const ACHAR* prompt, ads_real* result) {
  // A typed number is in degrees and becomes radians in [0, 2pi), so 450 gives pi/2. Two points
  // give the direction from the first to the second.
  return askMeasure(
      base, prompt, messages::kAngle, [](double degrees) { return normalizedAngle(degreesToRadians(degrees)); },
      [](const AcGePoint3d& from, const AcGePoint3d& to, const InputControl&) { return directionBetween(from, to); },
      result);
}
