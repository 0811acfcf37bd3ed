// acedGetVar and acedSetVar: system variables through result buffers.
#include <cmath>

#include "SystemVariableFailures.h"
#include "SystemVariables.h"
#include "acedads.h"
#include "acutmem.h"

namespace duvrak::ed {

namespace {

// restype is written before the switch. For RTSTR, rstring is nulled first, so a failed
// acutNewString leaves no stale pointer.
bool storeValue(const SystemVariableValue& value, int type, resbuf* result) {
  result->restype = static_cast<short>(type);
  switch (type) {
    case RTSHORT: result->resval.rint = std::get<short>(value); return true;
    case RTREAL: result->resval.rreal = std::get<double>(value); return true;
    case RTSTR:
      result->resval.rstring = nullptr;
      return acutNewString(std::get<std::wstring>(value).c_str(), result->resval.rstring) == Acad::eOk;
    default: {
      const AcGePoint3d& point = std::get<AcGePoint3d>(value);
      result->resval.rpoint[X] = point.x;
      result->resval.rpoint[Y] = point.y;
      // An RTPOINT result always gets z 0, whatever the stored point holds.
      result->resval.rpoint[Z] = type == RTPOINT ? 0.0 : point.z;
      return true;
    }
  }
}

std::optional<double> wholeNumberOf(const resbuf& value) {
  switch (value.restype) {
    // RTSHORT and RTLONG both count as whole numbers, and a double holds every value of either
    // exactly.
    case RTSHORT: return value.resval.rint;
    case RTLONG: return value.resval.rlong;
    default: return std::nullopt;
  }
}

// The value a result buffer gives a variable of type `type`; nothing for a buffer of another type.
std::optional<SystemVariableValue> valueFor(int type, const resbuf& given) {
  switch (type) {
    case RTSHORT:
      if (const std::optional<double> number = wholeNumberOf(given)) {
        // The range is checked before the cast, so an RTLONG of 40000 is rejected instead of
        // wrapping to a negative short.
        if (*number < -32768 || *number > 32767) return std::nullopt;
        return static_cast<short>(*number);
      }
      return std::nullopt;
    case RTREAL:
      if (given.restype == RTREAL) {
        if (!std::isfinite(given.resval.rreal)) return std::nullopt;
        return given.resval.rreal;
      }
      // A real variable also takes a whole-number buffer: RTSHORT 5 gives 5.0.
      if (const std::optional<double> number = wholeNumberOf(given)) return *number;
      return std::nullopt;
    case RTSTR:
      if (given.restype != RTSTR || given.resval.rstring == nullptr) return std::nullopt;
      return std::wstring(given.resval.rstring);
    default: {
      if (given.restype != RTPOINT && given.restype != RT3DPOINT) return std::nullopt;
      const ads_real* xyz = given.resval.rpoint;
      // z is kept only when both the buffer and the variable are 3D points. A 2D point given to an
      // RT3DPOINT variable gets z 0.
      const double z = given.restype == RT3DPOINT && type == RT3DPOINT ? xyz[Z] : 0.0;
      return AcGePoint3d(xyz[X], xyz[Y], z);
    }
  }
}

bool inRange(const SystemVariable& variable, const SystemVariableValue& value) {
  double number = 0.0;
  if (const short* whole = std::get_if<short>(&value)) {
    number = *whole;
  } else if (const double* real = std::get_if<double>(&value)) {
    number = *real;
  } else {
    // Texts and points have no numeric range to check.
    return true;
  }
  return number >= variable.minimum && number <= variable.maximum;
}

}  // namespace

}  // namespace duvrak::ed

extern "C" int acedGetVar(const ACHAR* name, struct resbuf* result) {
  using namespace duvrak::ed;
  if (name == nullptr || result == nullptr) return RTERROR;
  const SystemVariable* variable = findSystemVariable(name);
  // A requested failure is used up only for a name that exists in the table, and it is used up
  // before the getter runs.
  if (variable == nullptr || takeReadFailure(name)) return RTERROR;
  const std::optional<SystemVariableValue> value = variable->get();
  if (!value || !storeValue(*value, variable->type, result)) return RTERROR;
  return RTNORM;
}

extern "C" int acedSetVar(const ACHAR* name, const struct resbuf* value) {
  using namespace duvrak::ed;
  if (name == nullptr || value == nullptr) return RTERROR;
  const SystemVariable* variable = findSystemVariable(name);
  if (variable == nullptr) return RTERROR;
  // Writing a read-only variable gives RTREJ, not RTERROR.
  if (variable->readOnly()) return RTREJ;
  const std::optional<SystemVariableValue> taken = valueFor(variable->type, *value);
  // A buffer of the wrong type or a number out of range is rejected before the setter runs. For
  // example, a short 60 is refused for a variable whose maximum is 50.
  if (!taken || !inRange(*variable, *taken)) return RTREJ;
  switch (variable->set(*taken)) {
    case SetOutcome::Done: return RTNORM;
    case SetOutcome::Refused: return RTREJ;
    // With no drawing open, the call falls through to RTERROR.
    case SetOutcome::NoDrawing: break;
  }
  return RTERROR;
}
