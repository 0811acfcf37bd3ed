// Kernel services: last error, modules, files and folders, environment, error texts.
#pragma once

#include "windef.h"
#include "winerror.h"

extern "C" {

DWORD GetLastError();
void SetLastError(DWORD error);

}  // extern "C"

#include "fileapi.h"
#include "formatmessage.h"
#include "libloaderapi.h"
#include "processenv.h"
#include "processthreadsapi.h"
#include "synchapi.h"
#include "sysinfoapi.h"
#include "winprofile.h"
#include "winstring.h"
