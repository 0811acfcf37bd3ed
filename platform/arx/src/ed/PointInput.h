// Numbers and points as a person types them at a prompt (see acedads.h): a point as decimal
// separator, an optional exponent; points "x,y[,z]", "@dx,dy[,dz]", "dist<angle", "@dist<angle".
#pragma once

#include <optional>
#include <string_view>

#include "gepnt3d.h"

namespace duvrak::ed {

std::optional<double> parseReal(std::wstring_view text);

// A whole number of any size that fits a long long ("12", "-3"); no point, no exponent.
std::optional<long long> parseWholeNumber(std::wstring_view text);

// `reference` is the point the "@" forms are relative to.
std::optional<AcGePoint3d> parsePoint(std::wstring_view text, const AcGePoint3d& reference);

double degreesToRadians(double degrees);

}  // namespace duvrak::ed
