// The drawing's linear-unit settings (LUNITS, LUPREC) as the real <-> text conversions read them.
// The drawing database installs a provider that reads the current drawing's header; until then,
// and after a reset, the settings are those of a new drawing.
#pragma once

namespace duvrak {

struct LinearUnitSettings {
  int units = 2;      // LUNITS: 1 scientific, 2 decimal, 3 engineering, 4 architectural, 5 fractional
  int precision = 4;  // LUPREC: digits after the point, 0-8
};

using LinearUnitProvider = LinearUnitSettings (*)();

// The settings of the current drawing, from the installed provider.
LinearUnitSettings currentLinearUnits();

// Installs the provider of the current drawing's settings; null restores a new drawing's settings.
void setLinearUnitProvider(LinearUnitProvider provider);

}  // namespace duvrak
