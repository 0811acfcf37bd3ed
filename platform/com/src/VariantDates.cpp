/*
 * Converts between the platform's DATE doubles, SYSTEMTIME and text, and exports the two C entry
 * points built on them. daysFromCivil and civilFromDays map a Gregorian date to a day count from 1
 * January 1970 and back; subtracting kEpochDays, that count for 30 December 1899, gives DATE's
 * whole days. dateFromSystemTime checks the fields and builds a DATE, and systemTimeFromDate
 * splits one back. The text functions go through these two, so both directions share the same
 * range and field checks.
 */
#include "VariantDates.h"

#include <cmath>
#include <cstdio>

namespace duvrak::com {

namespace {

// Days from 1 January 1970 of a proleptic Gregorian date.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day falls last in the year and January and February
  // count as the previous year; 15 February 2000 is handled as year 1999.
  y -= m <= 2;
  // Floor division into 400-year eras of 146097 days; subtracting 399 first makes negative years
  // round down instead of toward zero.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Day of the year counted from 1 March: 1 March gives 0, and 1 January (m + 9 = 10) gives (1530
  // + 2) / 5 = 306.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& y, unsigned& m, unsigned& d) {
  // Undoes the final subtraction in daysFromCivil, so eras again start on 1 March of a year
  // divisible by 400.
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts months from March, so 10 and 11 are January and February, which also move the year
  // up by one below.
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// The day 30 December 1899 counted from 1 January 1970.
const long long kEpochDays = daysFromCivil(1899, 12, 30);

// Accepts only years 100 to 9999, the same span as kMinDate and kMaxDate, and rejects 29 February
// outside leap years.
bool validDay(int year, unsigned month, unsigned day) {
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

}  // namespace

std::optional<DATE> dateFromSystemTime(const SYSTEMTIME& time) {
  // wMilliseconds and wDayOfWeek are not read. The fields are unsigned, so only upper bounds need
  // checking.
  if (!validDay(time.wYear, time.wMonth, time.wDay) || time.wHour > 23 || time.wMinute > 59 || time.wSecond > 59)
    return std::nullopt;
  // 31 December 1899 at 12:00 gives days 1 and fraction 0.5, so 1.5; 29 December 1899 at 06:00
  // gives -1 and 0.25, so -1.25.
  const double days = static_cast<double>(daysFromCivil(time.wYear, time.wMonth, time.wDay) - kEpochDays);
  const double fraction = (time.wHour * 3600.0 + time.wMinute * 60.0 + time.wSecond) / 86400.0;
  // Before 30 December 1899 the fraction counts away from zero, as the platform stores it.
  return days < 0 ? days - fraction : days + fraction;
}

std::optional<SYSTEMTIME> systemTimeFromDate(DATE date) {
  // The upper bound is exclusive, so kMaxDate itself is rejected, as are NaN and infinities.
  if (!std::isfinite(date) || date < kMinDate || date >= kMaxDate) return std::nullopt;
  double days = std::trunc(date);
  // The time comes from the fraction's magnitude for either sign, rounded to whole seconds: -1.25
  // gives days -1 and 21600 seconds, that is 06:00.
  double seconds = std::round(std::fabs(date - days) * 86400.0);
  // Rounding can reach a full day: 0.999999999 rounds to 86400 seconds, which becomes midnight of
  // the next day. For negative dates the step goes away from zero.
  if (seconds >= 86400.0) {
    seconds -= 86400.0;
    days += date < 0 ? -1 : 1;
  }
  int year;
  unsigned month, day;
  civilFromDays(static_cast<long long>(days) + kEpochDays, year, month, day);
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(year);
  time.wMonth = static_cast<WORD>(month);
  time.wDay = static_cast<WORD>(day);
  // The day count from 1970 is taken mod 7, with Sunday as 0. 1 January 1970 gives (0 + 11) % 7 =
  // 4, a Thursday. Adding 11 lifts C++'s negative remainders, so -1 gives 3.
  time.wDayOfWeek = static_cast<WORD>(((static_cast<long long>(days) + kEpochDays) % 7 + 11) % 7);
  const auto total = static_cast<unsigned>(seconds);
  time.wHour = static_cast<WORD>(total / 3600);
  time.wMinute = static_cast<WORD>(total / 60 % 60);
  time.wSecond = static_cast<WORD>(total % 60);
  return time;
}

std::wstring dateToText(DATE date) {
  const std::optional<SYSTEMTIME> time = systemTimeFromDate(date);
  if (!time) return {};
  wchar_t text[32];
  // A time of exactly midnight prints the date alone, so 2.0 gives 1900-01-01.
  if (time->wHour || time->wMinute || time->wSecond) {
    std::swprintf(text, 32, L"%04u-%02u-%02u %02u:%02u:%02u", time->wYear, time->wMonth, time->wDay, time->wHour,
                  time->wMinute, time->wSecond);
  } else {
    std::swprintf(text, 32, L"%04u-%02u-%02u", time->wYear, time->wMonth, time->wDay);
  }
  return text;
}

std::optional<DATE> dateFromText(std::wstring_view text) {
  while (!text.empty() && (text.front() == L' ' || text.front() == L'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == L' ' || text.back() == L'\t')) text.remove_suffix(1);
  // The text is already trimmed of outer blanks and tabs. position walks what remains and moves
  // past each matched digit or separator.
  size_t position = 0;
  // Reads exactly `digits` digits.
  auto number = [&](size_t digits, unsigned& value) {
    value = 0;
    for (size_t i = 0; i < digits; ++i, ++position) {
      if (position >= text.size() || text[position] < L'0' || text[position] > L'9') return false;
      value = value * 10 + static_cast<unsigned>(text[position] - L'0');
    }
    return true;
  };
  auto separator = [&](wchar_t wanted) {
    if (position >= text.size() || text[position] != wanted) return false;
    ++position;
    return true;
  };
  unsigned year, month, day, hour = 0, minute = 0, second = 0;
  // Fields need exactly four and two digits, so 2024-1-05 fails. The month and day ranges are
  // checked later by validDay.
  if (!number(4, year) || !separator(L'-') || !number(2, month) || !separator(L'-') || !number(2, day))
    return std::nullopt;
  if (position < text.size()) {
    if (!(separator(L' ') || separator(L'T')) || !number(2, hour) || !separator(L':') || !number(2, minute))
      return std::nullopt;
    // Seconds are optional, but a colon after the minutes must be followed by two digits. Anything
    // left after that rejects the text.
    if (position < text.size() && (!separator(L':') || !number(2, second))) return std::nullopt;
    if (position != text.size()) return std::nullopt;
  }
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(year);
  time.wMonth = static_cast<WORD>(month);
  time.wDay = static_cast<WORD>(day);
  time.wHour = static_cast<WORD>(hour);
  time.wMinute = static_cast<WORD>(minute);
  time.wSecond = static_cast<WORD>(second);
  // Out-of-range fields, such as month 13 or hour 24, are rejected here.
  return dateFromSystemTime(time);
}

}  // namespace duvrak::com

extern "C" {

// Writes *lpSystemTime only on success, returning TRUE. It leaves the output untouched for a null
// pointer or an out-of-range date.
INT VariantTimeToSystemTime(DOUBLE vtime, LPSYSTEMTIME lpSystemTime) {
  if (!lpSystemTime) return FALSE;
  const std::optional<SYSTEMTIME> time = duvrak::com::systemTimeFromDate(vtime);
  if (!time) return FALSE;
  *lpSystemTime = *time;
  return TRUE;
}

// Writes *pvtime only when both pointers are non-null and the fields pass dateFromSystemTime's
// checks.
INT SystemTimeToVariantTime(LPSYSTEMTIME lpSystemTime, DOUBLE* pvtime) {
  if (!lpSystemTime || !pvtime) return FALSE;
  const std::optional<DATE> date = duvrak::com::dateFromSystemTime(*lpSystemTime);
  if (!date) return FALSE;
  *pvtime = *date;
  return TRUE;
}

}  // extern "C"
