// The class library's automation helpers: the parameter-type strings of CWnd::InvokeHelper and
// CWnd::SetProperty (one byte per parameter, the parameter's VARTYPE).
#pragma once

#include "afxwin.h"
#include "oaidl.h"

#define VTS_NONE ""
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R4 "\x04"
#define VTS_R8 "\x05"
#define VTS_BSTR "\x08"  // passed as LPCTSTR
#define VTS_DISPATCH "\x09"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"  // passed as const VARIANT*
#define VTS_UNKNOWN "\x0D"
