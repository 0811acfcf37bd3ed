// DATE values (days since 30 December 1899, the fraction the time of day) as calendar dates and
// as text "YYYY-MM-DD[ hh:mm:ss]".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "oleauto.h"

namespace duvrak::com {

// The range the platform's DATE covers: 1 January 100 to 31 December 9999.
inline constexpr double kMinDate = -657434.0;
inline constexpr double kMaxDate = 2958466.0;

std::optional<DATE> dateFromSystemTime(const SYSTEMTIME& time);
std::optional<SYSTEMTIME> systemTimeFromDate(DATE date);

std::wstring dateToText(DATE date);
// "YYYY-MM-DD", optionally followed by " hh:mm" or " hh:mm:ss" (or "T" instead of the blank).
std::optional<DATE> dateFromText(std::wstring_view text);

}  // namespace duvrak::com
