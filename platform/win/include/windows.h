// The Win32 subset the family is written against.
#pragma once

#include "windef.h"
#include "winerror.h"
#include "winbase.h"
#include "winnls.h"
#include "winreg.h"
#include "winuser.h"
#include "winver.h"
#include "winresource.h"
#include "mscrt.h"
