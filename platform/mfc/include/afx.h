// The class library's core: objects, exceptions, strings and the Windows headers under them.
#pragma once

#include "afxver_.h"
#include "windows.h"
#include "tchar.h"
#include "afxobject_.h"
#include "afxexcept_.h"
#include "afxstr.h"
