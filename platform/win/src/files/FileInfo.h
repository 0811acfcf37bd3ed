// File data in the form Windows gives it: attributes and FILETIMEs from a native stat.
#pragma once

#include <sys/stat.h>

#include <cstdint>

#include "windef.h"

namespace duvrak::files {

// A file is read-only when nobody may write it (no write permission bit at all): that is what
// the Windows attribute means, and it holds whoever the process runs as.
bool isReadOnly(const struct stat& st);

DWORD attributesOf(const struct stat& st);

// True when `modified` lies far enough in the past that a later change is certain to show as a
// different time. File times come from a coarse clock: something changed within the last few
// ticks may change again without its time moving, so a cache checked by time must not trust it.
bool changedLongAgo(const struct timespec& modified);

// 100-nanosecond intervals since 1601-01-01 (UTC).
FILETIME toFileTime(const struct timespec& time);

// Fills the fields WIN32_FILE_ATTRIBUTE_DATA and WIN32_FIND_DATAW share. Windows has no change
// time; the status change time stands for the creation time. Folders have no size.
template <class FileData>
void fillFileData(const struct stat& st, FileData& data) {
  data.dwFileAttributes = attributesOf(st);
  data.ftCreationTime = toFileTime(st.st_ctim);
  data.ftLastAccessTime = toFileTime(st.st_atim);
  data.ftLastWriteTime = toFileTime(st.st_mtim);
  const uint64_t size = S_ISDIR(st.st_mode) ? 0u : static_cast<uint64_t>(st.st_size);
  data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
}

}  // namespace duvrak::files
