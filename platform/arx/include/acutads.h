// Utility functions of the ADS interface: result-buffer lists, strings allocated for them, and
// printing on the command line.
#pragma once

#include "adscodes.h"
#include "adsdef.h"
#include "acutstr.h"

extern "C" {

// A new result buffer of the given type, its value zeroed; null when memory is exhausted.
resbuf* acutNewRb(int type);

// Frees a whole chain, with the strings and byte chunks its items own. Returns RTNORM.
int acutRelRb(resbuf* chain);

// Builds a chain from (type, value) pairs ended by RTNONE or 0. The type is an RT code or a DXF
// group code, and decides the value's kind:
//   strings (const ACHAR*): RTSTR, 1-9 (RTDXF0 stands for group 0 and gives an item of type 0),
//     100-102, 105, 300-309, 320-329, 410-419, 430-439, 470-479, 999, 1000-1003, 1005-1009, -4;
//   points (const ads_real*, three values; RTPOINT takes x and y): RTPOINT, RT3DPOINT, 10-17,
//     110-119, 210-219, 1010-1013;
//   reals (double): RTREAL, RTANG, RTORINT, 38-59, 140-149, 460-469, 1040-1042;
//   16-bit integers (int): RTSHORT, 60-79, 170-179, 270-299, 370-389, 400-409, 1070;
//   32-bit integers (int): RTLONG, 90-99, 420-429, 440-459, 1071;
//   64-bit integers (Adesk::Int64): RTINT64, 160-169;
//   entity and selection-set names (const Adesk::LongPtr*, an ads_name): RTENAME, RTPICKS, -1,
//     -2, 330-369, 390-399, 480-481;
//   byte chunks (const ads_binary*, copied): 310-319, 1004;
//   no value: RTLB, RTLE, RTDOTE, RTNIL, RTT, RTVOID, -3.
// Strings and chunks are copied. Null when a type is unknown, a string, point, name or chunk
// pointer is null, or memory is exhausted; nothing is left allocated then.
resbuf* acutBuildList(int type, ...);

// Prints on the command line with the Windows printf rules (%s wide, %S narrow, %ld 32-bit).
// Returns the number of characters printed.
int acutPrintf(const ACHAR* format, ...);

}  // extern "C"
