/*
 * Turns native stat data into Windows terms: attribute bits, a read-only test and FILETIME values
 * counted from 1601, plus a check of whether a modification time is old enough to trust.
 */
#include "files/FileInfo.h"

#include <chrono>
#include <cstdint>
#include <ctime>

#include "fileapi.h"

namespace duvrak::files {

bool isReadOnly(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

DWORD attributesOf(const struct stat& st) {
  DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (isReadOnly(st)) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes;
}

bool changedLongAgo(const struct timespec& modified) {
  using namespace std::chrono;
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  const auto age =
      (seconds(now.tv_sec) + nanoseconds(now.tv_nsec)) - (seconds(modified.tv_sec) + nanoseconds(modified.tv_nsec));
  // A modification time ahead of the clock gives a negative age, so it counts as recent.
  return age > milliseconds(100);
}

FILETIME toFileTime(const struct timespec& time) {
  constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;
  // Example: Unix time 0 gives 11644473600 × 10,000,000 = 116444736000000000 ticks; times before
  // 1601 clamp to 0.
  const int64_t ticks = (static_cast<int64_t>(time.tv_sec) + kSecondsFrom1601To1970) * 10000000LL + time.tv_nsec / 100;
  const uint64_t value = ticks < 0 ? 0 : static_cast<uint64_t>(ticks);
  return FILETIME{static_cast<DWORD>(value & 0xFFFFFFFFu), static_cast<DWORD>(value >> 32)};
}

}  // namespace duvrak::files
