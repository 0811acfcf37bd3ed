// shapelib's header with the declarations of its Windows build: the file hooks that take UTF-8
// names (SASetupUtf8Hooks), here Windows paths opened through the platform's path mapping.
#pragma once

#ifndef SHPAPI_UTF8_HOOKS
#define SHPAPI_UTF8_HOOKS
#endif
#include_next <shapefil.h>
