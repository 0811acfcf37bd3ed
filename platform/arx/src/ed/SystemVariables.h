// The one table of system variables behind acedGetVar and acedSetVar: for each, its name, its
// value type, where its value lives (a getter, and a setter unless it is read-only) and the range
// of a number.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "gepnt3d.h"

namespace duvrak::ed {

// short for RTSHORT, double for RTREAL, text for RTSTR, a point for RTPOINT (z 0) and RT3DPOINT.
using SystemVariableValue = std::variant<short, double, std::wstring, AcGePoint3d>;

enum class SetOutcome {
  Done,
  Refused,    // a value the variable does not take
  NoDrawing,  // a variable of the drawing, and no drawing is open
};

struct SystemVariable {
  std::wstring_view name;
  int type;  // RTSHORT, RTREAL, RTSTR, RTPOINT or RT3DPOINT
  // Nothing when the value is not there (a variable of the drawing, and no drawing is open).
  std::optional<SystemVariableValue> (*get)();
  // Null for a read-only variable. Called with a value of the variable's type, in range.
  SetOutcome (*set)(const SystemVariableValue& value);
  double minimum = -std::numeric_limits<double>::infinity();
  double maximum = std::numeric_limits<double>::infinity();

  bool readOnly() const { return set == nullptr; }
};

// The variable of that name (matched without case); null for none.
const SystemVariable* findSystemVariable(std::wstring_view name);

}  // namespace duvrak::ed
