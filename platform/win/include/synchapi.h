// Waiting on kernel objects. The only waitable objects here are processes and their threads
// (from CreateProcessW); a thread's handle is signalled when its process ends.
#pragma once

#include "windef.h"

#define INFINITE 0xFFFFFFFFUL
#define WAIT_OBJECT_0 0x00000000UL
#define WAIT_ABANDONED 0x00000080UL
#define WAIT_TIMEOUT 258UL
#define WAIT_FAILED 0xFFFFFFFFUL

extern "C" {

// WAIT_OBJECT_0 once the object is signalled, WAIT_TIMEOUT when dwMilliseconds pass first
// (INFINITE: never), WAIT_FAILED with ERROR_INVALID_HANDLE for a handle that is not waitable.
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);

void Sleep(DWORD dwMilliseconds);

}  // extern "C"
