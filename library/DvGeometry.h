// Small geometric functions of the library: point interpolation and comparison, conversions
// between the host's coordinate systems (0 world WCS, 1 current UCS, 2 display DCS), appending
// result-buffer chains, and two angle functions. Conversions take the result first and the point
// second; both may be the same point.
#pragma once

#include "adsdef.h"

// result = a + (b - a) / k, coordinate by coordinate (k = 2 gives the midpoint).
void DvDividePoint(ads_point result, const ads_point a, const ads_point b, double k);

// True when the x values and the y values each differ by less than 0.001; z is ignored.
bool DvEqualXY(const ads_point a, const ads_point b);

// UCS to WCS as a point; always RTNORM.
int DvUcsToWcs(ads_point result, const ads_point point);
// acedTrans as a point: DCS to UCS, WCS to DCS, UCS to DCS; the host's status.
int DvDcsToUcs(ads_point result, const ads_point point);
int DvWcsToDcs(ads_point result, const ads_point point);
int DvUcsToDcs(ads_point result, const ads_point point);

// Links `chain` after the last item of the chain at *head; an empty *head becomes `chain`.
void DvRbAppend(struct resbuf** head, struct resbuf* chain);

// The angle of the vector (dx, dy) from the x axis, from 0 up to (not including) 2 pi.
double DvVectorAngle(double dx, double dy);
// Degrees to radians.
double DvDegToRad(double degrees);
