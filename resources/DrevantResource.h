// Resource identifiers of the launcher Drevant.exe.
#pragma once

#include "resource.h"

#define IDR_MAINFRAME 128
#define IDD_SELECT_PATH 129
#define IDC_PATH_LIST 1001
#define IDC_PATH_PROMPT 1009
