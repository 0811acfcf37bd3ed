// acedGetPoint and acedGetCorner.
#include "HostMessages.h"
#include "LastPoint.h"
#include "PointInput.h"
#include "PointPrompt.h"
#include "acedads.h"

namespace duvrak::ed {

// Reads X, Y and Z, so the pointer must hold three values.
AcGePoint3d toPoint(const ads_real* point) { return {point[X], point[Y], point[Z]}; }

void toAdsPoint(const AcGePoint3d& point, ads_point result) {
  result[X] = point.x;
  result[Y] = point.y;
  result[Z] = point.z;
}

// Typed points are read against the base or, without one, against LASTPOINT. Only a point that is
// taken updates the result and LASTPOINT.
int askPoint(const ads_real* base, const wchar_t* prompt, const InputControl& control, AcGePoint3d& result) {
  const AcGePoint3d reference = base != nullptr ? toPoint(base) : lastPoint();
  AcGePoint3d typed;
  const int status = askUntilTaken(prompt, control, messages::kPoint, [&](std::wstring_view text) {
    const std::optional<AcGePoint3d> point = parsePoint(text, reference);
    if (!point) return ValueReading::notAValue();
    typed = *point;
    return ValueReading::taken();
  });
  if (status == RTNORM) {
    result = typed;
    setLastPoint(typed);
  }
  return status;
}

int askSecondPoint(const AcGePoint3d& first, AcGePoint3d& result) {
  ads_point base;
  toAdsPoint(first, base);
  // The second point is asked relative to the first, with only RSG_NONULL and no keywords, so
  // Enter is refused.
  return askPoint(base, messages::kSecondPoint, InputControl{RSG_NONULL, {}}, result);
}

namespace {

int getPointInto(const ads_real* base, const ACHAR* prompt, ads_point result) {
  // The rules are taken even when result is null, so they don't carry over to a later prompt.
  const InputControl control = takeInputControl();
  if (result == nullptr) return RTERROR;
  AcGePoint3d point;
  const int status = askPoint(base, prompt, control, point);
  if (status == RTNORM) toAdsPoint(point, result);
  return status;
}

}  // namespace

}  // namespace duvrak::ed

extern "C" int acedGetPoint(const ads_point base, const ACHAR* prompt, ads_point result) {
  return duvrak::ed::getPointInto(base, prompt, result);
}

extern "C" int acedGetCorner(const ads_point base, const ACHAR* prompt, ads_point result) {
  // acedGetCorner needs a base. Without one, the pending rules are still taken and dropped before
  // RTERROR is returned.
  if (base == nullptr) {
    duvrak::ed::takeInputControl();
    return RTERROR;
  }
  return duvrak::ed::getPointInto(base, prompt, result);
}
