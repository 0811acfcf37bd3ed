// System variables kept in the working drawing's header: the current layer and text style, the
// text height, the polyline width, SORTENTS, TILEMODE, the linear units and the current UCS.
// Without a working drawing a value is not there (NoDrawing when set).
#pragma once

#include "SystemVariables.h"

namespace duvrak::ed::drawing {

std::optional<SystemVariableValue> currentLayer();
SetOutcome setCurrentLayer(const SystemVariableValue& value);
std::optional<SystemVariableValue> currentTextStyle();
SetOutcome setCurrentTextStyle(const SystemVariableValue& value);

std::optional<SystemVariableValue> textSize();
SetOutcome setTextSize(const SystemVariableValue& value);
std::optional<SystemVariableValue> polylineWidth();
SetOutcome setPolylineWidth(const SystemVariableValue& value);

std::optional<SystemVariableValue> sortEntities();
SetOutcome setSortEntities(const SystemVariableValue& value);

std::optional<SystemVariableValue> tileMode();
SetOutcome setTileMode(const SystemVariableValue& value);
std::optional<SystemVariableValue> linearUnits();
SetOutcome setLinearUnits(const SystemVariableValue& value);
std::optional<SystemVariableValue> linearPrecision();
SetOutcome setLinearPrecision(const SystemVariableValue& value);

std::optional<SystemVariableValue> ucsOrigin();
std::optional<SystemVariableValue> ucsXAxis();
std::optional<SystemVariableValue> ucsYAxis();

}  // namespace duvrak::ed::drawing
