// The prompts of the drawing commands, on lines of their own: the editor's prompts (acedGetPoint,
// acedGetDist, ...) with their input rules, answered from the input stream or from the items of
// acedCommand. Each returns the prompt's status (RTNORM, RTNONE, RTKWORD, RTCAN); the keyword of
// an RTKWORD answer is its global form (lastKeyword).
#pragma once

#include <string>

#include "gepnt3d.h"

namespace duvrak::host {

// A point typed in the current UCS, given in world coordinates, with a rubber band from `base`
// (a world point) when given. `keywords` as acedInitGet takes them.
int askPoint(const wchar_t* prompt, AcGePoint3d& point, const AcGePoint3d* base = nullptr, int flags = 0,
             const wchar_t* keywords = nullptr);
// A distance (a number, or a point measured from `base`).
int askDistance(const wchar_t* prompt, double& distance, const AcGePoint3d* base, int flags = 0,
                const wchar_t* keywords = nullptr);
// A real number.
int askReal(const wchar_t* prompt, double& value, int flags = 0);
// An angle (radians), typed in degrees or shown by a point from `base`.
int askAngle(const wchar_t* prompt, double& angle, const AcGePoint3d* base);
// A line of text, blanks included.
int askText(const wchar_t* prompt, std::wstring& text);

// The keyword of the last prompt that returned RTKWORD.
std::wstring lastKeyword();

}  // namespace duvrak::host
