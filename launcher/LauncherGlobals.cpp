/*
 * Storage for the shared texts; as globals they start zero-filled and so empty.
 */
#include "LauncherGlobals.h"

WCHAR g_szModuleFileName[MAX_PATH];
WCHAR g_szProductVersion[kVersionTextLength];
WCHAR g_szLegalCopyright[kVersionTextLength];
