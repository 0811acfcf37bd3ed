// The host's system variables as the library reads and writes them: 16-bit integers, reals,
// points and strings, the drawing name as a full path, and the current viewport.
#pragma once

#include <afxstr.h>

#include <cstddef>

#include "adsdef.h"

// ADS status of setting the variable as a 16-bit integer (RTSHORT) or a real.
int DvSetVarInt(LPCTSTR name, int value);
int DvSetVarReal(LPCTSTR name, double value);

// The variable as a 16-bit integer in `value` (left alone on failure); the ADS status of the read,
// RTERROR for a variable that is not a whole number. The reader for callers that must know
// whether a value was there.
int DvReadVarInt(LPCTSTR name, int& value);

// The variable as a 16-bit integer, or a real; 0 when it cannot be read.
int DvGetVarInt(LPCTSTR name);
double DvGetVarReal(LPCTSTR name);

// ADS status; the point is written only on RTNORM.
int DvGetVarPoint(LPCTSTR name, ads_point point);

// A string variable. For "DWGNAME" (any case) the value is the drawing's full path without a
// ".dwg" extension (another extension stays): the folder (DWGPREFIX) joined with the name; when
// either cannot be read, or the whole does not fit the buffer, that is a failure, never a part.
//
// The string form: the string's text, or null with the string left as it was.
LPCTSTR DvGetVarString(LPCTSTR name, CString& value);
// The buffer form (length in characters, NUL included): the buffer, or null, the buffer left as
// it was. Other variables are cut to fit the buffer.
LPTSTR DvGetVarString(LPCTSTR name, LPTSTR buffer, size_t length);
// The value form: the value, empty on failure.
CString DvGetVarString(LPCTSTR name);

// 0 while TILEMODE is not 0 (model space); otherwise CVPORT: 1 paper space itself, 2 and up a
// viewport.
int DvGetCvport();
