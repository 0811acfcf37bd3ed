// Drawing-database utilities of the ADS interface: symbol-name validity and conversions between
// reals and text in the drawing's linear units.
#pragma once

#include "AdAChar.h"
#include "adscodes.h"
#include "adsdef.h"

extern "C" {

// RTNORM when `name` can name a symbol-table record: not empty, at most 255 characters, no
// control character and none of < > / \ " : ; ? * , = ` ; the vertical bar only when
// `pipeAllowed` is nonzero (names of externally referenced symbols). RTERROR otherwise.
int acdbSNValid(const ACHAR* name, int pipeAllowed);

// Writes `value` as text in the linear unit mode `unit` (1 scientific, "1.5000E+01"; 2 decimal,
// "15.0000"; -1 the drawing's LUNITS) with `precision` digits after the point (0-8; -1 the
// drawing's LUPREC). The point is the decimal separator; a value that rounds to zero has no sign.
// `text` must hold the formatted number and its terminator: in scientific mode 9 characters plus
// the precision, in decimal mode 3 plus the precision plus the digits of the integer part.
// RTERROR, and nothing written, for a null buffer, another unit mode, a precision out of range
// or a value that is not finite.
int acdbRToS(ads_real value, int unit, int precision, ACHAR* text);

// Reads a distance written in the linear unit mode `unit` (1 scientific, 2 decimal, -1 the
// drawing's LUNITS): an optional sign, digits with an optional point, and an optional exponent
// ("1.5E+01"); white space around the number is ignored. Both modes read both forms. RTNORM with
// the value in `*value`; RTERROR, `*value` untouched, when the text is no such number, its value is
// out of range, or the unit mode is another one.
int acdbDisToF(const ACHAR* text, int unit, ads_real* value);

}  // extern "C"
