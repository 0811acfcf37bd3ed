// The launcher's program-wide texts, filled at the start of its pass.
#pragma once

#include <windows.h>

constexpr int kVersionTextLength = 256;

extern WCHAR g_szModuleFileName[MAX_PATH];            // the executable's full file name
extern WCHAR g_szProductVersion[kVersionTextLength];  // "ProductVersion" of the executable
extern WCHAR g_szLegalCopyright[kVersionTextLength];  // "LegalCopyright" of the executable
